#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level/Level.h"
#include "runtime/DisplayObject.h"
#include "runtime/Event.h"
#include "runtime/MovieClip.h"

namespace rooms {

class VarReader;
class WallView;

// How room clips reach what stands around them.

// The store of the level the object stands in, nullptr outside a level.
level::LevelStore* storeOf(const rt::DisplayObject& o);
// Whether the level's puzzle `slot` is solved ("Done"), false outside a level.
bool puzzleDone(const rt::DisplayObject& o, int slot);
// The nearest wall view around the object, nullptr when none.
WallView* wallViewOf(const rt::DisplayObject& o);
// The back button of the holder around the nearest wall view, nullptr when none.
rt::DisplayObject* holderBackButton(const rt::DisplayObject& o);

// Arming: hand cursor on, tab focus off, the handler attached (again changes nothing).
void arm(rt::DisplayObject& o, rt::EventType type, const std::string& key, rt::Handler h);
// Hand cursor off and the handler detached.
void disarm(rt::DisplayObject& o, rt::EventType type, const std::string& key);

// A step that waits with the level's input off: after `ms` the input comes back on and, while
// the view still stands on the stage, `step` runs. The wait belongs to the level, so a view left
// or closed meanwhile drops only its own step and no tap gets in before the wait ends; a later
// visit's clips are new objects that an old wait never reaches.
void waitWithInputOff(rt::DisplayObject& view, int64_t ms, std::function<void()> step);

// Where stage `f` of a staged spot leads: `next` goes on to the given frame, else the following
// one; `after`, where the spot rests once used, is the given frame, else the frame after the
// stage's animation (ending on `animEnd`) when `animated`, else `next`.
struct StageLinks {
    int next = 0;
    int after = 0;
};
StageLinks stageLinks(const VarReader& r, int f, bool animated, int animEnd);

// The first of the tools whose icon is selected (frame 2), 0 when none is.
int selectedTool(const level::Level& lvl, const std::vector<int>& tools);
// A used tool's icon back to idle; the tool is consumed, or stays deselected as a second tap on
// it would leave it: no highlighted slot and no caption stay behind.
void spendTool(level::Level& lvl, int tool, bool keep);

}  // namespace rooms
