#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/Level.h"
#include "level/ShellApi.h"
#include "runtime/MovieClip.h"

namespace shell {

// The main timeline: loader (frame 1), title page (2), second page (3) and the level menu
// with the host container of the chosen level ("main", frame 4).
// Its members are defined by concern: start-up, the pages and the level menu (AdsPages.cpp),
// hosting the level (AdsHosting.cpp), the game clock (AdsClock.cpp), the app's lifecycle and the
// network (AdsLifecycle.cpp), advertising (AdsAdvertising.cpp), the back key and the exit
// dialog (AdsExit.cpp), the links, the sound panel and the home dialog over the level
// (AdsPanels.cpp), and the completion overlay (AdsCompletion.cpp).
class Ads : public rt::MovieClip, public level::ShellApi {
public:
    Ads();
    ~Ads() override;

    // --- ShellApi ---
    level::Level* currentSWF() const override { return currentSWF_.get(); }
    void ListenerFun() override;
    void setLevelCompletbg(bool v) override { LevelCompletbg = v; }
    void startCompletionOverlay() override;

    // --- pages, level menu and hosting ---
    // The app takes no input for this long after a level is hosted.
    static constexpr int64_t kInputBlockMs = 100;
    // Where the dialogs wait out of sight while closed (the sound panel a little lower).
    static constexpr double kDialogParkedY = -800;
    static constexpr double kSoundPanelParkedY = -650;

    void startFun(int first, int last);
    // Whether level `number` waits behind the level dialog: locked and not yet opened.
    bool levelLocked(int number) const;
    void m_load(rt::DisplayObject& button);
    void Ad_Show_Func();
    void Yes_Tween();
    void No_Tween();
    void SourceMovie();
    void LoadCompleteFun();
    void ListenerCallFun();
    void play_fun();
    void loadbtn_fun();
    void nxtpage();
    void playNow();
    void playNow1() { gotoAndStop(3); }
    void nxtpage1() { gotoAndStop(4); }
    // The rate buttons have no action.
    void rtnpage1() {}
    void rtnpage() {}
    void playSound(const std::string& name);
    void DisabledFunc();
    void EnabledFunc();
    void DisFunc() { DisabledFunc(); }
    void EnFunc() { EnabledFunc(); }
    bool inputOn() const { return mouseEnabled() && mouseChildren(); }

    // --- game clock ---
    // Both timers of a game tick once a second.
    static constexpr int64_t kTickMs = 1000;
    // The countdown runs from here down to 0, then starts here again.
    static constexpr double kCountdownStart = 480;
    // How long the offline popup waits before it shows and halts play.
    static constexpr int64_t kOfflinePopupDelayMs = 10;

    void initAds();
    // Each start first stops the timer of its kind whose handle the level holds.
    void startCountdown();
    void stopCountdown();
    void startGameTick();
    void stopGameTick();
    // Both of the above: the halts and resumes of play (background, offline, the sound panel,
    // the home dialog, the walkthrough). A resume leaves the countdown of a game that is over
    // stopped.
    void startTimers();
    void stopTimers();
    void gametimer();
    void timerFun();
    bool playRuns() const;

    // --- app events, keys and network ---
    void handleDeactivate();
    void onResume();
    void handleActivate();
    void isConnectionOn();
    void showOfflinePopup();
    void okBtnFun();

    // --- back key and exit dialog ---
    // The exit dialog opens this long after the interstitial was asked to show.
    static constexpr int64_t kExitDialogDelayMs = 800;
    void handleKeys(rt::Key key);
    void ExitAdFun();
    void ExitGoFun();
    void ETween1();
    void ETween2();
    void ETween3();
    bool exitDialogUp() const;

    // --- links, the sound panel and the home dialog ---
    // The sound panel slides in and out in this many seconds.
    static constexpr double kPanelSlideSeconds = 0.02;
    // After the walkthrough link opened, play waits this long for the app to go to the
    // background, and resumes when it does not.
    static constexpr int64_t kWalkAwayMs = 2000;
    void morebtn_fun1();
    void morebtn_fun();
    void PrivacyFun();
    void muteFun();
    void mutTween();
    void cls_fun();
    void bg_fun();
    void e_fun();
    void nc_Fun();
    void hmeyes_Fun();
    void hmeno_Fun();
    void walk_fun();
    void NextLev_fun();
    // The panel's toggles show what the level's `bg_mut` and `ef_mut` hold (sound on when no
    // level is hosted).
    void showSoundToggles();
    bool homeDialogUp() const;

