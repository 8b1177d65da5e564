#include "levels/level1/Wall2GearBox.h"

#include "level/Level.h"
#include "levels/level1/Wall2Terms.h"
#include "rooms/RoomLinks.h"
#include "rooms/WallView.h"

namespace level1 {

using rt::Value;

namespace {
constexpr int kGearItem = 11;
constexpr int kOpeningFrame = 4;
constexpr int kInputBackFrame = 33;

// The gear's stages, last first: the flag that must be open, the flag the stage opens and the
// gear's frame that the stage plays.
struct GearStage {
    int after, opens, frame;
};
constexpr GearStage kStages[] = {{8, 9, 4}, {7, 8, 3}, {17, 7, 2}, {0, 17, 1}};
}  // namespace

void Wall2GearBox::constructed() {
    SequenceLock::constructed();
    addFrameScript(2, [this] { gearLook(); });
    // The opening plays on by itself, with the input off until its last frames.
    for (int f = kOpeningFrame; f < totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            level::Level* lvl = level::levelOf(*this);
            if (f == kOpeningFrame) {
                if (auto* back = rooms::holderBackButton(*this)) back->setVisible(true);
                if (lvl) lvl->DisabledFunc();
                play();
            }
            if (f == kInputBackFrame && lvl) lvl->EnabledFunc();
        });
    }
}

void Wall2GearBox::gearLook() {
    stop();
    level::LevelStore* s = rooms::storeOf(*this);
    if (s && isOpen(*s, 9)) {
        gotoAndStop(3);
        return;
    }
    if (auto* gc = child("gc"))
        rooms::arm(*gc, rt::EventType::Click, "gear", [this](rt::Event&) { turnGear(); });
    if (auto* own = child("Down_btn")) {
        rooms::arm(*own, rt::EventType::Click, "gearBack", [this](rt::Event&) {
            if (auto* back = rooms::holderBackButton(*this)) back->setVisible(true);
            gotoAndStop(1);
        });
    }
}

void Wall2GearBox::turnGear() {
    level::Level* lvl = level::levelOf(*this);
    auto* gc = childAs<rt::MovieClip>("gc");
    if (!lvl || !gc || currentFrame() != 2) return;
    level::LevelStore& s = lvl->store();
    if (!itemTaken(s, kGearItem)) return;
    for (const GearStage& st : kStages) {
        if (st.after && !isOpen(s, st.after)) continue;
        lvl->DisabledFunc();
        s.openArr.set(st.opens, Value("open"));
        gc->gotoAndStop(st.frame);
        if (st.opens == 9 && itemTaken(s, 12))
            if (rooms::WallView* wall = rooms::wallViewOf(*this)) wall->arrSpliceFun(6);
        if (auto* dd = gc->childAs<rt::MovieClip>("dd")) dd->gotoAndPlay(2);
        return;
    }
}

void Wall2GearBox::onSolved() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    level::LevelStore& s = lvl->store();
    // The inspected items whose pages have nothing left to give once both locks are open.
    if (slotDone(s, 14)) {
        lvl->PanelSpliceFun(8);
        lvl->loopFun();
    }
    if (itemTaken(s, 25)) {
        lvl->PanelSpliceFun(11);
        lvl->loopFun();
    }
}

}  // namespace level1
