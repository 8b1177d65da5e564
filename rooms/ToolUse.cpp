/*
 * Resets the tool's icon first, then either consumes the tool or clears its selection and ends the
 * caption.
 */
#include "rooms/ToolUse.h"

#include "level/Level.h"

namespace rooms {

void releaseTool(level::Level& lvl, int tool, bool consume) {
    if (auto* ic = lvl.icon(tool)) ic->gotoAndStop(1);
    if (consume) {
        lvl.coomonremo();
        return;
    }
    lvl.panMdFun();
    if (auto* caption = lvl.clip("ntxt")) caption->gotoAndStop("end");
}

}  // namespace rooms
