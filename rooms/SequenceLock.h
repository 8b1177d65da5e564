#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

// A lock of tappable parts "m1" .. "mM": each tap appends the part's name to a text, and the
// lock opens at the tap that makes the text equal its answer while its gate holds. Frame 1 is
// its closed look (tapping `rc` enters the parts), frame 2 the parts with the lock's own
// `Down_btn`, the frame `then` its opened look. A wrong tap spoils the attempt until the parts'
// frame is entered again; only the solved slot is stored.
//
// Instance values (schema()): `parts` (M), `answer`, `gate` (a condition list), `slot`
// (`PuzzleArr` slot that reads "Done" once solved; these three are required), `retire` (spots of
// its wall retired at the solving tap), `retireOther` (a list of [wall, spot] pairs retired through
// the level), `removeItem` (an inspected item that leaves the inventory at the solving tap while
// `removeWhen` holds), `delay` (ms before the opened look, default 200), `then` (the opened look's
// frame, default the last frame), `thenParent` (instead, the enclosing clip goes to that frame),
// `showBack` (the holder's back button comes back after the delay, default true), `closeFirst` (the
// wall's endFun1 after the delay), `repeatable` (parts stay tappable), `pressMs` (a repeatable part
// shows its frame 2 this long; `pressBlocks`: with the level's input off meanwhile), `pressPlay` (a
// repeatable part plays from its frame 2 instead; a part that is a blocking animation leaves the
// input off once the lock is solved). A lock without a closed look of its own has its parts on
// frame `partsFrame` 1 (default 2; `rc` leads to frame 2), and its own back button may send the
// enclosing clip to frame `backParent` instead; `solvedFrame` is where entering a solved lock
// goes (default `then`). A lock that is a close-up whose opened look is a zoom keeps its closed
// look once solved (`keepClosedLook`: frame 1 then shows the solved state from the store itself).
class VarSchema;

class SequenceLock : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    struct Config {
        int parts = 0;
        std::string answer;
        rt::Value gate;
        int slot = 0;
        std::vector<int> retire;
        rt::Value retireOther;
        int removeItem = 0;
        rt::Value removeWhen;
        int delay = 200;
        int then = 0;  // 0: the last frame
        int thenParent = 0;
        bool showBack = true;
        bool closeFirst = false;
        bool repeatable = false;
        int pressMs = 0;
        bool pressBlocks = false;
        bool pressPlay = false;
        int partsFrame = 2;
        int backParent = 0;
        int solvedFrame = 0;  // 0: then
        bool keepClosedLook = false;
    };
    // The instance values, read once.
    const Config& config() const;

    bool solved() const;
    // The names tapped since the parts' frame was entered.
    const std::string& entered() const { return str_; }
    // The tap on a part.
    void tapPart(rt::MovieClip& part);

protected:
    // Further work of the solving tap, after the slot and the retired spots.
    virtual void onSolved() {}
    // The frames of the closed look (its `rc` leads to the frame after it) and of the parts
    // (`partsFrame`).
    virtual int closedFrame() const { return 1; }
    virtual int partsFrame() const;
    // The end of the wait after the solving tap; by default the opened look.
    virtual void afterDelay() { opened(); }
    int thenFrame() const;

private:
    void closedLook();
    void partsLook();
    void success();
    void opened();
    int solvedFrame() const;
    rt::MovieClip* part(int i) const;

    std::string str_, str1_;
    mutable std::optional<Config> config_;
};

}  // namespace rooms
