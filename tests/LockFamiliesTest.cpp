// The rotation lock and the line-pattern lock hosted on a small level of their own, built from
// the game's lock symbols: the slots and the turning parts of the one, drags through the
// stage's real pointer input on the other, and what their waits do when the view is left.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/StillClip.h"
#include "rooms/LinePatternLock.h"
#include "rooms/RoomClasses.h"
#include "rooms/RotationLock.h"
#include "rooms/VarSchema.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Shape.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"

namespace {

using level::List;
using level::Value;
using rooms::LinePatternLock;
using rooms::RotationLock;

// Level 1's timeline cut down to one wall ("main") of two spots. Spot 1's zoom holds the
// rotation lock `lock` (slots 7 to 12 of BlackArr, the reward item 24 retiring spot 1 once
// PuzzleArr[10] is done); spot 2's zoom holds the box `box`, whose frame 2 holds the
// line-pattern lock `lock` (answer 9 5 1 4 7, gate PuzzleArr[12], retiring spot 1 once item 24
// is taken; the box then goes to frame 3). Both locks stand at the stage's origin, so their
// coordinates are the stage's. Dots 1 to 9 lie on a grid 100 apart from (300, 100).
const char* const kLibrary = R"JSON({
  "pictures": {
    "px": {"w": 40, "h": 40, "svg": "<rect width='40' height='40' fill='#888888'/>"},
    "full": {"w": 1600, "h": 960, "svg": "<rect width='1600' height='960' fill='#222222'/>"},
    "l1w1_hit_area": {"w": 100, "h": 100, "svg": "<rect width='100' height='100' fill='#ffffff' fill-opacity='0.02'/>"}
  },
  "symbols": {
    "Lvl": {"class": "Trell1", "frames": 4, "labels": {"main": 4}, "children": [
      {"name": "dor1", "symbol": "Holder", "frames": [4, 4]},
      {"name": "Left_btn", "symbol": "Btn", "frames": [4, 4], "x": 140, "y": 200},
      {"name": "Right_btn", "symbol": "Btn", "frames": [4, 4], "x": 740, "y": 200},
      {"name": "pannals", "symbol": "Strip", "frames": [4, 4]},
      {"name": "panel", "symbol": "Still", "frames": [4, 4]},
      {"name": "ntxt", "symbol": "Caption", "frames": [4, 4]}]},
    "Holder": {"class": "WallHolder", "children": [
      {"name": "dor", "symbol": "Wall", "vars": {"wall": 1, "spots": 2}},
      {"name": "Down_btn", "symbol": "Btn", "x": 700, "y": 430}]},
    "Wall": {"class": "WallView", "children": [
      {"name": "m1", "symbol": "RotZoom", "x": 200, "y": 100},
      {"name": "m2", "symbol": "BoxZoom", "x": 300, "y": 100},
      {"name": "d1", "symbol": "Spot", "x": 200, "y": 100},
      {"name": "d2", "symbol": "Spot", "x": 300, "y": 100}]},
    "RotZoom": {"class": "CloseUp", "frames": 2, "children": [
      {"picture": "px", "frames": [1, 1]},
      {"picture": "full", "frames": [2, 2], "x": -800, "y": -480},
      {"name": "lock", "symbol": "Rot", "frames": [2, 2], "x": -200, "y": -100,
       "vars": {"start": [90, 90, -60, -90, 180, 180], "puzzle": 12}}]},
    "BoxZoom": {"class": "CloseUp", "frames": 2, "children": [
      {"picture": "px", "frames": [1, 1]},
      {"picture": "full", "frames": [2, 2], "x": -800, "y": -480},
      {"name": "box", "symbol": "Box", "frames": [2, 2], "x": -300, "y": -100}]},
    "Box": {"class": "StillClip", "frames": 3, "children": [
      {"name": "lock", "symbol": "Pattern", "frames": [2, 2],
       "vars": {"answer": [9, 5, 1, 4, 7], "puzzle": 10, "gate": [["PuzzleArr", 12, "Done"]],
                "retire": 1, "retireWhen": [["ObjArr", 24, 0]], "then": 3}},
      {"picture": "px", "frames": [3, 3], "x": 400, "y": 300}]},
    "Rot": {"class": "RotationLock", "frames": 5, "children": [
      {"name": "rc", "symbol": "Btn", "frames": [1, 1], "x": 380, "y": 300},
      {"name": "Down_btn", "symbol": "Btn", "frames": [2, 3], "x": 700, "y": 380},
      {"name": "slots", "symbol": "Row", "frames": [2, 2],
       "vars": {"item": 17, "then": 3, "slots": [["BlackArr", 7, 0], ["BlackArr", 8, 0],
                ["BlackArr", 9, 0], ["BlackArr", 10, 0], ["BlackArr", 11, 0], ["BlackArr", 12, 0]]}},
      {"name": "r1", "symbol": "LockTurnPart", "frames": [3, 3], "x": 150, "y": 200},
      {"name": "r2", "symbol": "LockTurnPart", "frames": [3, 3], "x": 260, "y": 200, "rotation": 90},
      {"name": "r3", "symbol": "LockTurnPart", "frames": [3, 3], "x": 370, "y": 200, "rotation": -60},
      {"name": "r4", "symbol": "LockTurnPart", "frames": [3, 3], "x": 480, "y": 200},
      {"name": "r5", "symbol": "LockTurnPart", "frames": [3, 3], "x": 590, "y": 200},
      {"name": "r6", "symbol": "LockTurnPart", "frames": [3, 3], "x": 700, "y": 200},
      {"name": "d2", "symbol": "Btn", "frames": [4, 5], "x": 380, "y": 120},
      {"name": "pt2", "symbol": "Pick", "frames": [5, 5], "x": 380, "y": 300,
       "vars": {"item": 24, "retire": 1, "retireWhen": [["PuzzleArr", 10, "Done"]]}}]},
    "Row": {"class": "StackSlots", "children": [
      {"name": "s7", "symbol": "Btn", "x": 200, "y": 200},
      {"name": "s8", "symbol": "Btn", "x": 264, "y": 200},
      {"name": "s9", "symbol": "Btn", "x": 328, "y": 200},
      {"name": "s10", "symbol": "Btn", "x": 392, "y": 200},
      {"name": "s11", "symbol": "Btn", "x": 456, "y": 200},
      {"name": "s12", "symbol": "Btn", "x": 520, "y": 200},
      {"name": "mc1", "symbol": "Wide", "x": 180, "y": 180}]},
    "Wide": {"children": [{"picture": "px", "w": 400, "h": 90}]},
    "Pattern": {"class": "LinePatternLock", "frames": 2, "children": [
      {"name": "rc", "symbol": "Btn", "frames": [1, 1], "x": 380, "y": 300},
      {"name": "Down_btn", "symbol": "Btn", "frames": [2, 2], "x": 700, "y": 380},
      {"name": "d1", "symbol": "LockPatternDot", "frames": [2, 2], "x": 300, "y": 100},
      {"name": "d2", "symbol": "LockPatternDot", "frames": [2, 2], "x": 400, "y": 100},
      {"name": "d3", "symbol": "LockPatternDot", "frames": [2, 2], "x": 500, "y": 100},
      {"name": "d4", "symbol": "LockPatternDot", "frames": [2, 2], "x": 300, "y": 200},
      {"name": "d5", "symbol": "LockPatternDot", "frames": [2, 2], "x": 400, "y": 200},
      {"name": "d6", "symbol": "LockPatternDot", "frames": [2, 2], "x": 500, "y": 200},
      {"name": "d7", "symbol": "LockPatternDot", "frames": [2, 2], "x": 300, "y": 300},
      {"name": "d8", "symbol": "LockPatternDot", "frames": [2, 2], "x": 400, "y": 300},
      {"name": "d9", "symbol": "LockPatternDot", "frames": [2, 2], "x": 500, "y": 300},
      {"name": "dragclip", "symbol": "LockDragClip", "frames": [2, 2]}]},
    "Caption": {"class": "StillClip", "frames": 30, "labels": {"end": 30}},
    "Still": {"class": "StillClip", "frames": 2},
    "Btn": {"children": [{"picture": "px"}]},
    "Icon": {"class": "StillClip", "frames": 2, "children": [{"picture": "px"}]},
    "Strip": {"children": [{"name": "content", "symbol": "Content"}]},
    "Spot": {"class": "StillClip", "frames": 2, "children": [{"picture": "px", "frames": [1, 1]}]},
    "Pick": {"class": "ItemPickup", "children": [{"picture": "px"}]}
  }
})JSON";

