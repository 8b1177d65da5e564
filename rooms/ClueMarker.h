#pragma once

#include <optional>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// A clue whose showing alone sets a store flag: each time the clip enters its marking frame it
// stops and writes its terms. The lock that needs the clue tests the flag.
//
// Instance values (schema()): `markFrame` (default 1), `set` (required: the terms written,
// StoreTerms.h).
class ClueMarker : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    struct Config {
        int markFrame = 1;
        rt::Value set;
    };
    // The instance values, read once.
    const Config& config() const;

private:
    mutable std::optional<Config> config_;
};

}  // namespace rooms
