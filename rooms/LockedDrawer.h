#pragma once

#include <optional>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// A drawer in a close-up, shut by a lock that the close-up shows on a frame of its own. Frame 1
// is the closed drawer: a tap on its `rc` hides the holder's back button and sends the close-up
// to the lock's frame. The lock's solve marks its `PuzzleArr` slot and sends the close-up back
// to the drawers; the drawer then finds the slot "Done" and opens (frame 2): its open flag is
// written at once, the front `d1` fades out in 0.2 s while the open drawer `d2` fades in over
// 0.3 s with the level's input off, and the drawer rests open on frame 3, where its contents
// (pick-ups with their own values) lie. A drawer whose flag is written opens on frame 3 at once.
//
// A drawer that leaves the stage before its fade ends takes the fade with it; its flag is
// already written, so it shows open the next time, and the level's input comes back on time.
//
// Instance values (schema()):
//  - `open` (required): the open flag as the store term it reads once open, e.g. ["open3", true].
//  - `slot` (required): the lock's `PuzzleArr` slot.
//  - `lockFrame` (required): the frame of the enclosing close-up that shows the lock.
class LockedDrawer : public rt::MovieClip {
public:
    LockedDrawer();

    static const VarSchema& schema();
    struct Config {
        rt::Value open;
        int slot = 0;
        int lockFrame = 0;
    };
    // The instance values, read once.
    const Config& config() const;

    bool isOpen() const;
    bool lockSolved() const;
    // The tap on the closed drawer.
    void toLock();

private:
    void closedLook();
    void opening();

    mutable std::optional<Config> config_;
};

}  // namespace rooms
