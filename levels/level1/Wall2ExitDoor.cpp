/*
 * Brings the exit door to its open frame by one of two routes. Frame 1 jumps straight to frame 5
 * when the store already shows both puzzles solved; otherwise dFun() waits 200 ms and enters frame
 * 4, whose script fades in the cover and then moves on. Each route step that turns input off turns
 * it on again at its own end.
 */
#include "levels/level1/Wall2ExitDoor.h"

#include "level/Level.h"
#include "levels/level1/Wall2Terms.h"
#include "rooms/RoomLinks.h"
#include "runtime/Stage.h"

namespace level1 {

void Wall2ExitDoor::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (f == 1) {
                if (level::LevelStore* s = rooms::storeOf(*this); s && doorSolved(*s))
                    gotoAndStop(5);
            }
            if (f == 4) opening();
        });
    }
}

void Wall2ExitDoor::dFun() {
    if (auto* back = rooms::holderBackButton(*this)) back->setVisible(true);
    level::Level* lvl = level::levelOf(*this);
    rt::Stage* stg = stage();
    // `opening_` is not cleared afterwards, so one door object starts this at most once.
    if (!lvl || !stg || opening_ || !doorSolved(lvl->store())) return;
    // The tool box and the road box both call on the same showing of frame 2: one opening.
    opening_ = true;
    lvl->DisabledFunc();
    stg->timers().setTimeout(
        200,
        [this, lvl] {
            lvl->EnabledFunc();
            gotoAndStop(4);
        },
        this);
}

void Wall2ExitDoor::opening() {
    level::Level* lvl = level::levelOf(*this);
    rt::Stage* stg = stage();
    rt::DisplayObject* cover = child("d2");
    // Without a cover there is no fade whose end could move the clip on.
    if (!lvl || !stg || !cover) {
        gotoAndStop(5);
        return;
    }
    lvl->DisabledFunc();
    cover->setAlpha(0);
    stg->tweens().to(*cover, {{rt::Prop::Alpha, 1}}, 0.3, rt::Ease::QuadOut, [this, lvl] {
        lvl->EnabledFunc();
        gotoAndStop(5);
    });
}

// The search starts at the parent, so `o` itself is not considered.
Wall2ExitDoor* exitDoorOf(rt::DisplayObject& o) {
    for (rt::DisplayObject* p = o.parent(); p; p = p->parent())
        if (auto* door = dynamic_cast<Wall2ExitDoor*>(p)) return door;
    return nullptr;
}

}  // namespace level1
