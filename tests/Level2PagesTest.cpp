// Level 2's inspection pages on the real clip library, each worked from a store that holds its
// item and what it takes, as a saved game of a later wall would (items 10, 23, 24, 27 and 6 come
// from walls built later).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "rooms/InspectPage.h"
#include "rooms/ItemPickup.h"
#include "rooms/StoreTerms.h"
#include "runtime/LocalStore.h"

namespace {

using level::Value;

Value json(const char* text) {
    return Value::fromJson(nlohmann::json::parse(text));
}

class Level2PagesTest : public inventorytest::InventoryFixture {
public:
    // Long enough for any page's step to end, page 9's animation included.
    static constexpr int kStepMs = 2000;
    // A bystander that no page takes.
    static constexpr int kOther = 29;

    void SetUp() override { startGame(2); }

    rooms::InspectPage* page() { return panel()->childAs<rooms::InspectPage>("page"); }
    rt::DisplayObject* onPage(const char* name) {
        auto* p = page();
        return p ? p->child(name) : nullptr;
    }
    rooms::ItemPickup* reward() {
        auto* p = page();
        return p ? p->childAs<rooms::ItemPickup>("pt1") : nullptr;
    }
    void open(int item) {
        ASSERT_EQ(panel()->currentFrame(), 1);
        tap(icon(item));
        ASSERT_NE(page(), nullptr) << "item " << item << " opens no page";
    }
    void close() { tap(panel()->child("close_btn")); }
    // A plain tap on the page's spot (tool 0), or the tool selected and then the tap; the step
    // is left to end.
    void step(const char* spot, int tool) {
        if (tool) {
            tap(icon(tool));
            ASSERT_EQ(icon(tool)->currentFrame(), 2);
        }
        tap(onPage(spot));
        stage().advanceMs(kStepMs);
    }
    bool holds(int id) {
        const auto ids = order();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    void background() { stage().dispatchApp(rt::EventType::Deactivate); }
    void foreground() { stage().dispatchApp(rt::EventType::Activate); }
    Value saved(const char* field) {
        return rt::SharedRecord::decode(world_->device.files.at("tovrilka4")).at(field);
    }
};

// Every page worked through from its first showing: what it takes, what it writes, what it
// yields, what leaves the strip and whether the page closes the panel itself. A page closed at
// its end opens again on its last frame, but for the candle, which stops at its second.
TEST_F(Level2PagesTest, EachPageWorkedThroughYieldsItsItemAndClosesOrStays) {
    struct Step {
        const char* spot;
        int tool;  // 0: a plain tap
    };
    struct Case {
        int frame, item;
        std::vector<Step> steps;
        const char* before;   // terms written before the page is opened ("" for none)
        const char* written;  // what the steps leave in the store
        int yields;           // 0: nothing
        std::vector<int> leaves;
        std::vector<int> stays;
        int reopens = 0;  // the frame a later showing starts on (0: the last)
    };
    const Case cases[] = {
        {2, 14, {{"mc", 0}}, "", R"([["open4", true]])", 15, {14}, {}},
        {3, 4, {{"mc1", 0}}, "", R"([["openArr", 1, "open"]])", 16, {4}, {}},
        {4,
         19,
         {{"mc1", 9}, {"mc", 0}},
         "",
         R"([["open8", true], ["openArr", 2, "open"]])",
         21,
         {19},
         {9}},
        {5,
         8,
         {{"mc", 0}, {"dc", 0}},
         "",
         R"([["openArr", 3, "open"], ["JoinArr", 2, "open"]])",
         0,
         {},
         {8},
         2},
        {6, 10, {}, "", R"([["JoinArr", 1, "open"]])", 0, {}, {10}},
        {7, 24, {{"mc", 0}}, "", R"([["openArr", 4, "open"]])", 25, {24}, {}},
        {8,
         23,
         {{"mc1", 25}},
         R"([["JoinArr", 2, "open"]])",
         R"([["HitArr", 25, 0]])",
         26,
         {23, 25, 8},
         {}},
        {9, 27, {{"mc1", 26}}, "", R"([["open10", true]])", 28, {27, 26}, {}},
        {10, 6, {{"mc", 0}}, "", R"([["open11", true]])", 0, {}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.frame));
        startGame(2);
        if (*c.before) rooms::writeTerms(store(), json(c.before));
        std::vector<int> held{c.item, kOther};
        for (const Step& s : c.steps)
            if (s.tool) held.push_back(s.tool);
        if (c.frame == 8) held.push_back(8);
        hold(held);

        open(c.item);
        EXPECT_EQ(panel()->currentFrame(), c.frame);
        EXPECT_EQ(icon(c.item)->currentFrame(), 1);
        for (size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE(c.steps[k].spot);
            EXPECT_EQ(page()->currentFrame(), static_cast<int>(k) + 1);
            step(c.steps[k].spot, c.steps[k].tool);
            EXPECT_TRUE(level()->inputOn());
        }
        EXPECT_TRUE(rooms::allHold(store(), json(c.written)));
        EXPECT_EQ(page()->currentFrame(), page()->totalFrames());
        EXPECT_EQ(selected(), 0);
        for (int id : c.stays) EXPECT_TRUE(holds(id)) << "item " << id;

        if (!c.yields) {
            EXPECT_EQ(panel()->currentFrame(), c.frame);  // only the close button closes it
            close();
            EXPECT_EQ(panel()->currentFrame(), 1);
            open(c.item);
            EXPECT_EQ(page()->currentFrame(), c.reopens ? c.reopens : page()->totalFrames());
            EXPECT_TRUE(holds(c.item));
            continue;
        }
        close();
        open(c.item);
        ASSERT_EQ(page()->currentFrame(), page()->totalFrames());
        ASSERT_NE(reward(), nullptr);
        ASSERT_TRUE(reward()->armed());
        tap(reward());
        EXPECT_EQ(panel()->currentFrame(), 1);
        stage().advanceMs(kTakeMs);
        EXPECT_EQ(store().ObjArr.get(c.yields), Value(0));
        EXPECT_EQ(order().front(), c.yields);
        for (int id : c.leaves) {
            EXPECT_FALSE(holds(id)) << "item " << id;
            EXPECT_EQ(icon(id)->x(), level::Level::kParkX) << "item " << id;
        }
        EXPECT_TRUE(holds(kOther));
        expectLaidOut();
    }
}

// A use or tap with nothing, or the wrong item, selected changes nothing; so does the padlock
// key before the candle is prepared, and the key stays selected.
TEST_F(Level2PagesTest, TheUseSpotsTakeOnlyTheirToolAndThePadlockWaitsForTheCandle) {
    struct Case {
        int item, tool;
    };
    for (const Case& c : {Case{19, 9}, Case{23, 25}, Case{27, 26}}) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        startGame(2);
        hold({c.item, c.tool, 8, kOther});
        open(c.item);
        tap(onPage("mc1"));
        step("mc1", kOther);
        EXPECT_EQ(page()->currentFrame(), 1);
        EXPECT_TRUE(holds(c.tool));
        tap(icon(kOther));
        if (c.item != 23) continue;
        step("mc1", 25);
        EXPECT_EQ(page()->currentFrame(), 1);
        EXPECT_EQ(store().HitArr.get(25), Value(1));
        EXPECT_EQ(selected(), 25);
        EXPECT_TRUE(holds(8));
    }
}

