/*
 * Helpers through which room clips reach their level, store, wall and timers, and handle the
 * selected tool. Lookups climb from a display object and give null or false when there is no level
 * or wall around it, so callers must test the result.
 */
#include "rooms/RoomLinks.h"

#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"

namespace rooms {

level::LevelStore* storeOf(const rt::DisplayObject& o) {
    level::Level* lvl = level::levelOf(o);
    return lvl ? &lvl->store() : nullptr;
}

bool puzzleDone(const rt::DisplayObject& o, int slot) {
    level::LevelStore* s = storeOf(o);
    return s && s->PuzzleArr.get(slot) == level::Value("Done");
}

WallView* wallViewOf(const rt::DisplayObject& o) {
    for (rt::DisplayObject* p = o.parent(); p; p = p->parent())
        if (auto* w = dynamic_cast<WallView*>(p)) return w;
    return nullptr;
}

// `o` itself is tried first because wallViewOf() starts at the parent and would miss a wall passed
// in directly.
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

void waitWithInputOff(rt::DisplayObject& view, int64_t ms, std::function<void()> step) {
    level::Level* lvl = level::levelOf(view);
    rt::Stage* stg = view.stage();
    if (!lvl || !stg) {
        step();
        return;
    }
    lvl->DisabledFunc();
    std::weak_ptr<rt::DisplayObject> weak = view.shared_from_this();
    // The level owns the timer, so input returns even if the view has left meanwhile; `step` is
    // then dropped.
    stg->timers().setTimeout(
        ms,
        [lvl, weak, step = std::move(step)] {
            lvl->EnabledFunc();
            if (auto v = weak.lock(); v && v->stage()) step();
        },
        lvl);
}

// With f = 2, animEnd = 30 and neither value set, `next` is 3 and `after` is 31, or 3 when not
// animated.
StageLinks stageLinks(const VarReader& r, int f, bool animated, int animEnd) {
    StageLinks l;
    l.next = r.has("next", f) ? r.integer("next", f) : f + 1;
    l.after = r.has("after", f) ? r.integer("after", f) : animated ? animEnd + 1 : l.next;
    return l;
}

// An icon on frame 2 is selected. The first match in list order wins; 0 means none.
int selectedTool(const level::Level& lvl, const std::vector<int>& tools) {
    for (int t : tools)
        if (auto* ic = lvl.icon(t); ic && ic->currentFrame() == 2) return t;
    return 0;
}

void spendTool(level::Level& lvl, int tool, bool keep) {
    if (auto* ic = lvl.icon(tool)) ic->gotoAndStop(1);
    if (!keep) {
        lvl.coomonremo();
        return;
    }
    lvl.panMdFun();
    if (auto* caption = lvl.clip("ntxt")) caption->gotoAndStop("end");
}

}  // namespace rooms
