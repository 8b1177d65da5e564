// The placement puzzle of the game's library as close-up 1 of level 2's fifth wall, in a copy of
// the level's own timeline (strip, captions, take animations): the tool, the twelve flights and
// their trail, the solve and the reward that closes the zoom, entries from the store, and a
// close-up left while a flight, a fade or the solve's wait runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "rooms/PlacementPuzzle.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "shell/GameClasses.h"

namespace {

using level::List;
using level::Value;
using nlohmann::json;
using rooms::PlacementPuzzle;

constexpr int kTool = 13, kSlot = 6, kReward = 32;

json readJson(const std::string& file) {
    std::ifstream in(app::GameHost::defaultAssetsDir() + "/library/" + file);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// Level 2's timeline whose fifth wall ("f4") holds the puzzle as close-up 1 under its spot, and
// a plain second spot.
std::string hostLibrary() {
    json symbols = json::parse(R"JSON({
      "HostSpot": {"class": "StillClip", "frames": 2, "children": [
        {"picture": "l1w1_hit_area", "w": 150, "h": 104}]},
      "HostPlain": {"class": "CloseUp", "frames": 2},
      "HostWall5": {"class": "WallView", "children": [
        {"name": "m1", "symbol": "L2PlacementPuzzle", "vars": {"tool": 13, "slot": 6}},
        {"name": "m2", "symbol": "HostPlain"},
        {"name": "d1", "symbol": "HostSpot", "x": 400, "y": 250},
        {"name": "d2", "symbol": "HostSpot", "x": 200, "y": 250}]},
      "HostHolder5": {"class": "WallHolder", "children": [
        {"name": "dor", "symbol": "HostWall5", "vars": {"wall": 5, "spots": 2}},
        {"name": "Down_btn", "symbol": "BackButton", "x": 732, "y": 412}]}
    })JSON");
    json lvl = readJson("level2.json")["symbols"]["Trell2"];
    for (json& c : lvl["children"])
        if (c.value("name", "") == "dor5") c["symbol"] = "HostHolder5";
    symbols["Host2"] = lvl;
    return json{{"symbols", symbols}}.dump();
}

class PlacementPuzzleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game_ = new roomstage::GameLibrary(hostLibrary()); }
    static void TearDownTestSuite() { delete game_; }
    void SetUp() override {
        stage_ = roomstage::stageFor(game_->lib, sound_);
        level::storeOfLevel(2).touch(roomstage::localStore());
        store().reset_fun();
        newLevel();
    }
    void TearDown() override {
        if (level_) stage_->removeChild(level_.get());
    }

    // A new level object on the same store, standing on wall 5.
    void newLevel() {
        if (level_) stage_->removeChild(level_.get());
        level_ = game_->lib.createAs<level::Level>("Host2");
        stage_->addChild(level_);
        level_->gotoAndStop("f4");
    }
    level::LevelStore& store() { return level::storeOfLevel(2); }
    rooms::WallView& wall() { return *level_->childAs<rooms::WallHolder>("dor5")->wallView(); }
    PlacementPuzzle& puzzle() { return *wall().childAs<PlacementPuzzle>("m1"); }
    rt::MovieClip& in(const std::string& name) {
        auto* c = puzzle().childAs<rt::MovieClip>(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // The zoom of spot 1 opened by a tap on the spot.
    void open() {
        tap(*wall().spot(1));
        ASSERT_EQ(store().TopCount, 1);
    }
    // Item 13 used on the opened zoom: the puzzle shows once the covers' swap has ended.
    void useTool() {
        roomstage::hold(*level_, {kTool});
        tap(*level_->icon(kTool));
        tap(in("mc1"));
        wait(300);
        ASSERT_EQ(puzzle().currentFrame(), 3);
    }
    // A tap on part k and the whole flight.
    void send(int k) {
        tap(in("m" + std::to_string(k)));
        wait(1500);
    }
    bool holds(int id) {
        const auto o = roomstage::order(store());
        return std::find(o.begin(), o.end(), id) != o.end();
    }
    bool spotLive(int k) {
        const List& l = store().marr(5);
        for (int i = 1; i < l.length(); ++i)
            if (l.get(i) == Value(k)) return true;
        return false;
    }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void frame() { stage_->advanceFrame(); }
    void wait(int ms) { stage_->advanceMs(ms); }

    static roomstage::GameLibrary* game_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

roomstage::GameLibrary* PlacementPuzzleTest::game_ = nullptr;

// The order the player sends the parts in: any order does.
const int kOrder[] = {7, 1, 12, 3, 10, 5, 2, 11, 4, 9, 6, 8};

// --- the tool ---

TEST_F(PlacementPuzzleTest, TheToolWorksOnlyWhileSelectedAndSwapsTheCoversBeforeThePuzzle) {
    EXPECT_EQ(in("h1").currentFrame(), 1);
    open();
    ASSERT_EQ(puzzle().currentFrame(), 2);
    EXPECT_EQ(in("d2").alpha(), 0);
    roomstage::hold(*level_, {kTool, 5});

    // Nothing, then the wrong item selected: the spot stays armed.
    tap(in("mc1"));
    tap(*level_->icon(5));
    tap(in("mc1"));
    EXPECT_EQ(store().HitArr.get(kTool), Value(1));
    EXPECT_EQ(puzzle().currentFrame(), 2);

    tap(*level_->icon(kTool));
    tap(in("mc1"));
    EXPECT_EQ(store().HitArr.get(kTool), Value(0));
    EXPECT_FALSE(holds(kTool));
    EXPECT_TRUE(holds(5));
    EXPECT_FALSE(level_->inputOn());
    wait(200);
    EXPECT_EQ(in("d1").alpha(), 0);
    EXPECT_EQ(puzzle().currentFrame(), 2);
    wait(100);
    EXPECT_EQ(puzzle().currentFrame(), 3);
    EXPECT_TRUE(level_->inputOn());
}

// --- the flights ---

TEST_F(PlacementPuzzleTest, EachPartFliesIntoItsOwnSlotAndTheTwelfthSolvesThePuzzle) {
    open();
    useTool();
    int sent = 0;
    for (int k : kOrder) {
        SCOPED_TRACE("part " + std::to_string(k));
        rt::MovieClip& part = in("m" + std::to_string(k));
        rt::MovieClip& slot = in("r" + std::to_string(k));
        rt::MovieClip& cal = in("cal");
        const rt::Point from{part.x(), part.y()};
        tap(part);
        ++sent;
        EXPECT_FALSE(part.visible());
        EXPECT_EQ(cal.currentFrame(), k + 1);
        EXPECT_EQ(puzzle().count(), sent);
        EXPECT_FALSE(level_->inputOn());
        // Every frame of the flight: the picture on its way, the slot still empty.
        rt::Point last = from;
        bool startedAtPart = false;
        while (puzzle().flying()) {
            if (cal.x() == from.x && cal.y() == from.y) startedAtPart = true;
            last = {cal.x(), cal.y()};
            EXPECT_EQ(slot.currentFrame(), 1);
            frame();
        }
        EXPECT_TRUE(startedAtPart);
        EXPECT_NEAR(last.x, slot.x(), 1);
        EXPECT_NEAR(last.y, slot.y(), 1);
        EXPECT_EQ(slot.currentFrame(), 2);
        EXPECT_EQ(cal.x(), PlacementPuzzle::kRestX);
        EXPECT_TRUE(puzzle().coins().empty());
        // The slots of the parts still waiting stay empty.
        for (int j = 1; j <= PlacementPuzzle::kParts; ++j) {
            const bool waiting = std::find(std::begin(kOrder), std::begin(kOrder) + sent, j) ==
                                 std::begin(kOrder) + sent;
            if (waiting) {
                EXPECT_EQ(in("r" + std::to_string(j)).currentFrame(), 1) << "slot " << j;
            }
        }
        if (sent < PlacementPuzzle::kParts) {
            EXPECT_TRUE(level_->inputOn());
            EXPECT_NE(store().PuzzleArr.get(kSlot), Value("Done"));
        }
    }
    // Solved on the twelfth arrival; the reward shows 400 ms later, with input off meanwhile.
    EXPECT_EQ(store().PuzzleArr.get(kSlot), Value("Done"));
    EXPECT_FALSE(level_->inputOn());
    wait(380);
    EXPECT_EQ(puzzle().currentFrame(), 3);
    wait(40);
    EXPECT_EQ(puzzle().currentFrame(), 4);
    EXPECT_TRUE(level_->inputOn());
}

TEST_F(PlacementPuzzleTest, TapsDuringAFlightAndOnASentPartDoNothing) {
    open();
    useTool();
    tap(in("m3"));
    wait(500);
    tap(in("m4"));
    tap(in("m3"));
    EXPECT_EQ(puzzle().count(), 1);
    EXPECT_TRUE(in("m4").visible());
    wait(1000);
    EXPECT_EQ(in("r3").currentFrame(), 2);
    EXPECT_EQ(in("r4").currentFrame(), 1);
    // The part sent is hidden and takes nothing: a tap there reaches what lies beneath.
    tap(in("m3"));
    EXPECT_EQ(puzzle().count(), 1);
    EXPECT_EQ(puzzle().flying(), 0);
}

TEST_F(PlacementPuzzleTest, TheTrailLeavesACoinAFrameAndKeepsEachForSevenInWholeTenths) {
    open();
    useTool();
    rt::MovieClip& cont = in("cont");
    const int children = puzzle().numChildren();
    tap(in("m5"));
    for (int f = 1; f <= 30; ++f) {
        frame();
        SCOPED_TRACE("frame " + std::to_string(f));
        const auto& coins = puzzle().coins();
        // A coin is shown from alpha 0.9 down to 0.3 and goes on the pass that takes it to 0.2.
        ASSERT_EQ(coins.size(), static_cast<size_t>(std::min(f, 7)));
        EXPECT_EQ(cont.numChildren(), static_cast<int>(coins.size()));
        for (size_t i = 0; i < coins.size(); ++i) {
            const int age = static_cast<int>(coins.size() - i);  // passes, newest 1
            EXPECT_EQ(coins[i].tenths, 10 - age);
            EXPECT_EQ(coins[i].clip->alpha(), (10 - age) / 10.0);
            EXPECT_NEAR(coins[i].clip->scaleX(), 0.8 - 0.03 * age, 1e-9);
            EXPECT_EQ(coins[i].clip->parent(), &cont);
        }
        // A spark a frame, each gone 0.3 s (nine frames) after it was thrown.
        EXPECT_EQ(puzzle().numChildren(), children + std::min(f, 9));
    }
    wait(1000);
    EXPECT_EQ(cont.numChildren(), 0);
    EXPECT_EQ(puzzle().numChildren(), children);
}

// --- the reward ---

TEST_F(PlacementPuzzleTest, TakingTheRewardRetiresTheSpotAndClosesTheZoomInOneStep) {
    open();
    useTool();
    for (int k : kOrder) send(k);
    wait(400);
    ASSERT_EQ(puzzle().currentFrame(), 4);
    rt::MovieClip& pt2 = in("pt2");
    EXPECT_TRUE(pt2.visible());
    tap(pt2);
    EXPECT_EQ(store().ObjArr.get(kReward), Value(0));
    EXPECT_TRUE(holds(kReward));
    EXPECT_FALSE(spotLive(1));
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_FALSE(store().HitClip);
    EXPECT_EQ(puzzle().currentFrame(), 1);
    EXPECT_EQ(in("h1").currentFrame(), 2);
    EXPECT_EQ(wall().spot(1)->currentFrame(), 2);
    EXPECT_TRUE(level_->child("Right_btn")->visible());
    wait(2000);
    EXPECT_TRUE(level_->inputOn());
}

// --- entries from the store ---

TEST_F(PlacementPuzzleTest, EachEntryShowsTheStageTheStoreSaysAndThePuzzleAfresh) {
    struct Case {
        const char* what;
        bool toolUsed, solved, rewardTaken;
        int frame, idleLook;
    };
    const Case cases[] = {
        {"new game", false, false, false, 2, 1},
        {"tool used", true, false, false, 3, 2},
        {"solved, reward lying", true, true, false, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().reset_fun();
        if (c.toolUsed) store().HitArr.set(kTool, Value(0));
        if (c.solved) store().PuzzleArr.set(kSlot, Value("Done"));
        newLevel();
        EXPECT_EQ(in("h1").currentFrame(), c.idleLook);
        open();
        EXPECT_EQ(puzzle().currentFrame(), c.frame);
        if (c.frame == 4) {
            EXPECT_TRUE(in("pt2").visible());
            EXPECT_TRUE(in("pt2").buttonMode());
        }
    }

    // Five parts sent, the zoom closed and opened again: all twelve wait, the slots are empty.
    store().reset_fun();
    store().HitArr.set(kTool, Value(0));
    newLevel();
    open();
    for (int k : {1, 2, 3, 4, 5}) send(k);
    tap(*level_->childAs<rooms::WallHolder>("dor5")->child("Down_btn"));
    EXPECT_EQ(puzzle().currentFrame(), 1);
    open();
    ASSERT_EQ(puzzle().currentFrame(), 3);
    EXPECT_EQ(puzzle().count(), 0);
    for (int k = 1; k <= PlacementPuzzle::kParts; ++k) {
        EXPECT_TRUE(in("m" + std::to_string(k)).visible()) << k;
        EXPECT_EQ(in("r" + std::to_string(k)).currentFrame(), 1) << k;
    }
    EXPECT_NE(store().PuzzleArr.get(kSlot), Value("Done"));
}

// --- leaving while something runs ---

TEST_F(PlacementPuzzleTest, AZoomLeftWhileAFlightAFadeOrTheSolvesWaitRunsLeavesNothingBehind) {
    struct Case {
        const char* what;
        int parts;        // parts sent before, 0 for none
        int msAfterLast;  // from the last tap (the tool's, or the part's)
        bool solved;
    };
    const Case cases[] = {
        {"the covers' fade", -1, 100, false},
        {"the first flight", 0, 700, false},
        {"the last flight", 11, 1400, false},
        {"the wait after the twelfth", 11, 1600, true},
    };
    for (const Case& c : cases) {
        for (bool leaveLevel : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (leaveLevel ? ", level left" : ", wall left"));
            store().reset_fun();
            newLevel();
            const int timers = stage_->timers().count();
            open();
            roomstage::hold(*level_, {kTool});
            tap(*level_->icon(kTool));
            tap(in("mc1"));
            if (c.parts >= 0) {
                wait(300);
                for (int i = 0; i < c.parts; ++i) send(kOrder[i]);
                tap(in("m" + std::to_string(kOrder[c.parts])));
            }
            wait(c.msAfterLast);
            std::weak_ptr<rt::DisplayObject> gone = puzzle().weak_from_this();
            if (leaveLevel) {
                stage_->removeChild(level_.get());
                level_.reset();
            } else {
                level_->gotoAndStop("f3");
            }
            EXPECT_TRUE(gone.expired());
            EXPECT_EQ(stage_->tweens().count(), 0);
            wait(2000);
            EXPECT_EQ(store().PuzzleArr.get(kSlot) == Value("Done"), c.solved);
            if (leaveLevel) {
                newLevel();
                continue;
            }
            EXPECT_EQ(stage_->timers().count(), timers);
            EXPECT_TRUE(level_->inputOn());
            level_->gotoAndStop("f4");
            open();
            EXPECT_EQ(puzzle().currentFrame(), c.solved ? 4 : 3);
        }
    }
}

// --- its instance data ---

TEST(PlacementPuzzleDataTest, TheLoaderRefusesAPuzzleWithoutItsToolOrSlot) {
    struct Case {
        const char* vars;
        bool loads;
    };
    const Case cases[] = {
        {R"({"tool": 13, "slot": 6})", true},
        {R"({"slot": 6})", false},
        {R"({"tool": 13})", false},
        {R"({"tool": 13, "slot": 6, "parts": 12})", false},
        {R"({"tool": "13", "slot": 6})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars);
        rt::ClassRegistry classes;
        shell::registerGameClasses(classes);
        rt::Library lib;
        lib.loadDirectory(app::GameHost::defaultAssetsDir());
        lib.loadText("level2_host.json",
                     std::string(R"({"symbols": {"Host": {"children": [
                       {"name": "m1", "symbol": "L2PlacementPuzzle", "vars": )") +
                         c.vars + "}]}}}",
                     "");
        if (c.loads)
            EXPECT_NO_THROW(lib.validate(&classes));
        else
            EXPECT_THROW(lib.validate(&classes), rt::LibraryError);
    }
}

}  // namespace
