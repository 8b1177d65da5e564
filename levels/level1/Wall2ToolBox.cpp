/*
 * Takes two tools on one spot, then leads to the wheel lock. The `HitArr` flags decide what frame
 * 1 shows and when frame 2 is reached, and slot 16 decides whether frame 2 passes on to frame 3,
 * where the exit door is told.
 */
#include "levels/level1/Wall2ToolBox.h"

#include "levels/level1/Wall2ExitDoor.h"
#include "levels/level1/Wall2Terms.h"
#include "rooms/RoomLinks.h"

namespace level1 {

namespace {
constexpr int kTools[] = {13, 15};
// Gives "d2" for any tool but 13, so it fits only the entries of kTools.
const char* coverOf(int tool) {
    return tool == 13 ? "d1" : "d2";
}
}  // namespace

void Wall2ToolBox::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (f == 1) toolsLook();
            if (f == 2) openLook();
            if (f == 3)
                if (Wall2ExitDoor* door = exitDoorOf(*this)) door->dFun();
        });
    }
}

void Wall2ToolBox::toolsLook() {
    level::LevelStore* s = rooms::storeOf(*this);
    if (!s) return;
    if (toolUsed(*s, 13) && toolUsed(*s, 15)) {
        gotoAndStop(2);
        return;
    }
    // On a return with only 13 used, `d1` shows and `d2` is hidden.
    for (int t : kTools)
        if (auto* c = child(coverOf(t))) c->setVisible(toolUsed(*s, t));
    if (auto* spot = child("mc1"))
        rooms::arm(*spot, rt::EventType::Click, "use", [this](rt::Event&) { use(); });
}

void Wall2ToolBox::use() {
    level::LevelStore* s = rooms::storeOf(*this);
    if (!s || currentFrame() != 1) return;
    for (int t : kTools) {
        if (toolUsed(*s, t)) continue;
        // False means this tool is not selected, so the loop tries the other one.
        if (useTool(*this, t, child(coverOf(t)), [this, s] {
                // After the first tool one flag is still unset and the clip stays on frame 1;
                // after the second both read 0.
                if (toolUsed(*s, 13) && toolUsed(*s, 15)) gotoAndStop(2);
            }))
            return;
    }
}

void Wall2ToolBox::openLook() {
    level::LevelStore* s = rooms::storeOf(*this);
    if (s && slotDone(*s, 16)) {
        gotoAndStop(3);
        return;
    }
    if (auto* rc = child("rc")) {
        rooms::arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            if (auto* back = rooms::holderBackButton(*this)) back->setVisible(false);
            if (auto* door = exitDoorOf(*this)) door->gotoAndStop(3);
        });
    }
}

}  // namespace level1
