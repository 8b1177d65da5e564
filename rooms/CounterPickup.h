#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// One lying piece of a counted kind (an item whose single icon shows how many pieces are held).
// A press takes it whatever the inventory holds: its source flag goes to 0, the kind's count
// goes up by one, and the level brings the kind's icon into the strip with the fly-in when the
// count was 0 (or less), or pulses it where it stands otherwise; the count is raised first, so
// the animation ends on the new number. Then, where its rule says so, the wall retires a spot,
// and the piece hides. It arms itself each time it is created: hidden once its flag is 0.
//
// Instance values (schema()):
//  - `item` (required): the kind's item id; its count field is the level's counted item of
//    that id (the level description's "counters").
//  - `taken` (required): the store term of the piece's source flag once taken, e.g.
//    ["BlackArr", 2, 0]: the take writes it, and the piece lies until it holds.
//  - `retire`: a spot number or a list of them, retired on the wall view around it after the
//    take; `retireWhen`: the condition list that must hold then (none: always).
//
// The piece shows its state to the headless player as a pick-up's: `takeItem` and `armed`.
class CounterPickup : public rt::MovieClip {
public:
    struct Config {
        int item = 0;
        rt::Value taken;
        std::vector<int> retire;
        rt::Value retireWhen;
    };

    CounterPickup();

    static const VarSchema& schema();
    // The instance values, read once.
    const Config& config() const;
    bool armed() const;
    // The press.
    void take();

private:
    void armPiece();

    mutable std::optional<Config> config_;
};

}  // namespace rooms
