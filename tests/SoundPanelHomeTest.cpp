// Over the level: the sound panel and its toggles, the home dialog, leaving the level by the
// Levels button, and the links opened in the browser.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "shell/Settings.h"

namespace {

using rt::EventType;

// Drives the shell and a hosted level through taps and simulated time. The helpers are public
// because the case tables' lambdas reach them through a SoundPanelHomeTest reference. Those that
// assert return void and are wrapped in ASSERT_NO_FATAL_FAILURE by their callers, since a failed
// ASSERT leaves only the function it stands in.
class SoundPanelHomeTest : public gametest::GameFixture {
public:
    // Several tests call this again inside their loops, so that each case starts in a new world
    // with nothing carried over from the case before.
    void SetUp() override { newWorld(); }
    void startPage() {
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        ASSERT_NO_FATAL_FAILURE(hostLevel(1));
    }
    void newGame() {
        ASSERT_NO_FATAL_FAILURE(startPage());
        tap(level()->child("play_btn"));
        ASSERT_EQ(level()->currentLabel(), "main");
    }
    rt::DisplayObject* panel() { return shell().child("mute_bg"); }
    rt::MovieClip* toggle(const char* name) { return panel()->childAs<rt::MovieClip>(name); }
    // The panel slides, so its place is checked only after 100 ms: y is 0 when it is fully open
    // and kSoundPanelParkedY when it is away.
    void openPanel() {
        tap(level()->child("mute_btn"));
        stage().advanceMs(100);
        ASSERT_EQ(panel()->y(), 0);
    }
    void closePanel() {
        tap(panel()->child("cls"));
        stage().advanceMs(100);
        ASSERT_EQ(panel()->y(), shell::Ads::kSoundPanelParkedY);
    }
    rt::DisplayObject* home() { return shell().child("HomeMc"); }
    // Counts the playing entries rather than asking whether there is one, so music started twice
    // shows as 2 and fails a check for 1.
    int music() {
        const auto& p = sound().playing;
        return static_cast<int>(std::count(p.begin(), p.end(), "bgSound"));
    }
    // True only when both of the level's timers run. A false result therefore says that at least
    // one is stopped, not that both are.
    bool timersRun() {
        return stage().timers().running(level()->gid) && stage().timers().running(level()->tInt);
    }
};

// The walls' top bar takes taps from the first frame of a game, on every wall.
TEST_F(SoundPanelHomeTest, TopBarWorksOnEveryWall) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    for (int wall = 0; wall < 3; ++wall) {
        SCOPED_TRACE(level()->currentLabel());
        for (const char* b : {"hm_btn", "mute_btn", "walk_btn", "more_btn"})
            EXPECT_TRUE(level()->child(b)->buttonMode()) << b;
        // A full open and close on each wall leaves the panel parked before Right is tapped, so
        // the next round starts from the same state.
        ASSERT_NO_FATAL_FAILURE(openPanel());
        ASSERT_NO_FATAL_FAILURE(closePanel());
        tap(level()->child("Right_btn"));
    }
}

TEST_F(SoundPanelHomeTest, PanelHaltsPlayWhileOpen) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    // Tapped directly instead of through openPanel(), which would run the slide to its end and
    // hide the state in between: mutStart set and input off.
    tap(level()->child("mute_btn"));
    EXPECT_TRUE(level()->mutStart);
    EXPECT_FALSE(shell().inputOn()) << "no input while the panel slides";
    const int tweens = stage().tweens().count();
    // Called directly because input is off during the slide. An unchanged tween count shows that
    // no second slide was started over the first.
    shell().muteFun();  // a second tap while it moves in
    EXPECT_EQ(stage().tweens().count(), tweens);
    stage().advanceMs(100);
    EXPECT_FALSE(level()->mutStart);
    EXPECT_TRUE(level()->gametimePause);
    EXPECT_TRUE(shell().inputOn());
    EXPECT_EQ(music(), 1) << "sounds go on";
    // The score serves as the clock here. It grows by kScorePerTick each 1000 ms of play, so the
    // 3000 ms that follow would add three ticks if play were not halted.
    const int score = level()->score;
    stage().advanceMs(3000);
    EXPECT_EQ(level()->score, score);
    ASSERT_NO_FATAL_FAILURE(closePanel());
    EXPECT_FALSE(level()->gametimePause);
    stage().advanceMs(1000);
    EXPECT_EQ(level()->score, score + level::Level::kScorePerTick);
}

