/*
 * Puts an object in button mode without tab focus and registers its keyed handler.
 */
#include "runtime/ButtonArm.h"

namespace rt {

void armButton(DisplayObject& o, EventType type, const std::string& key, Handler handler) {
    o.setButtonMode(true);
    o.setTabEnabled(false);
    o.on(type, key, std::move(handler));
}

}  // namespace rt
