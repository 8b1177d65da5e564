// Level 1's first wall on the real clip library: its close-ups, pick-ups and their retire
// rules, the lid, the machine, the board, the clue spot, the lock and the door.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "rooms/ItemPickup.h"
#include "rooms/StoreTerms.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"

namespace {

using level::List;
using level::Value;

class Wall1Test : public inventorytest::InventoryFixture {
public:
    rooms::WallHolder& holder() {
        auto* h = level()->childAs<rooms::WallHolder>("dor1");
        EXPECT_NE(h, nullptr);
        return *h;
    }
    rooms::WallView& wall() { return *holder().wallView(); }
    rt::MovieClip& closeUp(int k) { return *wall().closeUp(k); }
    // A child of the open close-up k, by its path of names.
    rt::MovieClip& in(int k, std::initializer_list<const char*> names) {
        rt::DisplayObject* o = &closeUp(k);
        for (const char* n : names) {
            o = o ? o->child(n) : nullptr;
            EXPECT_NE(o, nullptr) << n;
        }
        auto* mc = dynamic_cast<rt::MovieClip*>(o);
        EXPECT_NE(mc, nullptr);
        return *mc;
    }

    void open(int k) { tap(wall().spot(k)); }
    void back() { tap(holder().child("Down_btn")); }
    bool live(int k) {
        const List& l = store().MArr1;
        for (int i = 1; i < l.length(); ++i)
            if (l.get(i) == Value(k)) return true;
        return false;
    }

    // The pick-ups of item id standing anywhere in the wall.
    std::vector<rooms::ItemPickup*> pickups(int id) {
        std::vector<rooms::ItemPickup*> out;
        std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
            if (auto* p = dynamic_cast<rooms::ItemPickup*>(&o); p && p->item() == id)
                out.push_back(p);
            for (const auto& c : o.children()) walk(*c);
        };
        walk(wall());
        return out;
    }
    // A pick-up of item id ready to be taken in what the wall shows, nullptr when none is.
    rooms::ItemPickup* ready(int id) {
        rooms::ItemPickup* found = nullptr;
        for (auto* p : pickups(id))
            if (p->shown() && p->armed()) found = p;
        return found;
    }
    // Whether item id lies ready to be taken in what the wall shows.
    bool offered(int id) { return ready(id) != nullptr; }
    void take(int id) {
        rooms::ItemPickup* pickup = ready(id);
        ASSERT_NE(pickup, nullptr) << "item " << id << " is not offered";
        tap(pickup);
        stage().advanceMs(kTakeMs);
        EXPECT_EQ(store().ObjArr.get(id), Value(0));
    }
    // Selects the tool and taps the spot, then lets any fade end.
    void use(int tool, rt::DisplayObject& spot) {
        tap(icon(tool));
        ASSERT_EQ(icon(tool)->currentFrame(), 2);
        tap(&spot);
    }
    void solveLock() {
        auto& lock = in(2, {"lock"});
        tap(lock.child("rc"));
        for (const char* part : {"m1", "m5", "m6", "m8"}) tap(lock.child(part));
    }
};

TEST_F(Wall1Test, EverySpotZoomsOverTheWholeWallAndBackCloses) {
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("spot " + std::to_string(k));
        open(k);
        EXPECT_EQ(store().TopCount, k);
        EXPECT_EQ(closeUp(k).currentFrame(), 2);
        rt::Rect r = closeUp(k).bounds();
        EXPECT_TRUE(r.contains({1, 1}) && r.contains({799, 479}));
        // The zoom takes the taps meant for the spots beneath it.
        for (int other = 1; other <= 10; ++other) {
            rt::DisplayObject* t = stage().targetAt(wall().spot(other)->bounds().centre());
            EXPECT_TRUE(t && closeUp(k).contains(t)) << "spot " << other;
        }
        back();
        EXPECT_EQ(store().TopCount, 0);
        EXPECT_EQ(closeUp(k).currentFrame(), 1);
        EXPECT_FALSE(level()->child("Left_btn")->visible());
    }
}