// The strip's content: slots nn0 to nn6 and icons md1 to md30, 50 apart down from y 20.
std::string library() {
    using nlohmann::json;
    // Malformed JSON makes parse throw, so a slip in the text above fails in SetUp and not in some
    // later check.
    json doc = json::parse(kLibrary);
    json content = json::array();
    for (int k = 0; k < 7; ++k)
        content.push_back({{"name", "nn" + std::to_string(k)},
                           {"symbol", "Icon"},
                           {"x", 60},
                           {"y", 20 + 50 * k}});
    // Seven rows, then back to the top: icon 7 stands at y 320 and icon 8 at y 20 again, so icons
    // seven apart share a place.
    for (int id = 1; id <= 30; ++id)
        content.push_back({{"name", "md" + std::to_string(id)},
                           {"symbol", "Icon"},
                           {"x", 10},
                           {"y", 20 + 50 * ((id - 1) % 7)}});
    // The Strip symbol names Content, which the text above does not define; it has to be added
    // before the document is dumped.
    doc["symbols"]["Content"] = {{"children", content}};
    return doc.dump();
}

// Builds the level afresh for each case and gives the helpers both locks use. Taps go through the
// stage like a player's, while progress is set up and read straight in the level's store.
class LockFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        roomstage::addClasses(classes_);
        const std::string assets = app::GameHost::defaultAssetsDir();
        // LockTurnPart, LockPatternDot and LockDragClip are not defined in the test's own library,
        // so the game's lock symbols are loaded beside it.
        lib_.loadText("rooms_locks.json", readFile(assets + "/library/rooms_locks.json"), assets);
        lib_.loadText("locks_test.json", library(), assets);
        // Validated only once both libraries are in, since the second refers to symbols of the
        // first.
        lib_.validate(&classes_);
        lib_.setClasses(&classes_);
        stage_ = roomstage::stageFor(lib_, sound_);
        // The store comes from a global function and is not owned by the fixture, so what an
        // earlier case left in it must go before the level is created.
        store().reset_fun();
        // Item 0 is only a filler; the live spots, 1 and 2, start at index 1.
        store().MArr1 = List{Value(""), Value(1), Value(2)};
        level_ = lib_.createAs<level::Level>("Lvl");
        stage_->addChild(level_);
        level_->gotoAndStop("main");
    }
    void TearDown() override { stage_->removeChild(level_.get()); }

    // A file that cannot be opened gives an empty string here, with no error of its own.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    level::LevelStore& store() { return level::storeOfLevel(1); }
    level::Level& lvl() { return *level_; }
    rooms::WallHolder& holder() { return *level_->childAs<rooms::WallHolder>("dor1"); }
    rooms::WallView& wall() { return *holder().wallView(); }
    rt::DisplayObject& back() { return *holder().child("Down_btn"); }
    bool live(int spot) {
        // Retiring a spot takes its number out of this list. The search starts at 1 to pass over
        // the filler.
        for (int i = 1; i < store().MArr1.length(); ++i)
            if (store().MArr1.get(i) == Value(spot)) return true;
        return false;
    }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void tapAt(rt::Point p) { gametest::tapAt(*stage_, p); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage_->advanceFrame();
    }
    // The black pieces held: the icon in the strip with its count.
    void holdBlack(int count) {
        // The store is changed first, so that the two level calls below work from the new count
        // and list. Any other item held is dropped with the old list.
        store().BlackCount = count;
        store().array = List{};
        store().array.push(Value(17));
        lvl().loopFun();
        lvl().BtextFun();
    }
    bool holdsIcon(int id) {
        for (const auto& v : store().array.items())
            if (v == Value(id)) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the level and the stage go before the sound, the
    // library and the class registry they were built from.
    rt::ClassRegistry classes_;
    rt::Library lib_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

// --- the rotation lock ---

class RotationLockTest : public LockFamiliesTest {
protected:
    // Spot 1 opened and the lock entered from its approach look.
    RotationLock& openLock() {
        // The zoom holds the lock only on its frame 2, so the spot has to be opened before the
        // child can be found.
        tap(*wall().spot(1));
        auto* lock = wall().closeUp(1)->childAs<RotationLock>("lock");
        // EXPECT and not ASSERT, because an ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_NE(lock, nullptr);
        // Where this tap leads depends on the store: frame 2 with slots still empty, frame 3 with
        // all six full, frame 5 once the puzzle is done.
        tap(*lock->child("rc"));
        return *lock;
    }
    void fillSlots() {
        // A 0 marks a filled slot and a 1 an empty one.
        for (int k = 7; k <= 12; ++k) store().BlackArr.set(k, Value(0));
    }
    // The parts stand only on the lock's frame 3, so this may be called only while that frame
    // shows.
    rt::DisplayObject& part(RotationLock& lock, int n) {
        return *lock.child("r" + std::to_string(n));
    }
    // A tap on part n and its turn played out.
    void turn(RotationLock& lock, int n) {
        tap(part(lock, n));
        // Twelve frames outlast one turn, so the angle can be read, or the next tap made, straight
        // after.
        frames(12);
    }
    double slotAlpha(RotationLock& lock, int k) {
        return lock.child("slots")->child("s" + std::to_string(k))->alpha();
    }
};

TEST_F(RotationLockTest, ItsRowOfSlotsTakesThePiecesAndShowsThePartsWhenFull) {
    // Three pieces for six slots: they run out halfway, which leaves a partly filled row to come
    // back to.
    holdBlack(3);
    RotationLock& lock = openLock();
    ASSERT_EQ(lock.currentFrame(), 2);
    EXPECT_FALSE(back().visible());
    for (int k = 7; k <= 12; ++k) EXPECT_EQ(slotAlpha(lock, k), 0) << "s" << k;

    tap(*lock.child("slots")->child("mc1"));  // nothing selected
    // A tap on the row without a selected piece leaves slot 7 empty.
    EXPECT_EQ(store().BlackArr.get(7), Value(1));

    for (int piece = 1; piece <= 3; ++piece) {
        // The selection is used up by each placing, so the icon has to be tapped again every time
        // round.
        tap(*lvl().icon(17));
        tap(*lock.child("slots")->child("mc1"));
        EXPECT_FALSE(lvl().inputOn()) << "the fade runs with input off";
        EXPECT_EQ(lvl().icon(17)->currentFrame(), 1) << "selected again for every piece";
        // Made while the fade still runs; the count below shows that it used no second piece.
        tap(*lock.child("slots")->child("mc1"));  // not selected again: nothing
        frames(12);
        EXPECT_TRUE(lvl().inputOn());
        // For piece 1 that is 2 left, slot 7 filled and slot 8 still empty: slots fill from the
        // lowest number up, wherever the row is tapped.
        EXPECT_EQ(store().BlackCount, 3 - piece);
        EXPECT_EQ(store().BlackArr.get(6 + piece), Value(0));
        EXPECT_EQ(store().BlackArr.get(7 + piece), Value(1));
        EXPECT_EQ(slotAlpha(lock, 6 + piece), 1);
    }
    EXPECT_FALSE(holdsIcon(17)) << "the last piece held takes the icon out of the strip";
    EXPECT_EQ(lock.currentFrame(), 2);

    // Leaving and coming back shows the filled slots; later pieces fill 10, 11 and 12.
    tap(*lock.child("Down_btn"));
    EXPECT_TRUE(back().visible());
    // The row is shown again from BlackArr: 9 was filled before leaving and 10 was not.
    tap(*lock.child("rc"));
    EXPECT_EQ(slotAlpha(lock, 9), 1);
    EXPECT_EQ(slotAlpha(lock, 10), 0);
    // The icon left the strip with the third piece, so it has to be put back before it can be
    // tapped.
    holdBlack(3);
    for (int k = 10; k <= 12; ++k) {
        tap(*lvl().icon(17));
        tap(*lock.child("slots")->child("mc1"));
        frames(12);
        EXPECT_EQ(store().BlackArr.get(k), Value(0));
    }
    EXPECT_EQ(lock.currentFrame(), 3) << "the last slot filled shows the parts";
    EXPECT_EQ(store().BlackCount, 0);
}

TEST_F(RotationLockTest, EachPartReachesHomeInItsNumberOfTapsAndTwelveMakeAFullTurn) {
    // With all six slots filled beforehand the lock opens directly on its parts.
    fillSlots();
    RotationLock& lock = openLock();
    ASSERT_EQ(lock.currentFrame(), 3);
    struct Case {
        int part;
        int start;  // as the lock keeps it
        int taps;
    };
    // A tap adds 30 degrees. From 90 there are 270 left to the full circle, so 9 taps; -60 takes
    // 2, -90 takes 3. The 180 given for parts 5 and 6 is kept as -180, which takes 6.
    const Case cases[] = {{1, 90, 9},  {2, 90, 9},   {3, -60, 2},
                          {4, -90, 3}, {5, -180, 6}, {6, -180, 6}};
    for (const Case& c : cases) {
        // The kept angle and the drawn rotation are checked side by side, also for r4 to r6, whose
        // rotation the library leaves out: the lock sets it from its start list.
        EXPECT_EQ(lock.angle(c.part), c.start) << "r" << c.part;
        EXPECT_EQ(part(lock, c.part).rotation(), c.start) << "r" << c.part;
    }
    turn(lock, 5);
    EXPECT_EQ(lock.angle(5), -150) << "180 and one tap";
    for (const Case& c : cases) {
        if (c.part == 6) {
            // The last part home would solve the lock: it stops one tap short.
            for (int t = 0; t < c.taps - 1; ++t) turn(lock, 6);
            EXPECT_EQ(lock.angle(6), -30);
            continue;
        }
        // Part 5 has had its first tap above, so five more are expected here to make its six.
        int taps = c.part == 5 ? 1 : 0;
        // The bound only ends the loop for a part that never gets home; it would then stop at 13
        // taps and fail the count.
        while (lock.angle(c.part) != 0 && taps <= 12) {
            turn(lock, c.part);
            ++taps;
        }
        EXPECT_EQ(taps, c.taps) << "r" << c.part;
        EXPECT_EQ(part(lock, c.part).rotation(), 0) << "r" << c.part;
    }
    // r1 once more from home: eleven further taps bring it back, twelve in all.
    int taps = 0;
    // A do-while, because r1 is already at 0 and a test before the first tap would end the loop at
    // once.
    do {
        turn(lock, 1);
        ++taps;
        ASSERT_LE(taps, 12);
        // Angles stay from -180 up to but not including 180: a turn from 150 gives -180, not 180.
        EXPECT_GE(lock.angle(1), -180);
        EXPECT_LT(lock.angle(1), 180);
    } while (lock.angle(1) != 0);
    EXPECT_EQ(taps, 12);
    // Part 6 is still at -30, so r1 coming home again does not solve the lock.
    EXPECT_FALSE(lock.solved());
}

TEST_F(RotationLockTest, LeavingThePartsAndComingBackStartsThemAgain) {
    fillSlots();
    RotationLock& lock = openLock();
    turn(lock, 1);
    turn(lock, 4);
    // One turn each: 90 to 120, and -90 to -60.
    EXPECT_EQ(lock.angle(1), 120);
    EXPECT_EQ(lock.angle(4), -60);
    tap(*lock.child("Down_btn"));
    EXPECT_EQ(lock.currentFrame(), 1);
    EXPECT_TRUE(back().visible());
    tap(*lock.child("rc"));
    ASSERT_EQ(lock.currentFrame(), 3) << "full slots pass on to the parts";
    // Filled slots are in the store and last over a visit, but angles are not: each entry to the
    // parts sets them from the start list.
    EXPECT_EQ(lock.angle(1), 90);
    EXPECT_EQ(lock.angle(4), -90);
    EXPECT_EQ(part(lock, 1).rotation(), 90);
}

// Brings the lock to the edge of being solved, so that a case can choose what happens around the
// last turn.
class RotationSolveTest : public RotationLockTest {
protected:
    // Every part but r3 home; r3 one tap short.
    RotationLock& oneTapShort() {
        fillSlots();
        RotationLock& lock = openLock();
        // The full counts are 9, 9, 2, 3, 6 and 6; r3 gets one fewer and stops at -30, which keeps
        // the lock unsolved however the others stand.
        const int taps[] = {9, 9, 1, 3, 6, 6};
        for (int n = 1; n <= 6; ++n)
            for (int t = 0; t < taps[n - 1]; ++t) turn(lock, n);
        EXPECT_EQ(lock.angle(3), -30);
        return lock;
    }
};

TEST_F(RotationSolveTest, TheSolvingTurnStoresItAndInputStaysOffUntilTheCoverIsIn) {
    RotationLock& lock = oneTapShort();
    // A bare tap and not turn(), whose twelve frames would run past the moment looked at next.
    tap(part(lock, 3));
    EXPECT_FALSE(lock.solved()) << "solved when the turn ends";
    // Ten frames end the turn but not the wait after it, so the solved state is seen while the
    // parts still show.
    frames(10);
    EXPECT_TRUE(lock.solved());
    // The 12 is the lock's own "puzzle" variable from the library, the index where it records the
    // solve.
    EXPECT_EQ(store().PuzzleArr.get(12), Value("Done"));
    EXPECT_FALSE(lvl().inputOn());
    // Part 1 is home; a tap that got through would move it to 30.
    tap(part(lock, 1));  // during the wait: nothing reaches the lock
    EXPECT_EQ(lock.angle(1), 0);

    // The wait ends in this step and the lock goes to frame 4, where the cover fades in; the end
    // of that fade leads on to frame 5.
    stage_->advanceMs(300);
    ASSERT_EQ(lock.currentFrame(), 4);
    EXPECT_TRUE(back().visible());
    EXPECT_FALSE(lvl().inputOn()) << "off through the cover's fade";
    frames(12);
    EXPECT_EQ(lock.currentFrame(), 5);
    EXPECT_EQ(lock.child("d2")->alpha(), 1);
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_TRUE(lock.child("pt2")->visible());

    // Opened again, the solved lock goes from its approach straight to the reward.
    tap(back());
    tap(*wall().spot(1));
    // Looked up anew: the close-up was shut in between, so the reference from the first visit must
    // not be used.
    auto* again = wall().closeUp(1)->childAs<RotationLock>("lock");
    tap(*again->child("rc"));
    EXPECT_EQ(again->currentFrame(), 5);
}

TEST_F(RotationSolveTest, AWaitWhoseViewWasLeftDoesNothingToItAndGivesInputBack) {
    {
        RotationLock& lock = oneTapShort();
        tap(part(lock, 3));
        frames(10);
        ASSERT_TRUE(lock.solved());
        // Only the lock changes frame here; it stays on the stage and so does its running wait.
        lock.gotoAndStop(1);  // the parts view left during the wait
        // Longer than the wait, which would have put the lock on frame 4 had its view still been
        // shown.
        stage_->advanceMs(400);
        EXPECT_EQ(lock.currentFrame(), 1);
        EXPECT_TRUE(lvl().inputOn());
    }
    {
        // The solve was stored before the view was left, so the approach now leads to the reward
        // although the cover never came in.
        tap(*wall().closeUp(1)->child("lock")->child("rc"));
        auto* lock = wall().closeUp(1)->childAs<RotationLock>("lock");
        EXPECT_EQ(lock->currentFrame(), 5);
        tap(back());
    }
    // The close-up closed during the wait: the lock is gone with its timer.
    store().PuzzleArr.set(12, Value(""));
    RotationLock& lock = openLock();
    // Full counts this time. Part 3 is home early, but the lock is solved only by the last tap on
    // part 6.
    const int taps[] = {9, 9, 2, 3, 6, 6};
    for (int n = 1; n <= 6; ++n)
        for (int t = 0; t < taps[n - 1]; ++t) turn(lock, n);
    ASSERT_TRUE(store().PuzzleArr.get(12) == Value("Done"));
    // The twelve frames of the last turn end inside the wait, so input is still off when the
    // close-up is shut.
    EXPECT_FALSE(lvl().inputOn());
    // From here on the reference to the lock must not be used; only the wall and the level are
    // looked at.
    wall().endFun();
    stage_->advanceMs(1000);
    // Input would stay off for good if closing the view dropped the timer without giving it back.
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(wall().closeUp(1)->currentFrame(), 1);
}

// Spot 1 holds this lock and its reward, and the item's condition looks at PuzzleArr[10], which
// the pattern lock behind spot 2 sets.
TEST_F(RotationSolveTest, TheRewardRetiresTheSpotOnlyOnceThePatternLockIsSolved) {
    store().PuzzleArr.set(12, Value("Done"));
    for (bool patternSolved : {false, true}) {
        SCOPED_TRACE(patternSolved ? "pattern solved" : "pattern open");
        // Item, spots and the other puzzle are all set again each round, since the round before
        // took the item and may have retired the spot.
        store().ObjArr.set(24, Value(1));
        store().MArr1 = List{Value(""), Value(1), Value(2)};
        store().PuzzleArr.set(10, patternSolved ? Value("Done") : Value(""));
        fillSlots();
        RotationLock& lock = openLock();
        ASSERT_EQ(lock.currentFrame(), 5);
        auto* item = lock.child("pt2");
        tap(*item);
        // Gives the pick-up time to play out before the store is read.
        stage_->advanceMs(2000);
        EXPECT_EQ(store().ObjArr.get(24), Value(0));
        EXPECT_EQ(live(1), !patternSolved);
        // Closes the zoom, so that the next round can open spot 1 from the wall.
        wall().endFun();
    }
}

// Needs no level or stage: the schema is asked directly, with the store of level 1 passed along,
// and answers with a text that is empty when the variables pass.
TEST(RotationLockSchema, StartAnglesMustBeMultiplesOfATurn) {
    level::LevelStore& s = level::storeOfLevel(1);
    const rooms::VarSchema& schema = RotationLock::schema();
    using Vars = std::map<std::string, rt::Value>;
    const Vars good{{"start", rt::Value::fromJson(nlohmann::json::parse("[90, -60]"))},
                    {"puzzle", rt::Value(12)}};
    EXPECT_EQ(schema.check(good, {&s}), "");
    struct Case {
        const char* key;
        const char* json;
        const char* says;
    };
    // A lone 15 is refused for its size and not for being no list, so a single number is checked
    // like a list item. The text 90 fails on its type, although as a number it would be a
    // multiple.
    const Case cases[] = {{"start", "[90, 45]", "45 is not a multiple of 30"},
                          {"start", "15", "15 is not a multiple of 30"},
                          {"start", "\"90\"", "must be a whole number"},
                          {"puzzle", "12.5", "must be a whole number"}};
    for (const Case& c : cases) {
        // Each case spoils one entry of a fresh good copy, so a complaint can come only from that
        // entry.
        Vars v = good;
        v[c.key] = rt::Value::fromJson(nlohmann::json::parse(c.json));
        EXPECT_NE(schema.check(v, {&s}).find(c.says), std::string::npos)
            << c.key << " = " << c.json << ": " << schema.check(v, {&s});
    }
    Vars missing = good;
    missing.erase("start");
    EXPECT_NE(schema.check(missing, {&s}).find("\"start\" is missing"), std::string::npos);
}

// --- the line-pattern lock ---

class LinePatternTest : public LockFamiliesTest {
protected:
    // Spot 2 opened with item 19 placed: the box shows the lock, entered from its approach.
    LinePatternLock& openLock() {
        tap(*wall().spot(2));
        // The lock is two levels down: the zoom holds the box on its frame 2, and the box holds
        // the lock on a frame 2 of its own.
        box_ = wall().closeUp(2)->childAs<rt::MovieClip>("box");
        EXPECT_NE(box_, nullptr);
        // This box is a plain StillClip, so nothing moves it by itself; it has to be sent to the
        // lock's frame before the lock can be found.
        box_->gotoAndStop(2);
        auto* lock = box_->childAs<LinePatternLock>("lock");
        EXPECT_NE(lock, nullptr);
        tap(*lock->child("rc"));
        EXPECT_EQ(lock->currentFrame(), 2);
        return *lock;
    }
    // Numbered row by row: dot 6 is column 2, row 1, so (500, 200). It must agree with the places
    // in the library above.
    rt::Point dot(int n) { return {300.0 + 100 * ((n - 1) % 3), 100.0 + 100 * ((n - 1) / 3)}; }
    // The pointer moved onto a point, and a frame run there.
    void moveTo(rt::Point p) {
        stage_->pointerMove(p);
        // Dots join when a frame runs and not on the move itself, so two moves without a frame
        // between them would skip the first dot.
        stage_->advanceFrame();
    }
    // A press on dot `from`, then the pointer through each dot of `through` a frame apart.
    void drag(int from, const std::vector<int>& through) {
        stage_->pointerDown(dot(from));
        // Gives the pressed dot its own frame to join before the pointer goes on.
        stage_->advanceFrame();
        for (int n : through) moveTo(dot(n));
    }
    // Runs no frame: what a release clears is cleared at once.
    void release(rt::Point at) { stage_->pointerUp(at); }
    // Line clips standing in the lock, drawn or not.
    int lineClips(LinePatternLock& lock) {
        int n = 0;
        // The dots are symbols and not shapes, so among the lock's children only the lines are
        // counted.
        for (const auto& c : lock.children()) n += dynamic_cast<rt::Shape*>(c.get()) != nullptr;
        return n;
    }

    // Not owned: the box belongs to its zoom and goes when that closes. Each openLock() sets it
    // again.
    rt::MovieClip* box_ = nullptr;
};

TEST_F(LinePatternTest, TheAnswerWithTheGateOpensTheBoxAfterTheWait) {
    store().PuzzleArr.set(12, Value("Done"));
    LinePatternLock& lock = openLock();
    EXPECT_FALSE(back().visible());
    drag(9, {5, 1, 4});
    EXPECT_EQ(lock.chain(), (std::vector<int>{9, 5, 1, 4})) << "the pressed dot joins first";
    EXPECT_FALSE(lock.solved()) << "four dots are no answer";
    // The fifth dot completes the answer while the pointer is still down; no release is needed.
    moveTo(dot(7));
    EXPECT_TRUE(lock.solved());
    EXPECT_FALSE(lvl().inputOn());

    // One straight glowing line a join, from the dot joined before; the first has no length.
    ASSERT_EQ(lock.segments().size(), 5u);
    const std::vector<int> order{9, 9, 5, 1, 4, 7};
    for (size_t i = 0; i < 5; ++i) {
        const auto& strokes = lock.segments()[i]->strokes();
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].from.x, dot(order[i]).x);
        EXPECT_EQ(strokes[0].from.y, dot(order[i]).y);
        EXPECT_EQ(strokes[0].to.x, dot(order[i + 1]).x);
        EXPECT_EQ(strokes[0].to.y, dot(order[i + 1]).y);
        EXPECT_EQ(strokes[0].width, 3);
        EXPECT_EQ(strokes[0].color, 0xff66ffu);
        ASSERT_TRUE(lock.segments()[i]->glow().has_value());
        EXPECT_EQ(lock.segments()[i]->glow()->color, 0xffccffu);
    }
    release({10, 10});
    EXPECT_EQ(lock.segments().size(), 5u) << "a release after the solve clears nothing";

    // The two steps bracket the wait: the lock is still shown after 850 ms and the box has moved
    // on after 950.
    stage_->advanceMs(850);
    EXPECT_EQ(box_->currentFrame(), 2);
    EXPECT_FALSE(lvl().inputOn());
    stage_->advanceMs(100);
    // Frame 3 is the lock's "then" variable, applied to the box that holds it.
    EXPECT_EQ(box_->currentFrame(), 3);
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_TRUE(back().visible());
}

