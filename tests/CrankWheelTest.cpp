// The crank of the game's library, standing as close-up 3 on level 2's last wall beside its exit
// door in a running game: the two items in their order, the drag that turns the wheel, counted
// per displayed frame, the finish that plays the door, and the crank's check at load. Presses,
// moves and releases go through the stage's input.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

#include "InventoryFixture.h"
#include "RoomStage.h"
#include "rooms/CrankWheel.h"
#include "rooms/ExitDoor.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"

namespace {

using level::Value;
using nlohmann::json;
using rooms::CrankWheel;

const json kDoor =
    json::parse(R"({"form": "played", "finished": [["PuzzleArr", 7, "Done"]], "stopFrame": 88})");

class CrankWheelTest : public inventorytest::InventoryFixture {
public:
    void SetUp() override {
        startGame(2);
        showWall();
    }

    // Wall 7 with the crank as close-up m3 under its spot d3 and the exit door `fdor` on the
    // view, as the wall places them.
    void showWall() {
        showOwnLastWall([&](rooms::WallView& wall, const Place& place) {
            wall.var("spots") = Value(3);
            place("L2Crank", "m3", 0, 0);
            auto door = place("L2ExitDoor", "fdor", 0, 0);
            for (const auto& [k, v] : kDoor.items()) door->var(k) = Value::fromJson(v);
            place("L2CrankSpot", "d3", 250, 150);
        });
    }
    rooms::WallView& wall() { return *level()->childAs<rooms::WallHolder>("dor7")->wallView(); }
    CrankWheel& crank() { return *dynamic_cast<CrankWheel*>(wall().closeUp(3)); }
    rooms::ExitDoor& door() { return *wall().childAs<rooms::ExitDoor>("fdor"); }
    rt::DisplayObject& wheel() { return *crank().child("wheel"); }
    bool countdownRuns() { return stage().timers().running(level()->tInt); }
    bool held(int id) {
        for (int h : order())
            if (h == id) return true;
        return false;
    }

    void open() {
        tap(wall().spot(3));
        ASSERT_EQ(store().TopCount, 3);
    }
    void closeUp() { tap(level()->childAs<rooms::WallHolder>("dor7")->child("Down_btn")); }
    void use(int tool, const char* spot) {
        if (tool) tap(icon(tool));
        tap(crank().child(spot));
        stage().advanceMs(400);
    }
    // Both items used, the wheel shown.
    void toWheel() {
        hold({28, 32});
        open();
        use(28, "mc1");
        use(32, "mc2");
        ASSERT_EQ(crank().currentFrame(), CrankWheel::kWheel);
    }

