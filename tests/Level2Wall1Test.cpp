// Level 2's first wall on the real clip library: the locker that the oil can opens in two uses,
// the items lying on the wall itself, and the objects' looks on the wall.

#include <gtest/gtest.h>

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

class Level2Wall1Test : public inventorytest::InventoryFixture {
public:
    void SetUp() override { startGame(2); }

    rooms::WallHolder& holder() { return *level()->childAs<rooms::WallHolder>("dor1"); }
    rooms::WallView& wall() { return *holder().wallView(); }
    rt::MovieClip& closeUp(int k) { return *wall().closeUp(k); }
    rt::MovieClip& locker() { return *closeUp(2).childAs<rt::MovieClip>("locker"); }
    double alpha(rt::MovieClip& clip, const char* name) { return clip.child(name)->alpha(); }

    void open(int k) { tap(wall().spot(k)); }
    void back() { tap(holder().child("Down_btn")); }
    void showAgain() {
        level()->gotoAndStop("f1");
        level()->gotoAndStop("main");
    }
    bool live(int k) {
        const List& l = store().MArr1;
        for (int i = 1; i < l.length(); ++i)
            if (l.get(i) == Value(k)) return true;
        return false;
    }
    rooms::ItemPickup* ready(int id) { return readyPickup(wall(), id); }
    // Presses the item's pick-up at its centre, as a finger would, and lets the take end.
    void take(int id) {
        rooms::ItemPickup* pickup = ready(id);
        ASSERT_NE(pickup, nullptr) << "item " << id << " is not offered";
        tap(pickup);
        stage().advanceMs(kTakeMs);
        EXPECT_EQ(store().ObjArr.get(id), Value(0)) << "item " << id;
    }
    void oil() {
        tap(icon(16));
        ASSERT_EQ(icon(16)->currentFrame(), 2);
        tap(locker().child("mc1"));
    }
};

// The oil can oils the hinges and stays, then the latch and goes; the locker then opens on the
// big brass key. Between the uses the player may leave the close-up, or the wall, or not.
TEST_F(Level2Wall1Test, TheOilCanOpensTheLockerInTwoUses) {
    enum class Between { Nothing, CloseUpClosed, WallLeft };
    for (Between between : {Between::Nothing, Between::CloseUpClosed, Between::WallLeft}) {
        SCOPED_TRACE("between the uses: " + std::to_string(static_cast<int>(between)));
        startGame(2);
        hold({16, 3});
        open(2);
        EXPECT_EQ(alpha(locker(), "d1"), 0);
        oil();
        EXPECT_EQ(store().HitArr.get(16), Value(0));
        EXPECT_FALSE(store().open13);
        EXPECT_FALSE(level()->inputOn());
        stage().advanceMs(400);
        EXPECT_TRUE(level()->inputOn());
        EXPECT_EQ(locker().currentFrame(), 1);
        EXPECT_EQ(alpha(locker(), "d1"), 1);
        EXPECT_EQ(order(), (std::vector<int>{16, 3}));
        EXPECT_EQ(icon(16)->currentFrame(), 1);

        if (between == Between::CloseUpClosed) {
            back();
            open(2);
        } else if (between == Between::WallLeft) {
            open(2);
            showAgain();  // as a continue shows it: the close-up open again
            EXPECT_EQ(store().TopCount, 2);
        }
        EXPECT_EQ(alpha(locker(), "d1"), 1);
        EXPECT_EQ(alpha(locker(), "d3"), 0);
        EXPECT_EQ(alpha(locker(), "d4"), 0);

        oil();
        EXPECT_TRUE(store().open13);
        EXPECT_EQ(order(), std::vector<int>{3});
        // The latch's oil, then the doors: the input stays off through both fades.
        stage().advanceMs(400);
        EXPECT_FALSE(level()->inputOn());
        EXPECT_EQ(locker().currentFrame(), 1);
        stage().advanceMs(400);
        EXPECT_TRUE(level()->inputOn());
        ASSERT_EQ(locker().currentFrame(), 2);
        EXPECT_TRUE(live(2));
        take(17);
        EXPECT_FALSE(live(2));
        back();
        EXPECT_EQ(closeUp(2).currentFrame(), 3);
        EXPECT_EQ(wall().spot(2)->currentFrame(), 2);
    }
}

