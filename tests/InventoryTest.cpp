// The inventory strip: takes, consumes and removals on the order and the icons, the counter
// icons of level 1, scrolling, the capacity test of pick-ups and the input lock of a take.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "InventoryFixture.h"

namespace {

using inventorytest::InventoryFixture;
using level::Level;
using level::List;
using level::Value;

// The empty subclass gives these tests a suite name of their own and lets the table's lambdas call
// the fixture's helpers through one InventoryTest reference.
class InventoryTest : public InventoryFixture {};

// All items of level 1 but `missing`, newest first.
std::vector<int> allLevel1ItemsBut(int missing) {
    std::vector<int> ids;
    // Counts down so that the highest id stands first, as the newest. An id outside 1 to 58 drops
    // nothing: the scroll test passes 0 to get all 58 items.
    for (int id = 58; id >= 1; --id)
        if (id != missing) ids.push_back(id);
    return ids;
}

// Takes the list by value, so the insertion changes only this copy.
std::vector<int> prepend(int id, std::vector<int> ids) {
    ids.insert(ids.begin(), id);
    return ids;
}

// Each case starts a new game, lays `held` onto the strip, acts, lets every animation end and
// then checks the order, the layout, the parked icons and the take clips at rest.
TEST_F(InventoryTest, OperationsOnTheOrder) {
    using Act = std::function<void(InventoryTest&)>;
    struct Case {
        const char* name;
        int level;
        std::vector<int> held;
        // Gets the fixture rather than a level pointer: startGame builds a new world for each
        // case, after this table is made, so level and store must be looked up when the act runs.
        Act act;
        std::vector<int> after;
        // Only the ids named here are checked for the parking place; an icon missing from both
        // lists goes unchecked.
        std::vector<int> parked;
    };
    const std::vector<Case> cases = {
        {"take into an empty order",
         1,
         {},
         [](InventoryTest& t) { t.level()->subtakeInv(5); },
         {5},
         {}},
        {"take into a full order",
         1,
         allLevel1ItemsBut(9),
         [](InventoryTest& t) { t.level()->subtakeInv(9); },
         prepend(9, allLevel1ItemsBut(9)),
         {}},
        {"take in level 2",
         2,
         {3, 1},
         [](InventoryTest& t) { t.level()->subtakeInv(32); },
         {32, 3, 1},
         {}},
        {"consume from the middle",
         1,
         {5, 6, 7, 9, 10},
         [](InventoryTest& t) {
             // coomonremo takes no id and spends the item tapped last, so the tap must come first.
             // With 7 gone from the middle, 9 and 10 must each move up one slot.
             t.tap(t.icon(7));
             t.level()->coomonremo();
         },
         {5, 6, 9, 10},
         {7}},
        {"consume the oldest",
         1,
         {5, 6, 7},
         [](InventoryTest& t) {
             t.tap(t.icon(7));
             t.level()->coomonremo();
         },
         {5, 6},
         {7}},
        {"consume before any tap",
         1,
         {1, 2, 3},
         [](InventoryTest& t) { t.level()->coomonremo(); },
         {1, 2, 3},
         {}},
        {"remove by id, then lay out",
         1,
         {1, 2, 3, 4, 5},
         [](InventoryTest& t) {
             // PanelSpliceFun shortens the order and parks icon 2 but moves no other icon. Without
             // the loopFun after it, 3, 4 and 5 would stand one slot too far down and
             // expectLaidOut would fail.
             t.level()->PanelSpliceFun(2);
             t.level()->loopFun();
         },
         {1, 3, 4, 5},
         {2}},
        {"remove an id not held",
         1,
         {1, 3},
         [](InventoryTest& t) { t.level()->PanelSpliceFun(2); },
         {1, 3},
         {2}},
        {"put first without animation",
         1,
         {1, 2},
         [](InventoryTest& t) {
             t.level()->artFun(7);
             t.level()->loopFun();
         },
         {7, 1, 2},
         {}},
        {"counter at 0 leaves the strip",
         1,
         {4, 17, 6},
         [](InventoryTest& t) {
             // The count is written to the store first, then BtextFun acts on it. No loopFun
             // follows here, so the call itself has to close the gap: 6 goes from slot 2 to slot
             // 1.
             t.store().BlackCount = 0;
             t.level()->BtextFun();
         },
         {4, 6},
         {17}},
        {"white counter at 0 leaves the strip",
         1,
         {26, 4},
         [](InventoryTest& t) {
             t.store().WhiteCount = 0;
             t.level()->WtextFun();
         },
         {4},
         {26}},
        {"silver counter at 0 leaves the strip",
         1,
         {4, 47},
         [](InventoryTest& t) {
             t.store().SilverCount = 0;
             t.level()->StextFun();
         },
         {4},
         {47}},
        {"counter returns with the fly-in",
         1,
         {4, 6},
         [](InventoryTest& t) {
             // 17 is not in the held order, so the setup below gives it no piece; the count has to
             // be raised here before the icon flies in to the front.
             t.store().BlackCount = 1;
             t.level()->subtakeInv(17);
         },
         {17, 4, 6},
         {}},
        {"a further piece keeps the order",
         1,
         {4, 17},
         [](InventoryTest& t) {
             // subtakeInv1 is the take for a counter icon already in the strip: the count goes
             // from 1 to 2 and 17 keeps slot 1, where subtakeInv would bring an item to the front.
             t.store().BlackCount = 2;
             t.level()->subtakeInv1(17);
         },
         {4, 17},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(c.level);
        if (c.level == 1) {
            // Counter items in the order hold one piece each.
            for (int id : c.held) {
                // Set before the act, so that the cases for a spent counter really go from 1 to 0
                // and the further piece from 1 to 2.
                if (id == 17) store().BlackCount = 1;
                if (id == 26) store().WhiteCount = 1;
                if (id == 47) store().SilverCount = 1;
            }
        }
        hold(c.held);
        c.act(*this);
        // The time passes for acts without animation too, so one set of checks at rest serves
        // every case.
        stage().advanceMs(kTakeMs);

        EXPECT_EQ(order(), c.after);
        expectLaidOut();
        for (int id : c.parked) EXPECT_EQ(icon(id)->x(), Level::kParkX) << "icon " << id;
        EXPECT_TRUE(level()->inputOn());
        // The consume cases tapped an icon, so this also proves that spending an item leaves no
        // selection behind.
        EXPECT_EQ(selected(), 0);
        EXPECT_EQ(highlighted(), std::vector<int>{});
        auto* called = level()->clip("called");
        // A take shows this clip enlarged in the middle of the screen; at rest it must be parked
        // again at its normal scale.
        EXPECT_EQ(called->x(), Level::kParkX);
        EXPECT_EQ(called->scaleX(), 1);
        EXPECT_EQ(level()->clip("drops")->x(), Level::kParkX);
        // Guards the access to element 0, which is undefined on an empty vector, should a case end
        // with an empty strip.
        if (!c.after.empty()) {
            EXPECT_EQ(icon(c.after[0])->scaleX(), 1);
        }
    }
}

TEST_F(InventoryTest, TakeShowsTheItemAndPlaysItsSound) {
    hold({2});
    level()->subtakeInv(11);
    stage().advanceMs(400);  // the picture has grown in the middle of the screen
    auto* called = level()->clip("called");
    // The clip's frame number is the id of the item taken.
    EXPECT_EQ(called->currentFrame(), 11);
    EXPECT_EQ(called->x(), 390);
    EXPECT_EQ(called->y(), 200);
    EXPECT_EQ(called->scaleX(), 1.5);
    ASSERT_FALSE(sound().plays.empty());
    EXPECT_EQ(sound().plays.back().name, "object");
    stage().advanceMs(kTakeMs);
    EXPECT_EQ(order(), (std::vector<int>{11, 2}));
}

TEST_F(InventoryTest, TakeWhileScrolledGoesBackToTheTop) {
    hold({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13});
    // Two steps down the strip; slot 0, where the new icon lands, is at the top, so the content
    // has to be back at 0 early in the take.
    content()->setY(-2 * Level::kScrollStep);
    level()->subtakeInv(14);
    stage().advanceMs(250);
    EXPECT_EQ(content()->y(), 0);
    stage().advanceMs(kTakeMs);
    EXPECT_EQ(order()[0], 14);
    EXPECT_EQ(icon(14)->x(), slot(0)->x());
    EXPECT_EQ(icon(14)->y(), slot(0)->y());
    EXPECT_EQ(icon(1)->y(), slot(1)->y());
}

TEST_F(InventoryTest, LevelInputIsOffForTheWholeTake) {
    struct Case {
        const char* name;
        std::vector<int> held;
        std::function<void(Level&)> take;
        // A lower bound for the lock. With 1600, input is checked off every 10 ms from 0 to 1590
        // and must be on again at 1800, so it may return anywhere between.
        int lastsMs;
    };
    const Case cases[] = {
        {"fly-in", {6}, [](Level& l) { l.subtakeInv(5); }, 1600},
        {"counter fly-in", {6}, [](Level& l) { l.subtakeInv(17); }, 1600},
        {"further piece", {17, 6}, [](Level& l) { l.subtakeInv1(17); }, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        store().BlackCount = 2;
        hold(c.held);
        c.take(*level());
        for (int ms = 0; ms < c.lastsMs; ms += 10) {
            ASSERT_FALSE(level()->inputOn()) << "at " << ms << " ms";
            stage().advanceMs(10);
        }
        stage().advanceMs(200);
        EXPECT_TRUE(level()->inputOn());
    }
}

TEST_F(InventoryTest, CounterIconsShowTheirCount) {
    // The first piece brings the icon in, the next ones only raise the count.
    store().BlackCount = 1;
    // subtakeInv for the first piece, subtakeInv1 for the next: the order checked below must hold
    // 17 once, not twice.
    level()->subtakeInv(17);
    stage().advanceMs(kTakeMs);
    EXPECT_EQ(counterText(17), "1");
    store().BlackCount = 2;
    level()->subtakeInv1(17);
    stage().advanceMs(kTakeMs);
    EXPECT_EQ(counterText(17), "2");
    EXPECT_EQ(order(), std::vector<int>{17});

    // Spent down to 0: the icon leaves and reads "0"; the next piece brings it back.
    store().BlackCount = 0;
    level()->BtextFun();
    // Read without advancing the clock: BtextFun updates text and position at once. The text field
    // stays visible on the parked icon, or counterText would give "<hidden>".
    EXPECT_EQ(counterText(17), "0");
    EXPECT_EQ(icon(17)->x(), Level::kParkX);
    store().BlackCount = 1;
    level()->subtakeInv(17);
    stage().advanceMs(kTakeMs);
    EXPECT_EQ(counterText(17), "1");
    EXPECT_EQ(icon(17)->x(), slot(0)->x());
}

// A spent item leaves no highlighted slot behind, also when it stood last in the order.
TEST_F(InventoryTest, ConsumingTheSelectedItemClearsItsSlot) {
    // First, middle and last of the order. When 5 goes, 6 moves into the slot that was
    // highlighted; when 7 goes, its slot is left empty, and the highlight must be cleared there as
    // well.
    for (int consumed : {5, 6, 7}) {
        SCOPED_TRACE("item " + std::to_string(consumed));
        startGame(1);
        hold({5, 6, 7});
        tap(icon(consumed));
        ASSERT_EQ(highlighted().size(), 1u);
        icon(consumed)->gotoAndStop(1);  // a use spot deselects the icon, then spends it
        level()->coomonremo();
        EXPECT_EQ(highlighted(), std::vector<int>{});
        EXPECT_TRUE(noCaption());
    }
}

TEST_F(InventoryTest, ConsumeBeforeAnyTapOnlySounds) {
    hold({1, 2});
    const size_t before = sound().plays.size();
    level()->coomonremo();
    // Exactly one sound more; the assertion also ensures that back() has an element to read.
    ASSERT_EQ(sound().plays.size(), before + 1);
    EXPECT_EQ(sound().plays.back().name, "Button");
    EXPECT_EQ(order(), (std::vector<int>{1, 2}));
    EXPECT_EQ(icon(1)->x(), slot(0)->x());
}

TEST_F(InventoryTest, RemoveByIdLeavesTheLayoutToTheCaller) {
    hold({1, 2, 3});
    level()->PanelSpliceFun(1);
    EXPECT_EQ(order(), (std::vector<int>{2, 3}));
    EXPECT_EQ(icon(1)->x(), Level::kParkX);
    // Icon 2 is now first in the order but has not moved, which shows that the layout is a
    // separate step.
    EXPECT_EQ(icon(2)->x(), slot(1)->x());  // still on its old slot
    EXPECT_EQ(icon(3)->y(), slot(2)->y());
    level()->loopFun();
    expectLaidOut();
}

TEST_F(InventoryTest, RetireSpotRemovesEveryMatchAfterElementZero) {
    // In the adjacent case, a walk that erases a match and steps straight on would skip the 2 that
    // slides into its place. Element 0 stays even when it equals the value: {2, 1, 2} becomes {2,
    // 1}.
    struct Case {
        const char* name;
        List before;
        Value value;
        List after;
    };
    const Case cases[] = {
        {"one match", {"", 1, 2, 3}, 2, {"", 1, 3}},
        {"adjacent matches", {"", 2, 5, 2, 2}, 2, {"", 5}},
        {"no match", {"", 1, 3}, 2, {"", 1, 3}},
        {"element 0 untouched", {2, 1, 2}, 2, {2, 1}},
        {"a text never equals a number", {"", "2", 2}, 2, {"", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MarrSpliceFun40 changes the list in place, so it works on a copy of the const case.
        List list = c.before;
        level()->MarrSpliceFun40(c.value, list);
        EXPECT_EQ(list, c.after);
    }
}

TEST_F(InventoryTest, ScrollArrowsStopAtTheirBounds) {
    hold(allLevel1ItemsBut(0));
    // "Up_Arr" moves the content up, towards the older items, so y falls below 0; "Down_Arr"
    // brings it back.
    rt::DisplayObject* up = strip("Up_Arr");
    rt::DisplayObject* down = strip("Down_Arr");

    // At the top the back arrow does nothing.
    tap(down);
    stage().advanceMs(600);
    EXPECT_EQ(content()->y(), 0);

    // Eleven pages down: the tenth still leaves room for the eleventh, then nothing.
    for (int step = 1; step <= 12; ++step) {
        tap(up);
        stage().advanceMs(250);
        const bool moves = step <= 11;
        // 250 ms falls within a scroll, when input is locked. The twelfth tap starts none, so
        // input stays on.
        EXPECT_EQ(level()->inputOn(), !moves) << "step " << step;
        stage().advanceMs(350);
        EXPECT_TRUE(level()->inputOn());
        // One scroll step per tap down to -11 steps; the twelfth tap must leave y there.
        EXPECT_EQ(content()->y(), -Level::kScrollStep * std::min(step, 11)) << "step " << step;
    }

    // And back to the top, where it stops.
    for (int step = 1; step <= 12; ++step) {
        tap(down);
        stage().advanceMs(600);
    }
    EXPECT_EQ(content()->y(), 0);
}

TEST_F(InventoryTest, PickupsFitWhileTheOrderHoldsAtMostInvCountIds) {
    struct Case {
        int held;
        bool room;
    };
    const Case cases[] = {{0, true}, {99, true}, {100, true}, {101, false}, {102, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " ids held");
        store().array = List{};
        // Fills the order directly, without laying out icons. Level 1 has only 58 ids, so they
        // repeat (entry 58 is id 1 again): the test counts entries, not different items. At 100
        // one more still fits, which makes 101, the first size refused.
        for (int i = 0; i < c.held; ++i) store().array.push(Value(1 + i % 58));
        EXPECT_EQ(level()->hasRoomForItem(), c.room);
    }
}

}  // namespace