    // The wheel's centre on the stage, and a point at `deg` from it (0: right, 90: down).
    rt::Point centre() { return wheel().parent()->toStage().apply({wheel().x(), wheel().y()}); }
    rt::Point around(double deg, double r = 100) {
        const rt::Point c = centre();
        const double a = deg * std::numbers::pi / 180;
        return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage().advanceFrame();
    }
};

// The check at load takes the wall's values and refuses what would leave the crank unplayable,
// naming the fault.
TEST(CrankWheelCheckTest, TheLibrarysCheckTakesTheWallsValuesAndRefusesMistakes) {
    struct Case {
        const char* vars;
        const char* children;
        const char* error;  // "" when the placement loads
    };
    const char* const all = R"(["mc1", "d2", "mc2", "d3", "wheel", "ball"])";
    const char* const good =
        R"("tool1": 28, "tool2": 32, "spot": 3, "finished": [["PuzzleArr", 7, "Done"]])";
    const Case cases[] = {
        {good, all, ""},
        {R"("tool2": 32, "spot": 3, "finished": [["PuzzleArr", 7, "Done"]])", all, "tool1"},
        {R"("tool1": 28, "tool2": 32, "finished": [["PuzzleArr", 7, "Done"]])", all, "spot"},
        {R"("tool1": 28, "tool2": "32", "spot": 3, "finished": [["PuzzleArr", 7, "Done"]])", all,
         "tool2"},
        {R"("tool1": 28, "tool2": 32, "spot": 3, "finished": [["PuzzleArr9", 7, "Done"]])", all,
         "PuzzleArr9"},
        {R"("tool1": 28, "tool2": 32, "spot": 3, "finished": [["PuzzleArr", 7, "Done"]], "turns": 0)",
         all, "the crank needs at least 1 turn"},
        {R"("tool1": 28, "tool2": 32, "spot": 3, "finished": [["PuzzleArr", 7, "Done"]], "turn": 80)",
         all, "turn"},
        {good, R"(["mc1", "d2", "mc2", "d3", "wheel"])", R"(the crank has no child "ball")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vars) + " " + c.children);
        std::string children;
        for (const auto& name : json::parse(c.children)) {
            if (!children.empty()) children += ", ";
            children += R"({"name": ")" + name.get<std::string>() + R"(", "symbol": "Part"})";
        }
        const std::string text = R"({"symbols": {"Part": {"children": []},
            "Crank": {"class": "CrankWheel", "frames": 4, "children": [)" +
                                 children + R"(]},
            "Wall": {"children": [{"name": "m3", "symbol": "Crank", "vars": {)" +
                                 c.vars + "}}]}}}";
        const std::string message = roomstage::loadFault("level2_x.json", text);
        if (*c.error)
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
        else
            EXPECT_EQ(message, "");
    }
}

// Item 28 first, then item 32; a wrong item or none does nothing and leaves the spot armed, and
// the first use alone ends the countdown for good.
TEST_F(CrankWheelTest, TheItemsGoInTheirOrderAndTheFirstStopsTheCountdown) {
    hold({28, 32, 5});
    open();
    ASSERT_EQ(crank().currentFrame(), CrankWheel::kFirstTool);
    ASSERT_TRUE(countdownRuns());
    for (int wrong : {32, 5, 0}) {
        SCOPED_TRACE(wrong);
        use(wrong, "mc1");
        if (wrong) tap(icon(wrong));  // deselected again
        EXPECT_EQ(crank().currentFrame(), CrankWheel::kFirstTool);
        EXPECT_EQ(store().HitArr.get(28), Value(1));
        EXPECT_TRUE(countdownRuns());
        EXPECT_FALSE(level()->gameStatus);
    }
    tap(icon(28));
    tap(crank().child("mc1"));
    EXPECT_FALSE(level()->inputOn());
    EXPECT_FALSE(countdownRuns());
    EXPECT_TRUE(level()->gameStatus);
    EXPECT_FALSE(held(28));
    EXPECT_EQ(store().HitArr.get(28), Value(0));
    stage().advanceMs(400);
    EXPECT_TRUE(level()->inputOn());
    ASSERT_EQ(crank().currentFrame(), CrankWheel::kSecondTool);
    EXPECT_EQ(crank().child("d3")->alpha(), 0);

    use(5, "mc2");
    tap(icon(5));
    EXPECT_EQ(crank().currentFrame(), CrankWheel::kSecondTool);
    use(32, "mc2");
    EXPECT_EQ(crank().currentFrame(), CrankWheel::kWheel);
    EXPECT_EQ(store().HitArr.get(32), Value(0));
    EXPECT_FALSE(held(32));
    EXPECT_TRUE(held(5));
    EXPECT_EQ(crank().count(), 0);

    // The walk back to the other walls keeps the countdown stopped; the crank opens on the
    // wheel at once, with its count afresh.
    closeUp();
    const int score = level()->score;
    stage().advanceMs(3000);
    EXPECT_FALSE(countdownRuns());
    EXPECT_EQ(level()->score, score + 21);
    open();
    EXPECT_EQ(crank().currentFrame(), CrankWheel::kWheel);
    EXPECT_EQ(crank().count(), 0);
}

// The turn rule, frame by frame: holding still counts up, turning clockwise counts up, turning
// back counts down to 0 at the least, and crossing the top clockwise costs one count.
TEST_F(CrankWheelTest, EachHeldFrameCountsByTheWayTheWheelTurned) {
    ASSERT_NO_FATAL_FAILURE(toWheel());
    // A press on the probe's place reaches the wheel: the probe takes no input.
    EXPECT_EQ(stage().targetAt(crank().child("ball")->bounds().centre()), &wheel());

    stage().pointerDown(around(90));  // the grip, straight down
    EXPECT_TRUE(crank().held());
    frames(5);
    EXPECT_EQ(crank().count(), 5);
    EXPECT_NEAR(wheel().rotation(), 0, 0.5);

    // Clockwise on the screen: from the bottom towards the left.
    for (int deg = 100; deg <= 140; deg += 10) {
        stage().pointerMove(around(deg));
        frames(1);
    }
    EXPECT_EQ(crank().count(), 10);
    EXPECT_EQ(crank().gy(), 50);
    // Back the other way: one down per frame, never below 0.
    for (int deg = 130; deg >= -60; deg -= 10) {
        stage().pointerMove(around(deg));
        frames(1);
    }
    EXPECT_EQ(crank().count(), 0);

    // Release: nothing runs while the wheel is not held; a new press continues the count.
    stage().pointerUp(around(-60));
    EXPECT_FALSE(crank().held());
    EXPECT_FALSE(stage().hasFrameCallback("crankTurn" + std::to_string(crank().id())));
    frames(10);
    EXPECT_EQ(crank().count(), 0);
    // Clockwise through the top (up-left to up-right): the rotation wraps from +180 to -180,
    // which counts as one backward frame.
    stage().pointerDown(around(-135));
    frames(3);
    EXPECT_EQ(crank().count(), 3);
    for (int deg = -125; deg <= -75; deg += 10) {
        stage().pointerMove(around(deg));
        frames(1);
    }
    EXPECT_EQ(crank().count(), 3 + 5 - 1);
    EXPECT_EQ(crank().gy(), -165);
    stage().pointerUp(around(-75));

    // A press beside the wheel starts nothing.
    stage().pointerDown({700, 420});
    EXPECT_FALSE(crank().held());
    stage().pointerUp({700, 420});

    // Closing and opening again starts afresh.
    closeUp();
    open();
    EXPECT_EQ(crank().count(), 0);
}

// Eighty held frames at 30 a second finish the crank: spot 3 retires, the finished mark is
// written, the close-up rests and the door plays the escape with Left and Right hidden.
TEST_F(CrankWheelTest, EightyFramesTurnTheCrankHomeAndPlayTheDoor) {
    ASSERT_NO_FATAL_FAILURE(toWheel());
    ASSERT_EQ(stage().fps(), 30);
    const rt::Point grip = around(90);
    stage().pointerDown(grip);
    frames(40);
    stage().pointerUp(grip);
    frames(20);
    EXPECT_EQ(crank().count(), 40);
    stage().pointerDown(grip);
    const int64_t start = stage().nowMs();
    // The rest by dragging clockwise round the lower half of the wheel.
    for (int i = 0; i < 39; ++i) {
        stage().pointerMove(around(90 + 4 * (i + 1)));
        frames(1);
    }
    EXPECT_EQ(crank().count(), 79);
    EXPECT_EQ(door().currentFrame(), 1);
    frames(1);
    EXPECT_NEAR(stage().nowMs() - start, 40 * 1000 / 30, 34);
    EXPECT_FALSE(crank().held());
    EXPECT_EQ(crank().currentFrame(), CrankWheel::kIdle);
    EXPECT_EQ(store().PuzzleArr.get(7), Value("Done"));
    const level::List& live = store().MArr7;
    for (int i = 1; i < live.length(); ++i) EXPECT_NE(live.get(i), Value(3));
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_FALSE(store().HitClip);
    EXPECT_GE(door().currentFrame(), 2);
    EXPECT_FALSE(level()->inputOn());
    for (int t = 0; t < 80; ++t) {
        frames(1);
        ASSERT_FALSE(level()->child("Right_btn")->visible());
        ASSERT_FALSE(level()->child("Left_btn")->visible());
    }
    stage().pointerUp(grip);
    // The spot no longer opens the close-up.
    tap(wall().spot(3));
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_EQ(crank().currentFrame(), CrankWheel::kIdle);
}

}  // namespace
