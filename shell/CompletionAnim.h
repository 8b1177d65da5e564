#pragma once

#include "runtime/MovieClip.h"

namespace shell {

// The completion overlay's animation `ins`: it rests on frame 1 until the overlay starts it
// from frame 2. From kLateFrame on the shell's back key opens the exit dialog at once
// (`FinalAdShow`); on kEndFrame the overlay moves on to its end step.
class CompletionAnim : public rt::MovieClip {
public:
    static constexpr int kLateFrame = 37;
    static constexpr int kEndFrame = 48;

    void constructed() override;
};

}  // namespace shell
