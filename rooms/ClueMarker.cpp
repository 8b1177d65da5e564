/*
 * Stops the clip on frame 1 and on its marking frame, and writes the configured terms to the level
 * store each time the marking frame is entered.
 */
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

const ClueMarker::Config& ClueMarker::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    return config_.emplace(Config{r.integer("markFrame"), r.raw("set")});
}

void ClueMarker::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            // With `markFrame` 3 the clip waits here and writes nothing until it is sent on.
            if (f == 1) stop();
            if (f != config().markFrame) return;
            stop();
            // Without a store the clip still stops, but nothing is recorded.
            if (level::LevelStore* s = storeOf(*this)) writeTerms(*s, config().set);
        });
    }
}

}  // namespace rooms
