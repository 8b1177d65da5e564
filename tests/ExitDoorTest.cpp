// The exit doors of both levels, hosted on their last walls in a running game: the stages of
// level 1's door, the handle, the escape into the completion overlay and the final page, the
// halts of play during the end, and games continued at each stage.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "RoomStage.h"
#include "level/SavedRecord.h"
#include "rooms/ExitDoor.h"
#include "rooms/VarSchema.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "shell/CompletionAnim.h"
#include "shell/CompletionOverlay.h"

namespace {

using level::Value;
using nlohmann::json;

// The instance values the last walls give their doors (docs/adding-a-wall.md).
const json kLevel1Door = json::parse(R"({"form": "handle", "finished": [["open13", true]],
    "stopFrame": 58, "zoomTool": 54, "wallTool": 45, "spot": 8})");
const json kLevel2Door =
    json::parse(R"({"form": "played", "finished": [["PuzzleArr", 7, "Done"]], "stopFrame": 88})");

constexpr int kStopFrame1 = 58;

class ExitDoorTest : public inventorytest::InventoryFixture {
public:
    // The last wall of the level shown, with the door standing on it as its wall places it:
    // level 1's as close-up m8 under spot d8, level 2's as `fdor` on the view, beside close-up
    // m1 under spot d1.
    void showLastWall() {
        showOwnLastWall([&](rooms::WallView& wall, const Place& place) {
            if (level()->number() == 1) {
                wall.var("spots") = Value(9);
                auto door = place("L1ExitDoor", "m8", 0, 0);
                for (const auto& [k, v] : kLevel1Door.items()) door->var(k) = Value::fromJson(v);
                place("L1ExitDoorSpot", "d8", 560, 110);
            } else {
                wall.var("spots") = Value(1);
                place("L1ExitDoorSpot", "m1", 200, 150);
                auto door = place("L2ExitDoor", "fdor", 0, 0);
                for (const auto& [k, v] : kLevel2Door.items()) door->var(k) = Value::fromJson(v);
                place("L1ExitDoorSpot", "d1", 200, 150);
            }
        });
    }
    rooms::WallView& wall() { return *level()->childAs<rooms::WallHolder>("dor7")->wallView(); }
    rooms::ExitDoor& door() {
        auto* d = level()->number() == 1 ? wall().closeUp(8) : wall().child("fdor");
        auto* door = dynamic_cast<rooms::ExitDoor*>(d);
        EXPECT_NE(door, nullptr);
        return *door;
    }
    bool armed(const char* child) {
        auto* c = door().child(child);
        return c && c->hasHandlers(rt::EventType::Click) && c->buttonMode();
    }
    bool live(int k) {
        const level::List& l = store().MArr7;
        for (int i = 1; i < l.length(); ++i)
            if (l.get(i) == Value(k)) return true;
        return false;
    }
    bool inInventory(int id) {
        for (int held : order())
            if (held == id) return true;
        return false;
    }
    void useOn(int tool, const char* spot) {
        if (tool) tap(icon(tool));
        tap(door().child(spot));
    }

    rt::MovieClip& overlay() { return *shell().childAs<rt::MovieClip>("nMc"); }
    rt::MovieClip* ins() { return overlay().childAs<rt::MovieClip>("ins"); }
    std::string countdownText() { return shell().childAs<rt::TextField>("SampTxt")->text(); }
    bool countdownRuns() { return stage().timers().running(level()->tInt); }
    bool tickRuns() { return stage().timers().running(level()->gid); }

