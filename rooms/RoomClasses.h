#pragma once

#include "runtime/Library.h"

namespace rooms {

// Binds the room families' script classes, which both levels' clips use.
void registerRoomClasses(rt::ClassRegistry& classes);

}  // namespace rooms
