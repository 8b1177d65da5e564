#pragma once

#include <string>

#include "level/Level.h"
#include "runtime/DisplayObject.h"
#include "runtime/Event.h"
#include "runtime/MovieClip.h"

namespace rooms {

class WallView;

// How room clips reach what stands around them.

// The store of the level the object stands in, nullptr outside a level.
level::LevelStore* storeOf(const rt::DisplayObject& o);
// The nearest wall view around the object, nullptr when none.
WallView* wallViewOf(const rt::DisplayObject& o);
// The back button of the holder around the nearest wall view, nullptr when none.
rt::DisplayObject* holderBackButton(const rt::DisplayObject& o);

// Arming: hand cursor on, tab focus off, the handler attached (again changes nothing).
void arm(rt::DisplayObject& o, rt::EventType type, const std::string& key, rt::Handler h);
// Hand cursor off and the handler detached.
void disarm(rt::DisplayObject& o, rt::EventType type, const std::string& key);

}  // namespace rooms