    // Level 1 from a new game to its handle ready: items 54 and 45 used, wall 7 shown.
    void toHandle() {
        hold({54, 45});
        showLastWall();
        tap(wall().spot(8));
        useOn(54, "mc1");
        stage().advanceMs(1000);
        tap(level()->childAs<rooms::WallHolder>("dor7")->child("Down_btn"));
        useOn(45, "mc2");
        stage().advanceMs(500);
        ASSERT_EQ(door().currentFrame(), door().handleFrame());
    }
    // Advances frame by frame until `done` holds (at most `ms`).
    template <class F>
    void until(F done, int ms = 5000) {
        for (int t = 0; t < ms && !done(); t += 33) stage().advanceMs(33);
        ASSERT_TRUE(done());
    }
    // The game saved in the background, then continued in a new run of the app on the same
    // device; the last wall shows its door as soon as the level stands there.
    void saveAndContinue() {
        stage().dispatchApp(rt::EventType::Deactivate);
        const int n = level()->number();
        auto files = world_->device.files;
        newWorld();
        world_->device.files = files;
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        shell().LevelAdShow2 = true;
        ASSERT_NO_FATAL_FAILURE(hostLevel(n));
        ASSERT_EQ(level()->clip("loadbtn")->currentFrame(), 1);
        tap(level()->child("loadbtn"));
        if (level()->currentLabel() == "f6") showLastWall();
    }
};