TEST_F(SoundPanelHomeTest, TogglesMuteAndRestart) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Puts an effect beside the music, so that two sounds are playing and the mute below can be
    // seen to stop both.
    level()->playSound("click");
    ASSERT_EQ(sound().playing.size(), 2u);
    tap(toggle("bg_snd"));
    EXPECT_TRUE(level()->bg_mut);
    EXPECT_TRUE(sound().playing.empty()) << "muting stops every sound, effects too";
    EXPECT_EQ(toggle("bg_snd")->currentFrame(), 2);
    tap(toggle("bg_snd"));
    EXPECT_FALSE(level()->bg_mut);
    EXPECT_EQ(toggle("bg_snd")->currentFrame(), 1);
    ASSERT_EQ(music(), 1);
    // The music is started anew when unmuted, which makes it the latest entry in the log of plays.
    EXPECT_EQ(sound().plays.back().name, "bgSound");

    tap(toggle("e_snd"));
    EXPECT_TRUE(level()->ef_mut);
    EXPECT_EQ(toggle("e_snd")->currentFrame(), 2);
    // The log of plays grows with every sound started, so an equal size after playSound shows that
    // the muted effect was never passed on.
    const size_t plays = sound().plays.size();
    level()->playSound("click");
    EXPECT_EQ(sound().plays.size(), plays);
    tap(toggle("e_snd"));
    EXPECT_FALSE(level()->ef_mut);
    EXPECT_EQ(toggle("e_snd")->currentFrame(), 1);
}

// On the start page there is no music yet: the toggle plays nothing, and closing the panel
// leaves the clock still.
TEST_F(SoundPanelHomeTest, PanelOnTheStartPage) {
    ASSERT_NO_FATAL_FAILURE(startPage());
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Off and on again: in a game the second tap restarts the music, but here there must be none
    // to restart.
    tap(toggle("bg_snd"));
    tap(toggle("bg_snd"));
    EXPECT_EQ(music(), 0);
    EXPECT_FALSE(level()->bg_mut);
    ASSERT_NO_FATAL_FAILURE(closePanel());
    // Both timers run on the start page, yet score and countdown stay put through the 3000 ms
    // below. Running timers alone do not mean that the game's clock advances.
    EXPECT_TRUE(timersRun());
    const double countdown = level()->timeCnt;
    stage().advanceMs(3000);
    EXPECT_EQ(level()->score, 0);
    EXPECT_EQ(level()->timeCnt, countdown);
}

// "No" starts the timers only in a game; the start page has no home button of its own.
TEST_F(SoundPanelHomeTest, HomeNoResumesOnlyAGame) {
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "in a game" : "on the start page");
        SetUp();
        if (inGame) {
            ASSERT_NO_FATAL_FAILURE(newGame());
            tap(level()->child("hm_btn"));
        } else {
            ASSERT_NO_FATAL_FAILURE(startPage());
            shell().nc_Fun();
        }
        ASSERT_TRUE(home()->visible());
        // Checked with the dialog open in both rounds, so the result after "No" shows whether the
        // timers were started again rather than never stopped.
        EXPECT_FALSE(stage().timers().running(level()->gid));
        EXPECT_EQ(music(), inGame ? 1 : 0) << "sounds go on";
        tap(home()->child("hmeno_Btn"));
        EXPECT_FALSE(home()->visible());
        EXPECT_EQ(timersRun(), inGame);
    }
}

