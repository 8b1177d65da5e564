#include "rooms/CloseUp.h"

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"

namespace rooms {

void CloseUp::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (f == 1) idle();
        });
    }
}

bool CloseUp::done() const {
    level::LevelStore* s = storeOf(*this);
    return s && givenAndHolds(*s, getVar("done"));
}

void CloseUp::idle() {
    if (done()) gotoAndStop(intVar(*this, "doneFrame", totalFrames()));
}

}  // namespace rooms
