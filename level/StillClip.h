#pragma once

#include "runtime/MovieClip.h"

namespace level {

// A clip whose frames are looks to choose from, not an animation: it stops on every frame it
// enters (the caption clip, the take animation's picture clip, the inspection panel).
class StillClip : public rt::MovieClip {
public:
    void constructed() override;
};

}  // namespace level
