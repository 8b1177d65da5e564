#pragma once

#include <functional>

#include "runtime/MovieClip.h"

namespace level2 {

// The rusted locker in wall 1's close-up 2: its spot `mc1` takes the oil can (item 16) twice.
// The first use oils the hinges (`d1` fades in; `HitArr`[16] = 0) and leaves the can in the
// inventory, deselected; the second oils the latch (`d4` fades in, then `d1` and `d4` fade out
// while the open doors `d3` fade in; `open13` = true), spends the can and opens frame 2, where
// the big brass key (item 17, `pt2`) lies. Both fades run with the level's input off.
class Wall1Locker : public rt::MovieClip {
public:
    static constexpr int kTool = 16;

    void constructed() override;

    // The click on `mc1`.
    void use();

private:
    void shutLook();
    void fade(const char* cover, double to, double seconds, std::function<void()> done);
};

}  // namespace level2
