#pragma once

#include <string>

#include "runtime/DisplayObject.h"

namespace rt {

// Makes an object take taps as a button: the hand cursor over it, out of tab focus, and
// `handler` under `key` for `type` (arming it again under the same key changes nothing).
void armButton(DisplayObject& o, EventType type, const std::string& key, Handler handler);

}  // namespace rt
