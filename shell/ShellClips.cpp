/*
 * Links the shell's small clips to the Ads root through frame scripts added in their constructors.
 * Each script that needs the root looks it up when it runs and skips the call on null. The clips
 * keep no state of their own; the work is done in Ads.
 */
#include "shell/ShellClips.h"

#include "level/LevelData.h"
#include "level/ShellApi.h"
#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace shell {

// Null also when the shell found is not an Ads, so callers test the result.
Ads* shellRoot(const rt::DisplayObject& obj) {
    return dynamic_cast<Ads*>(level::shellOf(obj));
}

MainLoader::MainLoader() {
    addFrameScript(1, [this] {
        stop();
        Ads* sh = shellRoot(*this);
        if (sh) sh->preloadInterstitialAd();
        // With onLoaderStart already set no timer starts, and the loader stays on frame 1.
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
        if (Ads* sh = shellRoot(*this)) sh->startFun(1, level::LevelData::count());
    });
}

ExitTrigger::ExitTrigger() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        stop();
        if (Ads* sh = shellRoot(*this)) sh->ETween1();
        // Leaving frame 2 lets the next jump there enter it anew and run this script again.
        gotoAndStop(1);
    });
}

SoundPanel::SoundPanel() {
    addFrameScript(1, [this] {
        stop();
        // fn is a member pointer, called on the root found at the time of the event; a missing
        // child is skipped.
        auto arm = [this](const char* name, rt::EventType type, void (Ads::*fn)()) {
            if (auto* b = child(name))
                rt::armButton(*b, type, name, [this, fn](rt::Event&) {
                    if (Ads* sh = shellRoot(*this)) (sh->*fn)();
                });
        };
        arm("cls", rt::EventType::Click, &Ads::cls_fun);
        arm("bg_snd", rt::EventType::Click, &Ads::bg_fun);
        arm("e_snd", rt::EventType::Click, &Ads::e_fun);
        // This one acts on the press, the other three on a click.
        arm("rateBtn", rt::EventType::MouseDown, &Ads::rtnpage);
        for (const char* toggle : {"bg_snd", "e_snd"})
            if (auto* t = childAs<rt::MovieClip>(toggle)) t->gotoAndStop(1);
    });
}

PrivacyButton::PrivacyButton() {
    addFrameScript(1, [this] {
        stop();
        rt::armButton(*this, rt::EventType::MouseDown, "PrivacyFun", [this](rt::Event&) {
            if (Ads* sh = shellRoot(*this)) sh->PrivacyFun();
        });
    });
}

}  // namespace shell
