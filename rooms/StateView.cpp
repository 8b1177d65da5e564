/*
 * Shows a look read from the store. Each entry of frame 1 sets which children are visible, then
 * either rests there or plays from frame 2 up to `stopAt`. The clip writes nothing to the store,
 * so applyHides() can be called again whenever the store has changed.
 */
#include "rooms/StateView.h"

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"

namespace rooms {

using rt::Value;

const VarSchema& StateView::schema() {
    static const VarSchema s("StateView", {{"hide", VarType::HideList},
                                           {"playUnless", VarType::Conditions},
                                           {"stopAt", VarType::Int}});
    return s;
}

const StateView::Config& StateView::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    return config_.emplace(Config{r.raw("hide"), r.raw("playUnless"), r.integer("stopAt")});
}

void StateView::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            if (f == 1) {
                stop();
                show();
            } else if (f == config().stopAt) {
                stop();
            }
        });
    }
}

void StateView::applyHides() {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    for (const Value& entry : config().hide.list()) {
        const auto& e = entry.list();
        // An entry needs a child name and at least two term elements; others are skipped.
        if (e.size() < 3 || !e[0].isText()) continue;
        // The entry ["a", "SilverArr", 5, 0] hides child "a" while the term ["SilverArr", 5, 0]
        // holds.
        Value term(Value::ListData(e.begin() + 1, e.end()));
        if (auto* c = child(e[0].toText())) c->setVisible(!termHolds(*s, term));
    }
}

void StateView::show() {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    applyHides();
    const Value& unless = config().playUnless;
    // An unset list leaves the clip resting on frame 1.
    if (!unless.isUnset() && !allHold(*s, unless)) gotoAndPlay(2);
}

}  // namespace rooms
