// The game clock, the score and the halts of play: the app going to the background and back,
// the offline popup and the network's return. Everything runs on the stage's virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "level/Level.h"
#include "runtime/Drawable.h"
#include "runtime/LocalStore.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace {

using rt::EventType;

class ClockPauseTest : public gametest::GameFixture {
protected:
    void SetUp() override { newWorld(); }

    // Title page, second page, level menu, level 1's start page, through the shell's buttons.
    void hostLevel1() {
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        ASSERT_EQ(shell().currentLabel(), "main");
        ASSERT_NO_FATAL_FAILURE(hostLevel(1));
        ASSERT_EQ(level()->currentLabel(), "playpage");
    }

    // A new game of level 1, then half a second of play, so that halts fall between ticks.
    void newGame() {
        hostLevel1();
        tap(level()->child("play_btn"));
        ASSERT_EQ(level()->currentLabel(), "main");
        stage().advanceMs(500);
    }

    std::string clockText() {
        auto* tmt = level()->clip("tmt");
        auto* txt = tmt ? tmt->childAs<rt::TextField>("timer_txt") : nullptr;
        return txt ? txt->text() : "<none>";
    }
    std::string countdownText() {
        auto* txt = shell().childAs<rt::TextField>("SampTxt");
        return txt ? txt->text() : "<none>";
    }
    bool popUpShown() { return shell().child("popUp")->visible(); }
    int music() {
        const auto& p = sound().playing;
        return static_cast<int>(std::count(p.begin(), p.end(), "bgSound"));
    }
    bool tickRuns() { return stage().timers().running(level()->gid); }
    bool countdownRuns() { return stage().timers().running(level()->tInt); }

    void setOnline(bool on) {
        world_->app.setOnline(on);
        stage().dispatchApp(EventType::NetworkChange);
    }

    enum class Step { Background, Foreground, Offline, Online };
    void apply(Step s) {
        switch (s) {
            case Step::Background:
                stage().dispatchApp(EventType::Deactivate);
                break;
            case Step::Foreground:
                stage().dispatchApp(EventType::Activate);
                break;
            case Step::Offline:
                setOnline(false);
                break;
            case Step::Online:
                setOnline(true);
                break;
        }
    }
};

TEST_F(ClockPauseTest, ClockAndScoreFollowTheGameTick) {
    struct Case {
        int startSeconds;
        int ticks;
        const char* clock;
    };
    const Case cases[] = {
        {0, 1, "00:01"},
        {0, 60, "01:00"},
        {5999, 1, "100:00"},  // minutes beyond 99 keep all their digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        SetUp();
        hostLevel1();
        tap(level()->child("play_btn"));
        level()->timerunss = c.startSeconds;
        stage().advanceMs(999);
        EXPECT_EQ(level()->score, 0);
        stage().advanceMs(1000 * c.ticks - 999);
        EXPECT_EQ(clockText(), c.clock);
        EXPECT_EQ(level()->timerunss, c.startSeconds + c.ticks);
        EXPECT_EQ(level()->score, 7 * c.ticks);
    }
}

TEST_F(ClockPauseTest, CountdownWrapsFromZeroTo479) {
    newGame();
    EXPECT_EQ(countdownText(), "480");
    level()->timeCnt = 2;
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        stage().advanceMs(1000);
        shown.push_back(countdownText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "479", "478", "477"}));
}

