// The app going to the background and back, and the network watch with its offline popup.

#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace shell {

using rt::EventType;

void Ads::hookAppEvents() {
    rt::Stage* st = stage();
    if (!st) return;
    st->on(EventType::Activate, "onResume", [this](rt::Event&) { onResume(); });
    st->on(EventType::Activate, "handleActivate", [this](rt::Event&) { handleActivate(); });
    st->on(EventType::Deactivate, "handleDeactivate", [this](rt::Event&) { handleDeactivate(); });
    st->on(EventType::KeyDown, "handleKeys", [this](rt::Event& e) { handleKeys(e.key); });
}

void Ads::watchNetwork() {
    hasWifi = false;
    if (auto* popUp = child("popUp")) {
        popUp->setVisible(false);
        if (auto* ok = popUp->child("okBtn"))
            rt::armButton(*ok, EventType::Click, "okBtnFun", [this](rt::Event&) { okBtnFun(); });
    }
    if (rt::Stage* st = stage())
        st->on(EventType::NetworkChange, "onNetwork_ChangeHandler",
               [this](rt::Event&) { isConnectionOn(); });
}

rt::MovieClip* Ads::runningCompletionAnim() const {
    auto* overlay = childAs<rt::MovieClip>("nMc");
    if (!overlay || overlay->frameLabel() != "a2") return nullptr;
    auto* ins = overlay->childAs<rt::MovieClip>("ins");
    return ins && ins->currentFrame() >= 2 ? ins : nullptr;
}

rt::MovieClip* Ads::runningLoader() const {
    if (currentFrame() != 1) return nullptr;
    auto* loader = childAs<rt::MovieClip>("mainloadmc");
    return loader && loader->currentFrame() > 1 ? loader : nullptr;
}

void Ads::handleDeactivate() {
    // The walkthrough's browser took the app away: the return resumes play.
    if (rt::Stage* st = stage()) st->timers().clear(walkAway);
    walkAway = 0;
    if (level::Level* lvl = currentSWF()) {
        auto keep = currentSWF_;
        if (auto* ins = runningCompletionAnim()) ins->stop();
        if (services().sound) services().sound->stopAll();
        if (lvl->gametimeStart) {
            lvl->timedeactive = true;
            stopTimers();
        }
        if (lvl->once) lvl->saveFun();
    }
    if (LevelCompletbg) disposeInterstitial();
    if (auto* loader = runningLoader()) loader->stop();
    if (currentLabel() == "main") timedeactive = true;
}

void Ads::onResume() {
    isBackground = false;
    // A rewarded video whose close never came is over by now.
    LevelAdShow = false;
    if (auto* loader = runningLoader()) loader->play();
    if (!LevelCompletbg) preloadInterstitialAd();
    if (level::Level* lvl = currentSWF()) {
        auto keep = currentSWF_;
        if (auto* ins = runningCompletionAnim()) ins->play();
        // The network came back while the app was away.
        if (hasWifi) MyVar::monVal = false;
        if (lvl->timedeactive && lvl->gametimeStart && !MyVar::monVal) {
            // The exit dialog keeps the game silent until its "no".
            if (!lvl->bg_mut && !exitDialogUp()) lvl->BgonFun();
            // With the sound panel or a dialog open, its close starts the timers.
            if (!dialogHoldsPlay()) startTimers();
        }
        lvl->timedeactive = false;
    }
    timedeactive = false;
}

void Ads::handleActivate() {
    if (services().app) services().app->keepAwake(true);
}

void Ads::isConnectionOn() {
    // Only a list that says no interface is active means offline; a platform that tells
    // nothing of its network is taken to be online.
    hasWifi = true;
    if (rt::AppService* app = services().app) {
        if (auto list = app->networkInterfaces()) {
            hasWifi = false;
            for (const rt::NetworkInterface& ni : *list) hasWifi = hasWifi || ni.active;
        }
    }
    rt::Stage* st = stage();
    if (hasWifi) {
        // A popup still waiting to show is dropped: nothing was halted yet, so nothing resumes.
        if (st) st->timers().clear(popUpDelay);
        popUpDelay = 0;
        if (auto* popUp = child("popUp")) popUp->setVisible(false);
        if (gameInterPause) {
            gameInterPause = false;
            if (gametimeStart) showSmartBanner();
        }
        // The halt ends whatever the game state; only a game the popup halted resumes.
        const bool halted = MyVar::monVal;
        MyVar::monVal = false;
        level::Level* lvl = currentSWF();
        if (!lvl || !(lvl->once || MyVar::monopen) || !halted) return;
        auto keep = currentSWF_;
        // Only a game that stands on its walls resumes, its end included; the start page and the
        // final page keep music and timers off.
        if (lvl->timedeactive || !lvl->gametimeStart || lvl->currentLabel() == "finalpages") return;
        if (!lvl->bg_mut && !exitDialogUp()) lvl->BgonFun();
        if (!dialogHoldsPlay()) startTimers();
        return;
    }
    if (currentLabel() != "main" || !st) return;
    // Play halts when the popup shows; a network test that finds the network first cancels it.
    if (!st->timers().running(popUpDelay))
        popUpDelay = st->timers().setTimeout(
            kOfflinePopupDelayMs, [this] { showOfflinePopup(); }, this);
}

void Ads::showOfflinePopup() {
    popUpDelay = 0;
    MyVar::monVal = true;
    gameInterPause = true;
    if (auto* popUp = child("popUp")) popUp->setVisible(true);
    if (services().sound) services().sound->stopAll();
    if (currentSWF()) stopTimers();
}

void Ads::okBtnFun() {
    // A game on its walls is saved first, as in the background: ending here loses nothing.
    if (level::Level* lvl = currentSWF(); lvl && lvl->once) lvl->saveFun();
    if (services().app) services().app->exitApp();
}

}  // namespace shell
