#pragma once

#include <memory>

#include "runtime/MovieClip.h"

namespace rooms {

class VarSchema;
class RepeatToolSpot;

// A close-up whose zoom is a board of screws `s1`, `s2`, ... (RepeatToolSpot, screw form).
// Frame 1 is its idle look on the wall, frame 2 the zoom, where every screw still in is armed:
// a tap raises that screw over the board, hides the holder's back button and opens the screw's
// own zoom. The screw's back button (hfun) puts it back in its place, shows the holder's back
// button again and, a moment later, arms the screws again. The board takes no instance values.
class ScrewBoard : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();

    // The screw `s`k, nullptr when the board has none.
    RepeatToolSpot* screw(int k) const;
    // Arms every screw still in.
    void armScrews();
    // Opens screw k's zoom.
    void openScrew(int k);
    // Back from the open screw's zoom.
    void hfun();

private:
    std::weak_ptr<rt::MovieClip> open_;
};

}  // namespace rooms
