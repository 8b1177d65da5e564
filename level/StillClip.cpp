/*
 * Registers a stop script on each frame, counting from 1.
 */
#include "level/StillClip.h"

namespace level {

void StillClip::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this] { stop(); });
}

}  // namespace level
