#pragma once

#include "runtime/MovieClip.h"

namespace rooms {

// A clue whose showing alone sets a store flag: each time the clip enters its marking frame it
// stops and writes its terms. The lock that needs the clue tests the flag.
//
// Instance values: `markFrame` (default 1), `set` (the terms written, StoreTerms.h).
class ClueMarker : public rt::MovieClip {
public:
    void constructed() override;
};

}  // namespace rooms
