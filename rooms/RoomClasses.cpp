/*
 * Fills the class registry with the script classes of the room clips, pairing each with a check of
 * the values its placed children carry. The check comes either from the class's schema, wrapped by
 * checkedBy(), or from a checkPlaced function of the class itself. Adding a class takes its header
 * above and one line in registerRoomClasses().
 */
#include "rooms/RoomClasses.h"

#include "rooms/BlockingAnimation.h"
#include "rooms/CloseUp.h"
#include "rooms/ClueMarker.h"
#include "rooms/CodeDial.h"
#include "rooms/CounterPickup.h"
#include "rooms/CrankWheel.h"
#include "rooms/CutBoard.h"
#include "rooms/ExitDoor.h"
#include "rooms/InnerViewLink.h"
#include "rooms/InspectPage.h"
#include "rooms/ItemPickup.h"
#include "rooms/ItemSwapSpot.h"
#include "rooms/KnobMachine.h"
#include "rooms/LinePatternLock.h"
#include "rooms/LockedDrawer.h"
#include "rooms/PassageDoor.h"
#include "rooms/PlacementPuzzle.h"
#include "rooms/RepeatToolSpot.h"
#include "rooms/RoadPuzzle.h"
#include "rooms/RotationLock.h"
#include "rooms/ScrewBoard.h"
#include "rooms/SequenceLock.h"
#include "rooms/StackSlots.h"
#include "rooms/StateView.h"
#include "rooms/StickSwingPuzzle.h"
#include "rooms/UseHotspot.h"
#include "rooms/VarSchema.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"

namespace rooms {

// The returned check holds the schema by reference, not a copy, so the schema must live as long as
// the registry may call it. A schema() that returns a function-local static, as RoadPuzzle's does,
// meets this.
rt::ClassRegistry::VarsCheck checkedBy(const VarSchema& schema) {
    return [&schema](const rt::PlacedChild& placed) { return schema.checkPlaced(placed); };
}

void registerRoomClasses(rt::ClassRegistry& classes) {
    // The compiler does not compare the name string with the template argument, so a mismatch
    // between them builds without complaint.
    classes.add<WallView>("WallView", checkedBy(WallView::schema()));
    // The holder reads no instance values: it takes none.
    static const VarSchema holder("WallHolder", {});
    // `holder` is static for the sake of the reference kept by the check; as a plain local it
    // would be gone once this function returned.
    classes.add<WallHolder>("WallHolder", checkedBy(holder));
    classes.add<CloseUp>("CloseUp", checkedBy(CloseUp::schema()));
    classes.add<ItemPickup>("ItemPickup", checkedBy(ItemPickup::schema()));
    classes.add<UseHotspot>("UseHotspot", checkedBy(UseHotspot::schema()));
    // The class passes its own function here, with no schema wrapped around it; KnobMachine,
    // StickSwingPuzzle and CrankWheel do the same.
    classes.add<InspectPage>("InspectPage", &InspectPage::checkPlaced);
    classes.add<SequenceLock>("SequenceLock", checkedBy(SequenceLock::schema()));
    classes.add<ClueMarker>("ClueMarker", checkedBy(ClueMarker::schema()));
    classes.add<StateView>("StateView", checkedBy(StateView::schema()));
    classes.add<BlockingAnimation>("BlockingAnimation", checkedBy(BlockingAnimation::schema()));
    classes.add<PassageDoor>("PassageDoor", checkedBy(PassageDoor::schema()));
    classes.add<RoadPuzzle>("RoadPuzzle", checkedBy(RoadPuzzle::schema()));
    classes.add<LockedDrawer>("LockedDrawer", checkedBy(LockedDrawer::schema()));
    classes.add<ItemSwapSpot>("ItemSwapSpot", checkedBy(ItemSwapSpot::schema()));
    classes.add<StackSlots>("StackSlots", checkedBy(StackSlots::schema()));
    classes.add<RepeatToolSpot>("RepeatToolSpot", checkedBy(RepeatToolSpot::schema()));
    classes.add<CutBoard>("CutBoard", checkedBy(CutBoard::schema()));
    classes.add<ScrewBoard>("ScrewBoard", checkedBy(ScrewBoard::schema()));
    classes.add<RotationLock>("RotationLock", checkedBy(RotationLock::schema()));
    classes.add<LinePatternLock>("LinePatternLock", checkedBy(LinePatternLock::schema()));
    classes.add<CodeDial>("CodeDial", checkedBy(CodeDial::schema()));
    classes.add<InnerViewLink>("InnerViewLink", checkedBy(InnerViewLink::schema()));
    classes.add<CounterPickup>("CounterPickup", checkedBy(CounterPickup::schema()));
    classes.add<KnobMachine>("KnobMachine", &KnobMachine::checkPlaced);
    classes.add<ExitDoor>("ExitDoor", checkedBy(ExitDoor::schema()));
    classes.add<PlacementPuzzle>("PlacementPuzzle", checkedBy(PlacementPuzzle::schema()));
    classes.add<StickSwingPuzzle>("StickSwingPuzzle", &StickSwingPuzzle::checkPlaced);
    classes.add<CrankWheel>("CrankWheel", &CrankWheel::checkPlaced);
}

}  // namespace rooms
