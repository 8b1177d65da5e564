#pragma once

#include "runtime/DisplayObject.h"

namespace level {

class Level;

// What levels and room clips ask of the shell, which they reach through the root of the
// display tree.
class ShellApi {
public:
    virtual ~ShellApi() = default;
    // The hosted level, nullptr when none.
    virtual Level* currentSWF() const = 0;
    // Wires the hosted level's buttons to the shell's handlers.
    virtual void ListenerFun() = 0;
    virtual void setLevelCompletbg(bool v) = 0;
    // The completion overlay plays (an exit door's stop frame); its end sends the level to its
    // final page.
    virtual void startCompletionOverlay() = 0;
};

// The shell of the tree that `obj` stands in, nullptr when it stands in none.
ShellApi* shellOf(const rt::DisplayObject& obj);

}  // namespace level
