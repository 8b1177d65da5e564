#pragma once

#include "runtime/MovieClip.h"

namespace level1 {

// The close-up of wall 2's exit door. Frame 1 is its idle look on the wall, which shows the door
// open (frame 5) once the road board and the wheel lock are both solved; frame 2 holds the tool
// box and the road box, frame 3 the wheel lock, frame 4 the door opening (its cover `d2` fades in
// with the level's input off) and frame 5 the open door, whose passage `hc` leads to wall 4.
class Wall2ExitDoor : public rt::MovieClip {
public:
    void constructed() override;

    // Called by the tool box and the road box each time they show their done look: the holder's
    // back button comes back, and once both puzzles are solved the door opens 200 ms later.
    void dFun();

private:
    void opening();

    bool opening_ = false;
};

// The exit-door close-up around a clip of it, nullptr when there is none.
Wall2ExitDoor* exitDoorOf(rt::DisplayObject& o);

}  // namespace level1
