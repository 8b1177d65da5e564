// The back, menu and search keys and the exit dialog: when it opens (after the interstitial's
// 800 ms, or at once), what "yes" saves and ends, what "no" brings back, and the loader's
// any-key exit.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "GameWorld.h"

namespace {

using rt::EventType;
using rt::Key;
using shell::Ads;

class ExitDialogTest : public gametest::GameFixture {
public:
    void SetUp() override { newWorld(); }
    void toTitlePage() {
        for (int i = 0; i < 200 && shell().currentFrame() != 2; ++i) stage().advanceMs(100);
        ASSERT_EQ(shell().currentFrame(), 2);
    }
    void newGame() {
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        ASSERT_NO_FATAL_FAILURE(hostLevel(1));
        tap(level()->child("play_btn"));
        ASSERT_EQ(level()->currentLabel(), "main");
    }
    void key(Key k) { stage().dispatchApp(EventType::KeyDown, k); }
    bool dialogUp() { return shell().child("ext_level")->y() == 0; }
    void answer(const char* button) { tap(shell().child("ext_level")->child(button)); }
    int music() {
        const auto& p = sound().playing;
        return static_cast<int>(std::count(p.begin(), p.end(), "bgSound"));
    }
    rt::MovieClip* startOverlay() {
        auto* nMc = shell().childAs<rt::MovieClip>("nMc");
        nMc->gotoAndStop(2);
        auto* ins = nMc->childAs<rt::MovieClip>("ins");
        ins->gotoAndPlay(2);
        return ins;
    }
};

// Where the key is pressed decides whether the dialog waits for the interstitial. The desktop
// serves no ads, and the dialog opens all the same.
TEST_F(ExitDialogTest, OpensAfterTheInterstitialOrAtOnce) {
    struct Case {
        const char* what;
        std::function<void(ExitDialogTest&)> to;
        bool atOnce;
        bool overlayEarly = false;  // the overlay starts again before each key, far from frame 37
    };
    const Case cases[] = {
        {"title page", [](ExitDialogTest& t) { t.toTitlePage(); }, false},
        {"level menu", [](ExitDialogTest& t) { t.toLevelMenu(); }, false},
        {"in a game", [](ExitDialogTest& t) { t.newGame(); }, false},
        {"after a completed level",
         [](ExitDialogTest& t) {
             t.newGame();
             t.shell().LevelCompletbg = true;
         },
         true},
        {"completion overlay before its frame 37",
         [](ExitDialogTest& t) {
             t.newGame();
             t.startOverlay();
         },
         false, true},
        {"completion overlay from its frame 37",
         [](ExitDialogTest& t) {
             t.newGame();
             t.startOverlay();
             t.shell().FinalAdShow = true;
         },
         true},
    };
    for (bool withAds : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withAds ? ", with ads" : ", no ads"));
            newWorld(withAds);
            ASSERT_NO_FATAL_FAILURE(c.to(*this));
            for (Key k : {Key::Back, Key::Menu, Key::Search}) {
                SCOPED_TRACE(static_cast<int>(k));
                if (c.overlayEarly) startOverlay();
                key(Key::Other);
                EXPECT_FALSE(dialogUp()) << "other keys do nothing";
                key(k);
                EXPECT_EQ(dialogUp(), c.atOnce);
                stage().advanceMs(Ads::kExitDialogDelayMs - 1);
                EXPECT_EQ(dialogUp(), c.atOnce);
                stage().advanceMs(1);
                EXPECT_TRUE(dialogUp());
                EXPECT_TRUE(shell().isBackground);
                EXPECT_FALSE(shell().ExitAdShow);
                answer("exNo");
                EXPECT_FALSE(dialogUp());
                EXPECT_FALSE(shell().isBackground);
                EXPECT_FALSE(world_->app.exited);
            }
        }
    }
}

