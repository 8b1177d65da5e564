/*
 * Shows the back button only while a close-up is open and turns its tap into closing that
 * close-up. Frame 1 hides and arms the button, WallView shows it on opening, and back() ends in
 * the view's endFun().
 */
#include "rooms/WallHolder.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/WallView.h"

namespace rooms {

WallHolder::WallHolder() {
    addFrameScript(1, [this] {
        stop();
        auto* b = child("Down_btn");
        if (!b) return;
        b->setVisible(false);
        arm(*b, rt::EventType::Click, "backFun", [this](rt::Event&) { back(); });
    });
}

WallView* WallHolder::wallView() const {
    return childAs<WallView>("dor");
}

void WallHolder::back() {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    s->TopCount = 0;
    if (level::Level* lvl = level::levelOf(*this)) lvl->playSound("Button");
    s->down_num = 0;
    if (auto* b = child("Down_btn")) b->setVisible(false);
    if (WallView* w = wallView()) w->endFun();
}

}  // namespace rooms
