/*
 * Stops the overlay on each frame, so it moves only when sent.
 */
#include "shell/CompletionOverlay.h"

#include "shell/Ads.h"
#include "shell/ShellClips.h"

namespace shell {

void CompletionOverlay::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        // f is copied, as the script outlives the loop.
        addFrameScript(f, [this, f] {
            stop();
            if (f != kEndFrame) return;
            if (Ads* sh = shellRoot(*this)) sh->completionEndStep();
        });
    }
}

}  // namespace shell
