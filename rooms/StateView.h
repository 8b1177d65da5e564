#pragma once

#include <optional>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// A clip that only shows a look chosen from the store each time it is shown (its frame 1).
//
// Instance values (schema()):
//  - `hide`: a list of [child, term...] entries (a child name followed by a term,
//    StoreTerms.h): the child is hidden while its term holds, as items already taken.
//  - `playUnless`: a condition list; while it does not hold, the clip plays from frame 2 and
//    stops on frame `stopAt`.
class StateView : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    struct Config {
        rt::Value hide;
        rt::Value playUnless;
        int stopAt = 0;
    };
    // The instance values, read once.
    const Config& config() const;
    // Shows and hides the children by the store as it stands now, without playing.
    void applyHides();

private:
    void show();

    mutable std::optional<Config> config_;
};

}  // namespace rooms
