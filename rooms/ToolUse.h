#pragma once

namespace level {
class Level;
}

namespace rooms {

// The end of a tool's use on a spot: the tool's icon back to its idle frame, then the tool
// consumed, or, when it stays, deselected as a second tap on it would leave it: no highlighted
// slot and no caption behind.
void releaseTool(level::Level& lvl, int tool, bool consume);

}  // namespace rooms
