// Links, panels and dialogs over the level. Each is a stub until its dialog or panel is built.

#include "shell/Ads.h"

namespace shell {

// Stub: will open the store page from the title and second pages.
void Ads::morebtn_fun1() {}
// Stub: will open the store page from the level.
void Ads::morebtn_fun() {}
// Stub: will open the sound panel, halting play.
void Ads::muteFun() {}
// Stub: will open the home dialog, halting play.
void Ads::nc_Fun() {}
// Stub: will open the level's walkthrough video.
void Ads::walk_fun() {}
// Stub: will leave the level for the level menu.
void Ads::NextLev_fun() {}

}  // namespace shell
