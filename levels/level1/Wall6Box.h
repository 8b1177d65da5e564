#pragma once

#include "rooms/InputHold.h"
#include "runtime/MovieClip.h"

namespace level1 {

// The chest of wall 6, spot 4, in the close-up's zoom; its stages are the store's. Frame 1:
// the peg not yet placed, `rc` leads to the close-up's slot view (frame 3). Frame 2: the peg in
// its slot, the line-pattern lock stands here and its solve sends the chest on. Frame 3: the
// lock solved, the lid `nc` plays the chest open from frame 4 (`open6`), with the level's input
// off from frame 4 to frame 25. Frame 26: open, its two items lying in it.
class Wall6Box : public rt::MovieClip {
public:
    void constructed() override;

    static constexpr int kLastFrame = 26;

private:
    void closedLook();
    void lockLook();
    void lidLook();

    rooms::InputHold hold_;
};

}  // namespace level1
