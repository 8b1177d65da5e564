#pragma once

#include <optional>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

// An animation that rests on frame 1 and, once played from its start frame, switches the
// level's input off on its off frame and on again on its end frame E, where it may move an
// enclosing clip on or play a sibling; it stops on frame E + 1, showing its end state.
//
// Instance values (schema()):
//  - `start` (S, default 2), `offFrame` (default S), `endFrame` (E).
//  - `doneWhen`: a condition list; while it holds, frame 1 goes straight to frame E + 1.
//  - Starters besides a clip that plays it: `autoPlay` (frame 1 plays it, after writing the
//    terms `setOnStart`), `tapToPlay` (a child whose click writes `setOnTap` and plays it);
//    `replayTap`: that child takes the click again once the animation stopped, and each click
//    plays it once more (a switch used any number of times).
//  - End actions: `endParentFrame` (the clip `parentSteps` up, default 1, goes to that frame),
//    `sibling` with `siblingFrom` (that sibling plays from the frame; `siblingWhen`: only when
//    the conditions hold).
//  - `armAtStop`: a child armed on frame E + 1 whose click sends the enclosing clip to
//    `stopTapParentFrame`; with `stopTapHidesBack` that frame is an inner view, left by its own
//    back button, and the wall holder's back button hides meanwhile.
class VarSchema;

class BlockingAnimation : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    struct Config {
        int start = 2, offFrame = 2, endFrame = 0;
        rt::Value doneWhen;
        bool autoPlay = false;
        rt::Value setOnStart;
        std::string tapToPlay;
        rt::Value setOnTap;
        bool replayTap = false;
        int endParentFrame = 0, parentSteps = 1;
        std::string sibling;
        int siblingFrom = 1;
        rt::Value siblingWhen;
        std::string armAtStop;
        int stopTapParentFrame = 1;
        bool stopTapHidesBack = false;
    };
    // The instance values, read once.
    const Config& config() const;

    int startFrame() const;
    int endFrame() const;
    // The end frame of this run leaves the level's input as it is: the clip that played it has
    // taken the input over (a lock solved while its part still turns).
    void keepInputOff() { inputKeptOff_ = true; }

private:
    bool inputKeptOff_ = false;
    void enterFrame(int f);
    void rest();
    void armTap();
    void endAction();

    mutable std::optional<Config> config_;
};

}  // namespace rooms
