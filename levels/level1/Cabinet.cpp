/*
 * Plays the opening of the cabinet after its lock is solved. afterDelay() moves to frame 4, whose
 * script fades `d1` out and `d2` in, and the end of that fade turns input on and goes to
 * thenFrame().
 */
#include "levels/level1/Cabinet.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "runtime/Stage.h"

namespace level1 {

namespace {
constexpr int kDoorsFrame = 4;
constexpr double kDoorOut = 0.2;
constexpr double kDoorIn = 0.3;
}  // namespace

void Cabinet::constructed() {
    SequenceLock::constructed();
    addFrameScript(kDoorsFrame, [this] {
        stop();
        openDoors();
    });
}

void Cabinet::afterDelay() {
    gotoAndStop(kDoorsFrame);
}

void Cabinet::openDoors() {
    if (auto* back = rooms::holderBackButton(*this)) back->setVisible(true);
    auto finish = [this] {
        if (level::Level* lvl = level::levelOf(*this)) lvl->EnabledFunc();
        gotoAndStop(thenFrame());
    };
    rt::Stage* stg = stage();
    rt::DisplayObject* shut = child("d1");
    rt::DisplayObject* open = child("d2");
    // With no fade to wait for, finish has to run at once, or input would stay off.
    if (!stg || !open) {
        finish();
        return;
    }
    open->setAlpha(0);
    rt::Tweens& tw = stg->tweens();
    if (shut) tw.to(*shut, {{rt::Prop::Alpha, 0}}, kDoorOut, rt::Ease::QuadOut);
    tw.to(*open, {{rt::Prop::Alpha, 1}}, kDoorIn, rt::Ease::QuadOut, finish);
}

}  // namespace level1
