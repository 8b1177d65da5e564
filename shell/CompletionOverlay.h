#pragma once

#include "runtime/MovieClip.h"

namespace shell {

// The completion overlay `nMc` over the hosted level: idle on frame 1, its animation `ins` on
// frame 2 ("a2"), the end step on frame 3 (the shell's completionEndStep), which sends the
// level to its final page and brings the overlay back to idle.
class CompletionOverlay : public rt::MovieClip {
public:
    static constexpr int kIdleFrame = 1;
    static constexpr int kPlayFrame = 2;
    static constexpr int kEndFrame = 3;

    void constructed() override;
};

}  // namespace shell
