// The locked drawers, the item swap spots and the stack slots of the game's library, hosted in
// close-ups of the level's own timeline (strip, captions, take animations): each family's use,
// its flags and items, what it retires, a continued game and a view left while a step waits.

#include <gtest/gtest.h>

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
#include "rooms/ItemSwapSpot.h"
#include "rooms/LockedDrawer.h"
#include "rooms/StackSlots.h"
#include "rooms/StoreTerms.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "shell/GameClasses.h"

namespace {

using level::List;
using level::Value;
using nlohmann::json;

json readJson(const std::string& file) {
    std::ifstream in(app::GameHost::defaultAssetsDir() + "/library/" + file);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// The close-ups the tests open, by level, wall and spot, each holding the family's library
// symbol placed with its instance values.
const char* const kCloseUps = R"JSON({
  "HostDrawers": {"frames": 4, "children": [
    {"name": "drawer1", "symbol": "L1DrawerLeft", "frames": [2, 2], "x": 180, "y": 140,
     "vars": {"open": ["open3", true], "slot": 7, "lockFrame": 3}},
    {"name": "drawer2", "symbol": "L1DrawerRight", "frames": [2, 2], "x": 490, "y": 140,
     "vars": {"open": ["open4", true], "slot": 8, "lockFrame": 4}},
    {"name": "lock", "symbol": "HostLock", "frames": [3, 4], "x": 300, "y": 150}]},
  "HostSwap5": {"frames": 2, "children": [
    {"name": "swap", "symbol": "L1W5Swap", "frames": [2, 2], "x": 400, "y": 160,
     "vars": {"spot1": "mc1", "tool1": 18, "give1": 57, "arrive1": "animation", "animEnd1": 12}}]},
  "HostSwap7": {"frames": 2, "children": [
    {"name": "swap", "symbol": "L1W7Swap", "frames": [2, 2], "x": 300, "y": 120,
     "vars": {"spot1": "mc1", "tool1": 39, "give1": 40, "keep1": true, "hide1": "d2",
              "spot2": "mc2", "tool2": 39, "give2": 41, "keep2": true, "set2": [["open9", true]],
              "hide2": "d1", "retire2": 1, "next2": 0}}]},
  "HostSwapL2": {"frames": 2, "children": [
    {"name": "swap", "symbol": "L2Swap", "frames": [2, 2], "x": 400, "y": 160,
     "vars": {"spot1": "mc", "tool1": 11, "give1": 27, "set1": [["open9", true]], "hide1": "mc",
              "next1": 0}}]},
  "HostSilver": {"frames": 2, "children": [
    {"name": "lock", "symbol": "HostStaged", "frames": [2, 2], "x": 230, "y": 160}]},
  "HostBlack": {"frames": 2, "children": [
    {"name": "lock", "symbol": "HostStaged6", "frames": [2, 2], "x": 160, "y": 160}]}
})JSON";

// Where the close-ups stand: level, wall, spot, symbol.
struct Hosted {
    int level, wall, spot;
    const char* symbol;
};
const Hosted kHosted[] = {
    {1, 5, 4, "HostDrawers"}, {1, 5, 2, "HostSwap5"}, {1, 7, 1, "HostSwap7"},
    {1, 7, 6, "HostSilver"},  {1, 6, 2, "HostBlack"}, {2, 6, 1, "HostSwapL2"},
};

