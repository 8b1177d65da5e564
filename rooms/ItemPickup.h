#pragma once

#include <optional>
#include <vector>

#include "runtime/Event.h"
#include "runtime/MovieClip.h"

namespace rooms {

class VarSchema;

// An item lying in a room: a press takes it into the inventory (`ObjArr`[id] = 0 and the
// level's take with its fly-in) and, where its rule says so, retires spots of its wall. It
// arms itself each time it is created: hidden when the item is already taken.
//
// Instance values (schema()):
//  - `item` (required): the item id.
//  - `retire`: a spot number or a list of them, retired on the wall view around it after the
//    take; `retireWhen`: the condition list that must hold then (none: always).
//    `alsoRetire` with `alsoRetireWhen`: a second such rule, for a spot that leaves on other
//    conditions than the first.
//  - `closeAfter`: the zoom closes (the wall's endFun) after the retire.
//  - On an inspection page: `pageItem`, the inspected item that leaves the inventory, and
//    `pageForm`: "level1" (the inspected item goes, the reward comes, the panel closes; with a
//    full inventory nothing happens), "level2" (the reward comes, the inspected item goes; the
//    panel closes whatever the capacity test said) or "conditional" (the inspected item goes
//    and the panel closes only when `pageWhen` holds).
//
// The pick-up shows its state to the headless player as vars: `takeItem` (the id) and `armed`.
class ItemPickup : public rt::MovieClip {
public:
    ItemPickup();

    static const VarSchema& schema();

    enum class PageForm { None, Level1, Level2, Conditional };
    struct Rule {
        std::vector<int> spots;
        rt::Value when;
    };
    struct Config {
        int item = 0;
        std::vector<Rule> retire;
        bool closeAfter = false;
        int pageItem = 0;
        PageForm pageForm = PageForm::None;
        rt::Value pageWhen;
    };
    // The instance values, read once.
    const Config& config() const;

    int item() const;
    bool armed() const;
    // The press.
    void take();

private:
    void armPickup();
    void retire();
    void finish();

    mutable std::optional<Config> config_;
};

}  // namespace rooms
