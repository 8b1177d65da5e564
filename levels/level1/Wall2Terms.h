#pragma once

#include <functional>

#include "level/LevelStore.h"
#include "runtime/DisplayObject.h"

namespace level1 {

// The store tests wall 2's one-off clips share.

// `PuzzleArr`[slot] reads "Done".
bool slotDone(const level::LevelStore& s, int slot);
// The tool's `HitArr` flag is 0: it has been used.
bool toolUsed(const level::LevelStore& s, int item);
// `ObjArr`[item] is 0: the item has been taken.
bool itemTaken(const level::LevelStore& s, int item);
// `openArr`[k] reads "open".
bool isOpen(const level::LevelStore& s, int k);
// The road board (slot 15) and the wheel lock (slot 16) are both solved.
bool doorSolved(const level::LevelStore& s);

// Uses the selected tool on a spot: when the tool's icon is selected, its `HitArr` flag is
// written, the icon is deselected, the tool is consumed and the cover fades in over 0.3 s with
// the level's input off; `then` runs at the end of the fade. False when the tool is not selected.
bool useTool(rt::DisplayObject& spotHolder, int item, rt::DisplayObject* cover,
             std::function<void()> then);

}  // namespace level1
