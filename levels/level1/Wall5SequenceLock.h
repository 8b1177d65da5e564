#pragma once

#include "rooms/SequenceLock.h"

namespace level1 {

// The button panel of wall 5, its close-up 2 itself: frame 1 the shut panel on the wall,
// frame 2 the zoom with the nine buttons and the two tool spots, frame 3 the panel opening on
// the wall (the cover `d2` fades in with the input off), frame 4 the open panel with its
// passage `gc`. The solve takes the painted tile (item 57) out of the strip.
class Wall5SequenceLock : public rooms::SequenceLock {
public:
    void constructed() override;

protected:
    void onSolved() override;

private:
    void openingLook();
};

}  // namespace level1
