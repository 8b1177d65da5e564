// Level 2's walls 2 to 4 on the real clip library: the two dial boxes with their gates and the
// spots they retire on other walls, the pliers' two uses in either order, and the items lying
// on the wall views themselves.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "rooms/ItemPickup.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"

namespace {

using level::List;
using level::Value;

class Level2Walls2to4Test : public inventorytest::InventoryFixture {
public:
    void SetUp() override { startGame(2); }

    rooms::WallHolder& holder(int w) {
        return *level()->childAs<rooms::WallHolder>("dor" + std::to_string(w));
    }
    rooms::WallView& wall(int w) { return *holder(w).wallView(); }
    rt::MovieClip& closeUp(int w, int k) { return *wall(w).closeUp(k); }

    // Shows wall w afresh, as arriving from another wall does.
    void show(int w) {
        level()->gotoAndStop("main");
        level()->gotoAndStop(w == 2 ? "f1" : w == 3 ? "f2" : "f3");
    }
    rooms::ItemPickup* ready(rt::DisplayObject& in, int id) { return readyPickup(in, id); }
    void take(rt::DisplayObject& in, int id) {
        rooms::ItemPickup* pickup = ready(in, id);
        ASSERT_NE(pickup, nullptr) << "item " << id << " is not offered";
        tap(pickup);
        stage().advanceMs(kTakeMs);
        EXPECT_EQ(store().ObjArr.get(id), Value(0)) << "item " << id;
    }
    // Opens the dial box of wall w, spot k and taps each dial from its first face to `faces`.
    void dial(int w, int k, const std::vector<int>& faces) {
        tap(wall(w).spot(k));
        auto* lock = closeUp(w, k).childAs<rt::MovieClip>("lock");
        ASSERT_NE(lock, nullptr);
        tap(lock->child("rc"));
        ASSERT_EQ(lock->currentFrame(), 2);
        for (size_t d = 0; d < faces.size(); ++d)
            for (int f = 1; f < faces[d]; ++f) tap(lock->child("d" + std::to_string(d + 1)));
        stage().advanceMs(600);
    }
    static List list(const std::vector<int>& spots) {
        List l{Value("")};
        for (int s : spots) l.push(Value(s));
        return l;
    }
};

// Each lock opens at the code only while its gate holds, and its solve takes spots off other
// walls' lists; the lock's own spot goes with its reward.
TEST_F(Level2Walls2to4Test, TheDialBoxesOpenOnlyWithTheirGatesAndRetireOtherWallsSpots) {
    struct Case {
        const char* name;
        int wall;
        std::vector<int> faces;
        std::function<void(level::LevelStore&)> gate;
        bool opens;
    };
    const auto none = [](level::LevelStore&) {};
    const Case cases[] = {
        {"wall 3, no switch", 3, {7, 2, 5, 4}, none, false},
        {"wall 3, switch thrown", 3, {7, 2, 5, 4}, [](auto& s) { s.open5 = true; }, true},
        {"wall 3, wrong code", 3, {7, 2, 5, 3}, [](auto& s) { s.open5 = true; }, false},
        {"wall 4, no clue", 4, {6, 10, 3, 5}, none, false},
        {"wall 4, wall 3's clue alone",
         4,
         {6, 10, 3, 5},
         [](auto& s) { s.openArr.set(9, Value("open")); },
         false},
        {"wall 4, wall 7's clue alone",
         4,
         {6, 10, 3, 5},
         [](auto& s) { s.openArr.set(8, Value("open")); },
         false},
        {"wall 4, both clues",
         4,
         {6, 10, 3, 5},
         [](auto& s) {
             s.openArr.set(8, Value("open"));
             s.openArr.set(9, Value("open"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(2);
        c.gate(store());
        show(c.wall);
        const int spot = c.wall == 3 ? 1 : 3;
        const int slot = c.wall == 3 ? 1 : 2;
        dial(c.wall, spot, c.faces);
        EXPECT_EQ(store().PuzzleArr.get(slot) == Value("Done"), c.opens);
        if (c.wall == 3) {
            EXPECT_EQ(store().MArr2, c.opens ? list({2, 3}) : list({1, 2, 3}));
        } else {
            EXPECT_EQ(store().MArr3, c.opens ? list({1, 3}) : list({1, 2, 3}));
            EXPECT_EQ(store().MArr7, c.opens ? list({1, 3}) : list({1, 2, 3}));
        }
        if (!c.opens) continue;
        EXPECT_TRUE(level()->inputOn());
        take(closeUp(c.wall, spot), c.wall == 3 ? 7 : 10);
        EXPECT_EQ(c.wall == 3 ? store().MArr3 : store().MArr4,
                  c.wall == 3 ? list({2, 3}) : list({1, 2, 4}));
        // Retired spots are dead the next time their wall shows.
        show(c.wall == 3 ? 2 : 3);
        EXPECT_EQ(wall(c.wall == 3 ? 2 : 3).spot(c.wall == 3 ? 1 : 2)->currentFrame(), 2);
    }
}

// The pliers serve wall 2's lamp box and inspection page 4: whichever use comes second spends
// them.
TEST_F(Level2Walls2to4Test, ThePliersLeaveAtTheirSecondUseInEitherOrder) {
    for (bool pageFirst : {false, true}) {
        SCOPED_TRACE(pageFirst ? "page 4 first" : "lamp box first");
        startGame(2);
        store().open8 = pageFirst;
        hold({9, 1});
        show(2);
        tap(wall(2).spot(3));
        tap(icon(9));
        tap(closeUp(2, 3).child("mc1"));
        EXPECT_TRUE(store().open6);
        EXPECT_FALSE(level()->inputOn());
        stage().advanceMs(400);
        EXPECT_TRUE(level()->inputOn());
        EXPECT_EQ(closeUp(2, 3).currentFrame(), 3);
        const std::vector<int> left = pageFirst ? std::vector<int>{1} : std::vector<int>{9, 1};
        EXPECT_EQ(order(), left);
        EXPECT_EQ(selected(), 0);
    }
}

// No look of a spot or close-up, live, retired or opened, lies over an item of a wall view:
// with every spot retired and the close-ups in their after-looks, a press at the centre of each
// view item still takes it (wall 3's chest first takes its T-key).
TEST_F(Level2Walls2to4Test, TheViewItemsTakeAPressWithEverySpotRetired) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "close-ups opened" : "close-ups shut");
        startGame(2);
        if (opened) {
            store().open5 = store().open6 = true;
            store().PuzzleArr.set(1, Value("Done"));
            store().PuzzleArr.set(2, Value("Done"));
            for (int tool : {17, 30}) store().HitArr.set(tool, Value(0));
        }
        store().MArr2 = store().MArr3 = store().MArr4 = List{Value("")};
        hold({21});
        show(2);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(wall(2).spot(k)->currentFrame(), 2);
        for (int id : {14, 29}) take(wall(2), id);
        show(3);
        take(wall(3), 8);
        tap(icon(21));
        tap(wall(3).child("chest")->child("mc1"));
        EXPECT_EQ(store().HitArr.get(21), Value(0));
        stage().advanceMs(400);
        take(wall(3), 24);
        EXPECT_EQ(store().MArr3.length(), 1);
    }
}

}  // namespace
