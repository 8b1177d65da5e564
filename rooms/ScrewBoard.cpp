/*
 * Lets one screw at a time be zoomed over its board. openScrew() keeps a weak reference to the
 * screw it raised, and hfun() uses it to send that same screw back and have the board armed again.
 * While the referenced screw lives and has not been sent back, further opens are ignored.
 */
#include "rooms/ScrewBoard.h"

#include <string>

#include "rooms/RepeatToolSpot.h"
#include "rooms/RoomLinks.h"
#include "rooms/VarSchema.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {
constexpr int64_t kRearmMs = 1;
}  // namespace

void ScrewBoard::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (f == 2) armScrews();
        });
    }
}

const VarSchema& ScrewBoard::schema() {
    static const VarSchema s("ScrewBoard", {});
    return s;
}

RepeatToolSpot* ScrewBoard::screw(int k) const {
    return childAs<RepeatToolSpot>("s" + std::to_string(k));
}

void ScrewBoard::armScrews() {
    // The count ends at the first missing number: with s1, s2 and s4, s4 is not armed.
    for (int k = 1; RepeatToolSpot* s = screw(k); ++k) {
        if (s->done()) continue;
        // The depth is noted before raiseToTop() changes it; hfun() reads it back to restore the
        // stacking order.
        s->var("ind") = Value(childIndex(s));
        arm(*s, rt::EventType::Click, "open", [this, k](rt::Event&) { openScrew(k); });
    }
}

void ScrewBoard::openScrew(int k) {
    RepeatToolSpot* s = screw(k);
    if (!s || open_.lock()) return;
    disarm(*s, rt::EventType::Click, "open");
    open_ = std::static_pointer_cast<rt::MovieClip>(s->shared_from_this());
    raiseToTop(s);
    if (auto* back = holderBackButton(*this)) back->setVisible(false);
    s->gotoAndStop(2);
}

void ScrewBoard::hfun() {
    auto s = open_.lock();
    if (!s || s->parent() != this) return;
    open_.reset();
    if (Value ind = s->getVar("ind"); ind.isNumber()) setChildIndex(s.get(), ind.toInt());
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
    s->gotoAndStop(1);
    if (rt::Stage* stg = stage())
        stg->timers().setTimeout(
            kRearmMs, [this] { armScrews(); }, this);
}

}  // namespace rooms
