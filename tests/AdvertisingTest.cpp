// Advertising through a service that records what the shell asks of it: where ads are preloaded
// and disposed, what each event of each kind does, the growing delay after failures, and the
// rewarded video that unlocks level 2.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace {

using rt::AdEventType;
using rt::AdKind;
using Op = rt::RecordingAds::Op;

class AdvertisingTest : public gametest::GameFixture {
protected:
    void SetUp() override { newWorld(true); }
    rt::RecordingAds& ads() { return world_->recordingAds; }
    int count(AdKind k, Op op) { return ads().count(k, op); }
    void deliver(AdKind k, AdEventType t) { ads().deliver({k, t}); }
    void newGame() {
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        ASSERT_NO_FATAL_FAILURE(hostLevel(1));
        tap(level()->child("play_btn"));
        ASSERT_EQ(level()->currentLabel(), "main");
    }
    bool exitDialogUp() { return shell().child("ext_level")->y() == 0; }
};

// What each point of the run asks of the service, step after step through one run.
TEST_F(AdvertisingTest, PreloadAndDisposePoints) {
    struct Step {
        const char* what;
        std::function<void()> act;
        int interstitialLoads, interstitialDisposes, bannerSetups, bannerLoads, bannerDisposes;
    };
    const Step steps[] = {
        {"boot: construction, frame 1 and the loader each preload", [] {}, 3, 0, 1, 0, 0},
        {"title page disposes and preloads",
         [&] {
             for (int i = 0; i < 200 && shell().currentFrame() != 2; ++i) stage().advanceMs(100);
         },
         1, 1, 0, 0, 0},
        {"level menu: banner set up, loaded and asked once more",
         [&] {
             tap(shell().child("play_btn"));
             tap(shell().child("next_btns"));
         },
         0, 0, 1, 2, 0},
        {"the first level choice after a dispose preloads", [&] { hostLevel(1); }, 1, 0, 0, 0, 0},
        {"a new game preloads", [&] { tap(level()->child("play_btn")); }, 1, 0, 0, 0, 0},
        {"background while no level was completed: nothing",
         [&] { stage().dispatchApp(rt::EventType::Deactivate); }, 0, 0, 0, 0, 0},
        {"foreground preloads", [&] { stage().dispatchApp(rt::EventType::Activate); }, 1, 0, 0, 0,
         0},
        {"back disposes the banner",
         [&] { stage().dispatchApp(rt::EventType::KeyDown, rt::Key::Back); }, 0, 0, 0, 0, 1},
        {"the dialog's opening disposes the interstitial", [&] { stage().advanceMs(800); }, 0, 1, 0,
         0, 0},
        {"no: banner set up and loaded, interstitial preloaded",
         [&] { tap(shell().child("ext_level")->child("exNo")); }, 1, 0, 1, 1, 0},
        {"a completed level: background disposes",
         [&] {
             shell().LevelCompletbg = true;
             stage().dispatchApp(rt::EventType::Deactivate);
         },
         0, 1, 0, 0, 0},
        {"and neither foreground nor no preloads",
         [&] {
             stage().dispatchApp(rt::EventType::Activate);
             stage().dispatchApp(rt::EventType::KeyDown, rt::Key::Menu);
             tap(shell().child("ext_level")->child("exNo"));
         },
         0, 2, 1, 1, 1},
    };
    // The first step counts from nothing: the world has booted already.
    int il = 0, id = 0, bs = 0, bl = 0, bd = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_NO_FATAL_FAILURE(s.act());
        EXPECT_EQ(count(AdKind::Interstitial, Op::Load) - il, s.interstitialLoads);
        EXPECT_EQ(count(AdKind::Interstitial, Op::Dispose) - id, s.interstitialDisposes);
        EXPECT_EQ(count(AdKind::Banner, Op::Setup) - bs, s.bannerSetups);
        EXPECT_EQ(count(AdKind::Banner, Op::Load) - bl, s.bannerLoads);
        EXPECT_EQ(count(AdKind::Banner, Op::Dispose) - bd, s.bannerDisposes);
        il = count(AdKind::Interstitial, Op::Load);
        id = count(AdKind::Interstitial, Op::Dispose);
        bs = count(AdKind::Banner, Op::Setup);
        bl = count(AdKind::Banner, Op::Load);
        bd = count(AdKind::Banner, Op::Dispose);
    }
    EXPECT_EQ(ads().inits, 1);
    EXPECT_EQ(count(AdKind::Rewarded, Op::Load), 1);
}

// Each event of each kind: what the shell asks next and which flag it sets.
TEST_F(AdvertisingTest, EventsOfEachKind) {
    struct Case {
        AdKind kind;
        AdEventType type;
        Op asked;          // the operation the event leads to, at once
        int times;         // how often (0: the event asks nothing)
        bool levelAdShow;  // LevelAdShow afterwards
    };
    const Case cases[] = {
        {AdKind::Banner, AdEventType::Loaded, Op::Position, 1, false},
        {AdKind::Banner, AdEventType::Failed, Op::Setup, 1, false},
        {AdKind::Banner, AdEventType::Closed, Op::Load, 0, false},
        {AdKind::Banner, AdEventType::BannerSize, Op::Position, 0, false},
        {AdKind::Interstitial, AdEventType::Closed, Op::Load, 1, false},
        {AdKind::Interstitial, AdEventType::Loaded, Op::Load, 0, false},
        {AdKind::Interstitial, AdEventType::Opened, Op::Load, 0, false},
        {AdKind::Interstitial, AdEventType::LeftApp, Op::Load, 0, false},
        {AdKind::Rewarded, AdEventType::Closed, Op::Load, 1, false},
        {AdKind::Rewarded, AdEventType::VideoEnded, Op::Load, 0, true},
        {AdKind::Rewarded, AdEventType::VideoStarted, Op::Load, 0, false},
        {AdKind::Rewarded, AdEventType::Reward, Op::Load, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + ", event " +
                     std::to_string(static_cast<int>(c.type)));
        SetUp();
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        const int before = count(c.kind, c.asked);
        deliver(c.kind, c.type);
        EXPECT_EQ(count(c.kind, c.asked) - before, c.times);
        EXPECT_EQ(shell().LevelAdShow, c.levelAdShow);
    }
}