TEST_F(Wall1Test, PickUpsRetireTheirSpots) {
    struct Case {
        int spot;
        std::vector<int> items;  // taken in this order; the spot goes with the last
    };
    const Case cases[] = {
        {1, {35, 36}}, {1, {36, 35}}, {6, {1}}, {8, {2}}, {9, {3, 4, 5}}, {9, {5, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("spot " + std::to_string(c.spot) + " from item " +
                     std::to_string(c.items.front()));
        startGame(1);
        open(c.spot);
        for (size_t i = 0; i < c.items.size(); ++i) {
            take(c.items[i]);
            EXPECT_EQ(order().front(), c.items[i]);
            EXPECT_EQ(live(c.spot), i + 1 < c.items.size());
        }
        back();
        EXPECT_EQ(wall().spot(c.spot)->currentFrame(), 2);
    }
}

TEST_F(Wall1Test, TheBasketOnTheWallShowsTheItemsStillInIt) {
    open(9);
    take(4);
    back();
    auto* look = closeUp(9).child("look");
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->child("pt1")->visible());
    EXPECT_FALSE(look->child("pt2")->visible());
    EXPECT_TRUE(look->child("pt3")->visible());
}

TEST_F(Wall1Test, TheVaseShowsItsEmptyLookOnceItem1IsTaken) {
    open(6);
    take(1);
    back();
    EXPECT_EQ(closeUp(6).currentFrame(), 3);
}

// Each object's look on the wall (its close-up's idle frame) follows the store: what is taken is
// gone, what is opened shows open. A look names its pictures and terms as data, and a wrong name
// or value there hides nothing and says nothing, so each is checked against a real store write.
TEST_F(Wall1Test, TheObjectsOnTheWallShowWhatTheStoreSays) {
    struct Case {
        int spot;
        std::vector<const char*> path;  // below the close-up
        const char* term;               // written between the two showings
        bool before, after;             // shown on a new game, and once the term holds
    };
    const Case cases[] = {
        {1, {"look", "p35"}, R"(["ObjArr", 35, 0])", true, false},
        {1, {"look", "p36"}, R"(["ObjArr", 36, 0])", true, false},
        {3, {"look", "shut"}, R"(["openArr", 5, "open"])", true, false},
        {3, {"look", "open"}, R"(["openArr", 5, "open"])", false, true},
        {3, {"look", "i34"}, R"(["ObjArr", 34, 0])", true, false},
        {4, {"look", "cover"}, R"(["HitArr", 34, 0])", true, false},
        {5, {"look", "leaf"}, R"(["open14", true])", true, false},
        {5, {"look", "swung"}, R"(["open14", true])", false, true},
        {5, {"look", "lock"}, R"(["HitArr", 33, 0])", true, false},
        {7, {"look", "lamp"}, R"(["HitArr", 58, 0])", false, true},
        {7, {"look", "out"}, R"(["HitArr", 58, 0])", false, true},
        {7, {"look", "out", "item"}, R"(["ObjArr", 30, 0])", true, false},
        {10, {"look", "paper"}, R"(["boardpaper", true])", false, true},
    };
    auto shown = [&](const Case& c) {
        rt::DisplayObject* o = &closeUp(c.spot);
        for (const char* n : c.path) o = o ? o->child(n) : nullptr;
        EXPECT_NE(o, nullptr);
        return o && o->visible();
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c), c.before) << c.term;
    for (const Case& c : cases)
        rooms::writeTerm(store(), Value::fromJson(nlohmann::json::parse(c.term)));
    level()->gotoAndStop("f1");
    level()->gotoAndStop("main");
    for (const Case& c : cases) EXPECT_EQ(shown(c), c.after) << c.term;
}

TEST_F(Wall1Test, TheOpenedLockBoxOnTheWallHoldsTheItemsNotYetTaken) {
    store().HitArr.set(36, Value(0));
    open(2);
    solveLock();
    stage().advanceMs(300);
    take(6);
    back();
    EXPECT_EQ(closeUp(2).currentFrame(), 3);
    auto* look = closeUp(2).child("look");
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->child("i6")->visible());
    for (const char* n : {"i7", "i32", "i8"}) EXPECT_TRUE(look->child(n)->visible()) << n;
}

