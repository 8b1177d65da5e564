#include "rooms/ClueMarker.h"

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"

namespace rooms {

void ClueMarker::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            if (f == 1) stop();
            if (f != intVar(*this, "markFrame", 1)) return;
            stop();
            if (level::LevelStore* s = storeOf(*this)) writeTerms(*s, getVar("set"));
        });
    }
}

}  // namespace rooms
