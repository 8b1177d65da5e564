#include "shell/Ads.h"

#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "shell/MyVar.h"
#include "shell/Settings.h"

namespace shell {

using rt::EventType;

Ads::Ads() {
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(2, [this] { frame2(); });
    addFrameScript(3, [this] { frame3(); });
    addFrameScript(4, [this] { frame4(); });
}

Ads::~Ads() {
    if (hookedAds_) hookedAds_->setListener(nullptr);
}

rt::Services& Ads::services() {
    static rt::Services none;
    rt::Stage* st = stage();
    return st ? st->services() : none;
}

// --- start-up ---

void Ads::frame1() {
    stop();
    // Advertising is set up once the services are reachable, which is when the main timeline
    // joins the stage; that is also when this frame first runs.
    setUpAdvertising();

    hasWifi = false;
    if (auto* popUp = child("popUp")) {
        popUp->setVisible(false);
        if (auto* ok = popUp->child("okBtn")) {
            ok->setButtonMode(true);
            ok->setTabEnabled(false);
            ok->on(EventType::Click, "okBtnFun", [this](rt::Event&) { okBtnFun(); });
        }
    }
    rt::Stage* st = stage();
    if (st)
        st->on(EventType::NetworkChange, "onNetwork_ChangeHandler",
               [this](rt::Event&) { isConnectionOn(); });
    preloadInterstitialAd();
    my_VIDEO_ID1 = settings::kWalkthroughVideo1;
    my_VIDEO_ID2 = settings::kWalkthroughVideo2;
    gameInterPause = timedeactive = gametimeStart = ExitAdShow = isBackground = addisposed =
        LevelCompletbg = false;
    if (st) {
        st->on(EventType::Activate, "onResume", [this](rt::Event&) { onResume(); });
        st->on(EventType::Activate, "handleActivate", [this](rt::Event&) { handleActivate(); });
        st->on(EventType::Deactivate, "handleDeactivate",
               [this](rt::Event&) { handleDeactivate(); });
        st->on(EventType::KeyDown, "handleKeys", [this](rt::Event& e) { handleKeys(e.key); });
    }
}

void Ads::wireShellPageButtons() {
    if (auto* more = child("more_btn")) {
        more->setButtonMode(true);
        more->setTabEnabled(false);
        more->on(EventType::Click, "morebtn_fun1", [this](rt::Event&) { morebtn_fun1(); });
    }
    if (auto* rate = child("rateBtn")) {
        rate->setButtonMode(true);
        rate->setTabEnabled(false);
        rate->on(EventType::Click, "rtnpage1", [this](rt::Event&) { rtnpage1(); });
    }
}

void Ads::frame2() {
    stop();
    disposeInterstitial();
    preloadInterstitialAd();
    MyVar::onLoaderStart = true;
    if (auto* play = child("play_btn")) {
        play->setButtonMode(true);
        play->setTabEnabled(false);
        play->on(EventType::MouseDown, "playNow1", [this](rt::Event&) { playNow1(); });
    }
    wireShellPageButtons();
}

void Ads::frame3() {
    stop();
    if (auto* next = child("next_btns")) {
        next->setButtonMode(true);
        next->setTabEnabled(false);
        next->on(EventType::MouseDown, "nxtpage1", [this](rt::Event&) { nxtpage1(); });
    }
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

std::shared_ptr<level::Level> Ads::makeLevel(int number) const {
    // The level classes by level number.
    static const char* const nArr[] = {"", "Trell1", "Trell2"};
    if (number < 1 || number > 2) return nullptr;
    const rt::Library* lib = stage() ? stage()->library() : nullptr;
    if (!lib) return nullptr;
    return lib->createAs<level::Level>(nArr[number]);
}

// --- level menu ---

void Ads::startFun(int first, int last) {
    auto* lmc = childAs<rt::MovieClip>("lmc");
    if (!lmc) return;
    for (int i = first; i <= last; ++i) {
        auto* b = lmc->childAs<rt::MovieClip>("m" + std::to_string(i));
        if (!b) continue;
        b->setButtonMode(true);
        b->setTabEnabled(false);
        b->var("num") = rt::Value(i);
        b->on(EventType::Click, "m_load", [this](rt::Event& e) {
            if (e.currentTarget) m_load(*e.currentTarget);
        });
    }
    if (auto* m1 = lmc->childAs<rt::MovieClip>("m1")) m1->gotoAndStop(1);
    if (auto* m2 = lmc->childAs<rt::MovieClip>("m2")) m2->gotoAndStop(2);
    if (auto* n1 = lmc->child("n1")) {
        n1->setButtonMode(true);
        n1->setTabEnabled(false);
        n1->on(EventType::Click, "n1", [this, lmc](rt::Event&) {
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
        dlg->setPos(0, -800);
        if (auto* yes = dlg->child("levelYes")) yes->off(EventType::Click, "Yes_Tween");
    }
}

void Ads::No_Tween() {
    tmc.reset();
    if (auto* dlg = child("level_ad")) {
        dlg->setPos(0, -800);
        if (auto* no = dlg->child("levelNo")) no->off(EventType::Click, "No_Tween");
    }
}

void Ads::SourceMovie() {
    LoadCompleteFun();
}

void Ads::LoadCompleteFun() {
    auto lvl = makeLevel(MyVar::ntmc);
    if (!lvl) return;
    currentSWF_ = lvl;
    if (auto* red = child("red")) red->addChild(lvl);
    lvl->gotoAndStop(level::Level::kStartFrame);
    DisabledFunc();
    if (rt::Stage* st = stage())
        st->timers().setTimeout(
            100, [this] { ListenerCallFun(); }, this);
}

void Ads::ListenerCallFun() {
    EnabledFunc();
    ListenerFun();
}

void Ads::ListenerFun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto wire = [&](const char* name, EventType type, const char* key, auto fn) {
        rt::DisplayObject* b = lvl->child(name);
        if (!b) return;
        b->setButtonMode(true);
        b->on(type, key, [fn](rt::Event&) { fn(); });
    };
    wire("play_btn", EventType::Click, "play_fun", [this] { play_fun(); });
    if (auto* load = lvl->clip("loadbtn");
        load && lvl->currentFrame() == level::Level::kStartFrame && load->currentFrame() == 1)
        wire("loadbtn", EventType::Click, "loadbtn_fun", [this] { loadbtn_fun(); });
    wire("next_btns", EventType::Click, "nxtpage", [this] { nxtpage(); });
    wire("more_btn", EventType::Click, "morebtn_fun", [this] { morebtn_fun(); });
    if (auto* more = lvl->child("more_btn")) more->setTabEnabled(false);
    wire("mute_btn", EventType::Click, "muteFun", [this] { muteFun(); });
    wire("hm_btn", EventType::Click, "nc_Fun", [this] { nc_Fun(); });
    wire("walk_btn", EventType::Click, "walk_fun", [this] { walk_fun(); });
    wire("nxtset", EventType::Click, "NextLev_fun", [this] { NextLev_fun(); });
    wire("rateBtn", EventType::Click, "rtnpage", [this] { rtnpage(); });
    if (lvl->currentLabel() == "finalpages")
        wire("again_btn", EventType::MouseDown, "playNow", [this] { playNow(); });
}

void Ads::play_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto keep = currentSWF_;
    lvl->startFun();
    MyVar::monopen = true;
    lvl->timeCnt = 480;
    lvl->gametimeStart = true;
    initAds();
    AdRecallFun();
    startGameTick();
    gametimeStart = true;
    lvl->gotoAndStop("main");
}

void Ads::loadbtn_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto keep = currentSWF_;
    lvl->gametimeStart = true;
    gametimeStart = true;
    startCountdown();
    MyVar::monopen = true;
    stopGameTick();
    lvl->loadFun();
    lvl->GoFun();
    startGameTick();
}

void Ads::nxtpage() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto keep = currentSWF_;
    MyVar::monopen = true;
    lvl->timeCnt = 480;
    lvl->gametimeStart = true;
    initAds();
    startGameTick();
    lvl->gotoAndStop("main");
}