TEST_F(LinePatternTest, WithoutTheGateTheAnswerOnlyDrawsAndAReleaseAnywhereClears) {
    LinePatternLock& lock = openLock();
    // The right five dots in the right order; only PuzzleArr[12], cleared by SetUp, keeps the lock
    // shut.
    drag(9, {5, 1, 4, 7});
    EXPECT_FALSE(lock.solved());
    EXPECT_EQ(lock.segments().size(), 5u);
    EXPECT_EQ(lineClips(lock), 6) << "five lines and the one the next join draws into";
    EXPECT_TRUE(lvl().inputOn());

    release({790, 470});  // far from every dot
    EXPECT_FALSE(lock.dragging());
    EXPECT_TRUE(lock.chain().empty());
    EXPECT_TRUE(lock.segments().empty());
    // The five drawn lines are taken out of the lock and not merely hidden; the one kept ready for
    // the next join stays.
    EXPECT_EQ(lineClips(lock), 1);
    moveTo(dot(3));
    EXPECT_TRUE(lock.chain().empty()) << "no drag after the release";

    // Dots are armed again: the gate now held, the answer opens it.
    store().PuzzleArr.set(12, Value("Done"));
    drag(9, {5, 1, 4, 7});
    EXPECT_TRUE(lock.solved());
}

