// The road board of the game's library, hosted in a box inside the close-up of a small level:
// the deal, the taps it serves, the car's way over the board, the solve, and a board left while
// something of it still runs.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/StillClip.h"
#include "rooms/RoadPuzzle.h"
#include "rooms/RoomClasses.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"

namespace {

using level::List;
using level::Value;
using rooms::RoadPuzzle;
using Dir = RoadPuzzle::Dir;

// A level with one wall ("f1", wall 2) whose close-up m1 holds a box of four frames: the board
// stands on frame 3, as the game places it.
const char* const kHost = R"JSON({
  "pictures": {
    "px": {"w": 40, "h": 40, "svg": "<rect width='40' height='40' fill='#888888'/>"},
    "full": {"w": 800, "h": 480, "svg": "<rect width='800' height='480' fill='#222222'/>"}
  },
  "symbols": {
    "Lvl": {"class": "Trell1", "frames": 5, "labels": {"main": 4, "f1": 5}, "children": [
      {"name": "dor2", "symbol": "Holder", "frames": [5, 5]},
      {"name": "Left_btn", "symbol": "Btn", "frames": [4, 5], "x": 140, "y": 200},
      {"name": "Right_btn", "symbol": "Btn", "frames": [4, 5], "x": 740, "y": 200},
      {"name": "pannals", "symbol": "Btn", "frames": [4, 5]},
      {"name": "panel", "symbol": "Still", "frames": [4, 5]}]},
    "Holder": {"class": "WallHolder", "children": [
      {"name": "dor", "symbol": "Wall", "vars": {"wall": 2, "spots": 1}},
      {"name": "Down_btn", "symbol": "Btn", "x": 740, "y": 420}]},
    "Wall": {"class": "WallView", "children": [
      {"name": "m1", "symbol": "Zoom", "x": 300, "y": 100},
      {"name": "d1", "symbol": "Still", "x": 300, "y": 100}]},
    "Zoom": {"class": "CloseUp", "frames": 2, "children": [
      {"picture": "px", "frames": [1, 1]},
      {"picture": "full", "frames": [2, 2], "x": -300, "y": -100},
      {"name": "roadbox", "symbol": "Box", "frames": [2, 2], "x": -300, "y": -100}]},
    "Box": {"class": "StillClip", "frames": 4, "children": [
      {"name": "board", "symbol": "L1RoadBoard", "frames": [3, 3], "x": 130, "y": 56,
       "vars": {"slot": 15, "deal": [3, 2, 2, 2, 6, 5, 2, 5, 4, 2], "dealAfter": [1, 2, 3, 4, 5, 6],
                "retire": 1, "retireWhen": [["PuzzleArr", 16, "Done"]], "thenParent": 4}}]},
    "Btn": {"children": [{"picture": "px"}]},
    "Still": {"class": "StillClip", "frames": 2, "children": [{"picture": "px"}]}
  }
})JSON";

// The route of the board: the kinds the deal starts with, laid on these cells one after another.
const int kRoute[] = {1, 9, 16, 25, 33, 34, 24, 32, 31, 40};
const int kRouteKinds[] = {3, 2, 2, 2, 6, 5, 2, 5, 4, 2};

