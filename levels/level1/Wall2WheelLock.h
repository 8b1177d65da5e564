#pragma once

#include "rooms/SequenceLock.h"

namespace level1 {

// The wheel lock of wall 2's exit door: its solve retires the door's spot once the road board
// is solved too, and the dial box's spot once both its items are taken.
class Wall2WheelLock : public rooms::SequenceLock {
protected:
    void onSolved() override;
};

}  // namespace level1
