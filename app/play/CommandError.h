#pragma once

#include <stdexcept>

namespace play {

// Why a script command failed; the player reports it with the line and goes on.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace play
