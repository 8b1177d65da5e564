/*
 * Looks the kind up before writing, so an uncounted item leaves the store untouched; the animation
 * is chosen by the count before the raise.
 */
#include "rooms/CountedPiece.h"

#include "level/Level.h"

namespace rooms {

bool giveCountedPiece(level::Level& lvl, int item) {
    const level::CounterItem* kind = lvl.data().counterOf(item);
    if (!kind) return false;
    level::LevelStore& s = lvl.store();
    const int count = s.get(kind->count).toInt();
    s.set(kind->count, rt::Value(count + 1));
    if (count <= 0)
        lvl.subtakeInv(item);
    else
        lvl.subtakeInv1(item);
    return true;
}

}  // namespace rooms