TEST_F(LinePatternTest, OnlyTheAnswersDotsInOrderOpenIt) {
    store().PuzzleArr.set(12, Value("Done"));
    struct Case {
        const char* what;
        int from;
        std::vector<int> through;
        std::vector<int> chain;
        bool opens;
    };
    // The chain is compared as well as the result, to show why a drag fails. In the second case
    // the 5 passed later is already joined, so it is not added again and the chain stays 5 9 1 4
    // 7.
    const Case cases[] = {
        {"a dot passed between two answer dots", 9, {5, 2, 1, 4, 7}, {9, 5, 2, 1, 4, 7}, false},
        {"another first dot", 5, {9, 5, 1, 4, 7}, {5, 9, 1, 4, 7}, false},
        {"a short chain", 9, {5, 1, 4}, {9, 5, 1, 4}, false},
        // A joined dot joins once: back over 9 adds nothing.
        {"back over a joined dot", 9, {5, 9, 1, 4, 7}, {9, 5, 1, 4, 7}, true},
    };
    // One lock serves all cases, which works because the release after each failed drag empties
    // the chain and arms the dots again.
    LinePatternLock& lock = openLock();
    for (const Case& c : cases) {
        drag(c.from, c.through);
        EXPECT_EQ(lock.chain(), c.chain) << c.what;
        EXPECT_EQ(lock.solved(), c.opens) << c.what;
        // The opening case has to be the last: after a solve a release clears nothing.
        if (c.opens) break;
        release(dot(7));
    }
}