// The host levels "Host1" and "Host2": copies of the level timelines whose walls hold plain
// spots d1 .. dN (60 x 60, in a row at y 300) over their close-ups, the hosted ones above.
std::string hostLibrary() {
    json symbols = json::object();
    json pictures = {
        {"host_zoom",
         {{"w", 800}, {"h", 430}, {"svg", "<rect width='800' height='430' fill='#3a2c22'/>"}}}};
    symbols["HostSpot"] = {
        {"class", "StillClip"},
        {"frames", 2},
        {"children", json::array({{{"picture", "l1w1_hit_area"}, {"w", 60}, {"h", 60}}})}};
    symbols["HostPlain"] = {{"class", "CloseUp"}, {"frames", 2}, {"children", json::array()}};
    symbols["HostBtn"] = {
        {"children", json::array({{{"picture", "l1w1_hit_area"}, {"w", 60}, {"h", 60}}})}};
    // A lock standing in for the drawers' dial locks: the close-up shows it on frames 3 and 4.
    symbols["HostLock"] = {
        {"children", json::array({{{"name", "Down_btn"}, {"symbol", "HostBtn"}}})}};
    // The clips whose first stage is a row of slots: the rest waits on frame 2 (four silver
    // slots) or 3 (six black ones).
    auto staged = [](const char* slots, json vars, int slotFrame) {
        return json{{"class", "StillClip"},
                    {"frames", slotFrame + 1},
                    {"children", json::array({{{"name", "slots"},
                                               {"symbol", slots},
                                               {"frames", {slotFrame, slotFrame}},
                                               {"vars", vars}}})}};
    };
    json silver = json::array(), black = json::array();
    for (int k = 5; k <= 8; ++k) silver.push_back({"SilverArr", k, 0});
    for (int k = 7; k <= 12; ++k) black.push_back({"BlackArr", k, 0});
    symbols["HostStaged"] =
        staged("SilverSlots", {{"item", 47}, {"slots", silver}, {"then", 2}}, 1);
    symbols["HostStaged6"] = staged("BlackSlots", {{"item", 17}, {"slots", black}, {"then", 3}}, 2);
    json closeUps = json::parse(kCloseUps);
    for (auto& [name, c] : closeUps.items()) {
        json children = json::array({{{"picture", "host_zoom"}, {"frames", {2, c["frames"]}}}});
        for (auto& ch : c["children"]) children.push_back(ch);
        symbols[name] = {{"class", "CloseUp"}, {"frames", c["frames"]}, {"children", children}};
    }
    for (int n : {1, 2}) {
        json levelSym =
            readJson("level" + std::to_string(n) + ".json")["symbols"]["Trell" + std::to_string(n)];
        const auto& walls = level::LevelData::of(n)->walls;
        for (json& c : levelSym["children"]) {
            const std::string name = c.value("name", "");
            if (name.rfind("dor", 0) != 0) continue;
            const int w = std::stoi(name.substr(3));
            const int spots = walls[w - 1].spots;
            const std::string tag = std::to_string(n) + "_" + std::to_string(w);
            json views = json::array(), spotsJson = json::array();
            for (int k = 1; k <= spots; ++k) {
                std::string symbol = "HostPlain";
                for (const Hosted& h : kHosted)
                    if (h.level == n && h.wall == w && h.spot == k) symbol = h.symbol;
                views.push_back({{"name", "m" + std::to_string(k)}, {"symbol", symbol}});
                spotsJson.push_back({{"name", "d" + std::to_string(k)},
                                     {"symbol", "HostSpot"},
                                     {"x", 150 + 66 * (k - 1)},
                                     {"y", 300}});
            }
            for (auto& s : spotsJson) views.push_back(s);
            symbols["HostWall" + tag] = {{"class", "WallView"}, {"children", views}};
            symbols["HostHolder" + tag] = {
                {"class", "WallHolder"},
                {"children",
                 json::array(
                     {{{"name", "dor"},
                       {"symbol", "HostWall" + tag},
                       {"vars", {{"wall", w}, {"spots", spots}}}},
                      {{"name", "Down_btn"}, {"symbol", "BackButton"}, {"x", 732}, {"y", 412}}})}};
            c["symbol"] = "HostHolder" + tag;
        }
        symbols["Host" + std::to_string(n)] = levelSym;
    }
    return json{{"pictures", pictures}, {"symbols", symbols}}.dump();
}

class HostedFamiliesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game_ = new roomstage::GameLibrary(hostLibrary()); }
    static void TearDownTestSuite() { delete game_; }
    void SetUp() override {
        stage_ = roomstage::stageFor(game_->lib, sound_);
        level::storeOfLevel(2).touch(roomstage::localStore());
        newGame(1);
    }
    void TearDown() override {
        if (level_) stage_->removeChild(level_.get());
    }

    // A new game of level n, standing on no wall yet.
    void newGame(int n) {
        number_ = n;
        store().reset_fun();
        newLevel();
    }
    // A new level object on the same store, as a continued game builds it.
    void newLevel() {
        if (level_) stage_->removeChild(level_.get());
        level_ = game_->lib.createAs<level::Level>("Host" + std::to_string(number_));
        stage_->addChild(level_);
    }
    level::LevelStore& store() { return level::storeOfLevel(number_); }
    level::Level& lvl() { return *level_; }
    void enter(int w) { level_->gotoAndStop(level::Level::kFirstWallFrame + w - 1); }
    rooms::WallView& wall() {
        return *level_->childAs<rooms::WallHolder>("dor" + std::to_string(lvl().wallNumber()))
                    ->wallView();
    }
    rt::DisplayObject& back() { return *wall().parent()->child("Down_btn"); }
    // Wall w shown and its close-up k opened by a tap on its spot.
    rt::MovieClip& open(int w, int k) {
        if (lvl().wallNumber() != w) enter(w);
        tap(*wall().spot(k));
        EXPECT_EQ(store().TopCount, k);
        return *wall().closeUp(k);
    }
    template <class T = rt::MovieClip>
    T& in(rt::MovieClip& parent, const char* name) {
        auto* c = parent.childAs<T>(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void wait(int ms) { stage_->advanceMs(ms); }
    // Long enough for a take's fly-in (about 1.6 s) to end.
    void settle() { wait(2000); }
    // The player holds these items, newest first, laid onto the strip.
    void hold(const std::vector<int>& ids) {
        store().array = List{};
        for (int id : ids) store().array.push(Value(id));
        lvl().loopFun();
    }
    void select(int id) { tap(*lvl().icon(id)); }
    bool selected(int id) { return lvl().icon(id)->currentFrame() == 2; }
    bool holds(int id) {
        for (const auto& v : store().array.items())
            if (v == Value(id)) return true;
        return false;
    }
    int indexIn(const List& l, int v) {
        for (int i = 1; i < l.length(); ++i)
            if (l.get(i) == Value(v)) return i;
        return 0;
    }

    static roomstage::GameLibrary* game_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
    int number_ = 1;
};

roomstage::GameLibrary* HostedFamiliesTest::game_ = nullptr;

// --- stack slots ---

// The two rows: silver pieces in the silver dial lock's four slots (its dials wait on frame 2),
// black pieces in the rotation lock's six (its parts wait on frame 3, after the slots' frame 2).
struct Row {
    const char* name;
    int wall, spot, item;
    const char* flags;
    int first, slots, slotFrame, then;
    const char* count;
};
const Row kRows[] = {
    {"silver", 7, 6, 47, "SilverArr", 5, 4, 1, 2, "SilverCount"},
    {"black", 6, 2, 17, "BlackArr", 7, 6, 2, 3, "BlackCount"},
};

class StackSlotsTest : public HostedFamiliesTest {
protected:
    // The player holds n pieces of the row's kind; the icon shows them.
    void give(const Row& r, int n) {
        store().set(r.count, Value(n));
        if (!holds(r.item)) {
            store().array.insertFront(Value(r.item));
            lvl().loopFun();
        }
        lvl().BtextFun();
        lvl().StextFun();
    }
    rt::MovieClip& lock(const Row& r) {
        auto& l = in(open(r.wall, r.spot), "lock");
        if (l.currentFrame() != r.slotFrame) l.gotoAndStop(r.slotFrame);
        return l;
    }
    rooms::StackSlots& slots(rt::MovieClip& l) { return in<rooms::StackSlots>(l, "slots"); }
    static Value filled(const Row& r, int k) {
        return Value(Value::ListData{Value(r.flags), Value(k), Value(0)});
    }
    bool full(const Row& r, int k) { return rooms::termHolds(store(), filled(r, k)); }
    double look(rooms::StackSlots& s, int k) { return s.child("s" + std::to_string(k))->alpha(); }
};

TEST_F(StackSlotsTest, EachSelectedPieceFillsTheNextSlotUntilTheIconIsConsumed) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        newGame(1);
        give(r, 2);
        rt::MovieClip& l = lock(r);
        rooms::StackSlots& s = slots(l);
        rt::DisplayObject& area = *s.child("mc1");
        for (int k = r.first; k < r.first + r.slots; ++k) EXPECT_EQ(look(s, k), 0) << k;

        tap(area);  // nothing selected
        EXPECT_FALSE(full(r, r.first));
        select(r.item);
        tap(area);
        EXPECT_TRUE(full(r, r.first));
        EXPECT_EQ(store().get(r.count), Value(1));
        EXPECT_FALSE(selected(r.item));
        EXPECT_EQ(lvl().icon(r.item)->childAs<rt::TextField>("gtxt")->text(), "1");
        EXPECT_FALSE(lvl().inputOn());
        wait(400);
        EXPECT_TRUE(lvl().inputOn());
        EXPECT_EQ(look(s, r.first), 1);

        tap(area);  // the icon is not selected again
        EXPECT_FALSE(full(r, r.first + 1));
        select(r.item);
        tap(area);
        EXPECT_TRUE(full(r, r.first + 1));
        EXPECT_EQ(store().get(r.count), Value(0));
        EXPECT_FALSE(holds(r.item)) << "the last piece held takes the icon out of the strip";
        wait(400);

        // The pieces found later fill the rest in order; the last slot moves the lock on.
        give(r, r.slots - 2);
        for (int k = r.first + 2; k < r.first + r.slots; ++k) {
            ASSERT_EQ(l.currentFrame(), r.slotFrame);
            select(r.item);
            tap(area);
            EXPECT_TRUE(full(r, k));
            wait(400);
        }
        EXPECT_EQ(l.currentFrame(), r.then);
        EXPECT_EQ(store().get(r.count), Value(0));
        EXPECT_FALSE(holds(r.item));
        EXPECT_FALSE(selected(r.item));
        EXPECT_EQ(lvl().clip("ntxt")->frameLabel(), "end");
        EXPECT_TRUE(lvl().inputOn());
    }
}