TEST_F(AdvertisingTest, BannerLoadedSitsOnTheBottomEdge) {
    ASSERT_NO_FATAL_FAILURE(toLevelMenu());
    ads().height = 62;
    deliver(AdKind::Banner, AdEventType::Loaded);
    EXPECT_EQ(ads().bannerX, 0);
    EXPECT_EQ(ads().bannerY, stage().height() - 62);
}

// A failed load is asked again after 1 s, then 2, 4, ... up to 60 s; a load that succeeds
// starts the delays again. No kind retries in a tight loop.
TEST_F(AdvertisingTest, FailuresRetryAfterAGrowingDelay) {
    ASSERT_NO_FATAL_FAILURE(toLevelMenu());
    struct Kind {
        AdKind kind;
        Op retry;
    };
    for (Kind k : {Kind{AdKind::Banner, Op::Load}, Kind{AdKind::Interstitial, Op::Load},
                   Kind{AdKind::Rewarded, Op::Load}}) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        auto failAndWait = [&](int64_t expectedDelayMs) {
            deliver(k.kind, AdEventType::Failed);
            const int before = count(k.kind, k.retry);
            stage().advanceMs(expectedDelayMs - 1);
            EXPECT_EQ(count(k.kind, k.retry), before) << "too early for " << expectedDelayMs;
            stage().advanceMs(1);
            EXPECT_EQ(count(k.kind, k.retry), before + 1) << "after " << expectedDelayMs;
        };
        for (int64_t d : {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000}) failAndWait(d);
        deliver(k.kind, AdEventType::Loaded);
        failAndWait(1000);
        deliver(k.kind, AdEventType::Loaded);
    }
}

// The exit dialog blocks banner loads: a failure then sets the banner up again but its retry
// asks for no load.
TEST_F(AdvertisingTest, BannerFailureUnderTheExitDialogLoadsNothing) {
    ASSERT_NO_FATAL_FAILURE(toLevelMenu());
    shell().LevelCompletbg = true;  // the dialog opens at once
    stage().dispatchApp(rt::EventType::KeyDown, rt::Key::Back);
    ASSERT_TRUE(exitDialogUp());
    const int setups = count(AdKind::Banner, Op::Setup), loads = count(AdKind::Banner, Op::Load),
              disposes = count(AdKind::Banner, Op::Dispose);
    deliver(AdKind::Banner, AdEventType::Failed);
    stage().advanceMs(5000);
    EXPECT_EQ(count(AdKind::Banner, Op::Dispose), disposes + 1);
    EXPECT_EQ(count(AdKind::Banner, Op::Setup), setups + 1);
    EXPECT_EQ(count(AdKind::Banner, Op::Load), loads);
}

// "Yes" in the level-2 dialog unlocks level 2 and asks for the video whatever the video does;
// a video that ended and was never closed stops blocking at the next return to the front.
TEST_F(AdvertisingTest, RewardedVideoAndTheLevel2Unlock) {
    struct Case {
        const char* what;
        std::vector<AdEventType> before;  // events before "yes"
        std::vector<AdEventType> after;   // events after it
        bool unlocked;
        bool levelAdShow;
    };
    const Case cases[] = {
        {"not loaded", {}, {}, true, false},
        {"loaded, closed early", {AdEventType::Loaded}, {AdEventType::Closed}, true, false},
        {"ended and closed",
         {AdEventType::Loaded},
         {AdEventType::VideoStarted, AdEventType::VideoEnded, AdEventType::Reward,
          AdEventType::Closed},
         true,
         false},
        {"ended, never closed", {}, {AdEventType::VideoEnded}, true, true},
        {"an unclosed video blocks the unlock", {AdEventType::VideoEnded}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        for (AdEventType t : c.before) deliver(AdKind::Rewarded, t);
        const int shows = count(AdKind::Rewarded, Op::Show);
        auto* m2 = shell().childAs<rt::MovieClip>("lmc")->childAs<rt::MovieClip>("m2");
        tap(m2);
        tap(shell().child("level_ad")->child("levelYes"));
        for (AdEventType t : c.after) deliver(AdKind::Rewarded, t);
        EXPECT_EQ(shell().LevelAdShow2, c.unlocked);
        EXPECT_EQ(m2->currentFrame(), c.unlocked ? 1 : 2);
        EXPECT_EQ(count(AdKind::Rewarded, Op::Show) - shows, c.unlocked ? 1 : 0);
        EXPECT_EQ(shell().LevelAdShow, c.levelAdShow);
        EXPECT_EQ(shell().currentSWF(), nullptr) << "yes hosts nothing";

        // A close that never came no longer counts once the app is back in front.
        stage().dispatchApp(rt::EventType::Deactivate);
        stage().dispatchApp(rt::EventType::Activate);
        EXPECT_FALSE(shell().LevelAdShow);
        if (!c.unlocked) {
            tap(m2);
            tap(shell().child("level_ad")->child("levelYes"));
            EXPECT_TRUE(shell().LevelAdShow2);
        }
    }
}

}  // namespace
