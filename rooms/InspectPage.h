#pragma once

#include <optional>
#include <string>

#include "rooms/UseHotspot.h"

namespace rt {
struct PlacedChild;
}

namespace rooms {

class VarSchema;

// The content clip of one page of a level's inspection panel: the inspected item shown large
// and worked on in stages (a use spot for a tool, or a plain tap), each stage a `UseHotspot`
// stage with the same instance values (`spot1`, `tool1`, `fade1`, ...). The panel creates the
// page anew each time it shows it, so the page lands on the first stage the store says is not
// done.
//
// Instance values (schema()), besides the stages:
//  - `item` (required): the inspected item, the page's entry in the store's `InwArr`.
//  - `form` (required):
//    - "template": tool stages, then a reward: an `ItemPickup` in a page form whose take
//      removes the inspected item (and, in level 1, closes the panel);
//    - "marker": the page holds a clue, a `ClueMarker` that writes its flag each time the page
//      is shown, and may hold a use spot or a reward of its own;
//    - "click": stages opened by plain taps or a tool, and no reward: the inspected item stays
//      in the inventory for a use elsewhere.
//
// The check at load also reads what the page's symbol places: a template page needs its
// reward, a marker page its clue, a click page gives nothing, and every reward's `pageItem`
// is the page's item.
class InspectPage : public UseHotspot {
public:
    static const VarSchema& schema();
    // The check of a placed page (ClassRegistry::VarsCheck).
    static std::string checkPlaced(const rt::PlacedChild& placed);

    enum class Form { Template, Marker, Click };
    struct Config {
        Form form = Form::Template;
        int item = 0;
    };
    // The page values, read once.
    const Config& config() const;

private:
    mutable std::optional<Config> config_;
};

}  // namespace rooms
