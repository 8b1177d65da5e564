#pragma once

#include "runtime/MovieClip.h"

namespace level1 {

// The road box beside wall 2's exit door. Frame 1 is the shut box (`rc` opens it, hiding the
// holder's back button), frame 2 its lid, which takes item 9 (consumed; the cover `d2` fades
// in), frame 3 the road board, frame 4 the solved box, which tells the exit door. The box's own
// `Down_btn` on frames 2 and 3 shuts it again; the board is made anew on each visit.
class Wall2RoadBox : public rt::MovieClip {
public:
    void constructed() override;

private:
    void shutLook();
    void lidLook();
    void armOwnBack();
};

}  // namespace level1