// Item 9 is used on page 4 and at wall 2's third close-up; whichever use comes second consumes
// it.
TEST_F(Level2PagesTest, ThePliersLeaveOnlyAtTheirSecondUse) {
    for (bool usedOnWall : {false, true}) {
        SCOPED_TRACE(usedOnWall ? "used on the wall before" : "first use");
        startGame(2);
        store().open6 = usedOnWall;
        hold({19, 9});
        open(19);
        step("mc1", 9);
        EXPECT_TRUE(store().open8);
        EXPECT_EQ(holds(9), !usedOnWall);
        EXPECT_EQ(selected(), 0);
        EXPECT_EQ(page()->currentFrame(), 2);
    }
}

// The candle, once prepared, opens again on its second stage with its tap armed; the padlock
// key is taken all the same, since the flag stays.
TEST_F(Level2PagesTest, ThePreparedCandleStaysPreparedWhenShownAgain) {
    hold({8, 23, 25});
    open(8);
    step("mc", 0);
    step("dc", 0);
    close();
    open(8);
    EXPECT_EQ(page()->currentFrame(), 2);
    ASSERT_NE(onPage("dc"), nullptr);
    EXPECT_TRUE(onPage("dc")->buttonMode());
    close();
    EXPECT_EQ(store().JoinArr.get(2), Value("open"));
    open(23);
    step("mc1", 25);
    EXPECT_EQ(page()->currentFrame(), 2);
    EXPECT_FALSE(holds(8));
    EXPECT_FALSE(holds(25));
}

// Pages 2 and 9 animate with the input off; the app going to the background in the middle saves
// the page's flag, and coming back the animation ends on the reward with the input on.
TEST_F(Level2PagesTest, TheAnimatedPagesEndOnTheirRewardAfterABackgroundRoundTrip) {
    struct Case {
        int item, tool;
        const char* flag;
        int last;
    };
    for (const Case& c : {Case{14, 0, "open4", 21}, Case{27, 26, "open10", 50}}) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        startGame(2);
        hold({c.item, 26});
        open(c.item);
        if (c.tool) tap(icon(c.tool));
        tap(onPage(c.tool ? "mc1" : "mc"));
        stage().advanceMs(300);
        EXPECT_FALSE(level()->inputOn());
        const int mid = page()->currentFrame();
        EXPECT_GT(mid, 1);
        EXPECT_LT(mid, c.last);
        background();
        EXPECT_EQ(saved(c.flag), Value(true));
        foreground();
        stage().advanceMs(kStepMs);
        EXPECT_EQ(page()->currentFrame(), c.last);
        EXPECT_TRUE(level()->inputOn());
        ASSERT_NE(reward(), nullptr);
        EXPECT_TRUE(reward()->armed());
        EXPECT_EQ(holds(26), c.tool == 0);
    }
}

// With more than 100 ids in the strip a level 2 reward takes nothing, but the panel closes.
TEST_F(Level2PagesTest, AFullInventoryTakesNothingButClosesThePanel) {
    store().openArr.set(4, Value("open"));
    std::vector<int> many(101, kOther);
    many[0] = 24;
    hold(many);
    open(24);
    ASSERT_EQ(page()->currentFrame(), 2);
    tap(reward());
    EXPECT_EQ(panel()->currentFrame(), 1);
    EXPECT_EQ(store().ObjArr.get(25), Value(1));
    EXPECT_TRUE(holds(24));
}

}  // namespace
