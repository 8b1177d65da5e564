#pragma once

#include "runtime/Library.h"

namespace rooms {

class VarSchema;

// The library's check of a family's placed children, by the family's schema.
rt::ClassRegistry::VarsCheck checkedBy(const VarSchema& schema);

// Binds the room families' script classes, which both levels' clips use.
void registerRoomClasses(rt::ClassRegistry& classes);

}  // namespace rooms
