#include "levels/level2/Level2Classes.h"

#include "levels/level2/Wall1Locker.h"
#include "rooms/VarSchema.h"

namespace level2 {

void registerLevel2Classes(rt::ClassRegistry& classes) {
    // The locker reads no instance values: its tool and flags are its own.
    static const rooms::VarSchema locker("L2W1Locker", {});
    classes.add<Wall1Locker>(
        "L2W1Locker", [](const rt::PlacedChild& placed) { return locker.checkPlaced(placed); });
}

}  // namespace level2