TEST_F(Wall1Test, TheLidOpensWithItem5AndATapThenGivesItem34) {
    hold({5, 2});
    open(3);
    auto& lid = in(3, {"lid"});
    use(5, *lid.child("mc1"));
    EXPECT_EQ(store().HitArr.get(5), Value(0));
    EXPECT_EQ(order(), std::vector<int>{2});
    EXPECT_FALSE(level()->inputOn());
    stage().advanceMs(400);
    EXPECT_TRUE(level()->inputOn());
    ASSERT_EQ(lid.currentFrame(), 2);

    tap(lid.child("mc2"));
    EXPECT_EQ(store().openArr.get(5), Value("open"));
    while (lid.currentFrame() < 12) {
        EXPECT_FALSE(level()->inputOn()) << "frame " << lid.currentFrame();
        stage().advanceFrame();
    }
    EXPECT_TRUE(level()->inputOn());
    stage().advanceFrame();
    EXPECT_EQ(lid.currentFrame(), 13);
    stage().advanceMs(500);
    EXPECT_EQ(lid.currentFrame(), 13);  // rests there

    // Opened again, the lid is open at once, with item 34 still in it.
    back();
    open(3);
    EXPECT_EQ(in(3, {"lid"}).currentFrame(), 13);
    EXPECT_TRUE(live(3));
    take(34);
    EXPECT_FALSE(live(3));
}

TEST_F(Wall1Test, TheMachineTakesItem58AndPlaysWithInputOffThenGivesItem30) {
    hold({58});
    open(7);
    auto& machine = in(7, {"machine"});
    use(58, *machine.child("mc1"));
    EXPECT_EQ(store().HitArr.get(58), Value(0));
    EXPECT_TRUE(order().empty());
    while (machine.currentFrame() < 66) {
        EXPECT_FALSE(level()->inputOn()) << "frame " << machine.currentFrame();
        stage().advanceFrame();
    }
    EXPECT_TRUE(level()->inputOn());
    stage().advanceMs(1000);
    EXPECT_EQ(machine.currentFrame(), 67);
    take(30);
    EXPECT_FALSE(live(7));

    back();
    open(7);  // retired: nothing opens
    EXPECT_EQ(store().TopCount, 0);
}

TEST_F(Wall1Test, EitherPaperOnTheBoardOpensItAndGatesTheLock) {
    for (int paper : {35, 36}) {
        SCOPED_TRACE("paper " + std::to_string(paper));
        startGame(1);
        hold({35, 36});
        open(10);
        auto& board = in(10, {"board"});
        use(paper, *board.child("mc1"));
        stage().advanceMs(400);
        EXPECT_EQ(board.currentFrame(), 2);
        EXPECT_TRUE(store().boardpaper);
        EXPECT_EQ(store().HitArr.get(paper), Value(0));
        EXPECT_EQ(order(), std::vector<int>{paper == 35 ? 36 : 35});
        back();

        open(2);
        solveLock();
        EXPECT_EQ(store().PuzzleArr.get(1), Value("Done"));
    }
}

TEST_F(Wall1Test, APaperUsedElsewhereLeavesTheBoardAskingForTheOther) {
    store().HitArr.set(35, Value(0));  // on the glass page
    hold({36});
    open(10);
    auto& board = in(10, {"board"});
    EXPECT_EQ(board.currentFrame(), 1);
    use(36, *board.child("mc1"));
    stage().advanceMs(400);
    EXPECT_EQ(board.currentFrame(), 2);
}

TEST_F(Wall1Test, TheLockStaysShutWithoutAPaperUsed) {
    open(2);
    solveLock();
    stage().advanceMs(500);
    EXPECT_NE(store().PuzzleArr.get(1), Value("Done"));
    EXPECT_EQ(in(2, {"lock"}).currentFrame(), 2);
}

// The lock's spot stays live until its four rewards are taken: closing the zoom, or a game
// continued, before that still reaches the items left.
TEST_F(Wall1Test, TheLockKeepsItsSpotUntilItsFourRewardsAreTaken) {
    store().HitArr.set(36, Value(0));  // on the board
    store().boardpaper = true;
    open(2);
    solveLock();
    stage().advanceMs(300);
    auto& lock = in(2, {"lock"});
    EXPECT_EQ(lock.currentFrame(), 3);
    EXPECT_TRUE(holder().child("Down_btn")->visible());
    EXPECT_TRUE(live(2));
    EXPECT_EQ(store().TopCount, 2);
    for (int id : {6, 7, 32, 8}) EXPECT_TRUE(offered(id)) << id;

    take(6);
    take(7);
    back();
    EXPECT_EQ(closeUp(2).currentFrame(), 3);  // the opened box on the wall
    EXPECT_EQ(wall().spot(2)->currentFrame(), 1);

    // Shown again (as a continue shows it, the close-up open): the items not yet taken.
    open(2);
    level()->gotoAndStop("f1");
    level()->gotoAndStop("main");
    EXPECT_EQ(store().TopCount, 2);
    EXPECT_EQ(closeUp(2).currentFrame(), 2);
    EXPECT_EQ(in(2, {"lock"}).currentFrame(), 3);
    EXPECT_FALSE(offered(6));
    EXPECT_FALSE(offered(7));
    take(32);
    EXPECT_TRUE(live(2));
    EXPECT_TRUE(live(10));
    take(8);
    EXPECT_FALSE(live(2));
    EXPECT_FALSE(live(10));
    EXPECT_EQ(store().TopCount, 0);
    back();
    EXPECT_EQ(wall().spot(2)->currentFrame(), 2);
    EXPECT_EQ(wall().spot(10)->currentFrame(), 2);
}

