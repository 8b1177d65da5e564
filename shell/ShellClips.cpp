#include "shell/ShellClips.h"

#include "level/ShellApi.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace shell {

Ads* shellRoot(const rt::DisplayObject& obj) {
    return dynamic_cast<Ads*>(level::shellOf(obj));
}

MainLoader::MainLoader() {
    addFrameScript(1, [this] {
        stop();
        Ads* sh = shellRoot(*this);
        if (sh) sh->preloadInterstitialAd();
        if (!MyVar::onLoaderStart && stage())
            stage()->timers().setTimeout(
                1000, [this] { gotoAndPlay(2); }, this);
    });
    addFrameScript(kFrames, [this] {
        stop();
        if (Ads* sh = shellRoot(*this)) sh->gotoAndStop(2);
    });
}

LevelMenu::LevelMenu() {
    addFrameScript(1, [this] {
        stop();
        if (Ads* sh = shellRoot(*this)) sh->startFun(1, 2);
    });
}

}  // namespace shell