// Every halt stops clock, score and countdown; its resume starts exactly one game tick, one
// countdown and the music once, in whatever order activation and network arrive. Steps lie
// 1.7 s apart, so a stretch of play between a resume and the next halt holds one tick.
TEST_F(ClockPauseTest, EveryHaltResumesExactlyOnce) {
    using S = Step;
    struct Case {
        std::vector<S> steps;
        int ticksBetween;  // ticks of the stretches of play inside the steps
    };
    const Case cases[] = {
        {{S::Background, S::Foreground}, 0},
        {{S::Background, S::Foreground, S::Background, S::Foreground, S::Background, S::Foreground},
         2},
        {{S::Background, S::Foreground, S::Foreground}, 1},
        {{S::Offline, S::Online}, 0},
        {{S::Offline, S::Online, S::Offline, S::Online}, 1},
        {{S::Offline, S::Offline, S::Online}, 0},
        {{S::Offline, S::Background, S::Foreground, S::Online}, 0},
        {{S::Offline, S::Background, S::Online, S::Foreground}, 0},
        {{S::Background, S::Offline, S::Foreground, S::Online}, 0},
        {{S::Background, S::Offline, S::Online, S::Foreground}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        SetUp();
        newGame();
        ASSERT_EQ(music(), 1);
        const int score = level()->score;
        const int seconds = level()->timerunss;
        const double countdown = level()->timeCnt;
        for (size_t k = 0; k < c.steps.size(); ++k) {
            apply(c.steps[k]);
            if (k + 1 == c.steps.size()) break;
            stage().advanceMs(1700);
            if (c.steps[k] == S::Offline) {
                EXPECT_TRUE(popUpShown());
            }
        }
        EXPECT_EQ(level()->score, score + 7 * c.ticksBetween);
        EXPECT_EQ(level()->timerunss, seconds + c.ticksBetween);
        EXPECT_EQ(level()->timeCnt, countdown - c.ticksBetween);
        EXPECT_FALSE(popUpShown());
        EXPECT_FALSE(shell::MyVar::monVal);
        EXPECT_EQ(music(), 1);

        stage().advanceMs(5000);
        EXPECT_EQ(level()->score, score + 7 * (c.ticksBetween + 5));
        EXPECT_EQ(level()->timerunss, seconds + c.ticksBetween + 5);
        EXPECT_EQ(level()->timeCnt, countdown - c.ticksBetween - 5);
    }
}

// The music comes back unless muted; the timers wait for the sound panel's close.
TEST_F(ClockPauseTest, ResumeRespectsMuteAndTheSoundPanel) {
    for (bool byNetwork : {false, true}) {
        for (bool muted : {false, true}) {
            for (bool panelOpen : {false, true}) {
                SCOPED_TRACE(std::string(byNetwork ? "network" : "activation") +
                             (muted ? ", muted" : "") + (panelOpen ? ", panel open" : ""));
                SetUp();
                newGame();
                apply(byNetwork ? Step::Offline : Step::Background);
                stage().advanceMs(100);
                level()->bg_mut = muted;
                level()->gametimePause = panelOpen;
                apply(byNetwork ? Step::Online : Step::Foreground);
                EXPECT_EQ(music(), muted ? 0 : 1);
                EXPECT_EQ(tickRuns(), !panelOpen);
                EXPECT_EQ(countdownRuns(), !panelOpen);
            }
        }
    }
}

TEST_F(ClockPauseTest, NetworkBackWithinThePopupDelayHaltsNothing) {
    newGame();
    stage().advanceMs(495);  // 5 ms before a tick
    const int score = level()->score;
    const uint32_t tick = level()->gid, countdown = level()->tInt;
    const int stops = sound().stops;
    setOnline(false);
    stage().advanceMs(shell::Ads::kOfflinePopupDelayMs - 2);
    setOnline(true);
    EXPECT_EQ(level()->score, score + 7);  // the tick inside the delay counted
    stage().advanceMs(100);
    EXPECT_FALSE(popUpShown());
    EXPECT_FALSE(shell::MyVar::monVal);
    EXPECT_EQ(sound().stops, stops);
    EXPECT_EQ(music(), 1);
    // The same timers run on, in their own rhythm.
    EXPECT_EQ(level()->gid, tick);
    EXPECT_EQ(level()->tInt, countdown);
    stage().advanceMs(3000);
    EXPECT_EQ(level()->score, score + 4 * 7);
}

TEST_F(ClockPauseTest, NetworkBackOnTheStartOrFinalPageStartsNothing) {
    for (bool startPage : {false, true}) {
        SCOPED_TRACE(startPage ? "start page" : "final page");
        SetUp();
        newGame();
        level()->gotoAndStop("finalpages");
        stage().advanceMs(1500);  // the game tick stops itself at the final page
        if (startPage) {
            tap(level()->child("again_btn"));
            ASSERT_EQ(level()->currentLabel(), "playpage");
        }
        const size_t plays = sound().plays.size();
        setOnline(false);
        stage().advanceMs(100);
        EXPECT_TRUE(popUpShown());
        setOnline(true);
        EXPECT_FALSE(popUpShown());
        EXPECT_FALSE(shell::MyVar::monVal);
        EXPECT_EQ(sound().plays.size(), plays);
        EXPECT_FALSE(tickRuns());
        EXPECT_FALSE(countdownRuns());
    }
}

// Going to the background saves a game whose walls were entered, and only such a game.
TEST_F(ClockPauseTest, BackgroundSavesAGameOnItsWalls) {
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "on a wall" : "on the start page");
        SetUp();
        if (inGame)
            newGame();
        else
            hostLevel1();
        apply(Step::Background);
        const auto& files = world_->device.files;
        ASSERT_EQ(files.count("tovrilka22"), inGame ? 1u : 0u);
        if (inGame) {
            auto saved = rt::SharedRecord::decode(files.at("tovrilka22"));
            EXPECT_EQ(saved.at("lastFrame").toInt(), level::Level::kFirstWallFrame);
        }
    }
}