// The overlay's animation halts under the dialog and plays on after "no".
TEST_F(ExitDialogTest, CompletionAnimationHaltsUnderTheDialog) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "from frame 37" : "before frame 37");
        SetUp();
        ASSERT_NO_FATAL_FAILURE(newGame());
        rt::MovieClip* ins = startOverlay();
        shell().FinalAdShow = late;
        key(Key::Back);
        if (!late) {
            stage().advanceMs(Ads::kExitDialogDelayMs - 100);
            EXPECT_FALSE(dialogUp());
            ins->play();  // it plays on while the dialog waits
            stage().advanceMs(100);
        }
        ASSERT_TRUE(dialogUp());
        EXPECT_FALSE(ins->isPlaying());
        const int halted = ins->currentFrame();
        answer("exNo");
        EXPECT_TRUE(ins->isPlaying());
        EXPECT_EQ(ins->currentFrame(), halted);
    }
}

// Two presses before the dialog is up: it opens 800 ms after the first and stays after the
// second.
TEST_F(ExitDialogTest, TwoBackPresses) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    key(Key::Back);
    stage().advanceMs(300);
    key(Key::Back);
    stage().advanceMs(500);
    EXPECT_TRUE(dialogUp());
    stage().advanceMs(300);
    EXPECT_TRUE(dialogUp());
    EXPECT_TRUE(shell().isBackground);
    answer("exNo");
    EXPECT_FALSE(dialogUp());
}

// "Yes" saves a hosted level whose walls were entered, then ends the app; with no level hosted
// it only ends the app.
TEST_F(ExitDialogTest, YesSavesAndEndsTheApp) {
    for (bool hosted : {false, true}) {
        SCOPED_TRACE(hosted ? "in a game" : "on the level menu");
        SetUp();
        if (hosted) {
            ASSERT_NO_FATAL_FAILURE(newGame());
            tap(level()->child("Right_btn"));
        } else {
            ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        }
        const int writes = world_->device.writes;
        key(Key::Back);
        stage().advanceMs(Ads::kExitDialogDelayMs);
        ASSERT_TRUE(dialogUp());
        EXPECT_EQ(world_->device.writes, writes);
        answer("exYes");
        EXPECT_TRUE(world_->app.exited);
        EXPECT_FALSE(dialogUp());
        EXPECT_FALSE(shell().isBackground);
        const auto& files = world_->device.files;
        ASSERT_EQ(files.count("tovrilka22"), hosted ? 1u : 0u);
        if (hosted) {
            auto saved = rt::SharedRecord::decode(files.at("tovrilka22"));
            EXPECT_EQ(saved.at("lastFrame").toInt(), level()->currentFrame());
        }
    }
}

TEST_F(ExitDialogTest, AnyKeyOnTheLoaderEndsTheApp) {
    for (Key k : {Key::Other, Key::Back, Key::Menu, Key::Search}) {
        SetUp();
        ASSERT_EQ(shell().currentFrame(), 1);
        stage().advanceMs(1500);  // the loader's bar runs
        key(k);
        EXPECT_TRUE(world_->app.exited) << static_cast<int>(k);
    }
}

// The dialog silences the game; "no" brings the music back unless it is muted. A trip to the
// background under the dialog leaves the clock halted until "no".
TEST_F(ExitDialogTest, NoBringsBackMusicAndClock) {
    for (bool muted : {false, true}) {
        for (bool roundTrip : {false, true}) {
            SCOPED_TRACE(std::string(muted ? "muted" : "music on") +
                         (roundTrip ? ", background and back" : ""));
            SetUp();
            ASSERT_NO_FATAL_FAILURE(newGame());
            level()->bg_mut = muted;
            key(Key::Back);
            stage().advanceMs(Ads::kExitDialogDelayMs);
            ASSERT_TRUE(dialogUp());
            EXPECT_EQ(music(), 0);
            if (roundTrip) {
                stage().dispatchApp(EventType::Deactivate);
                stage().dispatchApp(EventType::Activate);
                EXPECT_EQ(music(), 0) << "the dialog keeps the game silent";
                const int score = level()->score;
                stage().advanceMs(3000);
                EXPECT_EQ(level()->score, score) << "no clock under the dialog";
            }
            answer("exNo");
            EXPECT_EQ(music(), muted ? 0 : 1);
            const int score = level()->score;
            stage().advanceMs(1000);
            EXPECT_EQ(level()->score, score + level::Level::kScorePerTick);
        }
    }
}

}  // namespace
