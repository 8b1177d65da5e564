/*
 * Walks the chest through its stages with one script per frame. On entry, frames 1 to 3 look at
 * the level's store and either wait there or jump on, so a chest built when part of the puzzle is
 * already done runs forward to the right stage by itself. The store holds the progress; the clip
 * itself keeps nothing but the input hold.
 */
#include "levels/level1/Wall6Box.h"

#include "level/Level.h"
#include "levels/level1/Wall2Terms.h"
#include "rooms/RoomLinks.h"

namespace level1 {

namespace {
constexpr int kPeg = 19;
constexpr int kPatternSlot = 10;
constexpr int kSlotFrame = 3;  // the close-up's view of the peg's slot
constexpr int kLidStart = 4;
constexpr int kLidEnd = 25;
}  // namespace

void Wall6Box::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            if (f == 1) closedLook();
            if (f == 2) lockLook();
            if (f == 3) lidLook();
            if (f == kLidStart) hold_.hold(*this);
            if (f == kLidEnd) hold_.release();
            // Frames 1 to 3 and 26 stand still; 4 to 25 play through. The jump from frame 3 to 26
            // passes neither 4 nor 25, so a hold is not taken without its release.
            if (f < kLidStart || f >= kLastFrame) stop();
        });
    }
}

void Wall6Box::closedLook() {
    level::LevelStore* s = rooms::storeOf(*this);
    if (!s) return;
    if (toolUsed(*s, kPeg)) {
        gotoAndStop(2);
        return;
    }
    if (auto* rc = child("rc")) {
        rooms::arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            // Hidden for the slot view; lockLook() shows it again once the peg is in.
            if (auto* back = rooms::holderBackButton(*this)) back->setVisible(false);
            if (auto* closeUp = dynamic_cast<rt::MovieClip*>(parent()))
                closeUp->gotoAndStop(kSlotFrame);
        });
    }
}

void Wall6Box::lockLook() {
    if (auto* back = rooms::holderBackButton(*this)) back->setVisible(true);
    level::LevelStore* s = rooms::storeOf(*this);
    if (s && slotDone(*s, kPatternSlot)) gotoAndStop(3);
}

void Wall6Box::lidLook() {
    level::LevelStore* s = rooms::storeOf(*this);
    if (!s) return;
    if (s->open6) {
        gotoAndStop(kLastFrame);
        return;
    }
    if (auto* lid = child("nc")) {
        rooms::arm(*lid, rt::EventType::Click, "lid", [this](rt::Event&) {
            level::LevelStore* st = rooms::storeOf(*this);
            // Checked again at the click, since the listener may outlive the state it was armed
            // in: a second click during the opening finds `open6` set.
            if (!st || st->open6 || currentFrame() != 3) return;
            // Set before the animation, so a chest left half way shows open next time.
            st->open6 = true;
            gotoAndPlay(kLidStart);
        });
    }
}

}  // namespace level1
