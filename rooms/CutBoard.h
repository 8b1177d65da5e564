#pragma once

#include <optional>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// The board of the cut spots (RepeatToolSpot, cut form) that rewards their pieces: frame 1
// holds the spots and a cover `d2`, fully transparent as placed; once every piece is taken the
// cover fades in over 0.4 s and the board goes to frame 2, which holds the reward (an
// ItemPickup). Shown again after that, it goes to frame 2 at once.
//
// Instance values (schema()): `rewardWhen` (required), the conditions that say every piece is
// taken.
class CutBoard : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    // The instance values, read once.
    const rt::Value& rewardWhen() const;

    // A cut spot's piece was taken: the reward fades in once the conditions hold.
    void pieceTaken();
    // The fade of the cover, then frame 2.
    void fadeFun1();

private:
    mutable std::optional<rt::Value> rewardWhen_;
};

}  // namespace rooms
