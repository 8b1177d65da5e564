#include "rooms/ItemPickup.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/WallView.h"

namespace rooms {

using rt::Value;

ItemPickup::ItemPickup() {
    addFrameScript(1, [this] {
        stop();
        armPickup();
    });
}

int ItemPickup::item() const {
    return intVar(*this, "item");
}
bool ItemPickup::armed() const {
    return boolVar(*this, "armed");
}

void ItemPickup::armPickup() {
    setTabEnabled(false);
    const int id = item();
    var("takeItem") = Value(id);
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
    const std::string form = textVar(*this, "pageForm");
    const int pageItem = intVar(*this, "pageItem");
    const bool room = lvl->hasRoomForItem();
    auto closePanel = [lvl] {
        if (auto* panel = lvl->clip("panel")) panel->gotoAndStop(1);
    };

    if (form == "level2") {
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
    setVisible(false);
    s.ObjArr.set(id, Value(0));
    if (form == "level1") {
        lvl->PanelSpliceFun(pageItem);
        lvl->subtakeInv(id);
        finish();
        closePanel();
        return;
    }
    lvl->subtakeInv(id);
    if (form == "conditional") {
        if (givenAndHolds(s, getVar("pageWhen"))) {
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
    if (!allHold(*s, getVar("retireWhen"))) return;
    for (int k : intsVar(*this, "retire")) wall->arrSpliceFun(k);
    if (boolVar(*this, "closeAfter")) wall->endFun();
}

void ItemPickup::finish() {
    disarm(*this, rt::EventType::MouseDown, "take");
    setVisible(false);
    var("armed") = Value(false);
}

}  // namespace rooms
