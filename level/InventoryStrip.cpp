/*
 * Scrolls the strip's content between y = 0 and the level's scroll limit, one step a tap. An armed
 * arrow calls `scrollUp` or `scrollDown`, which test the position again, since an arrow keeps its
 * handler after its room is gone. `scrollTo` then runs a half-second tween with the level's input
 * off, and its end turns input on and arms the arrows for the new position.
 */
#include "level/InventoryStrip.h"

#include "level/Level.h"
#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"

namespace level {

InventoryStrip::InventoryStrip() {
    addFrameScript(1, [this] {
        stop();
        // Icons and slots stand on the frame that the level gives them.
        if (auto* c = content())
            for (const auto& child : c->children())
                if (auto* mc = dynamic_cast<rt::MovieClip*>(child.get())) mc->stop();
        armArrows();
    });
}

void InventoryStrip::armArrows() {
    auto* c = content();
    if (!c) return;
    if (c->y() > Level::kScrollLimit) {
        if (auto* up = child("Up_Arr"))
            rt::armButton(*up, rt::EventType::MouseDown, "scrollUp",
                          [this](rt::Event&) { scrollUp(); });
    }
    if (c->y() <= 0) {
        if (auto* down = child("Down_Arr"))
            rt::armButton(*down, rt::EventType::Click, "scrollDown",
                          [this](rt::Event&) { scrollDown(); });
    }
}

void InventoryStrip::scrollUp() {
    auto* c = content();
    if (c && c->y() > Level::kScrollLimit) scrollTo(c->y() - Level::kScrollStep);
}

void InventoryStrip::scrollDown() {
    auto* c = content();
    if (c && c->y() < 0) scrollTo(c->y() + Level::kScrollStep);
}

void InventoryStrip::scrollTo(double y) {
    auto* c = content();
    rt::Stage* st = stage();
    if (!c || !st) return;
    Level* lvl = levelOf(*this);
    if (lvl) lvl->DisabledFunc();
    // The level is looked up again at the end, as the strip may have left it during the tween.
    st->tweens().to(*c, {{rt::Prop::Y, y}}, 0.5, rt::Ease::QuadOut, [this] {
        if (Level* l = levelOf(*this)) l->EnabledFunc();
        armArrows();
    });
}

}  // namespace level
