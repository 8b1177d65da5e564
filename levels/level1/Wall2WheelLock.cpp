/*
 * Runs two independent checks on the store at the solve, so either, both or neither of spots 1 and
 * 4 may go.
 */
#include "levels/level1/Wall2WheelLock.h"

#include "levels/level1/Wall2Terms.h"
#include "rooms/RoomLinks.h"
#include "rooms/WallView.h"

namespace level1 {

void Wall2WheelLock::onSolved() {
    level::LevelStore* s = rooms::storeOf(*this);
    rooms::WallView* wall = rooms::wallViewOf(*this);
    if (!s || !wall) return;
    if (slotDone(*s, 15)) wall->arrSpliceFun(1);
    if (itemTaken(*s, 9) && itemTaken(*s, 10)) wall->arrSpliceFun(4);
}

}  // namespace level1
