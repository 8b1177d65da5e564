#pragma once

#include "runtime/Library.h"

namespace level1 {

// Binds the script classes of level 1's one-off clips.
void registerLevel1Classes(rt::ClassRegistry& classes);

}  // namespace level1
