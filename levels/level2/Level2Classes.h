#pragma once

#include "runtime/Library.h"

namespace level2 {

// Binds the script classes of level 2's one-off clips.
void registerLevel2Classes(rt::ClassRegistry& classes);

}  // namespace level2
