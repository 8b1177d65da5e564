#pragma once

#include <memory>

#include "runtime/DisplayObject.h"

namespace level {
class Level;
}

namespace rooms {

// The level's input, switched off by a room clip for a step of its own (a fade, a turn, the wait
// after a solve) and switched on again when the step ends. The clip lets go when it leaves the
// stage too, so a step dropped with its view never leaves the level without input.
class InputHold {
public:
    InputHold() = default;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
    ~InputHold() { release(); }

    // Input off on the level around `clip` (nothing outside a level).
    void hold(const rt::DisplayObject& clip);
    // Input on again, when this holds it.
    void release();
    bool held() const { return held_; }

private:
    std::weak_ptr<rt::DisplayObject> level_;
    bool held_ = false;
};

}  // namespace rooms
