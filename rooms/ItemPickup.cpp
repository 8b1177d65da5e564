/*
 * Runs a pick-up from its first frame to its removal. Frame 1 stops the clip and either hides it,
 * when the store says the item is gone, or arms it for a press. The press goes through take(),
 * which follows one of four paths chosen by the page form; the path for a room ends by retiring
 * wall spots. The `armed` var is both the state shown outside and the guard against a second take,
 * and finish() clears it.
 */
#include "rooms/ItemPickup.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"

namespace rooms {

using rt::Value;

ItemPickup::ItemPickup() {
    addFrameScript(1, [this] {
        stop();
        armPickup();
    });
}

namespace {

using PageForm = ItemPickup::PageForm;

// No page form: the first, for a pick-up that lies in a room.
const EnumNames<PageForm> kPageForms = {{"", PageForm::None},
                                        {"level1", PageForm::Level1},
                                        {"level2", PageForm::Level2},
                                        {"conditional", PageForm::Conditional}};

}  // namespace

const VarSchema& ItemPickup::schema() {
    static const VarSchema s = [] {
        VarKey form{"pageForm", VarType::Text};
        form.allowed = {"level1", "level2", "conditional"};
        form.needs = {"pageItem"};
        VarKey when{"retireWhen", VarType::Conditions};
        when.needs = {"retire"};
        VarKey alsoWhen{"alsoRetireWhen", VarType::Conditions};
        alsoWhen.needs = {"alsoRetire"};
        VarKey pageWhen{"pageWhen", VarType::Conditions};
        pageWhen.needs = {"pageForm"};
        return VarSchema("ItemPickup", {{"item", VarType::Int, true},
                                        {"retire", VarType::Ints},
                                        when,
                                        {"alsoRetire", VarType::Ints},
                                        alsoWhen,
                                        {"closeAfter", VarType::Bool},
                                        {"pageItem", VarType::Int},
                                        form,
                                        pageWhen});
    }();
    return s;
}

const ItemPickup::Config& ItemPickup::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.item = r.integer("item");
    // Both rules are always present; one that was not given has no spots, and retire() passes over
    // it.
    c.retire = {{r.ints("retire"), r.raw("retireWhen")},
                {r.ints("alsoRetire"), r.raw("alsoRetireWhen")}};
    c.closeAfter = r.flag("closeAfter");
    c.pageItem = r.integer("pageItem");
    c.pageForm = r.choice("pageForm", kPageForms);
    c.pageWhen = r.raw("pageWhen");
    return config_.emplace(std::move(c));
}

int ItemPickup::item() const {
    return config().item;
}
bool ItemPickup::armed() const {
    return getVar("armed") == Value(true);
}

void ItemPickup::armPickup() {
    setTabEnabled(false);
    const int id = item();
    var("takeItem") = Value(id);
    // Set before the store is looked up, so a pick-up outside a level or already taken reads as
    // not armed.
    var("armed") = Value(false);
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    if (s->ObjArr.get(id) == Value(0)) {
        setVisible(false);
        return;
    }
    arm(*this, rt::EventType::MouseDown, "take", [this](rt::Event&) { take(); });
    var("armed") = Value(true);
}

void ItemPickup::take() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || !armed()) return;
    level::LevelStore& s = lvl->store();
    const int id = item();
    const Config& c = config();
    const int pageItem = c.pageItem;
    // Measured before anything leaves the inventory. With a full strip the answer stays false even
    // on a page whose own item is about to free a place.
    const bool room = lvl->hasRoomForItem();
    auto closePanel = [lvl] {
        if (auto* panel = lvl->clip("panel")) panel->gotoAndStop(1);
    };

    // The only form handled ahead of the capacity test's early return, because its panel closes
    // either way. With no room the store is untouched and the pick-up stays armed.
    if (c.pageForm == PageForm::Level2) {
        if (room) {
            s.ObjArr.set(id, Value(0));
            lvl->subtakeInv(id);
            lvl->PanelSpliceFun(pageItem);
            finish();
        }
        closePanel();
        return;
    }
    if (!room) return;
    // From here on the take goes through: the remaining forms have room, and the flag is written
    // before any condition is tested.
    setVisible(false);
    s.ObjArr.set(id, Value(0));
    if (c.pageForm == PageForm::Level1) {
        lvl->PanelSpliceFun(pageItem);
        lvl->subtakeInv(id);
        finish();
        closePanel();
        return;
    }
    lvl->subtakeInv(id);
    if (c.pageForm == PageForm::Conditional) {
        // The reward has already been given at this point; the condition decides only whether the
        // inspected item goes and the panel closes.
        if (givenAndHolds(s, c.pageWhen)) {
            lvl->PanelSpliceFun(pageItem);
            closePanel();
        }
        finish();
        return;
    }
    retire();
    finish();
}

void ItemPickup::retire() {
    level::LevelStore* s = storeOf(*this);
    WallView* wall = wallViewOf(*this);
    if (!s || !wall) return;
    bool retired = false;
    // The rules are tested independently, so none, one or both may fire. They see the store after
    // the take: a condition on this item's own `ObjArr` entry finds 0.
    for (const Rule& rule : config().retire) {
        if (rule.spots.empty() || !allHold(*s, rule.when)) continue;
        for (int k : rule.spots) wall->arrSpliceFun(k);
        retired = true;
    }
    // If no rule fired, the zoom stays open even with `closeAfter` set.
    if (retired && config().closeAfter) wall->endFun();
}

void ItemPickup::finish() {
    disarm(*this, rt::EventType::MouseDown, "take");
    setVisible(false);
    var("armed") = Value(false);
}

}  // namespace rooms
