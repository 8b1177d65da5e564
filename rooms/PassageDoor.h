#pragma once

#include <optional>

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

    // The tap.
    void pass();
};

}  // namespace rooms
