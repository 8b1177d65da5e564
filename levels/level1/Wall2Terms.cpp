/*
 * Answers questions about progress from the store's lists and carries out the use of a tool.
 */
#include "levels/level1/Wall2Terms.h"

#include "level/Level.h"
#include "runtime/Stage.h"

namespace level1 {

using rt::Value;

bool slotDone(const level::LevelStore& s, int slot) {
    return s.PuzzleArr.get(slot) == Value("Done");
}
bool toolUsed(const level::LevelStore& s, int item) {
    return s.HitArr.get(item) == Value(0);
}
bool itemTaken(const level::LevelStore& s, int item) {
    return s.ObjArr.get(item) == Value(0);
}
bool isOpen(const level::LevelStore& s, int k) {
    return s.openArr.get(k) == Value("open");
}
bool doorSolved(const level::LevelStore& s) {
    return slotDone(s, 15) && slotDone(s, 16);
}

bool useTool(rt::DisplayObject& spotHolder, int item, rt::DisplayObject* cover,
             std::function<void()> then) {
    level::Level* lvl = level::levelOf(spotHolder);
    rt::MovieClip* icon = lvl ? lvl->icon(item) : nullptr;
    // Frame 2 is the icon's selected look. Nothing has been written yet, so a refused tap leaves
    // no trace.
    if (!icon || icon->currentFrame() != 2) return false;
    // Written before the fade starts, so `then` already finds the tool used.
    lvl->store().HitArr.set(item, Value(0));
    icon->gotoAndStop(1);
    lvl->coomonremo();
    lvl->DisabledFunc();
    // Owns `then`, since the fade ends after this call has returned.
    auto finish = [lvl, then = std::move(then)] {
        lvl->EnabledFunc();
        if (then) then();
    };
    rt::Stage* stg = spotHolder.stage();
    if (!cover || !stg) {
        finish();
        return true;
    }
    // Alpha alone is not enough: the tool box hides the cover of an unused tool.
    cover->setVisible(true);
    cover->setAlpha(0);
    stg->tweens().to(*cover, {{rt::Prop::Alpha, 1}}, 0.3, rt::Ease::QuadOut, finish);
    return true;
}

}  // namespace level1
