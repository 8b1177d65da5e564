/*
 * Fills the registry that ties class names to C++ types, the shell's own clips first, then those
 * of levels and rooms.
 */
#include "shell/GameClasses.h"

#include "level/InventoryStrip.h"
#include "level/Level.h"
#include "level/PanelCloseButton.h"
#include "level/StillClip.h"
#include "rooms/RoomClasses.h"
#include "shell/Ads.h"
#include "shell/CompletionAnim.h"
#include "shell/CompletionOverlay.h"
#include "shell/ShellClips.h"

namespace shell {

void registerGameClasses(rt::ClassRegistry& classes) {
    // The string is the lookup name, so renaming a C++ class must leave it as it is.
    classes.add<Ads>("Ads");
    classes.add<MainLoader>("MainLoader");
    classes.add<LevelMenu>("LevelMenu");
    classes.add<ExitTrigger>("ExitTrigger");
    classes.add<SoundPanel>("SoundPanel");
    classes.add<PrivacyButton>("PrivacyButton");
    classes.add<CompletionOverlay>("CompletionOverlay");
    classes.add<CompletionAnim>("CompletionAnim");
    level::registerLevelClasses(classes);
    classes.add<level::InventoryStrip>("InventoryStrip");
    classes.add<level::StillClip>("StillClip");
    classes.add<level::PanelCloseButton>("PanelCloseButton");
    rooms::registerRoomClasses(classes);
    // The build writes this function, so a level's one-off clips need no line here.
    registerLevelClipClasses(classes);
}

}  // namespace shell
