// The completion overlay: started by a level's exit door, it ends by sending the level to its
// final page.

#include "shell/Ads.h"
#include "shell/CompletionOverlay.h"

namespace shell {

void Ads::startCompletionOverlay() {
    auto* overlay = childAs<rt::MovieClip>("nMc");
    if (!overlay) return;
    overlay->gotoAndStop(CompletionOverlay::kPlayFrame);
    if (auto* ins = overlay->childAs<rt::MovieClip>("ins")) ins->gotoAndPlay(2);
}

void Ads::completionEndStep() {
    ListenerFun();
    if (FinalAdShow) {
        FinalAdShow = false;
        if (level::Level* lvl = currentSWF()) {
            auto keep = currentSWF_;
            lvl->gotoAndStop("finalpages");
        }
    }
    if (auto* overlay = childAs<rt::MovieClip>("nMc"))
        overlay->gotoAndStop(CompletionOverlay::kIdleFrame);
}

}  // namespace shell
