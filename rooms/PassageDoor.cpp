#include "rooms/PassageDoor.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"

namespace rooms {

PassageDoor::PassageDoor() {
    addFrameScript(1, [this] {
        stop();
        arm(*this, rt::EventType::Click, "door", [this](rt::Event&) { pass(); });
    });
}

const VarSchema& PassageDoor::schema() {
    static const VarSchema s("PassageDoor",
                             {{"target", VarType::Text, true}, {"closeFirst", VarType::Bool}});
    return s;
}

void PassageDoor::pass() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    const VarReader r(schema(), *this);
    if (r.flag("closeFirst"))
        if (WallView* wall = wallViewOf(*this)) wall->endFun1();
    lvl->gotoAndStop(r.text("target"));
}

}  // namespace rooms
