#pragma once

namespace level {
class Level;
}

namespace rooms {

// One more piece of the counted item `item` for the player: its count goes up by one first, so
// the take animation ends on the new number; the icon flies into the strip when the count was
// 0 (or less), else it pulses where it stands. False when the level counts no such item.
bool giveCountedPiece(level::Level& lvl, int item);

}  // namespace rooms
