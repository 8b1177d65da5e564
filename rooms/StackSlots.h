#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// A row of slots that the player fills with the pieces of one counted kind, one piece per tap
// on the slot area while the kind's icon is selected. It is the slot stage of the lock around
// it: when every slot is full the kind's icon is consumed and the enclosing clip goes on to the
// frame where the rest of its puzzle waits (at once, when the row is shown full).
//
// A tap deselects the icon (the player selects it again for every piece) and fills the first
// empty slot in the row's order: its flag goes to 0, the count down by one, the kind's counter
// icon shows the new number (at 0 it leaves the strip), and the slot's look fades in with the
// level's input off. The slot area tests no count: the icon is in the strip only while a piece
// is held.
//
// Instance values (schema()):
//  - `item` (required): the kind's item id; its count field is the level's counted item of that
//    id (the level description's "counters").
//  - `slots` (required): each slot's flag as the store term it reads once the slot is full, in
//    the order the slots fill: [["SilverArr", 5, 0], ["SilverArr", 6, 0], ...]. The look of the
//    slot of element k is the child "s"k, shown at alpha 1 when full and 0 when empty.
//  - `then` (required): the frame of the enclosing clip once every slot is full.
//  - `area`: the slot area's child (default "mc1").
class StackSlots : public rt::MovieClip {
public:
    StackSlots();

    static const VarSchema& schema();
    struct Config {
        int item = 0;
        std::vector<rt::Value> slots;
        int then = 0;
        std::string area;
    };
    // The instance values, read once.
    const Config& config() const;

    // Whether the i-th slot of the row (from 0) is full.
    bool full(size_t i) const;
    bool allFull() const;
    // The tap on the slot area.
    void fill();

private:
    void enter();
    void filled();
    void goOn();
    void refreshCount();
    rt::DisplayObject* look(size_t i) const;

    mutable std::optional<Config> config_;
};

}  // namespace rooms
