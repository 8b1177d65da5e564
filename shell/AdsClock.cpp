// The two one-second timers of a game, the game tick and the countdown, and when play runs.

#include "runtime/Drawable.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"

namespace shell {

bool Ads::playRuns() const {
    level::Level* lvl = currentSWF();
    if (!lvl || !lvl->gametimeStart || !gametimeStart || timedeactive || gameInterPause)
        return false;
    if (auto* overlay = childAs<rt::MovieClip>("nMc"); overlay && overlay->frameLabel() == "adv")
        return false;
    return true;
}

// The level holds the handle of each timer kind; a start first stops the one it names.
void Ads::restartTimer(uint32_t level::Level::*handle, void (Ads::*onTick)()) {
    level::Level* lvl = currentSWF();
    rt::Stage* st = stage();
    if (!lvl || !st) return;
    st->timers().clear(lvl->*handle);
    lvl->*handle = st->timers().setInterval(
        kTickMs, [this, onTick] { (this->*onTick)(); }, this);
}

void Ads::stopTimer(uint32_t level::Level::*handle) {
    level::Level* lvl = currentSWF();
    if (lvl && stage()) stage()->timers().clear(lvl->*handle);
}

void Ads::startCountdown() {
    restartTimer(&level::Level::tInt, &Ads::timerFun);
}

void Ads::stopCountdown() {
    stopTimer(&level::Level::tInt);
}

void Ads::startGameTick() {
    restartTimer(&level::Level::gid, &Ads::gametimer);
}

void Ads::stopGameTick() {
    stopTimer(&level::Level::gid);
}

void Ads::initAds() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    if (!lvl->gameStatus) {
        lvl->timeCnt = kCountdownStart;
        startCountdown();
    } else {
        stopCountdown();
    }
}

void Ads::gametimer() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto keep = currentSWF_;
    ListenerFun();
    if (lvl->currentLabel() == "finalpages") {
        armMoreButton(*lvl);
        stopGameTick();
    }
    if (playRuns()) lvl->gametimer();
}

void Ads::showCountdown(level::Level& lvl) {
    if (auto* t = childAs<rt::TextField>("SampTxt")) t->setText(rt::Value(lvl.timeCnt).toText());
}

void Ads::timerFun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    if (lvl->currentLabel() == "finalpages") stopCountdown();
    if (lvl->gametimeStart && gametimeStart && !timedeactive && !gameInterPause &&
        !lvl->gameStatus) {
        lvl->timeCnt -= 1;
        showCountdown(*lvl);
        if (lvl->timeCnt <= 0) {
            lvl->timeCnt = kCountdownStart;
            startCountdown();
        }
    }
}

void Ads::startTimers() {
    // Once the game is over its countdown stays stopped; the clock runs on to the final page.
    if (level::Level* lvl = currentSWF(); lvl && !lvl->gameStatus) startCountdown();
    startGameTick();
}

void Ads::stopTimers() {
    stopCountdown();
    stopGameTick();
}

}  // namespace shell
