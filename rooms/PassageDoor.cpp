/*
 * Turns a click on the clip into a jump of the whole level to a configured frame label, after
 * closing the wall's close-up when asked to.
 */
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

const PassageDoor::Config& PassageDoor::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    return config_.emplace(Config{r.text("target"), r.flag("closeFirst")});
}

void PassageDoor::pass() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    // The wall is looked up and its close-up closed before the level moves, while this door still
    // stands inside that wall. Without a wall the jump goes ahead all the same.
    if (config().closeFirst)
        if (WallView* wall = wallViewOf(*this)) wall->endFun1();
    lvl->gotoAndStop(config().target);
}

}  // namespace rooms
