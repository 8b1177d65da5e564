#pragma once

#include "runtime/Library.h"

namespace shell {

// Binds every script class of the clip library to its C++ class.
void registerGameClasses(rt::ClassRegistry& classes);

}  // namespace shell