    // --- the completion overlay (AdsCompletion.cpp) ---
    // The overlay's frame 3: the level's buttons wired, the final page once the animation has
    // passed its late frame, the overlay idle again.
    void completionEndStep();

    // --- advertising ---
    // A failed load is asked again after this delay, doubled at each failure of that kind up to
    // the longest; a load that succeeds brings it back to the first.
    static constexpr int64_t kAdRetryFirstMs = 1000;
    static constexpr int64_t kAdRetryLongestMs = 60000;
    void setUpAdvertising();
    void LOAD_BANNER();
    void showSmartBanner();
    void banner_new();
    void destroyAd();
    void preloadInterstitialAd();
    void showPendingInterstitial();
    void disposeInterstitial();
    void preloadRewardAd();
    void showPendingReward();
    void AdRecallFun();
    // Every event of the advertising service; what each one does comes with the ads themselves.
    void onAdEvent(const rt::AdEvent& e);

    // --- fields ---
    std::shared_ptr<level::Level> currentSWF_;
    std::weak_ptr<rt::DisplayObject> tmc;
    // The level classes by level number (index 0 ""), from the level descriptions.
    std::vector<std::string> nArr;
    // The locked levels are open for this run (the player agreed to a video).
    bool LevelAdShow2 = false;
    bool LevelCompletbg = false;
    bool gametimeStart = false;
    bool gameInterPause = false;
    bool timedeactive = false;
    bool ExitAdShow = false;
    bool isBackground = false;
    bool addisposed = false;
    bool LevelAdShow = false;
    bool hasWifi = false;
    // The completion overlay's animation has passed its late frame and the level has not yet
    // been sent to its final page.
    bool FinalAdShow = false;
    uint32_t popUpDelay = 0;  // the offline popup's pending show, 0 when none
    uint32_t walkAway = 0;    // the walkthrough's wait for the browser, 0 when none
    // The walkthrough links by level number (index 0 ""), from the level descriptions.
    std::vector<std::string> my_VIDEO_ID;

private:
    void frame1();
    void frame2();
    void frame3();
    void frame4();
    rt::Services& services();
    // The completion overlay's animation while it plays (halted in the background).
    rt::MovieClip* runningCompletionAnim() const;
    // The loader while it plays its bar on frame 1 (halted in the background).
    rt::MovieClip* runningLoader() const;
    // After a continue: the clock and the countdown show the saved values before their first
    // tick.
    void showSavedClock(level::Level& lvl);
    void showCountdown(level::Level& lvl);
    void restartTimer(uint32_t level::Level::*handle, void (Ads::*onTick)());
    void stopTimer(uint32_t level::Level::*handle);
    void wireShellPageButtons();
    // The level's store-page button: on every wiring, and once more at the final page.
    void armMoreButton(level::Level& lvl);
    // Boot: the offline popup hidden, the network-change event hooked.
    void watchNetwork();
    // Boot: activation, deactivation and keys hooked.
    void hookAppEvents();
    std::shared_ptr<level::Level> makeLevel(int number) const;
    // The advertising service where it serves ads, else nullptr.
    rt::AdService* ads();
    // A failed load of `kind` asked again after the delay of its kind.
    void retryAd(rt::AdKind kind);
    void adLoaded(rt::AdKind kind);
    // Play halted while a dialog or the panel is up goes on only when it closes.
    bool dialogHoldsPlay() const;
    // Play halted by the walkthrough or the exit dialog goes on: the timers and the music, as
    // far as the game and the panel let them.
    void resumePlay(bool music);
    // The sound panel slides to `y`, the app's input off meanwhile.
    void slideSoundPanel(double y);
    // The level leaves the host container, saved (home "yes") or not (`nxtset`): both timers
    // stop and the panel's sounds are on again for the next level.
    void leaveLevel(bool save);
    void openLink(const std::string& url);
    rt::AdService* hookedAds_ = nullptr;  // the service whose events come here
    struct AdRetry {
        uint32_t timer = 0;
        int64_t delayMs = kAdRetryFirstMs;
    };
    AdRetry adRetry_[3];  // by AdKind
};

}  // namespace shell
