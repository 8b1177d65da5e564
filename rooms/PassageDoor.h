#pragma once

#include <optional>
#include <string>

#include "runtime/MovieClip.h"

namespace rooms {

class VarSchema;

// A tappable part that sends the level to another wall's frame label. Standing inside an open
// close-up, it first closes the close-up through its wall's endFun1, so the arrival wall finds
// no close-up open.
//
// Instance values (schema()): `target` (required: the frame label), `closeFirst`.
class PassageDoor : public rt::MovieClip {
public:
    PassageDoor();

    static const VarSchema& schema();
    struct Config {
        std::string target;
        bool closeFirst = false;
    };
    // The instance values, read once.
    const Config& config() const;

    // The tap.
    void pass();

private:
    mutable std::optional<Config> config_;
};

}  // namespace rooms
