#pragma once

#include <optional>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rt {
struct PlacedChild;
}

namespace rooms {

class VarSchema;

// A machine of two steps inside a close-up. A knob is turned home in fixed steps while its clue
// has been seen, which uses up the clue's item; then a device takes two items in either order,
// runs, and lays open a pick-up.
//
// Frames and the children they hold:
//  1. the closed front: `rc` opens the knob view (the holder's back button hides).
//  2. the knob view: the knob `r1` and the machine's own `Down_btn`, back to the front (the
//     holder's back button shows again). The knob starts at `start` each time the view shows.
//  3. the device view: the use spot `mc1` and two `BlockingAnimation`s, `s1` (the device: frame
//     2 the first item placed, played from 3 it runs and ends by sending the machine to frame 4)
//     and `d6` (the second item going in, played from 3; its end plays `s1` once the first item
//     is in).
//  4. the finished device: its pick-up (an `ItemPickup` that retires the close-up's spot).
//
// The knob's angle is the machine's own whole number of degrees; the knob's rotation is set from
// it and never read back, so home is an exact comparison.
//
// Instance values (schema()):
//  - `solved` (required): the terms the solved knob writes; entry tests them.
//  - `gate`: conditions tested when a turn ends at home (none: always).
//  - `spent`: the item that leaves the inventory when the knob is solved (0: none).
//  - `placeTool`, `playTool` (required): the items the device takes, the one `s1` shows placed
//    and the one `d6` plays; each writes its `HitArr` flag.
//  - `start` (-180), `step` (15), `home` (0), `limit` (45): degrees; a turn adds `step`, and
//    the knob takes no turn at `limit` or beyond.
class KnobMachine : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    // The check of a placed machine (ClassRegistry::VarsCheck).
    static std::string checkPlaced(const rt::PlacedChild& placed);

    struct Config {
        rt::Value solved, gate;
        int spent = 0;
        int placeTool = 0, playTool = 0;
        int start = -180, step = 15, home = 0, limit = 45;
    };
    // The instance values, read once.
    const Config& config() const;

    // The knob's angle in whole degrees.
    int angle() const { return angle_; }
    // A click on the knob; one on the device's spot.
    void turn();
    void useDevice();

private:
    void front();
    void knobView();
    void deviceView();
    void turned();
    bool solved() const;
    void showHolderBack(bool shown);
    rt::MovieClip* clipNamed(const char* name);

    int angle_ = -180;
    bool turning_ = false;
    mutable std::optional<Config> config_;
};

}  // namespace rooms
