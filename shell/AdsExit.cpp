// The device's back, menu and search keys and the exit dialog they open.

#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"

namespace shell {

using rt::EventType;

void Ads::handleKeys(rt::Key key) {
    // On the loader any key ends the app.
    if (currentFrame() == 1) {
        if (services().app) services().app->exitApp();
        return;
    }
    if (key != rt::Key::Back && key != rt::Key::Menu && key != rt::Key::Search) return;
    // The key never leaves the app by itself: the platform keeps it for the game.
    destroyAd();
    ExitAdFun();
}

void Ads::ExitAdFun() {
    if (!LevelCompletbg && !FinalAdShow) {
        ExitAdShow = true;
        showPendingInterstitial();
    } else {
        disposeInterstitial();
        ETween1();
    }
}

void Ads::ExitGoFun() {
    ExitAdShow = false;
    if (auto* trigger = childAs<rt::MovieClip>("Exitbgshow"))
        trigger->gotoAndStop(2);
    else
        ETween1();
}

bool Ads::exitDialogUp() const {
    const rt::DisplayObject* dlg = child("ext_level");
    return dlg && dlg->y() != kDialogParkedY;
}

void Ads::ETween1() {
    ExitAdShow = false;
    if (currentSWF())
        if (auto* ins = runningCompletionAnim()) ins->stop();
    isBackground = true;
    if (services().sound) services().sound->stopAll();
    auto* dlg = child("ext_level");
    if (dlg) {
        dlg->setPos(0, 0);
        if (auto* yes = dlg->child("exYes"))
            rt::armButton(*yes, EventType::Click, "ETween2", [this](rt::Event&) { ETween2(); });
        if (auto* no = dlg->child("exNo"))
            rt::armButton(*no, EventType::Click, "ETween3", [this](rt::Event&) { ETween3(); });
    }
    disposeInterstitial();
}

void Ads::ETween2() {
    isBackground = false;
    if (auto* dlg = child("ext_level")) {
        if (auto* yes = dlg->child("exYes")) yes->off(EventType::Click, "ETween2");
        dlg->setPos(0, kDialogParkedY);
    }
    if (level::Level* lvl = currentSWF(); lvl && currentLabel() == "main") {
        auto keep = currentSWF_;
        lvl->saveFun();
    }
    if (services().app) services().app->exitApp();
}

void Ads::ETween3() {
    // The dialog no longer blocks banner loads once "no" is chosen, so the banner set up again
    // here also loads.
    isBackground = false;
    if (currentLabel() == "main") banner_new();
    if (currentSWF())
        if (auto* ins = runningCompletionAnim()) ins->play();
    if (!LevelCompletbg) preloadInterstitialAd();
    if (auto* dlg = child("ext_level")) {
        if (auto* no = dlg->child("exNo")) no->off(EventType::Click, "ETween3");
        dlg->setPos(0, kDialogParkedY);
    }
    // The dialog silenced the game; a trip to the background while it was up halted the clock.
    resumePlay(true);
}

}  // namespace shell
