/*
 * Stops the clip on each frame it enters, and on frame 1 tests the `done` conditions against the
 * level store to decide whether to jump to the after-look. The test is repeated on every entry to
 * frame 1, so a task finished since the last visit shows.
 */
#include "rooms/CloseUp.h"

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"

namespace rooms {

void CloseUp::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (f == 1) idle();
        });
    }
}

const VarSchema& CloseUp::schema() {
    static const VarSchema s("CloseUp",
                             {{"done", VarType::Conditions}, {"doneFrame", VarType::Int}});
    return s;
}

const CloseUp::Config& CloseUp::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    // Without `doneFrame` the clip's length decides: one of 5 frames uses frame 5.
    return config_.emplace(
        Config{r.raw("done"), r.has("doneFrame") ? r.integer("doneFrame") : totalFrames()});
}

bool CloseUp::done() const {
    level::LevelStore* s = storeOf(*this);
    // Without a level store the task counts as not done, so the clip stays on frame 1.
    return s && givenAndHolds(*s, config().done);
}

void CloseUp::idle() {
    if (done()) gotoAndStop(config().doneFrame);
}

}  // namespace rooms