TEST_F(Level2Wall1Test, TheLockerTakesNothingButTheOilCan) {
    hold({2, 16});
    open(2);
    tap(locker().child("mc1"));  // nothing selected
    tap(icon(2));
    tap(locker().child("mc1"));
    EXPECT_EQ(store().HitArr.get(16), Value(1));
    EXPECT_EQ(icon(2)->currentFrame(), 2);
    EXPECT_TRUE(level()->inputOn());
}

// No look of a spot or close-up, live, retired or opened, lies over an item of the wall view
// itself: with every spot retired and every close-up in its after-look, a press at the centre of
// each view item still takes it (the pipe box first takes its fitting).
TEST_F(Level2Wall1Test, TheWallsOwnItemsTakeAPressWithEverySpotRetired) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "close-ups opened" : "close-ups shut");
        startGame(2);
        if (opened)
            for (int tool : {2, 3, 16}) store().HitArr.set(tool, Value(0));
        store().open13 = opened;
        store().MArr1 = List{Value("")};
        hold({18});
        showAgain();
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(wall().spot(k)->currentFrame(), 2);
        for (int id : {3, 22, 5}) take(id);
        tap(icon(18));
        tap(wall().child("box")->child("mc1"));
        EXPECT_EQ(store().HitArr.get(18), Value(0));
        stage().advanceMs(400);
        take(19);
        EXPECT_EQ(store().MArr1.length(), 1);
    }
}

// Each object on the wall shows what the store says: what is taken is gone, what is opened is
// open. Each look's picture is checked against a real store write.
TEST_F(Level2Wall1Test, TheObjectsOnTheWallShowWhatTheStoreSays) {
    struct Case {
        int spot;
        std::vector<const char*> path;  // below the close-up
        std::vector<const char*> terms;
        bool shown;
    };
    const Case cases[] = {
        {1, {"look", "shut"}, {}, true},
        {1, {"look", "open"}, {}, false},
        {1, {"look", "shut"}, {R"(["HitArr", 2, 0])"}, false},
        {1, {"look", "open", "card"}, {R"(["HitArr", 2, 0])"}, true},
        {1, {"look", "open", "card"}, {R"(["HitArr", 2, 0])", R"(["ObjArr", 6, 0])"}, false},
        {2, {"look", "pt2"}, {R"(["HitArr", 16, 0])", R"(["open13", true])"}, true},
        {2,
         {"look", "pt2"},
         {R"(["HitArr", 16, 0])", R"(["open13", true])", R"(["ObjArr", 17, 0])"},
         false},
        {3, {"look", "pt2"}, {R"(["HitArr", 3, 0])"}, true},
        {3, {"look", "pt2"}, {R"(["HitArr", 3, 0])", R"(["ObjArr", 4, 0])"}, false},
        {5, {"look", "coil"}, {}, true},
        {5, {"look", "coil"}, {R"(["ObjArr", 1, 0])"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("spot " + std::to_string(c.spot) + ", " + std::to_string(c.terms.size()) +
                     " terms");
        startGame(2);
        for (const char* t : c.terms)
            rooms::writeTerm(store(), Value::fromJson(nlohmann::json::parse(t)));
        showAgain();
        rt::DisplayObject* o = &closeUp(c.spot);
        for (const char* n : c.path) o = o ? o->child(n) : nullptr;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->visible(), c.shown);
    }
    // The locker and the vent rest on their after-looks once opened.
    store().HitArr.set(3, Value(0));
    store().HitArr.set(16, Value(0));
    store().open13 = true;
    showAgain();
    EXPECT_EQ(closeUp(2).currentFrame(), 3);
    EXPECT_EQ(closeUp(3).currentFrame(), 4);
}

}  // namespace