void Ads::playNow() {
    ListenerFun();
}

void Ads::playSound(const std::string& name) {
    if (services().sound) services().sound->play(name, 0);
}

void Ads::DisabledFunc() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void Ads::EnabledFunc() {
    setMouseEnabled(true);
    setMouseChildren(true);
}

// --- game clock ---

bool Ads::playRuns() const {
    level::Level* lvl = currentSWF();
    if (!lvl || !lvl->gametimeStart || !gametimeStart || timedeactive || gameInterPause)
        return false;
    if (auto* overlay = childAs<rt::MovieClip>("nMc"); overlay && overlay->frameLabel() == "adv")
        return false;
    return true;
}

void Ads::startCountdown() {
    level::Level* lvl = currentSWF();
    rt::Stage* st = stage();
    if (!lvl || !st) return;
    st->timers().clear(lvl->tInt);
    lvl->tInt = st->timers().setInterval(
        1000, [this] { timerFun(); }, this);
}

void Ads::stopCountdown() {
    level::Level* lvl = currentSWF();
    if (lvl && stage()) stage()->timers().clear(lvl->tInt);
}

void Ads::startGameTick() {
    level::Level* lvl = currentSWF();
    rt::Stage* st = stage();
    if (!lvl || !st) return;
    st->timers().clear(lvl->gid);
    lvl->gid = st->timers().setInterval(
        1000, [this] { gametimer(); }, this);
}

void Ads::stopGameTick() {
    level::Level* lvl = currentSWF();
    if (lvl && stage()) stage()->timers().clear(lvl->gid);
}

