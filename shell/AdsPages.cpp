// Start-up, the title page, the second page, the level menu and its level-2 dialog.

#include "runtime/ButtonArm.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"
#include "shell/Settings.h"

namespace shell {

using rt::EventType;

void Ads::frame1() {
    stop();
    // Advertising is set up once the services are reachable, which is when the main timeline
    // joins the stage; that is also when this frame first runs.
    setUpAdvertising();

    watchNetwork();
    preloadInterstitialAd();
    my_VIDEO_ID1 = settings::kWalkthroughVideo1;
    my_VIDEO_ID2 = settings::kWalkthroughVideo2;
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
    currentSWF_.reset();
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
    auto* lmc = childAs<rt::MovieClip>("lmc");
    if (!lmc) return;
    for (int i = first; i <= last; ++i) {
        auto* b = lmc->childAs<rt::MovieClip>("m" + std::to_string(i));
        if (!b) continue;
        b->var("num") = rt::Value(i);
        rt::armButton(*b, EventType::Click, "m_load", [this](rt::Event& e) {
            if (e.currentTarget) m_load(*e.currentTarget);
        });
    }
    if (auto* m1 = lmc->childAs<rt::MovieClip>("m1")) m1->gotoAndStop(1);
    if (auto* m2 = lmc->childAs<rt::MovieClip>("m2")) m2->gotoAndStop(2);
    if (auto* n1 = lmc->child("n1")) {
        rt::armButton(*n1, EventType::Click, "n1", [this, lmc](rt::Event&) {
            playSound("button");
            lmc->nextFrame();
        });
    }
}

void Ads::m_load(rt::DisplayObject& button) {
    if (addisposed) {
        addisposed = false;
        preloadInterstitialAd();
    }
    if (!tmc.expired()) return;
    tmc = button.weak_from_this();
    MyVar::ntmc = button.getVar("num").toInt();
    if (MyVar::ntmc == 1 || LevelAdShow2)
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
    if (MyVar::ntmc == 2 && !LevelAdShow2 && !LevelAdShow) {
        LevelAdShow2 = true;
        if (auto* lmc = childAs<rt::MovieClip>("lmc"))
            if (auto* m2 = lmc->childAs<rt::MovieClip>("m2")) m2->gotoAndStop(1);
        showPendingReward();
    }
    tmc.reset();
    if (auto* dlg = child("level_ad")) {
        dlg->setPos(0, kDialogParkedY);
        if (auto* yes = dlg->child("levelYes")) yes->off(EventType::Click, "Yes_Tween");
    }
}

void Ads::No_Tween() {
    tmc.reset();
    if (auto* dlg = child("level_ad")) {
        dlg->setPos(0, kDialogParkedY);
        if (auto* no = dlg->child("levelNo")) no->off(EventType::Click, "No_Tween");
    }
}

}  // namespace shell
