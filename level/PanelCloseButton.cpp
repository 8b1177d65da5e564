/*
 * Arms the clip as a button when frame 1 runs and routes its click to close(), which works on the
 * level found by levelOf.
 */
#include "level/PanelCloseButton.h"

#include "level/Level.h"
#include "runtime/ButtonArm.h"

namespace level {

PanelCloseButton::PanelCloseButton() {
    addFrameScript(1, [this] {
        stop();
        rt::armButton(*this, rt::EventType::Click, "PanelCloseButton",
                      [this](rt::Event&) { close(); });
    });
}

void PanelCloseButton::close() {
    Level* lvl = levelOf(*this);
    if (!lvl) return;
    lvl->panMdFun();
    // Either clip may be absent.
    if (auto* caption = lvl->clip("ntxt")) caption->gotoAndStop("end");
    if (auto* pnl = lvl->clip("panel")) pnl->gotoAndStop(1);
}

}  // namespace level