void Ads::initAds() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    if (!lvl->gameStatus) {
        lvl->timeCnt = 480;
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
        if (auto* more = lvl->child("more_btn")) {
            more->setButtonMode(true);
            more->setTabEnabled(false);
            more->on(EventType::Click, "morebtn_fun", [this](rt::Event&) { morebtn_fun(); });
        }
        stopGameTick();
    }
    if (playRuns()) lvl->gametimer();
}

void Ads::timerFun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    if (lvl->currentLabel() == "finalpages") stopCountdown();
    if (lvl->gametimeStart && gametimeStart && !timedeactive && !gameInterPause &&
        !lvl->gameStatus) {
        lvl->timeCnt -= 1;
        if (auto* t = childAs<rt::TextField>("SampTxt"))
            t->setText(rt::Value(lvl->timeCnt).toText());
        if (lvl->timeCnt <= 0) {
            lvl->timeCnt = 480;
            startCountdown();
        }
    }
}

// --- app events, keys and network: halting and resuming play ---

void Ads::startTimers() {
    startCountdown();
    startGameTick();
}

void Ads::stopTimers() {
    stopCountdown();
    stopGameTick();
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
    if (auto* loader = runningLoader()) loader->play();
    if (!LevelCompletbg) preloadInterstitialAd();
    if (level::Level* lvl = currentSWF()) {
        auto keep = currentSWF_;
        if (auto* ins = runningCompletionAnim()) ins->play();
        bool gameOpen = lvl->once || MyVar::monopen;
        // The network came back while the app was away, and the network test then found no
        // game open to clear the halt.
        if (hasWifi && gameOpen && MyVar::monVal) MyVar::monVal = false;
        if (lvl->timedeactive && lvl->gametimeStart && !MyVar::monVal) {
            if (!lvl->bg_mut) lvl->BgonFun();
            // With the sound panel open, its close starts the timers.
            if (!lvl->gametimePause) startTimers();
        }
        lvl->timedeactive = false;
    }
    timedeactive = false;
}

void Ads::handleActivate() {
    if (services().app) services().app->keepAwake(true);
}

void Ads::handleKeys(rt::Key) {}

void Ads::isConnectionOn() {
    if (rt::AppService* app = services().app) {
        // Without network information, or with no interface listed, the last finding stands.
        if (auto list = app->networkInterfaces(); list && !list->empty()) {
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
        level::Level* lvl = currentSWF();
        if (!lvl || !(lvl->once || MyVar::monopen) || !MyVar::monVal) return;
        auto keep = currentSWF_;
        MyVar::monVal = false;
        // Only a game that stands on its walls resumes; the start page and the final page keep
        // music and timers off.
        if (lvl->gameStatus || lvl->timedeactive || !lvl->gametimeStart ||
            lvl->currentLabel() == "finalpages")
            return;
        if (!lvl->bg_mut) lvl->BgonFun();
        if (!lvl->gametimePause) startTimers();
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
    if (services().app) services().app->exitApp();
}

// --- links, panels and dialogs ---

void Ads::morebtn_fun1() {}
void Ads::morebtn_fun() {}
void Ads::muteFun() {}
void Ads::nc_Fun() {}
void Ads::walk_fun() {}
void Ads::NextLev_fun() {}

// --- advertising: every call goes to the platform's service, which may have none ---

void Ads::setUpAdvertising() {
    rt::AdService* ads = services().ads;
    if (!ads || !ads->supported()) return;
    ads->init(settings::kAdAppId);
    hookedAds_ = ads;
    ads->setListener([this](const rt::AdEvent& e) { onAdEvent(e); });
    LOAD_BANNER();
    preloadInterstitialAd();
    preloadRewardAd();
}

void Ads::onAdEvent(const rt::AdEvent&) {}

void Ads::LOAD_BANNER() {
    if (rt::AdService* ads = services().ads; ads && ads->supported())
        ads->bannerSetup(settings::kBannerUnitId, true);
}

void Ads::showSmartBanner() {
    if (isBackground) return;
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->bannerLoad();
}

void Ads::banner_new() {
    LOAD_BANNER();
    showSmartBanner();
}

void Ads::destroyAd() {
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->bannerDispose();
}

void Ads::preloadInterstitialAd() {
    if (rt::AdService* ads = services().ads; ads && ads->supported()) {
        ads->interstitialSetup(settings::kInterstitialUnitId);
        ads->interstitialLoad();
    }
}

void Ads::showPendingInterstitial() {
    rt::AdService* ads = services().ads;
    if (!ads || !ads->supported()) return;
    if (isBackground)
        ads->interstitialDispose();
    else
        ads->interstitialShow();
}

void Ads::disposeInterstitial() {
    addisposed = true;
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->interstitialDispose();
}

void Ads::preloadRewardAd() {
    if (rt::AdService* ads = services().ads; ads && ads->supported())
        ads->rewardedLoad(settings::kRewardedUnitId);
}

void Ads::showPendingReward() {
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->rewardedShow();
}

void Ads::AdRecallFun() {
    LevelCompletbg = false;
    preloadInterstitialAd();
}

}  // namespace shell
