/*
 * Frame scripts take the animation from rest to its hand-over to the parent overlay.
 */
#include "shell/CompletionAnim.h"

#include "shell/Ads.h"
#include "shell/CompletionOverlay.h"
#include "shell/ShellClips.h"

namespace shell {

void CompletionAnim::constructed() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kLateFrame, [this] {
        if (Ads* sh = shellRoot(*this)) sh->FinalAdShow = true;
    });
    addFrameScript(kEndFrame, [this] {
        stop();
        // A parent that is no MovieClip gives null, and the animation just rests here.
        if (auto* overlay = dynamic_cast<rt::MovieClip*>(parent()))
            overlay->gotoAndStop(CompletionOverlay::kEndFrame);
    });
}

}  // namespace shell
