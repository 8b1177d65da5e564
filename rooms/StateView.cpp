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

void StateView::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            if (f == 1) {
                stop();
                show();
            } else if (f == VarReader(schema(), *this).integer("stopAt")) {
                stop();
            }
        });
    }
}

void StateView::show() {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    const VarReader r(schema(), *this);
    const Value hide = r.raw("hide");
    for (const Value& entry : hide.list()) {
        const auto& e = entry.list();
        if (e.size() < 3 || !e[0].isText()) continue;
        Value term(Value::ListData(e.begin() + 1, e.end()));
        if (auto* c = child(e[0].toText())) c->setVisible(!termHolds(*s, term));
    }
    const Value unless = r.raw("playUnless");
    if (!unless.isUnset() && !allHold(*s, unless)) gotoAndPlay(2);
}

}  // namespace rooms
