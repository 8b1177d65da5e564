#pragma once

#include <string>

namespace sdlp {

// Where the desktop and Android games keep their saves: SDL's per-user folder for the fixed
// organisation "escape-studio" and app "escape" (fixed so that saves survive updates), without a
// trailing separator; "./saves" when SDL has none.
std::string defaultStoreDir();

}  // namespace sdlp
