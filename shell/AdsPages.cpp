// Start-up, the title page, the second page, the level menu and its dialog for locked levels.

#include "level/LevelData.h"
#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace shell {

using rt::EventType;

// Runs the start-up, the title page, the second page and the level menu, one method for each of
// the first four frames of the main timeline. The first frame prepares ads, the network watch, the
// video list and the app events that later frames rely on. In the menu a tap goes to m_load, which
// notes the button in tmc and the number in MyVar::ntmc, then hosts the level or opens the dialog
// for locked ones. While tmc is set further taps are ignored, so leaving a level or answering the
// dialog must reset it.
void Ads::frame1() {
    stop();
    // Advertising is set up once the services are reachable, which is when the main timeline
    // joins the stage; that is also when this frame first runs.
    setUpAdvertising();

    // Leaves hasWifi false without testing the network; the test comes with a network change or in
    // frame4.
    watchNetwork();
    preloadInterstitialAd();
    // The blank first entry lets walk_fun use the level number as the index.
    my_VIDEO_ID.assign(1, "");
    for (int n = 1; n <= level::LevelData::count(); ++n)
        my_VIDEO_ID.push_back(level::LevelData::of(n)->walkthrough);
    gameInterPause = timedeactive = gametimeStart = ExitAdShow = isBackground = addisposed =
        LevelCompletbg = FinalAdShow = false;
    hookAppEvents();
}

void Ads::wireShellPageButtons() {
    if (auto* more = child("more_btn"))
        rt::armButton(*more, EventType::Click, "morebtn_fun1",
                      [this](rt::Event&) { morebtn_fun1(); });
    if (auto* rate = child("rateBtn"))
        rt::armButton(*rate, EventType::Click, "rtnpage1", [this](rt::Event&) { rtnpage1(); });
}

void Ads::frame2() {
    stop();
    // Must come before the preload, which would otherwise be thrown away. It also leaves
    // addisposed true, so the next m_load preloads once more.
    disposeInterstitial();
    preloadInterstitialAd();
    MyVar::onLoaderStart = true;
    if (auto* play = child("play_btn"))
        rt::armButton(*play, EventType::MouseDown, "playNow1", [this](rt::Event&) { playNow1(); });
    wireShellPageButtons();
}

void Ads::frame3() {
    stop();
    if (auto* next = child("next_btns"))
        rt::armButton(*next, EventType::MouseDown, "nxtpage1", [this](rt::Event&) { nxtpage1(); });
    wireShellPageButtons();
}

void Ads::frame4() {
    stop();
    // Starting over with assign keeps the list from growing when the menu frame runs again.
    nArr.assign(1, "");
    for (int n = 1; n <= level::LevelData::count(); ++n)
        nArr.push_back(level::LevelData::of(n)->className);
    currentSWF_.reset();
    // An unlock lasts until this frame runs again; then the locks of the level data count once
    // more.
    LevelAdShow2 = false;
    banner_new();
    showSmartBanner();
    if (auto* popUp = child("popUp")) popUp->setVisible(false);
    if (auto* home = child("HomeMc")) home->setVisible(false);
    // The completion overlay idles on its first frame until a level's exit door starts it.
    if (auto* overlay = childAs<rt::MovieClip>("nMc")) overlay->stop();
    isConnectionOn();
}

// --- level menu ---

void Ads::startFun(int first, int last) {
    // Both ends are included: startFun(1, 6) arms m1 to m6, and names missing from the menu are
    // skipped.
    auto* lmc = childAs<rt::MovieClip>("lmc");
    if (!lmc) return;
    for (int i = first; i <= last; ++i) {
        auto* b = lmc->childAs<rt::MovieClip>("m" + std::to_string(i));
        if (!b) continue;
        // m_load and walk_fun read the level number back from this variable.
        b->var("num") = rt::Value(i);
        rt::armButton(*b, EventType::Click, "m_load", [this](rt::Event& e) {
            if (e.currentTarget) m_load(*e.currentTarget);
        });
    }
    // Frame 1 of a level button is its open look, frame 2 its locked look.
    for (int i = first; i <= last; ++i) {
        // The count is tested first, so the data is not asked for a level beyond its end; such a
        // button gets the open look.
        const bool locked = i <= level::LevelData::count() && level::LevelData::of(i)->locked;
        if (auto* b = lmc->childAs<rt::MovieClip>("m" + std::to_string(i)))
            b->gotoAndStop(locked ? 2 : 1);
    }
    if (auto* n1 = lmc->child("n1")) {
        rt::armButton(*n1, EventType::Click, "n1", [this, lmc](rt::Event&) {
            playSound("button");
            lmc->nextFrame();
        });
    }
}

// Once LevelAdShow2 is set, no level counts as locked. Numbers outside the data also count as
// unlocked, and makeLevel refuses those outside its list.
bool Ads::levelLocked(int number) const {
    if (LevelAdShow2 || number < 1 || number > level::LevelData::count()) return false;
    return level::LevelData::of(number)->locked;
}

void Ads::m_load(rt::DisplayObject& button) {
    if (addisposed) {
        addisposed = false;
        preloadInterstitialAd();
    }
    if (!tmc.expired()) return;
    // tmc does not own the button; it would expire by itself if the button were destroyed.
    tmc = button.weak_from_this();
    MyVar::ntmc = button.getVar("num").toInt();
    if (!levelLocked(MyVar::ntmc))
        SourceMovie();
    else
        Ad_Show_Func();
}

void Ads::Ad_Show_Func() {
    auto* dlg = child("level_ad");
    if (!dlg) return;
    dlg->setPos(0, 0);
    if (auto* yes = dlg->child("levelYes")) {
        yes->setButtonMode(true);
        yes->on(EventType::Click, "Yes_Tween", [this](rt::Event&) { Yes_Tween(); });
    }
    if (auto* no = dlg->child("levelNo")) {
        no->setButtonMode(true);
        no->on(EventType::Click, "No_Tween", [this](rt::Event&) { No_Tween(); });
    }
}

void Ads::Yes_Tween() {
    if (levelLocked(MyVar::ntmc) && !LevelAdShow) {
        // Set before the video is asked for, so the unlock does not depend on an ad being shown.
        // If level 2 is locked, levelLocked(2) turns from true to false here.
        LevelAdShow2 = true;
        // Every level button shows its open look now.
        if (auto* lmc = childAs<rt::MovieClip>("lmc"))
            for (int n = 1; n <= level::LevelData::count(); ++n)
                if (auto* b = lmc->childAs<rt::MovieClip>("m" + std::to_string(n)))
                    b->gotoAndStop(1);
        showPendingReward();
    }
    // Yes does not open the level itself: with tmc free again, the next tap on its button does.
    tmc.reset();
    if (auto* dlg = child("level_ad")) {
        dlg->setPos(0, kDialogParkedY);
        if (auto* yes = dlg->child("levelYes")) yes->off(EventType::Click, "Yes_Tween");
    }
}

// The locks stay as they were, so another tap on a locked level opens the dialog again.
void Ads::No_Tween() {
    tmc.reset();
    if (auto* dlg = child("level_ad")) {
        dlg->setPos(0, kDialogParkedY);
        if (auto* no = dlg->child("levelNo")) no->off(EventType::Click, "No_Tween");
    }
}

}  // namespace shell