TEST_F(LinePatternTest, APressAtADotsEdgeStartsThereWithoutJoiningIt) {
    LinePatternLock& lock = openLock();
    // At (524, 300) the press still lands on dot 9, but the clip that follows the pointer does not
    // touch the dot closely enough to join it.
    const rt::Point edge{dot(9).x + 24, dot(9).y};
    stage_->pointerDown(edge);
    ASSERT_TRUE(lock.dragging()) << "the edge of the dot takes the press";
    stage_->advanceFrame();
    EXPECT_TRUE(lock.chain().empty());
    moveTo(dot(5));
    ASSERT_EQ(lock.chain(), (std::vector<int>{5}));
    const auto& stroke = lock.segments()[0]->strokes()[0];
    // The line starts at the middle of dot 9, neither at the pressed point nor at dot 5, although
    // 9 is not in the chain.
    EXPECT_EQ(stroke.from.x, dot(9).x);
    EXPECT_EQ(stroke.from.y, dot(9).y);
    EXPECT_EQ(stroke.to.x, dot(5).x);
}

TEST_F(LinePatternTest, DotsTouchedInOneFrameJoinInTheNextFramesLowerNumberFirst) {
    LinePatternLock& lock = openLock();
    stage_->pointerDown(dot(1));
    // A wide pointer, midway between dots 1 and 2, touches both.
    lock.child("dragclip")->setScaleX(8);
    lock.child("dragclip")->setScaleY(8);
    stage_->pointerMove({350, 100});
    // No frame has run since the press, so dots 1 and 2 are first seen together here. One joins
    // per frame: 1 now, 2 in the next.
    stage_->advanceFrame();
    EXPECT_EQ(lock.chain(), (std::vector<int>{1}));
    stage_->advanceFrame();
    EXPECT_EQ(lock.chain(), (std::vector<int>{1, 2}));
    // A third frame with both still touched adds nothing, as each dot joins once.
    stage_->advanceFrame();
    EXPECT_EQ(lock.chain(), (std::vector<int>{1, 2}));
}

