#pragma once

#include "runtime/Library.h"

namespace shell {

// Binds every script class of the clip library to its C++ class.
void registerGameClasses(rt::ClassRegistry& classes);

// Binds the one-off clips of every level that has them (levelN::registerLevelNClasses); the
// build writes it from the level folders.
void registerLevelClipClasses(rt::ClassRegistry& classes);

}  // namespace shell
