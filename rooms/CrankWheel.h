#pragma once

#include <optional>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rt {
struct PlacedChild;
class Stage;
}  // namespace rt

namespace rooms {

class VarSchema;

// The last lock of a wall: a close-up that takes two items, one after the other, and then shows
// a wheel the player turns by pressing and dragging. Every displayed frame the wheel is held
// counts one turn up, unless the pointer turned the wheel backwards in that frame, which counts
// one down (never below 0). At `turns` the close-up's spot retires, the finished mark is written
// and the wall's exit door plays.
//
// Frames and the children they hold:
//  1. the idle look on the wall; nothing active.
//  2. the first item: use spot `mc1` and the cover `d2`, which fades out at the use. This use
//     marks the game over for the shell's timers: the countdown stops, `gameStatus` is set.
//  3. the second item: use spot `mc2` and the cover `d3`, which fades in at the use.
//  4. the wheel `wheel` (turning about its own position) and the probe `ball`, which follows
//     the pointer and takes no input, so a press always reaches the wheel beneath it.
// Entry derives the stage from the store: a used item's frame goes on to the next. The turn
// count lives in the clip and starts at 0 on every entry to frame 4.
//
// Instance values (schema()): `tool1`, `tool2` (required: the two items; each use writes
// `HitArr`[tool] = 0), `spot` (required: the close-up's spot, retired at the finish),
// `finished` (required: the terms written at the finish), `door` (the exit door on the wall
// view, default "fdor"), `turns` (default 80).
class CrankWheel : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    static std::string checkPlaced(const rt::PlacedChild& placed);

    struct Config {
        int tool1 = 0, tool2 = 0, spot = 0, turns = 80;
        rt::Value finished;
        std::string door;
    };
    const Config& config() const;

    static constexpr int kIdle = 1, kFirstTool = 2, kSecondTool = 3, kWheel = 4;

    // The turn count and the rotations of the current turn rule (whole degrees).
    int count() const { return count_; }
    int gx() const { return gx_; }
    int gy() const { return gy_; }
    bool held() const { return listening_ != nullptr; }

    // The taps of the two use spots and the press on the wheel.
    void useFirst();
    void useSecond();
    void pressWheel();

private:
    void enterFirst();
    void enterSecond();
    void enterWheel();
    void turnFrame();
    void release();
    void finish();
    void stopListening();
    void moveBall();
    // The selected tool's use: its flag, its icon back to idle, the item out of the inventory.
    bool spend(int tool);
    void fadeThen(const char* cover, double alpha, int nextFrame);

    int count_ = 0, gx_ = 0, gy_ = 0;
    rt::Stage* listening_ = nullptr;  // the stage whose frames and release this hears
    mutable std::optional<Config> config_;
};

}  // namespace rooms