TEST_F(LinePatternTest, TheSolveRetiresTheSpotOnlyOnceTheRewardIsTaken) {
    store().PuzzleArr.set(12, Value("Done"));
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "item 24 taken" : "item 24 there");
        // Taken back each round, because a lock already solved leaves its dots unarmed and could
        // not be dragged again.
        store().PuzzleArr.set(10, Value(""));
        // A 0 in ObjArr marks the item as taken, which is what the lock's retireWhen asks for.
        store().ObjArr.set(24, Value(taken ? 0 : 1));
        store().MArr1 = List{Value(""), Value(1), Value(2)};
        LinePatternLock& lock = openLock();
        drag(9, {5, 1, 4, 7});
        ASSERT_TRUE(lock.solved());
        // Looked at before the wait runs, so the spot is retired by the solving join and not by
        // the box opening.
        EXPECT_EQ(live(1), !taken) << "retired at the solve";
        // Lets the wait finish, so that input is on again for the next round's taps.
        stage_->advanceMs(1000);
        wall().endFun();
    }
}

TEST_F(LinePatternTest, ASolvedLockSetUpAnywayLeavesItsDotsUnarmed) {
    // Set before the lock is entered. The box is put on the lock's frame by hand, so a lock that
    // is already solved gets set up all the same.
    store().PuzzleArr.set(10, Value("Done"));
    LinePatternLock& lock = openLock();
    stage_->pointerDown(dot(9));
    // The press is on the middle of a dot, where an armed one would start a drag.
    EXPECT_FALSE(lock.dragging());
    EXPECT_FALSE(lock.child("d9")->buttonMode());
}

