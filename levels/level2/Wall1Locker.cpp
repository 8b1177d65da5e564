/*
 * Runs the locker's two-step use of one tool. The progress lives in the store (`HitArr` and
 * `open13`), and shutLook() rebuilds the covers from it, while use() writes it first and only then
 * plays the fades. Each fade sequence starts with the input turned off and turns it back on in its
 * last callback.
 */
#include "levels/level2/Wall1Locker.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "runtime/Stage.h"

namespace level2 {

using rt::Value;

namespace {
constexpr double kShort = 0.2;
constexpr double kStep = 0.3;

bool oiledOnce(const level::LevelStore& s) {
    return s.HitArr.get(Wall1Locker::kTool) == Value(0);
}
}  // namespace

void Wall1Locker::constructed() {
    addFrameScript(1, [this] {
        stop();
        shutLook();
    });
    // Frame 2: the open locker, whose key arms itself.
    addFrameScript(2, [this] { stop(); });
}

void Wall1Locker::shutLook() {
    level::LevelStore* s = rooms::storeOf(*this);
    if (!s) return;
    // Both flags are needed to skip to the open frame; with only the first one set, `d1` is shown
    // and the second use is still to come.
    if (oiledOnce(*s) && s->open13) {
        gotoAndStop(2);
        return;
    }
    for (const char* cover : {"d3", "d4"})
        if (auto* c = child(cover)) c->setAlpha(0);
    if (auto* d1 = child("d1")) d1->setAlpha(oiledOnce(*s) ? 1 : 0);
    // One listener serves both uses.
    if (auto* spot = child("mc1"))
        rooms::arm(*spot, rt::EventType::Click, "use", [this](rt::Event&) { use(); });
}

// With no cover or no stage `done` runs at once, so a chain of fades still reaches the
// EnabledFunc() at its end.
void Wall1Locker::fade(const char* cover, double to, double seconds, std::function<void()> done) {
    rt::DisplayObject* c = child(cover);
    rt::Stage* stg = stage();
    if (!c || !stg) {
        if (done) done();
        return;
    }
    stg->tweens().to(*c, {{rt::Prop::Alpha, to}}, seconds, rt::Ease::QuadOut, std::move(done));
}

void Wall1Locker::use() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || currentFrame() != 1) return;
    rt::MovieClip* icon = lvl->icon(kTool);
    // The click counts only while the tool's icon stands on its frame 2.
    if (!icon || icon->currentFrame() != 2) return;
    level::LevelStore& s = lvl->store();
    if (!oiledOnce(s)) {
        s.HitArr.set(kTool, Value(0));
        rooms::spendTool(*lvl, kTool, true);
        lvl->DisabledFunc();
        fade("d1", 1, kStep, [lvl] { lvl->EnabledFunc(); });
        return;
    }
    if (auto* spot = child("mc1")) rooms::disarm(*spot, rt::EventType::Click, "use");
    s.open13 = true;
    rooms::spendTool(*lvl, kTool, false);
    lvl->DisabledFunc();
    // About 0.6 s in all: `d4` takes 0.3, then `d3` takes 0.3 beside the two 0.2 fades. Those end
    // sooner, so only `d3` carries the callback that opens frame 2.
    fade("d4", 1, kStep, [this, lvl] {
        fade("d1", 0, kShort, {});
        fade("d4", 0, kShort, {});
        fade("d3", 1, kStep, [this, lvl] {
            lvl->EnabledFunc();
            gotoAndStop(2);
        });
    });
}

}  // namespace level2
