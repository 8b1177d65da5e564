#include "rooms/RoomLinks.h"

#include "rooms/WallView.h"
#include "runtime/ButtonArm.h"

namespace rooms {

level::LevelStore* storeOf(const rt::DisplayObject& o) {
    level::Level* lvl = level::levelOf(o);
    return lvl ? &lvl->store() : nullptr;
}

WallView* wallViewOf(const rt::DisplayObject& o) {
    for (rt::DisplayObject* p = o.parent(); p; p = p->parent())
        if (auto* w = dynamic_cast<WallView*>(p)) return w;
    return nullptr;
}

rt::DisplayObject* holderBackButton(const rt::DisplayObject& o) {
    const rt::DisplayObject* w = dynamic_cast<const WallView*>(&o);
    if (!w) w = wallViewOf(o);
    if (!w || !w->parent()) return nullptr;
    return w->parent()->child("Down_btn");
}

void arm(rt::DisplayObject& o, rt::EventType type, const std::string& key, rt::Handler h) {
    rt::armButton(o, type, key, std::move(h));
}

void disarm(rt::DisplayObject& o, rt::EventType type, const std::string& key) {
    o.setButtonMode(false);
    o.off(type, key);
}

}  // namespace rooms