// The popup's button ends the app; a game whose walls were entered is saved first, as in the
// background, so a lost network loses no progress.
TEST_F(ClockPauseTest, OfflinePopupOkSavesThenEndsTheApp) {
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "on a wall" : "on the start page");
        SetUp();
        if (inGame) {
            newGame();
            tap(level()->child("Right_btn"));
            stage().advanceMs(2000);
        } else {
            hostLevel1();
        }
        setOnline(false);
        stage().advanceMs(100);
        ASSERT_TRUE(popUpShown());
        tap(shell().child("popUp")->child("okBtn"));
        EXPECT_TRUE(world_->app.exited);
        const auto& files = world_->device.files;
        ASSERT_EQ(files.count("tovrilka22"), inGame ? 1u : 0u);
        if (inGame) {
            auto saved = rt::SharedRecord::decode(files.at("tovrilka22"));
            EXPECT_EQ(saved.at("lastFrame").toInt(), level()->currentFrame());
            EXPECT_EQ(saved.at("score").toInt(), level()->score);
        }
    }
}

// A drop and return while no game is open clears the halt: the next game's online events then
// start no second music loop and keep its timers.
TEST_F(ClockPauseTest, NetworkDropWithNoGameOpenLeavesNoHaltBehind) {
    for (bool levelHosted : {false, true}) {
        SCOPED_TRACE(levelHosted ? "on the start page" : "on the level menu");
        SetUp();
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        if (levelHosted) {
            ASSERT_NO_FATAL_FAILURE(hostLevel(1));
        }
        setOnline(false);
        stage().advanceMs(100);
        ASSERT_TRUE(popUpShown());
        setOnline(true);
        EXPECT_FALSE(popUpShown());
        EXPECT_FALSE(shell::MyVar::monVal);

        if (!levelHosted) {
            ASSERT_NO_FATAL_FAILURE(hostLevel(1));
        }
        tap(level()->child("play_btn"));
        stage().advanceMs(500);
        ASSERT_EQ(music(), 1);
        const uint32_t tick = level()->gid, countdown = level()->tInt;
        setOnline(true);
        apply(Step::Foreground);
        EXPECT_EQ(music(), 1);
        EXPECT_EQ(level()->gid, tick);
        EXPECT_EQ(level()->tInt, countdown);
    }
}

// Only a readable list without an active interface is offline; a platform that tells nothing
// of its network counts as online.
TEST_F(ClockPauseTest, NetworkTestReadsTheInterfaceList) {
    struct Case {
        const char* name;
        bool hasInfo;
        std::vector<rt::NetworkInterface> interfaces;
        bool online;
    };
    const Case cases[] = {
        {"no network information", false, {}, true},
        {"no interface listed", true, {}, false},
        {"all inactive", true, {{"wlan0", false}, {"eth0", false}}, false},
        {"one active", true, {{"wlan0", false}, {"eth0", true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        world_->app.hasNetworkInfo = c.hasInfo;
        world_->app.interfaces = c.interfaces;
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        stage().advanceMs(100);
        EXPECT_EQ(shell().hasWifi, c.online);
        EXPECT_EQ(popUpShown(), !c.online);
        EXPECT_EQ(shell::MyVar::monVal, !c.online);
    }
}

TEST_F(ClockPauseTest, LoaderHaltsInTheBackground) {
    stage().advanceMs(1500);
    auto* loader = shell().childAs<rt::MovieClip>("mainloadmc");
    ASSERT_NE(loader, nullptr);
    const int frame = loader->currentFrame();
    ASSERT_GT(frame, 1);
    apply(Step::Background);
    stage().advanceMs(2000);
    EXPECT_EQ(loader->currentFrame(), frame);
    apply(Step::Foreground);
    stage().advanceMs(500);
    EXPECT_GT(loader->currentFrame(), frame);
}

}  // namespace
