#include "rooms/RoomClasses.h"

#include "rooms/BlockingAnimation.h"
#include "rooms/CloseUp.h"
#include "rooms/ClueMarker.h"
#include "rooms/ItemPickup.h"
#include "rooms/PassageDoor.h"
#include "rooms/SequenceLock.h"
#include "rooms/StateView.h"
#include "rooms/UseHotspot.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"

namespace rooms {

void registerRoomClasses(rt::ClassRegistry& classes) {
    classes.add<WallView>("WallView");
    classes.add<WallHolder>("WallHolder");
    classes.add<CloseUp>("CloseUp");
    classes.add<ItemPickup>("ItemPickup");
    classes.add<UseHotspot>("UseHotspot");
    classes.add<SequenceLock>("SequenceLock");
    classes.add<ClueMarker>("ClueMarker");
    classes.add<StateView>("StateView");
    classes.add<BlockingAnimation>("BlockingAnimation");
    classes.add<PassageDoor>("PassageDoor");
}

}  // namespace rooms