TEST_F(StackSlotsTest, AContinuedGameShowsTheFilledSlotsAndPassesAFullRow) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        newGame(1);
        rooms::writeTerm(store(), filled(r, r.first));
        rooms::writeTerm(store(), filled(r, r.first + 1));
        newLevel();
        rooms::StackSlots& s = slots(lock(r));
        for (int k = r.first; k < r.first + r.slots; ++k)
            EXPECT_EQ(look(s, k), k < r.first + 2 ? 1 : 0) << k;

        for (int k = r.first; k < r.first + r.slots; ++k) rooms::writeTerm(store(), filled(r, k));
        newLevel();
        EXPECT_EQ(lock(r).currentFrame(), r.then);
    }
}

// --- locked drawers ---

struct DrawerRow {
    const char* name;
    const char* open;
    int slot, lockFrame;
};
const DrawerRow kDrawers[] = {{"drawer1", "open3", 7, 3}, {"drawer2", "open4", 8, 4}};

class LockedDrawerTest : public HostedFamiliesTest {
protected:
    rooms::LockedDrawer& drawer(rt::MovieClip& closeUp, const char* name) {
        return in<rooms::LockedDrawer>(closeUp, name);
    }
    // The dial lock's solve as the lock does it: its slot, input off, and after its wait the
    // close-up back on the drawers.
    void solve(rt::MovieClip& closeUp, int slot) {
        store().PuzzleArr.set(slot, Value("Done"));
        lvl().DisabledFunc();
        wait(200);
        closeUp.gotoAndStop(2);
    }
};

