#pragma once

#include <optional>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// The close-up behind one spot: frame 1 its idle look on the wall, frame 2 the zoom that holds
// its content, later frames inner views or the after-look. It stops on every frame it is sent
// to; its idle frame goes straight to the after-look once the store says its task is done.
//
// Instance values (schema()): `done` (a condition list, see StoreTerms.h; none: the close-up
// rests on frame 1), `doneFrame` (the after-look, default the last frame).
class CloseUp : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    struct Config {
        rt::Value done;
        int doneFrame = 0;
    };
    // The instance values, read once.
    const Config& config() const;

    bool done() const;

private:
    void idle();

    mutable std::optional<Config> config_;
};

}  // namespace rooms
