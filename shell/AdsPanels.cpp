// Over the level: the sound panel, the home dialog, leaving the level, and the links opened in
// the browser (the store page, the privacy page, the level's walkthrough video).

#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"
#include "runtime/Tweens.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"
#include "shell/Settings.h"

namespace shell {

using rt::EventType;

// --- links ---

void Ads::openLink(const std::string& url) {
    if (services().app) services().app->openUrl(url);
}

void Ads::morebtn_fun1() {
    openLink(settings::kStoreLink);
}

void Ads::morebtn_fun() {
    openLink(settings::kStoreLink);
}

void Ads::PrivacyFun() {
    openLink(settings::kPrivacyLink);
}

void Ads::walk_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    stopTimers();
    if (services().sound) services().sound->stopAll();
    auto chosen = tmc.lock();
    const int num = chosen ? chosen->getVar("num").toInt() : MyVar::ntmc;
    const std::string url =
        num >= 1 && num < static_cast<int>(my_VIDEO_ID.size()) ? my_VIDEO_ID[num] : "";
    // Play goes on when the app comes back from the browser; when the browser never takes
    // the app away, it goes on here.
    const bool opened = !url.empty() && services().app && services().app->openUrl(url);
    rt::Stage* st = stage();
    if (!opened || !st) {
        resumePlay(true);
        return;
    }
    st->timers().clear(walkAway);
    walkAway = st->timers().setTimeout(
        kWalkAwayMs,
        [this] {
            walkAway = 0;
            resumePlay(true);
        },
        this);
}

// --- resuming play ---

bool Ads::homeDialogUp() const {
    const rt::DisplayObject* home = child("HomeMc");
    return home && home->visible();
}

bool Ads::dialogHoldsPlay() const {
    const level::Level* lvl = currentSWF();
    return homeDialogUp() || exitDialogUp() || (lvl && lvl->gametimePause);
}

void Ads::resumePlay(bool music) {
    level::Level* lvl = currentSWF();
    rt::Stage* st = stage();
    if (!lvl || !st || !lvl->gametimeStart || MyVar::monVal || gameInterPause) return;
    auto keep = currentSWF_;
    if (music && !lvl->bg_mut && lvl->once && lvl->currentLabel() != "finalpages") lvl->BgonFun();
    if (dialogHoldsPlay()) return;
    // A timer still running keeps its beat; the countdown stays off once the game is over.
    if (!lvl->gameStatus && !st->timers().running(lvl->tInt)) startCountdown();
    if (!st->timers().running(lvl->gid)) startGameTick();
}

// --- sound panel ---

void Ads::showSoundToggles() {
    const level::Level* lvl = currentSWF();
    auto* panel = child("mute_bg");
    if (!panel) return;
    if (auto* bg = panel->childAs<rt::MovieClip>("bg_snd"))
        bg->gotoAndStop(lvl && lvl->bg_mut ? 2 : 1);
    if (auto* e = panel->childAs<rt::MovieClip>("e_snd"))
        e->gotoAndStop(lvl && lvl->ef_mut ? 2 : 1);
}

void Ads::slideSoundPanel(double y) {
    auto* panel = child("mute_bg");
    rt::Stage* st = stage();
    DisFunc();
    if (!panel || !st) {
        mutTween();
        return;
    }
    st->tweens().to(*panel, {{rt::Prop::X, 0}, {rt::Prop::Y, y}}, kPanelSlideSeconds,
                    rt::Ease::QuadOut, [this] { mutTween(); });
}

void Ads::muteFun() {
    level::Level* lvl = currentSWF();
    if (!lvl || lvl->mutStart) return;
    lvl->mutStart = true;
    lvl->gametimePause = true;
    stopTimers();
    showSoundToggles();
    slideSoundPanel(0);
}

void Ads::mutTween() {
    if (level::Level* lvl = currentSWF()) lvl->mutStart = false;
    EnFunc();
}

void Ads::cls_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    startTimers();
    if (auto* panel = child("mute_bg"))
        if (auto* cls = panel->childAs<rt::MovieClip>("cls")) cls->gotoAndStop(2);
    lvl->mutStart = false;
    lvl->gametimePause = false;
    slideSoundPanel(kSoundPanelParkedY);
}

void Ads::bg_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    if (!lvl->bg_mut) {
        lvl->bg_mut = true;
        if (services().sound) services().sound->stopAll();
    } else {
        lvl->bg_mut = false;
        // Before the first wall there is no music yet: it starts there, as the flag now says.
        if (lvl->once) lvl->BgonFun();
    }
    showSoundToggles();
}

void Ads::e_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    lvl->ef_mut = !lvl->ef_mut;
    showSoundToggles();
}

// --- home dialog and leaving the level ---

void Ads::nc_Fun() {
    auto* home = child("HomeMc");
    if (!home) return;
    home->setVisible(true);
    if (auto* yes = home->child("hmeyes_Btn"))
        rt::armButton(*yes, EventType::Click, "hmeyes_Fun", [this](rt::Event&) { hmeyes_Fun(); });
    if (auto* no = home->child("hmeno_Btn"))
        rt::armButton(*no, EventType::Click, "hmeno_Fun", [this](rt::Event&) { hmeno_Fun(); });
    stopTimers();
}

void Ads::hmeno_Fun() {
    if (auto* home = child("HomeMc")) home->setVisible(false);
    level::Level* lvl = currentSWF();
    if (lvl && lvl->gametimeStart && !dialogHoldsPlay()) startTimers();
}

void Ads::hmeyes_Fun() {
    if (auto* home = child("HomeMc")) home->setVisible(false);
    leaveLevel(true);
}

void Ads::NextLev_fun() {
    leaveLevel(false);
}

void Ads::leaveLevel(bool save) {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto keep = currentSWF_;
    lvl->mutStart = lvl->gametimePause = lvl->bg_mut = lvl->ef_mut = false;
    showSoundToggles();
    stopTimers();
    if (rt::Stage* st = stage()) st->timers().clear(walkAway);
    walkAway = 0;
    MyVar::monopen = false;
    if (save && services().sound) services().sound->stopAll();
    lvl->gametimeStart = false;
    lvl->stop();
    // Only a game whose walls were entered writes its record.
    if (save) lvl->saveFun();
    if (auto* red = child("red")) red->removeChild(lvl);
    currentSWF_.reset();
    tmc.reset();
}

}  // namespace shell