TEST_F(LockedDrawerTest, TheClosedDrawerLeadsToItsLockAndOpensWithInputOffOnceSolved) {
    for (const DrawerRow& r : kDrawers) {
        SCOPED_TRACE(r.name);
        newGame(1);
        rt::MovieClip& cu = open(5, 4);
        tap(*drawer(cu, r.name).child("rc"));
        EXPECT_EQ(cu.currentFrame(), r.lockFrame);
        EXPECT_FALSE(back().visible());

        solve(cu, r.slot);
        rooms::LockedDrawer& d = drawer(cu, r.name);
        EXPECT_EQ(d.currentFrame(), 2);
        EXPECT_EQ(store().get(r.open), Value(true)) << "written as the fade starts";
        EXPECT_TRUE(back().visible());
        EXPECT_FALSE(lvl().inputOn());
        wait(200);
        EXPECT_EQ(d.currentFrame(), 2);
        EXPECT_FALSE(lvl().inputOn());
        wait(200);
        EXPECT_EQ(d.currentFrame(), 3);
        EXPECT_TRUE(lvl().inputOn());
    }
}

TEST_F(LockedDrawerTest, ItemEighteenRetiresSpotFourOnlyAfterBothBlackPieces) {
    struct Case {
        bool black3, black4, retired;
    };
    for (const Case& c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.black3) + std::to_string(c.black4));
        newGame(1);
        store().open4 = true;
        if (c.black3) store().BlackArr.set(3, Value(0));
        if (c.black4) store().BlackArr.set(4, Value(0));
        rt::MovieClip& cu = open(5, 4);
        rooms::LockedDrawer& d = drawer(cu, "drawer2");
        ASSERT_EQ(d.currentFrame(), 3);
        tap(*d.child("pt2"));
        EXPECT_EQ(store().ObjArr.get(18), Value(0));
        EXPECT_EQ(indexIn(store().MArr5, 4) == 0, c.retired);
        EXPECT_EQ(cu.currentFrame(), 2) << "the zoom stays open";
        settle();
        EXPECT_TRUE(holds(18));
    }
}

TEST_F(LockedDrawerTest, AContinuedGameShowsAnOpenDrawerOpenAndFadesASolvedOneOpen) {
    store().open3 = true;
    store().PuzzleArr.set(8, Value("Done"));
    newLevel();
    rt::MovieClip& cu = open(5, 4);
    EXPECT_EQ(drawer(cu, "drawer1").currentFrame(), 3);
    rooms::LockedDrawer& right = drawer(cu, "drawer2");
    EXPECT_EQ(right.currentFrame(), 2);
    EXPECT_FALSE(lvl().inputOn()) << "no tap gets in while the drawer opens";
    wait(400);
    EXPECT_EQ(right.currentFrame(), 3);
    EXPECT_TRUE(right.child("pt2")->visible());

    // Once item 18 is taken, the open drawer shows only what still lies in it.
    store().ObjArr.set(18, Value(0));
    newLevel();
    EXPECT_FALSE(drawer(open(5, 4), "drawer2").child("pt2")->visible());
}

TEST_F(LockedDrawerTest, ADrawerGoneBeforeItsFadeEndsDropsItsStepAndInputComesBackOnTime) {
    store().PuzzleArr.set(7, Value("Done"));
    newLevel();
    rt::MovieClip& cu = open(5, 4);
    ASSERT_EQ(drawer(cu, "drawer1").currentFrame(), 2);
    wait(100);
    tap(back());
    EXPECT_EQ(cu.currentFrame(), 2) << "input is off across the fade";

    // The view closes and opens again while the first fade still waits: the new drawer stands
    // open at once, and the old wait only gives the input back.
    wall().endFun();
    store().TopCount = 4;
    wall().MoveFun1();
    rooms::LockedDrawer& again = drawer(*wall().closeUp(4), "drawer1");
    EXPECT_EQ(again.currentFrame(), 3);
    EXPECT_FALSE(lvl().inputOn());
    wait(250);
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(again.currentFrame(), 3);
    EXPECT_EQ(store().open3, true);
}

// --- item swap spots ---

struct SwapRow {
    const char* name;
    int level, wall, spot;
    const char* spotChild;
    int tool, give;
    Value flag;  // the term the use writes
    bool toolStays;
    int retires;             // 0: none
    const char* hidden;      // the child hidden at the use
    int usedFrame;           // where the spot rests once used
    Value before = Value();  // a term written first (a stage done before)
};