// A dialog or the panel open across a trip to the background: the clock waits for its close.
TEST_F(SoundPanelHomeTest, RoundTripUnderADialogStartsNoClock) {
    struct Case {
        const char* what;
        std::function<void(SoundPanelHomeTest&)> open, close;
    };
    // Each case pairs the action that halts play with the one that ends the halt; the trip to the
    // background falls between the two.
    const Case cases[] = {
        {"home dialog", [](SoundPanelHomeTest& t) { t.tap(t.level()->child("hm_btn")); },
         [](SoundPanelHomeTest& t) { t.tap(t.home()->child("hmeno_Btn")); }},
        {"sound panel", [](SoundPanelHomeTest& t) { t.openPanel(); },
         [](SoundPanelHomeTest& t) { t.closePanel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_NO_FATAL_FAILURE(newGame());
        ASSERT_NO_FATAL_FAILURE(c.open(*this));
        stage().dispatchApp(EventType::Deactivate);
        // Coming back must not restart the clock by itself while something is still open above the
        // level, so the next 3000 ms may add no score.
        stage().dispatchApp(EventType::Activate);
        const int score = level()->score;
        stage().advanceMs(3000);
        EXPECT_EQ(level()->score, score);
        ASSERT_NO_FATAL_FAILURE(c.close(*this));
        // Exactly one tick is expected in this second. If both the return and the close had
        // started a clock, the score would rise by more.
        stage().advanceMs(1000);
        EXPECT_EQ(level()->score, score + level::Level::kScorePerTick);
    }
}

// "Yes" saves a game whose walls were entered and leaves; the start page then offers continue.
// The Levels button leaves without saving and leaves the music playing.
TEST_F(SoundPanelHomeTest, LeavingTheLevel) {
    for (bool byHome : {true, false}) {
        SCOPED_TRACE(byHome ? "home yes" : "nxtset");
        SetUp();
        ASSERT_NO_FATAL_FAILURE(newGame());
        // Moves on from the first wall, so the game counts as entered and its frame is worth
        // saving.
        tap(level()->child("Right_btn"));
        // Read now because the level is gone after leaving; the saved record's lastFrame is
        // compared with it below.
        const int frame = level()->currentFrame();
        if (byHome) {
            tap(level()->child("hm_btn"));
            tap(home()->child("hmeyes_Btn"));
        } else {
            shell().NextLev_fun();  // the button stands on the start page
        }
        EXPECT_EQ(shell().currentSWF(), nullptr);
        // The weak reference has expired, so nothing still owns the level that was left.
        EXPECT_TRUE(shell().tmc.expired());
        EXPECT_FALSE(shell::MyVar::monopen);
        EXPECT_FALSE(home()->visible());
        EXPECT_EQ(music(), byHome ? 0 : 1);
        const auto& files = world_->device.files;
        ASSERT_EQ(files.count("tovrilka22"), byHome ? 1u : 0u);
        if (byHome) {
            EXPECT_EQ(rt::SharedRecord::decode(files.at("tovrilka22")).at("lastFrame").toInt(),
                      frame);
        }
        stage().advanceMs(2000);  // no timer of the left level fires

        ASSERT_NO_FATAL_FAILURE(hostLevel(1));
        // Frame 1 of loadbtn is the offer to continue and frame 2 its absence, so the hosted start
        // page must agree with whether a record was written.
        EXPECT_EQ(level()->clip("loadbtn")->currentFrame(), byHome ? 1 : 2);
    }
}

// Every way out of a game leaves both toggles on, and both sounds on.
TEST_F(SoundPanelHomeTest, TogglesAfterEveryWayOut) {
    struct Case {
        const char* what;
        std::function<void(SoundPanelHomeTest&)> out;
    };
    const Case cases[] = {
        {"home yes",
         [](SoundPanelHomeTest& t) {
             t.shell().nc_Fun();
             t.tap(t.home()->child("hmeyes_Btn"));
         }},
        {"nxtset", [](SoundPanelHomeTest& t) { t.shell().NextLev_fun(); }},
        {"new game", [](SoundPanelHomeTest& t) { t.shell().play_fun(); }},
        {"play again",
         [](SoundPanelHomeTest& t) {
             t.level()->gotoAndStop("finalpages");
             auto* again = t.level()->child("again_btn");
             // Only the press is sent, without a release, so the button has to act on pointer
             // down.
             t.stage().pointerDown(again->bounds().centre());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_NO_FATAL_FAILURE(newGame());
        ASSERT_NO_FATAL_FAILURE(openPanel());
        tap(toggle("bg_snd"));
        tap(toggle("e_snd"));
        ASSERT_NO_FATAL_FAILURE(closePanel());
        // Makes sure the mute took hold first; otherwise the frame 1 checks after the way out
        // would pass without any reset.
        ASSERT_EQ(toggle("bg_snd")->currentFrame(), 2);
        c.out(*this);
        EXPECT_EQ(toggle("bg_snd")->currentFrame(), 1);
        EXPECT_EQ(toggle("e_snd")->currentFrame(), 1);
        // Some ways out unload the level, so its own flags are checked only when one is there.
        if (level()) {
            EXPECT_FALSE(level()->bg_mut);
            EXPECT_FALSE(level()->ef_mut);
        }
    }
}

TEST_F(SoundPanelHomeTest, LinksOpenTheirAddresses) {
    const std::string store = "/store/apps/developer?id=Brannock+Apps&hl=en";
    // rfind with position 0 can match only at the start of the string, which makes this a prefix
    // test.
    for (const char* link : {shell::settings::kStoreLink, shell::settings::kPrivacyLink})
        EXPECT_EQ(std::string(link).rfind("https://", 0), 0u) << link;
    EXPECT_NE(std::string(shell::settings::kStoreLink).find(store), std::string::npos);
    EXPECT_NE(std::string(shell::settings::kPrivacyLink).find("/page/privacy-policy.html"),
              std::string::npos);

    // Waits for the shell's frame 2 in steps of 100 ms, at most 200 of them, so a shell that never
    // gets there fails the checks below instead of hanging the test.
    for (int i = 0; i < 200 && shell().currentFrame() != 2; ++i) stage().advanceMs(100);
    // A reference, so the links opened by later taps appear in it too.
    auto& urls = world_->app.urls;
    tap(shell().child("more_btn"));
    tap(shell().child("privacy_btn"));
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], shell::settings::kStoreLink);
    EXPECT_EQ(urls[1], shell::settings::kPrivacyLink);
    tap(shell().child("play_btn"));
    tap(shell().child("next_btns"));
    shell().LevelAdShow2 = true;
    for (int n : {1, 2}) {
        ASSERT_NO_FATAL_FAILURE(hostLevel(n));
        tap(level()->child("play_btn"));
        tap(level()->child("walk_btn"));
        // Only the newest entry matters, as every round adds a walkthrough and then the store
        // link. For n = 2 the walkthrough must be level 2's.
        EXPECT_EQ(urls.back(),
                  "https://video.example.com/watch?v=level" + std::to_string(n) + "-walkthrough");
        tap(level()->child("more_btn"));
        EXPECT_EQ(urls.back(), shell::settings::kStoreLink);
        shell().NextLev_fun();
    }
}

// The walkthrough halts play until the app comes back from the browser; a link that fails, or
// a browser that never takes the app away within 2 s, lets play go on.
TEST_F(SoundPanelHomeTest, WalkthroughHaltsUntilTheReturn) {
    enum class Then { Background, NoBackground, Fails };
    for (Then then : {Then::Background, Then::NoBackground, Then::Fails}) {
        SCOPED_TRACE(static_cast<int>(then));
        SetUp();
        ASSERT_NO_FATAL_FAILURE(newGame());
        world_->app.failUrls = then == Then::Fails;
        tap(level()->child("walk_btn"));
        // No time passes between the tap and these checks, so a failed link must leave music and
        // timers running at once, without waiting for the time limit.
        if (then == Then::Fails) {
            EXPECT_EQ(music(), 1);
            EXPECT_TRUE(timersRun());
            continue;
        }
        EXPECT_EQ(music(), 0);
        EXPECT_FALSE(timersRun());
        const int score = level()->score;
        if (then == Then::Background) {
            // 1500 ms is still within the 2 s limit, so the app goes to the background before the
            // limit can let play go on.
            stage().advanceMs(1500);
            stage().dispatchApp(EventType::Deactivate);
            // Runs well past the limit while the app is away: once it has gone, only the return
            // may resume play.
            stage().advanceMs(5000);
            EXPECT_EQ(level()->score, score) << "still in the browser";
            stage().dispatchApp(EventType::Activate);
        } else {
            // Stops one millisecond short of the limit, and the single millisecond after it must
            // bring play back, which pins the limit exactly.
            stage().advanceMs(shell::Ads::kWalkAwayMs - 1);
            EXPECT_FALSE(timersRun());
            stage().advanceMs(1);
        }
        EXPECT_EQ(music(), 1);
        EXPECT_TRUE(timersRun());
        // One tick after a full second shows that the resumed game has a single clock.
        stage().advanceMs(1000);
        EXPECT_EQ(level()->score, score + level::Level::kScorePerTick);
    }
}

}  // namespace
