#pragma once

#include "runtime/MovieClip.h"

namespace rooms {

// The close-up behind one spot: frame 1 its idle look on the wall, frame 2 the zoom that holds
// its content, later frames inner views or the after-look. It stops on every frame it is sent
// to; its idle frame goes straight to the after-look once the store says its task is done.
//
// Instance values: `done` (a condition list, see StoreTerms.h; none: the close-up rests on
// frame 1), `doneFrame` (the after-look, default the last frame).
class CloseUp : public rt::MovieClip {
public:
    void constructed() override;

    bool done() const;

private:
    void idle();
};

}  // namespace rooms