const SwapRow kSwaps[] = {
    {"wall 7, first use", 1, 7, 1, "mc1", 39, 40,
     Value(Value::ListData{Value("HitArr"), Value(39), Value(0)}), true, 0, "d2", 2},
    {"wall 7, second use", 1, 7, 1, "mc2", 39, 41,
     Value(Value::ListData{Value("open9"), Value(true)}), true, 1, "d1", 2,
     Value(Value::ListData{Value("HitArr"), Value(39), Value(0)})},
    {"level 2", 2, 6, 1, "mc", 11, 27, Value(Value::ListData{Value("open9"), Value(true)}), false,
     0, "mc", 1},
};

class ItemSwapSpotTest : public HostedFamiliesTest {};

TEST_F(ItemSwapSpotTest, TheSelectedToolGivesTheItemOnceAndOnlyOnce) {
    for (const SwapRow& r : kSwaps) {
        SCOPED_TRACE(r.name);
        newGame(r.level);
        if (!r.before.isUnset()) rooms::writeTerm(store(), r.before);
        hold({r.tool, 5});
        rt::MovieClip& cu = open(r.wall, r.spot);
        auto& swap = in<rooms::ItemSwapSpot>(cu, "swap");
        rt::DisplayObject& spot = *swap.child(r.spotChild);
        tap(spot);
        select(5);
        tap(spot);
        EXPECT_FALSE(rooms::termHolds(store(), r.flag)) << "only its tool does";

        select(r.tool);
        tap(spot);
        EXPECT_TRUE(rooms::termHolds(store(), r.flag));
        EXPECT_EQ(holds(r.tool), r.toolStays);
        EXPECT_FALSE(selected(r.tool));
        EXPECT_EQ(swap.currentFrame(), r.usedFrame);
        if (r.retires) {
            EXPECT_EQ(indexIn(store().marr(r.wall), r.retires), 0);
        }
        EXPECT_EQ(cu.currentFrame(), 2) << "the zoom stays open";
        settle();
        ASSERT_TRUE(holds(r.give));
        EXPECT_EQ(store().array.get(0), Value(r.give));
        EXPECT_TRUE(lvl().inputOn());

        // Shown again (here in a continued game), the spot stands used and gives nothing more.
        const int held = store().array.length();
        newLevel();
        enter(r.wall);
        store().marr(r.wall).push(Value(r.spot));
        wall().MoveFun1();
        auto& used = in<rooms::ItemSwapSpot>(open(r.wall, r.spot), "swap");
        EXPECT_EQ(used.currentFrame(), r.usedFrame);
        if (auto* gone = used.child(r.hidden)) {
            EXPECT_FALSE(gone->visible());
        }
        if (r.toolStays) select(r.tool);
        if (auto* again = used.child(r.spotChild)) tap(*again);
        settle();
        EXPECT_EQ(store().array.length(), held);
    }
}

TEST_F(ItemSwapSpotTest, WallFivesSwapLaysItem57IntoTheStripOnlyAtTheAnimationsEnd) {
    hold({18, 5});
    auto& swap = in<rooms::ItemSwapSpot>(open(5, 2), "swap");
    select(18);
    tap(*swap.child("mc1"));
    EXPECT_EQ(store().HitArr.get(18), Value(0));
    EXPECT_FALSE(holds(18));
    EXPECT_EQ(swap.currentFrame(), 2);
    EXPECT_EQ(store().array.get(0), Value(57)) << "first in the order at once";
    EXPECT_FALSE(lvl().inputOn());
    EXPECT_NE(lvl().icon(57)->y(), lvl().slot(0)->y()) << "not laid into the strip yet";
    while (swap.currentFrame() < 12) stage_->advanceFrame();
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(lvl().icon(57)->y(), lvl().slot(0)->y());
    wait(500);
    EXPECT_EQ(swap.currentFrame(), 13);

    newLevel();
    EXPECT_EQ(in<rooms::ItemSwapSpot>(open(5, 2), "swap").currentFrame(), 13);
}

}  // namespace
