#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rooms/InputHold.h"
#include "runtime/MovieClip.h"

namespace rooms {

class VarSchema;

// A lock of two stages in one clip of five frames. Frame 1 is the lock seen from its close-up
// (`rc` opens it). Frame 2 holds a row of slots (a StackSlots child) that sends the lock on to
// frame 3 once it is full. Frame 3 holds the parts `r1` .. `rN`, each turning 30 degrees
// clockwise per tap with the level's input off; the lock is solved when every part stands at 0.
// After a short wait frame 4 fades the cover `d2` in and frame 5 shows the reward (an
// ItemPickup placed there). Frames 2 and 3 arm the lock's own `Down_btn`.
//
// The parts' angles are whole degrees in [-180, 180) and live only in the clip: every entry of
// frame 3 sets them to their start angles again. Only the solve is stored, at the solving turn.
// The level's input stays off from the solving turn until the cover has faded in; a wait
// whose parts view was left before it ends does nothing to the clip.
//
// Instance values (schema()):
//  - `start` (required): the start angle of each part, r1 first, in multiples of 30.
//  - `puzzle` (required): the `PuzzleArr` slot that reads "Done" once solved.
class RotationLock : public rt::MovieClip {
public:
    static constexpr int kTurn = 30;       // degrees a tap
    static constexpr double kTurnS = 0.3;  // a turn's tween
    static constexpr double kFadeS = 0.3;  // the cover's fade
    static constexpr int kSolvedWaitMs = 300;

    void constructed() override;
    void onRemovedFromStage() override;

    static const VarSchema& schema();
    struct Config {
        std::vector<int> start;
        int puzzle = 0;
    };
    // The instance values, read once.
    const Config& config() const;

    bool solved() const;
    // Angle of part n (1-based) as the lock keeps it; 0 outside the parts view.
    int angle(int n) const;
    // The angle `deg` in [-180, 180).
    static int normalised(int deg);

private:
    void approach();
    void partsView();
    void reveal();
    void reward();
    void armOwnBack();
    void tapPart(int n);
    void turned(int n, int target);

    InputHold input_;
    std::vector<int> angles_;
    // Counts the frames entered: a step begun on one showing of a frame acts only on it.
    uint64_t visit_ = 0;
    mutable std::optional<Config> config_;
};

}  // namespace rooms
