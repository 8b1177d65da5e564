#include "rooms/ClueMarker.h"

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"

namespace rooms {

const VarSchema& ClueMarker::schema() {
    static const VarSchema s(
        "ClueMarker", {{"markFrame", VarType::Int, false, 1}, {"set", VarType::Terms, true}});
    return s;
}

void ClueMarker::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            if (f == 1) stop();
            // Read on each showing: a marker runs this once per frame it is sent to.
            const VarReader r(schema(), *this);
            if (f != r.integer("markFrame")) return;
            stop();
            if (level::LevelStore* s = storeOf(*this)) writeTerms(*s, r.raw("set"));
        });
    }
}

}  // namespace rooms
