/*
 * Drives the road box by frame scripts that stop the clip and set up the frame just entered.
 * Progress is read from the store each time: slot 15 done sends frame 1 to 4, and a used item 9
 * sends frame 2 to 3, so finished steps are skipped on a return.
 */
#include "levels/level1/Wall2RoadBox.h"

#include "levels/level1/Wall2ExitDoor.h"
#include "levels/level1/Wall2Terms.h"
#include "rooms/RoomLinks.h"

namespace level1 {

namespace {
constexpr int kLidTool = 9;
}

void Wall2RoadBox::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (f == 1) shutLook();
            if (f == 2) lidLook();
            if (f == 3) armOwnBack();
            if (f == 4)
                if (Wall2ExitDoor* door = exitDoorOf(*this)) door->dFun();
        });
    }
}

void Wall2RoadBox::shutLook() {
    level::LevelStore* s = rooms::storeOf(*this);
    if (s && slotDone(*s, 15)) {
        gotoAndStop(4);
        return;
    }
    if (auto* rc = child("rc")) {
        rooms::arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            // Hidden here, so each way out must show it again: armOwnBack() does so, and dFun()
            // for the solved box.
            if (auto* back = rooms::holderBackButton(*this)) back->setVisible(false);
            gotoAndStop(2);
        });
    }
}

void Wall2RoadBox::lidLook() {
    armOwnBack();
    level::LevelStore* s = rooms::storeOf(*this);
    if (s && toolUsed(*s, kLidTool)) {
        gotoAndStop(3);
        return;
    }
    if (auto* cover = child("d2")) cover->setAlpha(0);
    auto* spot = child("mc1");
    if (!spot) return;
    rooms::arm(*spot, rt::EventType::Click, "use", [this, spot](rt::Event&) {
        // A tap handled after the clip has left frame 2 must not use the tool.
        if (currentFrame() != 2) return;
        // Disarmed only when the tool was accepted; a tap without it selected leaves the spot
        // ready for another try.
        if (useTool(*this, kLidTool, child("d2"), [this] { gotoAndStop(3); }))
            rooms::disarm(*spot, rt::EventType::Click, "use");
    });
}

void Wall2RoadBox::armOwnBack() {
    if (auto* own = child("Down_btn")) {
        rooms::arm(*own, rt::EventType::Click, "boxBack", [this](rt::Event&) {
            if (auto* back = rooms::holderBackButton(*this)) back->setVisible(true);
            gotoAndStop(1);
        });
    }
}

}  // namespace level1