TEST_F(ExitDoorTest, TheLibrarysCheckTakesTheWallsValuesAndRefusesMistakes) {
    const auto& schema = rooms::ExitDoor::schema();
    auto check = [&](const json& vars, int n) {
        std::map<std::string, Value> m;
        for (const auto& [k, v] : vars.items()) m[k] = Value::fromJson(v);
        return schema.check(m, {&level::storeOfLevel(n)});
    };
    EXPECT_EQ(check(kLevel1Door, 1), "");
    EXPECT_EQ(check(kLevel2Door, 2), "");
    struct Case {
        const char* name;
        json change;
        const char* why;
    };
    const Case cases[] = {
        {"unknown form", {{"form", "crank"}}, "is not one of"},
        {"no finished mark", {{"finished", nullptr}}, "\"finished\" is missing"},
        {"finished names no field", json::parse(R"({"finished": [["open99", true]]})"),
         "names no field"},
        {"a tool without its spot", {{"spot", nullptr}}, "needs \"spot\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json vars = kLevel1Door;
        for (const auto& [k, v] : c.change.items()) {
            if (v.is_null())
                vars.erase(k);
            else
                vars[k] = v;
        }
        EXPECT_NE(check(vars, 1).find(c.why), std::string::npos) << check(vars, 1);
    }
}

// On the zoomed door only item 54 does anything; it opens the door in the zoom, and from then
// on the door is part of the wall, where only item 45 does anything.
TEST_F(ExitDoorTest, EachStageTakesOnlyItsOwnTool) {
    hold({54, 45, 6});
    showLastWall();
    EXPECT_EQ(door().currentFrame(), 1);
    tap(wall().spot(8));
    ASSERT_EQ(door().currentFrame(), rooms::ExitDoor::kZoomFrame);
    for (int wrong : {0, 45, 6}) {
        SCOPED_TRACE("tool " + std::to_string(wrong));
        useOn(wrong, "mc1");
        if (wrong) tap(icon(wrong));  // deselected again
        EXPECT_EQ(door().currentFrame(), rooms::ExitDoor::kZoomFrame);
        EXPECT_TRUE(armed("mc1"));
        EXPECT_EQ(store().HitArr.get(54), Value(1));
    }
    useOn(54, "mc1");
    EXPECT_EQ(store().HitArr.get(54), Value(0));
    EXPECT_FALSE(inInventory(54));
    EXPECT_FALSE(live(8));
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_FALSE(store().HitClip);
    EXPECT_FALSE(level()->inputOn());
    stage().advanceMs(1000);
    EXPECT_EQ(door().currentFrame(), door().wallToolFrame() - 1);  // open, in the zoom
    EXPECT_TRUE(level()->inputOn());

    tap(level()->childAs<rooms::WallHolder>("dor7")->child("Down_btn"));
    ASSERT_EQ(door().currentFrame(), door().wallToolFrame());
    EXPECT_EQ(door().child("d2")->alpha(), 0);
    tap(wall().spot(8));  // the spot is dead: no zoom opens
    EXPECT_EQ(store().TopCount, 0);
    for (int wrong : {0, 6}) {
        useOn(wrong, "mc2");
        if (wrong) tap(icon(wrong));
        EXPECT_EQ(door().currentFrame(), door().wallToolFrame());
        EXPECT_TRUE(armed("mc2"));
    }
    useOn(45, "mc2");
    EXPECT_FALSE(level()->inputOn());
    EXPECT_FALSE(inInventory(45));
    stage().advanceMs(150);
    EXPECT_GT(door().child("d2")->alpha(), 0);
    stage().advanceMs(300);
    EXPECT_EQ(door().currentFrame(), door().handleFrame());
    EXPECT_TRUE(level()->inputOn());
    EXPECT_TRUE(armed("tc"));
    EXPECT_EQ(order(), std::vector<int>{6});
}

// The handle needs no item: it ends the game, stops the countdown and plays the escape with the
// level's input off; the clock and the score run on.
TEST_F(ExitDoorTest, TheHandleEndsTheGameAndOnlyTheCountdownStops) {
    toHandle();
    stage().advanceMs(2000);
    const int score = level()->score;
    const std::string countdown = countdownText();
    tap(door().child("tc"));
    EXPECT_TRUE(store().open13);
    EXPECT_TRUE(level()->gameStatus);
    EXPECT_FALSE(countdownRuns());
    EXPECT_EQ(wall().childIndex(&door()), wall().numChildren() - 1);  // its light covers the wall
    stage().advanceMs(400);
    EXPECT_FALSE(level()->inputOn());
    EXPECT_GT(door().currentFrame(), door().escapeFrame());
    stage().advanceMs(1000);
    EXPECT_EQ(countdownText(), countdown);
    EXPECT_EQ(level()->score, score + 7);
    EXPECT_TRUE(tickRuns());
}

// Each stage is derived from the store: leaving the wall and coming back, or continuing a saved
// game, shows it again with its spot armed.
TEST_F(ExitDoorTest, EachStageIsKeptAcrossLeavingTheWallAndAContinue) {
    struct Case {
        int toolsUsed;
        const char* armedChild;
    };
    for (const Case& c : {Case{1, "mc2"}, Case{2, "tc"}}) {
        SCOPED_TRACE(c.armedChild);
        SetUp();
        hold({54, 45});
        showLastWall();
        tap(wall().spot(8));
        useOn(54, "mc1");
        stage().advanceMs(1000);
        tap(level()->childAs<rooms::WallHolder>("dor7")->child("Down_btn"));
        if (c.toolsUsed == 2) {
            useOn(45, "mc2");
            stage().advanceMs(500);
        }
        const int frame = door().currentFrame();
        ASSERT_TRUE(armed(c.armedChild));

        tap(level()->child("Left_btn"));
        ASSERT_EQ(level()->currentLabel(), "f5");
        showLastWall();
        EXPECT_EQ(door().currentFrame(), frame);
        EXPECT_TRUE(armed(c.armedChild));

        ASSERT_NO_FATAL_FAILURE(saveAndContinue());
        ASSERT_EQ(level()->currentLabel(), "f6");
        EXPECT_EQ(door().currentFrame(), frame);
        EXPECT_TRUE(armed(c.armedChild));
        EXPECT_FALSE(live(8));
        EXPECT_TRUE(level()->inputOn());
        EXPECT_TRUE(countdownRuns());
    }
}

// The escape starts the overlay at its stop frame; the overlay's late frame raises FinalAdShow
// and its end step sends the level to the final page, which shows the score with the ticks of
// the end and clears the record; play again leads to a new game.
TEST_F(ExitDoorTest, TheEscapeRunsTheOverlayIntoTheFinalPage) {
    toHandle();
    tap(door().child("tc"));
    EXPECT_EQ(overlay().currentFrame(), shell::CompletionOverlay::kIdleFrame);
    ASSERT_NO_FATAL_FAILURE(until([&] { return door().currentFrame() == kStopFrame1; }));
    EXPECT_EQ(overlay().currentLabel(), "a2");
    ASSERT_NE(ins(), nullptr);
    EXPECT_TRUE(ins()->isPlaying());
    const int scoreAtOverlay = level()->score;
    ASSERT_NO_FATAL_FAILURE(
        until([&] { return ins()->currentFrame() >= shell::CompletionAnim::kLateFrame - 1; }));
    EXPECT_FALSE(shell().FinalAdShow);
    stage().advanceMs(40);
    EXPECT_TRUE(shell().FinalAdShow);
    ASSERT_NO_FATAL_FAILURE(until([&] { return level()->currentLabel() == "finalpages"; }));

    EXPECT_FALSE(shell().FinalAdShow);
    EXPECT_EQ(overlay().currentFrame(), shell::CompletionOverlay::kIdleFrame);
    EXPECT_TRUE(shell().LevelCompletbg);
    EXPECT_TRUE(level()->inputOn());
    const std::string shown = level()->childAs<rt::TextField>("total_txt")->text();
    EXPECT_GT(std::stoi(shown), scoreAtOverlay);  // the overlay's ticks count
    EXPECT_EQ(level()->record().size(), 0);
    stage().advanceMs(2000);
    EXPECT_FALSE(tickRuns());
    EXPECT_EQ(level()->childAs<rt::TextField>("total_txt")->text(), shown);

    tap(level()->child("again_btn"));
    ASSERT_EQ(level()->currentLabel(), "playpage");
    EXPECT_EQ(level()->clip("loadbtn")->currentFrame(), 2);
    tap(level()->child("play_btn"));
    EXPECT_EQ(level()->currentLabel(), "main");
    EXPECT_FALSE(store().open13);
    EXPECT_FALSE(level()->gameStatus);
    stage().advanceMs(1000);
    EXPECT_EQ(countdownText(), "479");
    EXPECT_EQ(level()->score, 7);
}

// A halt during the escape or the overlay stops the clock; its resume starts the clock again but
// not the countdown, and the overlay goes on from the frame it halted on.
TEST_F(ExitDoorTest, AHaltDuringTheEndResumesTheClockButNotTheCountdown) {
    enum class Halt { Background, Offline };
    for (Halt halt : {Halt::Background, Halt::Offline}) {
        for (bool inOverlay : {false, true}) {
            SCOPED_TRACE(std::string(halt == Halt::Background ? "background" : "offline") +
                         (inOverlay ? ", overlay" : ", escape"));
            SetUp();
            toHandle();
            tap(door().child("tc"));
            if (inOverlay)
                ASSERT_NO_FATAL_FAILURE(until([&] { return ins() && ins()->currentFrame() > 10; }));
            else
                stage().advanceMs(300);
            const std::string countdown = countdownText();
            if (halt == Halt::Background) {
                stage().dispatchApp(rt::EventType::Deactivate);
            } else {
                world_->app.setOnline(false);
                stage().dispatchApp(rt::EventType::NetworkChange);
                stage().advanceMs(20);
            }
            const int score = level()->score;
            const int insFrame = inOverlay ? ins()->currentFrame() : 0;
            // Short of the overlay's start and of its end: the escape and the overlay
            // play on while the app is away, the overlay's animation halted only in the
            // background.
            stage().advanceMs(500);
            EXPECT_EQ(level()->score, score);
            if (halt == Halt::Background && inOverlay) {
                EXPECT_EQ(ins()->currentFrame(), insFrame);
            }
            if (halt == Halt::Background) {
                stage().dispatchApp(rt::EventType::Activate);
            } else {
                world_->app.setOnline(true);
                stage().dispatchApp(rt::EventType::NetworkChange);
            }
            if (level()->currentLabel() != "finalpages") {
                EXPECT_TRUE(tickRuns());
                EXPECT_FALSE(countdownRuns());
            }
            ASSERT_NO_FATAL_FAILURE(until([&] { return level()->currentLabel() == "finalpages"; }));
            EXPECT_EQ(countdownText(), countdown);
            EXPECT_FALSE(countdownRuns());
            EXPECT_EQ(overlay().currentFrame(), shell::CompletionOverlay::kIdleFrame);
        }
    }
}

// A game saved after the handle, during the escape or the overlay, continues straight to the
// final page with the saved score: the walls never take input again and the overlay stays idle.
// After the final page nothing is left to continue.
TEST_F(ExitDoorTest, AGameContinuedAfterTheHandleGoesStraightToTheFinalPage) {
    for (bool inOverlay : {false, true}) {
        SCOPED_TRACE(inOverlay ? "saved in the overlay" : "saved in the escape");
        SetUp();
        toHandle();
        tap(door().child("tc"));
        if (inOverlay)
            ASSERT_NO_FATAL_FAILURE(until([&] { return ins() && ins()->currentFrame() > 10; }));
        else
            stage().advanceMs(500);
        const int score = level()->score;
        ASSERT_NO_FATAL_FAILURE(saveAndContinue());
        EXPECT_EQ(level()->currentLabel(), "finalpages");
        EXPECT_EQ(level()->childAs<rt::TextField>("total_txt")->text(), std::to_string(score));
        EXPECT_TRUE(level()->inputOn());
        EXPECT_EQ(overlay().currentFrame(), shell::CompletionOverlay::kIdleFrame);
        EXPECT_FALSE(countdownRuns());
        stage().advanceMs(5000);
        EXPECT_EQ(overlay().currentFrame(), shell::CompletionOverlay::kIdleFrame);
        EXPECT_EQ(level()->currentLabel(), "finalpages");

        // Nothing is saved from the final page on: the next run offers a new game only.
        stage().dispatchApp(rt::EventType::Deactivate);
        auto files = world_->device.files;
        newWorld();
        world_->device.files = files;
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        ASSERT_NO_FATAL_FAILURE(hostLevel(1));
        EXPECT_EQ(level()->clip("loadbtn")->currentFrame(), 2);
    }
}

// Level 2's door is played by another clip: it closes the open close-up, hides the arrows and
// ends the level like level 1's; a game continued after it ends at once, and one saved before
// it (the game already over) plays on with its countdown stopped.
TEST_F(ExitDoorTest, Level2sDoorIsPlayedAndEndsTheLevelTheSameWay) {
    startGame(2);
    showLastWall();
    EXPECT_EQ(door().currentFrame(), 1);
    tap(wall().spot(1));
    ASSERT_EQ(store().TopCount, 1);
    // What the crank does when it is turned far enough.
    store().PuzzleArr.set(7, Value("Done"));
    level()->gameStatus = true;
    stage().timers().clear(level()->tInt);
    door().gotoAndPlay(2);
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_FALSE(level()->child("Right_btn")->visible());
    EXPECT_FALSE(level()->child("Left_btn")->visible());
    EXPECT_FALSE(level()->inputOn());
    ASSERT_NO_FATAL_FAILURE(until([&] { return door().currentFrame() == 88; }));
    EXPECT_EQ(overlay().currentLabel(), "a2");
    ASSERT_NO_FATAL_FAILURE(until([&] { return level()->currentLabel() == "finalpages"; }));
    EXPECT_TRUE(level()->inputOn());

    for (bool afterCrank : {true, false}) {
        SCOPED_TRACE(afterCrank ? "saved after the crank" : "saved before the crank");
        startGame(2);
        showLastWall();
        level()->gameStatus = true;
        stage().timers().clear(level()->tInt);
        if (afterCrank) store().PuzzleArr.set(7, Value("Done"));
        ASSERT_NO_FATAL_FAILURE(saveAndContinue());
        if (afterCrank) {
            EXPECT_EQ(level()->currentLabel(), "finalpages");
            EXPECT_EQ(overlay().currentFrame(), shell::CompletionOverlay::kIdleFrame);
        } else {
            EXPECT_EQ(level()->currentLabel(), "f6");
            EXPECT_EQ(door().currentFrame(), 1);
            EXPECT_TRUE(level()->inputOn());
            EXPECT_FALSE(countdownRuns());
            const int score = level()->score;
            stage().advanceMs(2000);
            EXPECT_EQ(level()->score, score + 14);
        }
    }
}

}  // namespace
