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

int intVar(const rt::DisplayObject& o, const std::string& name, int def) {
    rt::Value v = o.getVar(name);
    return v.isNumber() ? v.toInt() : def;
}

bool boolVar(const rt::DisplayObject& o, const std::string& name, bool def) {
    rt::Value v = o.getVar(name);
    return v.isUnset() ? def : v.toBool();
}

std::string textVar(const rt::DisplayObject& o, const std::string& name, const std::string& def) {
    rt::Value v = o.getVar(name);
    return v.isText() ? v.toText() : def;
}

std::vector<int> intsVar(const rt::DisplayObject& o, const std::string& name) {
    rt::Value v = o.getVar(name);
    if (v.isNumber()) return {v.toInt()};
    std::vector<int> out;
    for (const rt::Value& e : v.list())
        if (e.isNumber()) out.push_back(e.toInt());
    return out;
}

}  // namespace rooms