// The lock also opens for a paper used on the glass page; the board then still waits for the
// other paper, and leaves only once it holds one.
TEST_F(Wall1Test, TheBoardLeavesWithTheLocksRewardsOnlyOnceItHoldsAPaper) {
    store().HitArr.set(35, Value(0));  // on the glass page
    hold({36});
    open(2);
    solveLock();
    stage().advanceMs(300);
    for (int id : {6, 7, 32, 8}) take(id);
    EXPECT_FALSE(live(2));
    EXPECT_TRUE(live(10));
    back();

    open(10);
    EXPECT_EQ(store().TopCount, 10);
    use(36, *in(10, {"board"}).child("mc1"));
    EXPECT_FALSE(live(10));
    stage().advanceMs(400);
    EXPECT_EQ(in(10, {"board"}).currentFrame(), 2);
    back();
    EXPECT_EQ(wall().spot(10)->currentFrame(), 2);
}

TEST_F(Wall1Test, TheClueSpotTakesItem34) {
    hold({34});
    open(4);
    auto& clue = in(4, {"clue"});
    EXPECT_EQ(clue.child("d2")->alpha(), 1);
    use(34, *clue.child("mc1"));
    EXPECT_EQ(store().HitArr.get(34), Value(0));
    EXPECT_TRUE(order().empty());
    stage().advanceMs(400);
    EXPECT_EQ(clue.currentFrame(), 2);
    back();
    open(4);
    EXPECT_EQ(in(4, {"clue"}).currentFrame(), 2);
}

TEST_F(Wall1Test, TheDoorPassesItsStagesAndLeadsToWall2) {
    for (bool page9Used : {false, true}) {
        SCOPED_TRACE(page9Used ? "tool 31 used on its page" : "tool 31 not used yet");
        startGame(1);
        if (page9Used) store().HitArr.set(31, Value(0));
        hold({33, 31});
        open(5);
        auto& door = in(5, {"door"});
        use(33, *door.child("mc1"));
        stage().advanceMs(400);
        EXPECT_EQ(store().HitArr.get(33), Value(0));
        EXPECT_EQ(order(), std::vector<int>{31});
        if (!page9Used) {
            ASSERT_EQ(door.currentFrame(), 2);
            use(31, *door.child("mc2"));
            stage().advanceMs(400);
            EXPECT_EQ(store().HitArr.get(31), Value(0));
        }
        ASSERT_EQ(door.currentFrame(), 3);
        use(31, *door.child("mc3"));
        EXPECT_TRUE(store().open8);
        ASSERT_EQ(door.currentFrame(), 4);
        use(31, *door.child("mc4"));
        EXPECT_TRUE(store().open14);
        ASSERT_EQ(door.currentFrame(), 5);
        EXPECT_EQ(order(), std::vector<int>{31});  // it stays
        EXPECT_EQ(icon(31)->currentFrame(), 1);

        tap(door.child("mc4"));
        EXPECT_EQ(level()->currentLabel(), "f1");
        EXPECT_EQ(store().TopCount, 0);
        EXPECT_FALSE(store().HitClip);
        EXPECT_TRUE(level()->child("Left_btn")->visible());
        EXPECT_TRUE(level()->child("Right_btn")->visible());

        tap(level()->child("Left_btn"));
        open(5);
        EXPECT_EQ(in(5, {"door"}).currentFrame(), 5);
        EXPECT_TRUE(live(5));
    }
}

}  // namespace
