#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rooms/InputHold.h"
#include "runtime/MovieClip.h"
#include "runtime/Shape.h"

namespace rooms {

class VarSchema;

// A lock of dots joined by dragging. Frame 1 is the lock seen on its box (`rc` opens it); frame
// 2 holds the dots `d1` .. `dN`, each with its hit area `ss`, the small `dragclip` that follows
// the pointer, and the lock's own `Down_btn`. A press on a dot starts a drag from it; on every
// frame of the drag the first dot not yet joined whose `ss` overlaps `dragclip` joins the
// chain (at most one a frame, the lower number first), drawn as a glowing straight line from
// the dot joined before. The chain is compared with the answer once it holds as many dots; it
// opens the lock when they match and the gate holds. Releasing the pointer anywhere before that
// clears the drawing. After the solve the level's input stays off for a wait, then the drawing
// goes and the enclosing clip moves on. Nothing but the solve outlives the view.
//
// Instance values (schema()):
//  - `answer` (required): the dot numbers in order.
//  - `dots`: how many dots (default 9).
//  - `gate`: a condition list that must hold for the solve.
//  - `puzzle` (required): the `PuzzleArr` slot that reads "Done" once solved.
//  - `retire` with `retireWhen`: spots of the wall retired at the solve when the conditions hold.
//  - `then` (required): the frame the enclosing clip goes to after the wait.
class LinePatternLock : public rt::MovieClip {
public:
    static constexpr int kSolvedWaitMs = 900;
    static constexpr double kLineWidth = 3;
    static constexpr uint32_t kLineColour = 0xff66ff;
    static const rt::GlowFilter kGlow;

    void constructed() override;
    void onRemovedFromStage() override;

    static const VarSchema& schema();
    struct Config {
        std::vector<int> answer;
        int dots = 9;
        rt::Value gate;
        int puzzle = 0;
        std::vector<int> retire;
        rt::Value retireWhen;
        int then = 0;
    };
    // The instance values, read once.
    const Config& config() const;

    bool solved() const;
    bool dragging() const { return dragging_; }
    // The dots joined in the current drag, in order.
    const std::vector<int>& chain() const { return chain_; }
    // The finished lines of the current drag, one a joined dot.
    const std::vector<std::shared_ptr<rt::Shape>>& segments() const { return segments_; }

private:
    void approach();
    void setUp();
    void armDots();
    void press(int dot);
    void frame();
    void join(int dot);
    void solve();
    void release();
    void clearDrawing();
    void stopListening();
    rt::Point dotPosition(int dot) const;
    void newLine();

    InputHold input_;
    std::vector<int> chain_;
    std::vector<std::shared_ptr<rt::Shape>> segments_;
    std::shared_ptr<rt::Shape> line_;  // the clip the next join draws into
    rt::Point start_;
    bool gameEnd_ = false;
    bool dragging_ = false;
    rt::Stage* listening_ = nullptr;  // the stage whose release this hears
    uint64_t visit_ = 0;
    mutable std::optional<Config> config_;
};

}  // namespace rooms
