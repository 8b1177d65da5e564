/*
 * Adds two steps to the sequence lock: the solve updates the level's panel, and frame 3 fades in a
 * cover before frame 4.
 */
#include "levels/level1/Wall5SequenceLock.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "runtime/Stage.h"

namespace level1 {

namespace {
constexpr int kTile = 57;
constexpr int kOpeningFrame = 3;
constexpr int kOpenFrame = 4;
constexpr int64_t kCoverMs = 300;
}  // namespace

void Wall5SequenceLock::constructed() {
    SequenceLock::constructed();
    addFrameScript(kOpeningFrame, [this] { openingLook(); });
}

void Wall5SequenceLock::onSolved() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    lvl->PanelSpliceFun(kTile);
    lvl->loopFun();
}

void Wall5SequenceLock::openingLook() {
    // The wait moves the clip on, not the fade, so a missing `d2` does not hold it back.
    rooms::waitWithInputOff(*this, kCoverMs, [this] { gotoAndStop(kOpenFrame); });
    auto* cover = child("d2");
    rt::Stage* stg = stage();
    if (!cover || !stg) return;
    cover->setAlpha(0);
    // 300 / 1000.0 gives 0.3 seconds, as long as the wait.
    stg->tweens().to(*cover, {{rt::Prop::Alpha, 1}}, kCoverMs / 1000.0);
}

}  // namespace level1