std::string readAsset(const std::string& path) {
    std::ifstream in(app::GameHost::defaultAssetsDir() + "/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RoadPuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        roomstage::addClasses(classes_);
        const std::string assets = app::GameHost::defaultAssetsDir();
        lib_.loadText("library/level1_road.json", readAsset("library/level1_road.json"), assets);
        lib_.loadText("host.json", kHost, assets);
        lib_.validate(&classes_);
        lib_.setClasses(&classes_);
        build();
    }
    void TearDown() override { discard(); }

    // A new stage with the level on the wall, the close-up open and the box showing the board.
    void build() {
        stage_ = roomstage::stageFor(lib_, sound_);
        store().reset_fun();
        store().marr(2) = List{Value(""), Value(1)};
        level_ = lib_.createAs<level::Level>("Lvl");
        stage_->addChild(level_);
        level_->gotoAndStop("f1");
        tap(*wall().spot(1));
        box().gotoAndStop(3);
        ASSERT_NE(board(), nullptr);
    }
    void discard() {
        if (level_) stage_->removeChild(level_.get());
        level_.reset();
        stage_.reset();
    }
    void rebuild() {
        discard();
        build();
    }

    level::LevelStore& store() { return level::storeOfLevel(1); }
    rooms::WallView& wall() { return *level_->childAs<rooms::WallHolder>("dor2")->wallView(); }
    rt::MovieClip& box() { return *wall().closeUp(1)->childAs<rt::MovieClip>("roadbox"); }
    RoadPuzzle* board() { return box().childAs<RoadPuzzle>("board"); }
    RoadPuzzle& b() { return *board(); }
    rt::MovieClip& car() { return *b().childAs<rt::MovieClip>("car"); }
    rt::MovieClip& star() { return *b().childAs<rt::MovieClip>("star"); }
    rt::MovieClip& preview(int i) { return *b().childAs<rt::MovieClip>("r" + std::to_string(i)); }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void frame() { stage_->advanceFrame(); }
    void wait(int ms) { stage_->advanceMs(ms); }
    void arm() { tap(star()); }
    // A tap on a cell; the board serves it on the next frame, and then the car (a move takes
    // 0.3 s) and the preview row (0.2 s) have time to end.
    void lay(int n) {
        tap(*b().cell(n));
        frame();
        wait(400);
    }
    void skip(int times = 1) {
        for (int i = 0; i < times; ++i) {
            tap(*b().child("del_but"));
            wait(250);
        }
    }
    // The cell the car stands on, 0 when it stands on none.
    int carCell() {
        for (int n = 1; n <= RoadPuzzle::kCells; ++n)
            if (car().x() == b().cell(n)->x() && car().y() == b().cell(n)->y()) return n;
        return 0;
    }
    std::vector<int> previews() {
        std::vector<int> out;
        for (int i = 1; i <= RoadPuzzle::kPreviews; ++i) out.push_back(preview(i).currentFrame());
        return out;
    }

    rt::ClassRegistry classes_;
    rt::Library lib_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

// --- the way to the goal ---

TEST_F(RoadPuzzleTest, TheRouteLaidFromTheDealDrivesTheCarThroughItToTheGoal) {
    for (bool otherSolved : {false, true}) {
        SCOPED_TRACE(otherSolved ? "wheel lock solved" : "wheel lock open");
        rebuild();
        if (otherSolved) store().PuzzleArr.set(16, Value("Done"));
        EXPECT_EQ(star().currentFrame(), 3);
        EXPECT_EQ(previews(), (std::vector<int>{3, 2, 2, 2, 6}));
        const int start = carCell();
        EXPECT_EQ(start, 0);
        arm();
        for (size_t i = 0; i < std::size(kRoute); ++i) {
            SCOPED_TRACE("piece " + std::to_string(i + 1));
            EXPECT_EQ(star().currentFrame(), kRouteKinds[i]);
            lay(kRoute[i]);
            if (i + 1 == std::size(kRoute)) break;
            EXPECT_EQ(b().kindOn(kRoute[i]), kRouteKinds[i]);
            // The car drives on to the piece just laid and waits there: it never turns back
            // onto a cell it has visited (from 9, kind 2 would go back up to 1).
            EXPECT_EQ(carCell(), kRoute[i]);
            EXPECT_TRUE(level_->inputOn());
        }
        // Solved on arrival at the goal; the box shows its next look 200 ms later.
        EXPECT_EQ(store().PuzzleArr.get(15), Value("Done"));
        EXPECT_EQ(store().marr(2).length(), otherSolved ? 1 : 2);
        wait(200);
        EXPECT_EQ(box().currentFrame(), 4);
        EXPECT_EQ(board(), nullptr);
        EXPECT_TRUE(level_->inputOn());
    }
}

TEST_F(RoadPuzzleTest, TheDealRunsOnWithTheSixKindsOverAndOverAndANewBoardStartsItAgain) {
    arm();
    skip(10);
    EXPECT_EQ(star().currentFrame(), 1);
    EXPECT_EQ(previews(), (std::vector<int>{1, 2, 3, 4, 5}));
    skip(5);
    EXPECT_EQ(previews(), (std::vector<int>{6, 1, 2, 3, 4}));
    lay(48);
    EXPECT_EQ(b().kindOn(48), 6);
    EXPECT_EQ(star().currentFrame(), 1);

    box().gotoAndStop(1);
    box().gotoAndStop(3);
    EXPECT_EQ(star().currentFrame(), 3);
    EXPECT_EQ(previews(), (std::vector<int>{3, 2, 2, 2, 6}));
    EXPECT_EQ(b().kindOn(48), 0);
}

// --- what a tap does ---

TEST_F(RoadPuzzleTest, CellsTakePiecesOnlyOnceTheDispenserIsPressedAndOnlyWhenEmpty) {
    lay(9);
    EXPECT_EQ(b().kindOn(9), 0);
    EXPECT_EQ(star().currentFrame(), 3);

    arm();
    EXPECT_TRUE(b().armed());
    lay(9);
    EXPECT_EQ(b().kindOn(9), 3);
    EXPECT_EQ(star().currentFrame(), 2);

    // A second press on the dispenser reaches nothing; a filled cell lays nothing and waits
    // for a tap on another cell.
    tap(star());
    lay(9);
    EXPECT_EQ(b().kindOn(9), 3);
    EXPECT_EQ(star().currentFrame(), 2);
    lay(10);
    EXPECT_EQ(b().kindOn(10), 2);
    EXPECT_EQ(star().currentFrame(), 2);
}

TEST_F(RoadPuzzleTest, ASkipMovesTheDealOnWithoutLayingOrMovingTheCar) {
    // Also before the dispenser is pressed.
    auto& button = *b().childAs<rt::MovieClip>("del_but");
    stage_->pointerDown(button.bounds().centre());
    EXPECT_EQ(button.currentFrame(), 2);
    stage_->pointerUp({400, 10});  // a release anywhere
    EXPECT_EQ(button.currentFrame(), 1);
    wait(250);
    EXPECT_EQ(star().currentFrame(), 2);
    EXPECT_EQ(previews(), (std::vector<int>{2, 2, 2, 6, 5}));

    arm();
    lay(1);   // kind 2: the car stays outside
    skip(8);  // to kind 1
    EXPECT_EQ(star().currentFrame(), 1);
    EXPECT_EQ(carCell(), 0);
    for (int n = 1; n <= RoadPuzzle::kCells; ++n) EXPECT_EQ(b().kindOn(n), n == 1 ? 2 : 0);
}

// --- the car ---

TEST_F(RoadPuzzleTest, TheCarEntersOnlyOnAStraightOrTheBendDownAndKind5HoldsItForGood) {
    struct Case {
        int kind;
        int skips;  // to that kind in the deal
        bool enters;
        int cell;  // where the car ends, 0 outside
        int look;
    };
    const Case cases[] = {
        {1, 10, true, 1, 1}, {3, 0, true, 1, 2},  {2, 1, false, 0, 1},
        {4, 8, false, 0, 1}, {6, 4, false, 0, 1}, {5, 5, false, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        rebuild();
        arm();
        skip(c.skips);
        lay(1);
        EXPECT_EQ(b().carOnBoard(), c.enters);
        EXPECT_EQ(carCell(), c.cell);
        EXPECT_EQ(car().currentFrame(), c.look);
    }

    // On kind 5 it stays put whatever is laid beside it.
    rebuild();
    arm();
    skip(5);
    lay(1);
    skip(4);
    lay(2);  // kind 1, open to the left
    lay(9);  // kind 2, open at the top
    EXPECT_EQ(carCell(), 1);
    EXPECT_FALSE(b().carOnBoard());
}

TEST_F(RoadPuzzleTest, ADeadEndLeavesTheCarStanding) {
    arm();
    lay(1);  // kind 3: the car looks down to 9
    lay(2);  // kind 2 to its right is no way for it
    EXPECT_EQ(carCell(), 1);
    lay(9);  // kind 2
    EXPECT_EQ(carCell(), 9);
    skip(5);
    lay(16);  // kind 4 below 9: closed at the top
    EXPECT_EQ(carCell(), 9);
    EXPECT_TRUE(level_->inputOn());
    EXPECT_FALSE(b().visited(16));
}

TEST_F(RoadPuzzleTest, ACellThatNamesItselfOffersNoWayThatWay) {
    // 1 and 2 straights, then the bend down on 3, whose cell below is itself and whose cell
    // to the left the car came from.
    arm();
    skip(10);
    lay(1);  // kind 1
    skip(1);
    lay(3);  // kind 3, laid ahead of the car
    skip(3);
    lay(2);  // kind 1
    wait(400);
    EXPECT_EQ(carCell(), 3);
    EXPECT_TRUE(level_->inputOn());
}

TEST_F(RoadPuzzleTest, TheNeighbourTablesActAsListed) {
    struct Case {
        int cell;
        Dir dir;
        int neighbour;
    };
    const Case cases[] = {
        {26, Dir::Right, 28}, {28, Dir::Left, 27}, {26, Dir::Up, 18}, {27, Dir::Up, 18},
        {34, Dir::Up, 24},    {24, Dir::Down, 32}, {35, Dir::Up, 28}, {28, Dir::Down, 36},
        {8, Dir::Right, 8},   {3, Dir::Down, 3},   {1, Dir::Left, 1}, {48, Dir::Right, 48},
        {47, Dir::Up, 40},    {48, Dir::Up, 0},    {0, Dir::Up, 0},   {49, Dir::Down, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoadPuzzle::neighbour(c.cell, c.dir), c.neighbour)
            << "cell " << c.cell << " way " << static_cast<int>(c.dir);
}

TEST_F(RoadPuzzleTest, TheCarsSensorMeetsOnlyTheSensorOfTheCellItStandsOn) {
    const rt::DisplayObject& sensor = *car().child("ss");
    for (int n = 1; n <= RoadPuzzle::kCells; ++n) {
        car().setPos(b().cell(n)->x(), b().cell(n)->y());
        for (int m = 1; m <= RoadPuzzle::kCells; ++m) {
            EXPECT_EQ(sensor.hitTestObject(*b().cell(m)->child("ss")), m == n)
                << "car on " << n << ", cell " << m;
        }
        EXPECT_EQ(sensor.hitTestObject(*b().cell(RoadPuzzle::kGoal)), n == RoadPuzzle::kGoal)
            << "car on " << n;
    }
}

// --- leaving ---

TEST_F(RoadPuzzleTest, ABoardLeftWhileSomethingRunsTakesItAllAlong) {
    struct Case {
        const char* what;
        int msAfterTap;  // from the tap that lays the last piece
        int route;       // pieces of the route laid
    };
    const Case cases[] = {
        {"the car entering and the previews sliding", 50, 1},
        {"the car moving", 50, 2},
        {"the wait after the solve", 450, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rebuild();
        const int timers = stage_->timers().count();
        arm();
        for (int i = 0; i < c.route - 1; ++i) lay(kRoute[i]);
        tap(*b().cell(kRoute[c.route - 1]));
        wait(c.msAfterTap);
        box().gotoAndStop(1);
        EXPECT_EQ(board(), nullptr);
        EXPECT_EQ(stage_->tweens().count(), 0);
        EXPECT_EQ(stage_->timers().count(), timers);
        EXPECT_FALSE(stage_->hasHandlers(rt::EventType::MouseUp));
        stage_->pointerDown({400, 200});
        stage_->pointerUp({400, 200});
        wait(1000);
        EXPECT_EQ(box().currentFrame(), 1);
    }
}

// --- its instance data ---

TEST(RoadPuzzleDataTest, TheLoaderRefusesABoardWithoutItsSlotOrDeal) {
    const std::string assets = app::GameHost::defaultAssetsDir();
    const std::string good =
        R"("slot": 15, "deal": [3, 2], "dealAfter": [1, 2, 3, 4, 5, 6], "thenParent": 4)";
    struct Case {
        std::string vars;
        bool loads;
    };
    const Case cases[] = {
        {good, true},
        {R"("deal": [3, 2], "dealAfter": [1])", false},
        {R"("slot": 15, "dealAfter": [1])", false},
        {good + R"(, "deal2": [1])", false},
        {good + R"(, "retireWhen": [["NoSuchField", 1, 0]])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars);
        rt::ClassRegistry classes;
        roomstage::addClasses(classes);
        rt::Library lib;
        lib.loadText("library/level1_road.json", readAsset("library/level1_road.json"), assets);
        lib.loadText("library/level1_host.json",
                     R"({"symbols": {"Box": {"class": "StillClip", "frames": 4, "children": [
                       {"name": "board", "symbol": "L1RoadBoard", "frames": [3, 3], "vars": {)" +
                         c.vars + "}}]}}}",
                     assets);
        if (c.loads)
            EXPECT_NO_THROW(lib.validate(&classes));
        else
            EXPECT_THROW(lib.validate(&classes), rt::LibraryError);
    }
}

}  // namespace
