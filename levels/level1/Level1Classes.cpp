/*
 * Registers eight clip classes by name, each with a check of its instance values. The first four
 * get an empty schema of their own, and the last four share SequenceLock::schema().
 */
#include "levels/level1/Level1Classes.h"

#include "levels/level1/Cabinet.h"
#include "levels/level1/Wall2ExitDoor.h"
#include "levels/level1/Wall2GearBox.h"
#include "levels/level1/Wall2RoadBox.h"
#include "levels/level1/Wall2ToolBox.h"
#include "levels/level1/Wall2WheelLock.h"
#include "levels/level1/Wall5SequenceLock.h"
#include "levels/level1/Wall6Box.h"
#include "rooms/RoomClasses.h"
#include "rooms/VarSchema.h"

namespace level1 {

void registerLevel1Classes(rt::ClassRegistry& classes) {
    using rooms::checkedBy;
    // The boxes and the door read no instance values: their values are the wall's own.
    static const rooms::VarSchema door("L1W2ExitDoor", {});
    static const rooms::VarSchema toolBox("L1W2ToolBox", {});
    static const rooms::VarSchema roadBox("L1W2RoadBox", {});
    static const rooms::VarSchema chest("L1W6Box", {});
    // The schemas are static, so they outlive this call and a check that refers to them can still
    // run when clips are made later.
    classes.add<Wall2ExitDoor>("L1W2ExitDoor", checkedBy(door));
    classes.add<Wall2ToolBox>("L1W2ToolBox", checkedBy(toolBox));
    classes.add<Wall2RoadBox>("L1W2RoadBox", checkedBy(roadBox));
    classes.add<Wall6Box>("L1W6Box", checkedBy(chest));
    classes.add<Wall2WheelLock>("L1W2WheelLock", checkedBy(rooms::SequenceLock::schema()));
    classes.add<Wall2GearBox>("L1W2GearBox", checkedBy(rooms::SequenceLock::schema()));
    // The name given here is the registry's key and need not follow the C++ name or the prefix of
    // the other rows.
    classes.add<Cabinet>("Cabinet", checkedBy(rooms::SequenceLock::schema()));
    classes.add<Wall5SequenceLock>("L1W5SequenceLock", checkedBy(rooms::SequenceLock::schema()));
}

}  // namespace level1
