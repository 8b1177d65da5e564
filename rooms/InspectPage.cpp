/*
 * Describes and checks the pages of an inspection panel, while `UseHotspot` supplies their stages.
 * The schema is the base class's keys plus two of the page's own, so one list serves both the
 * check and the reading. checkPlaced() works on library data without a page instance; config()
 * reads a live page once and keeps the result.
 */
#include "rooms/InspectPage.h"

#include "rooms/VarSchema.h"
#include "runtime/Library.h"

namespace rooms {

using rt::Value;

namespace {

using Form = InspectPage::Form;

const EnumNames<Form> kForms = {
    {"template", Form::Template},
    {"marker", Form::Marker},
    {"click", Form::Click},
};

}  // namespace

const VarSchema& InspectPage::schema() {
    static const VarSchema s = [] {
        std::vector<VarKey> keys = UseHotspot::schema().keys();
        VarKey form{"form", VarType::Text, true};
        form.allowed = namesOf(kForms);
        keys.push_back(form);
        keys.push_back({"item", VarType::Int, true});
        return VarSchema("InspectPage", std::move(keys));
    }();
    return s;
}

const InspectPage::Config& InspectPage::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    return config_.emplace(Config{r.choice("form", kForms), r.integer("item")});
}

std::string InspectPage::checkPlaced(const rt::PlacedChild& placed) {
    // Has to come first: at() below throws on a missing key, so `item` and `form` must have been
    // checked by then.
    if (std::string why = schema().checkPlaced(placed); !why.empty()) return why;
    const auto& vars = placed.child.vars;
    const int item = vars.at("item").toInt();
    const std::string form = vars.at("form").toText();
    int rewards = 0, clues = 0;
    for (const rt::Placement& p : placed.symbol.placements) {
        const rt::Symbol* s =
            p.kind == rt::Placement::Kind::Clip ? placed.library.symbol(p.symbol) : nullptr;
        if (!s) continue;
        if (s->className == "ClueMarker") ++clues;
        auto pageItem = p.vars.find("pageItem");
        // A pick-up without `pageForm` is not counted, so it can't satisfy a template page by
        // itself.
        if (s->className != "ItemPickup" || !p.vars.count("pageForm")) continue;
        ++rewards;
        // A reward without `pageItem` fails too: on a page for item 7, an absent value and 9 are
        // both refused.
        if (pageItem == p.vars.end() || pageItem->second != Value(item))
            return "the reward \"" + p.name + "\" removes another item than the page's " +
                   std::to_string(item);
    }
    if (form == "template" && !rewards) return "a template page needs its reward";
    if (form == "marker" && !clues) return "a marker page needs its clue";
    if (form == "click" && rewards) return "a click page gives no reward";
    return "";
}

}  // namespace rooms
