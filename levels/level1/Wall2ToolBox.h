#pragma once

#include "runtime/MovieClip.h"

namespace level1 {

// The tool box beside wall 2's exit door: one spot `mc1` takes items 13 and 15, in either order,
// each consumed, each fading in its own cover (`d1` for 13, `d2` for 15). With both used, frame
// 2 opens the way to the wheel lock (`rc` sends the exit-door close-up to frame 3); once the
// wheel lock is solved, frame 3 tells the exit door.
class Wall2ToolBox : public rt::MovieClip {
public:
    void constructed() override;

    // The tap on `mc1`.
    void use();

private:
    void toolsLook();
    void openLook();
};

}  // namespace level1
