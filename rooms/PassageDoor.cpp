#include "rooms/PassageDoor.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/WallView.h"

namespace rooms {

PassageDoor::PassageDoor() {
    addFrameScript(1, [this] {
        stop();
        arm(*this, rt::EventType::Click, "door", [this](rt::Event&) { pass(); });
    });
}

void PassageDoor::pass() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    if (boolVar(*this, "closeFirst"))
        if (WallView* wall = wallViewOf(*this)) wall->endFun1();
    lvl->gotoAndStop(textVar(*this, "target"));
}

}  // namespace rooms
