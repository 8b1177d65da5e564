#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// A lock of dials "d1" .. "dN" that step one face forward per tap (a dial on its last face
// stays there). It opens at the tap that leaves every dial on its target face while its gate
// holds: its `PuzzleArr` slot reads "Done", input goes off, the extras run, and after a wait
// it shows its solved look and then its reward. Nothing of a half-entered code is kept: the
// dials are created on their first face each time the dial frame is entered.
//
// The lock stands in one of four forms, which fix its frames:
//  - "box", a box inside a close-up: 1 closed box with its opener `rc`, 2 the dials with the
//    lock's own `Down_btn`, 3 the solved fade, 4 the reward.
//  - "closeUp", the close-up itself: 1 idle, 2 zoom with `rc`, 3 dials and `Down_btn`, 4 fade,
//    5 reward (later frames are the member's own).
//  - "bare", the dials alone on an inner frame of a close-up whose back button serves them:
//    1 dials, 3 solved.
//  - "staged", the second stage of a clip: 1 the first stage (its own content moves the clip
//    on), 2 dials, 3 reward.
// The opener hides the wall holder's back button; the lock's own back button and the solved
// looks of the box and close-up forms show it again.
//
// Instance values (schema()):
//  - `form`: as above (default "box").
//  - `targets` (required): the target face of each dial, d1 first; N is their number.
//  - `gate`: a condition list (StoreTerms.h) that must hold at the opening tap.
//  - `slot` (required): the `PuzzleArr` slot.
//  - At the opening tap: `retire` (spots of its own wall, retired while `retireWhen` holds),
//    `retireOther` (a list of [wall, spot] pairs taken from those walls' lists), `removeItem`
//    (an item that leaves the inventory while `removeWhen` holds).
//  - `wait`: ms between the opening tap and the solved look (default 200).
//  - `solved`: "fadeIn" (`cover` from alpha 0 to 1 in 0.3 s), "fadeOut" (`cover` from 1 to 0),
//    "crossFade" (`uncover` to 0 in 0.2 s while `cover` goes from 0 to 1 in 0.3 s), "none"
//    (the reward at once) or "drawer" (the enclosing close-up goes to its frame 2, where the
//    drawer's own opening turns input on again). Default "fadeIn"; `cover` default "r2",
//    `uncover` default "d1".
//
// The dials' faces and the covers are the symbol's own children; the reward's pick-ups are
// ItemPickup children of the reward frame with their own values.
class CodeDial : public rt::MovieClip {
public:
    enum class Form { Box, CloseUp, Bare, Staged };
    enum class Solved { FadeIn, FadeOut, CrossFade, None, Drawer };
    struct Config {
        Form form = Form::Box;
        std::vector<int> targets;
        rt::Value gate;
        int slot = 0;
        std::vector<int> retire;
        rt::Value retireWhen;
        rt::Value retireOther;
        int removeItem = 0;
        rt::Value removeWhen;
        int wait = 0;
        Solved solved = Solved::FadeIn;
        std::string cover, uncover;
    };

    void constructed() override;

    static const VarSchema& schema();
    // The instance values, read once.
    const Config& config() const;
    bool solved() const;
    // Frames of the form; 0 where the form has none.
    int closedFrame() const;
    int dialFrame() const;
    int fadeFrame() const;
    int rewardFrame() const;
    rt::MovieClip* dial(int i) const;
    // The tap on a dial: "click", one face on, and the test of the lock.
    void tapDial(rt::MovieClip& d);

private:
    void closedLook();
    void dialLook();
    bool onTarget() const;
    void open();
    void showSolved();
    void rewardNow();
    rt::MovieClip* enclosingCloseUp() const;

    mutable std::optional<Config> config_;
};

}  // namespace rooms