TEST_F(LinePatternTest, AWaitWhoseViewWasClosedDropsWithItAndGivesInputBack) {
    store().PuzzleArr.set(12, Value("Done"));
    LinePatternLock& lock = openLock();
    drag(9, {5, 1, 4, 7});
    ASSERT_TRUE(lock.solved());
    // The local reference to the lock and box_ must not be used after this.
    wall().endFun();  // the close-up closed during the wait: box and lock are gone
    EXPECT_EQ(wall().closeUp(2)->currentFrame(), 1);
    EXPECT_TRUE(lvl().inputOn()) << "the gone lock holds no input";
    stage_->advanceMs(1000);
    EXPECT_TRUE(lvl().inputOn());

    // Opened again, the new visit's box is not sent on by the old wait.
    tap(*wall().spot(2));
    // A new box, made for this visit, and so fetched again.
    auto* box = wall().closeUp(2)->childAs<rt::MovieClip>("box");
    box->gotoAndStop(2);
    // Longer than the whole wait; a timer left over from the first visit would have moved the box
    // to frame 3.
    stage_->advanceMs(1000);
    EXPECT_EQ(box->currentFrame(), 2);
    // Closing early loses only the wait: the solve was stored when the last dot joined.
    EXPECT_EQ(store().PuzzleArr.get(10), Value("Done"));
}

}  // namespace
