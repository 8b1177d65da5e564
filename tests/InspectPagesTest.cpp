// Level 1's inspection pages on the real clip library: each page worked from a store that holds
// its item and its tool, as a saved game of a later wall would.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "rooms/InspectPage.h"
#include "rooms/ItemPickup.h"
#include "rooms/RoomClasses.h"
#include "rooms/StoreTerms.h"

namespace {

using level::Value;

Value json(const char* text) {
    return Value::fromJson(nlohmann::json::parse(text));
}

class InspectPagesTest : public inventorytest::InventoryFixture {
public:
    // Long enough for any page's use to end, page 18's animation included.
    static constexpr int kUseMs = 1500;

    rooms::InspectPage* page() { return panel()->childAs<rooms::InspectPage>("page"); }
    rt::DisplayObject* onPage(const char* name) {
        auto* p = page();
        return p ? p->child(name) : nullptr;
    }
    // The page of the item, opened by a tap on its icon while the panel is closed.
    void open(int item) {
        ASSERT_EQ(panel()->currentFrame(), 1);
        tap(icon(item));
        ASSERT_NE(page(), nullptr) << "item " << item << " opens no page";
    }
    void close() { tap(panel()->child("close_btn")); }
    // Selects the tool and taps the page's spot, then lets the use end.
    void use(int tool, const char* spot = "mc1") {
        tap(icon(tool));
        ASSERT_EQ(icon(tool)->currentFrame(), 2);
        tap(onPage(spot));
        stage().advanceMs(kUseMs);
    }
    bool holds(int id) {
        const auto ids = order();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    rooms::ItemPickup* reward(const char* name = "pt2") {
        auto* p = page();
        return p ? p->childAs<rooms::ItemPickup>(name) : nullptr;
    }
};

// Pages 8 to 19: the tool opens the item, the reward comes first in the strip, the inspected
// item leaves and the panel closes. A page whose extra condition does not hold, or with the
// wrong tool selected, takes nothing; with more than 100 ids in the strip the reward stays on its
// page, with 100 it comes.
TEST_F(InspectPagesTest, EachTemplatePageTakesItsToolAndGivesItsReward) {
    struct Case {
        int page, item, tool;
        bool stays;           // the tool is still held after the use
        const char* written;  // the flag the use writes, which its entry tests
        int reward;
        const char* needs;    // terms the use needs besides the tool ("" for none)
        const char* lacking;  // the same not yet holding
    };
    const Case cases[] = {
        {8, 1, 32, false, R"([["HitArr", 32, 0]])", 31, "", ""},
        {9, 30, 31, true, R"([["HitArr", 31, 0]])", 33, "", ""},
        {10, 2, 6, false, R"([["HitArr", 6, 0]])", 38, "", ""},
        {11, 41, 39, true, R"([["HitArr", 39, 0]])", 42, "", ""},
        {12, 40, 42, false, R"([["HitArr", 42, 0]])", 55, "", ""},
        {13, 44, 39, false, R"([["CoinArr", 1, 0]])", 50, R"([["HitArr", 39, 0]])",
         R"([["HitArr", 39, 1]])"},
        {14, 49, 50, false, R"([["HitArr", 50, 0]])", 51, "", ""},
        {15, 48, 52, false, R"([["HitArr", 52, 0]])", 53, "", ""},
        {16, 53, 51, false, R"([["HitArr", 51, 0]])", 54, "", ""},
        {17, 4, 35, false, R"([["HitArr", 35, 0], ["glasspaper", true]])", 56, "", ""},
        {17, 4, 36, false, R"([["HitArr", 36, 0], ["glasspaper", true]])", 56, "", ""},
        {18, 3, 31, true, R"([["CoinArr", 2, 0]])", 58, "", ""},
        {19, 55, 26, false, R"([["HitArr", 26, 0]])", 43, R"([["WhiteCount", 6]])",
         R"([["WhiteCount", 5]])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", tool " + std::to_string(c.tool));
        startGame(1);
        if (*c.needs) rooms::writeTerms(store(), json(c.lacking));
        hold({c.tool, c.item, 20});
        open(c.item);
        EXPECT_EQ(panel()->currentFrame(), c.page);
        EXPECT_EQ(page()->currentFrame(), 1);

        // The wrong tool, then the right one while its condition fails: nothing happens.
        use(20);
        if (*c.needs) use(c.tool);
        EXPECT_FALSE(rooms::allHold(store(), json(c.written)));
        EXPECT_EQ(page()->currentFrame(), 1);
        EXPECT_TRUE(holds(c.tool));
        tap(icon(20));  // the selection leaves the tool
        if (*c.needs) rooms::writeTerms(store(), json(c.needs));

        tap(icon(c.tool));
        tap(onPage("mc1"));
        EXPECT_FALSE(level()->inputOn());
        stage().advanceMs(kUseMs);
        EXPECT_TRUE(level()->inputOn());
        EXPECT_TRUE(rooms::allHold(store(), json(c.written)));
        EXPECT_EQ(holds(c.tool), c.stays);
        EXPECT_EQ(icon(c.tool)->alpha(), 1);
        EXPECT_EQ(selected(), 0);
        EXPECT_EQ(page()->currentFrame(), page()->totalFrames());
        if (c.page == 19) {
            EXPECT_EQ(store().WhiteCount, 6);
        }

        ASSERT_NE(reward(), nullptr);
        ASSERT_TRUE(reward()->armed());
        std::vector<int> strip = order();
        for (size_t held : {101u, 100u}) {
            SCOPED_TRACE(std::to_string(held) + " ids held");
            strip.resize(held, 20);
            hold(strip);
            tap(reward());
            stage().advanceMs(kTakeMs);
            if (held > 100) {
                EXPECT_EQ(store().ObjArr.get(c.reward), Value(1));
                EXPECT_TRUE(reward()->armed());
                EXPECT_TRUE(holds(c.item));
                EXPECT_EQ(panel()->currentFrame(), c.page);
            }
        }
        EXPECT_EQ(store().ObjArr.get(c.reward), Value(0));
        EXPECT_EQ(order().front(), c.reward);
        EXPECT_EQ(order().size(), 100u);
        EXPECT_FALSE(holds(c.item));
        EXPECT_EQ(icon(c.item)->x(), level::Level::kParkX);
        EXPECT_EQ(panel()->currentFrame(), 1);
    }
}

TEST_F(InspectPagesTest, APageClosedAfterTheUseReopensOnItsReward) {
    hold({6, 2});
    open(2);
    use(6);
    ASSERT_EQ(page()->currentFrame(), 2);
    tap(icon(2));  // selects the inspected item; the page stays
    ASSERT_EQ(selected(), 2);
    close();
    EXPECT_EQ(panel()->currentFrame(), 1);
    EXPECT_EQ(selected(), 0);
    EXPECT_TRUE(highlighted().empty());
    EXPECT_TRUE(noCaption());

    open(2);
    EXPECT_EQ(page()->currentFrame(), 2);
    ASSERT_NE(reward(), nullptr);
    EXPECT_TRUE(reward()->armed());
    EXPECT_EQ(onPage("mc1"), nullptr);
}

// Pages 2 to 7: the clues mark their flags by being shown; the stages of pages 2, 4 and 6 are
// recorded in the store and skipped on the next showing.
TEST_F(InspectPagesTest, TheCluePagesMarkTheirFlagsWhenShown) {
    struct Case {
        int item;
        const char* flag;
    };
    const Case cases[] = {
        {8, R"([["closeArr", 4, "open"]])"},
        {11, R"([["closeArr", 5, "open"]])"},
        {22, R"([["closeArr", 6, "open"]])"},
        {57, R"([["open11", true]])"},
    };
    hold({8, 11, 22, 57});
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        EXPECT_FALSE(rooms::allHold(store(), json(c.flag)));
        open(c.item);
        close();
        EXPECT_TRUE(rooms::allHold(store(), json(c.flag)));
        EXPECT_TRUE(holds(c.item));
    }
}

TEST_F(InspectPagesTest, ThePostcardTakesThePencilOnce) {
    hold({7, 8});
    open(8);
    auto* rubbing = onPage("d2");
    ASSERT_NE(rubbing, nullptr);
    EXPECT_EQ(rubbing->alpha(), 0);
    use(7);
    EXPECT_EQ(store().HitArr.get(7), Value(0));
    EXPECT_FALSE(holds(7));
    EXPECT_EQ(page()->currentFrame(), 2);
    close();
    open(8);
    EXPECT_EQ(page()->currentFrame(), 2);
    EXPECT_EQ(onPage("d2")->alpha(), 1);
    EXPECT_TRUE(holds(8));
}

// The photograph in the folded note comes out at any time; the note goes with it only once
// wall 2's gear box lock is solved.
TEST_F(InspectPagesTest, TheNoteLeavesWithItsPhotographOnlyOnceTheGearBoxIsOpen) {
    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved ? "gear box solved" : "gear box shut");
        startGame(1);
        if (solved) store().PuzzleArr.set(20, Value("Done"));
        hold({11});
        open(11);
        ASSERT_NE(reward("pt1"), nullptr);
        tap(reward("pt1"));
        stage().advanceMs(kTakeMs);
        EXPECT_EQ(order().front(), 25);
        EXPECT_EQ(holds(11), !solved);
        EXPECT_EQ(panel()->currentFrame(), solved ? 1 : 3);
        if (!solved) {
            EXPECT_FALSE(reward("pt1")->visible());
            close();
            open(11);
            EXPECT_FALSE(reward("pt1")->visible());
        }
    }
}

// Pages 4 and 6: each stage, a plain tap or a tool, is written in the store; a closed page
// reopens on the stage reached, and the inspected item stays.
TEST_F(InspectPagesTest, TheClickPagesOpenOnTheStageReached) {
    struct Step {
        const char* spot;
        int tool;  // 0: a plain tap
        const char* written;
    };
    struct Case {
        int item;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {28, {{"mc", 0, R"([["closeArr", 1, "open"]])"}, {"mc1", 29, R"([["HitArr", 29, 0]])"}}},
        {23,
         {{"mc1", 0, R"([["closeArr", 2, "open"]])"}, {"mc2", 0, R"([["closeArr", 3, "open"]])"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        startGame(1);
        hold({c.item, 29});
        for (size_t k = 0; k < c.steps.size(); ++k) {
            const Step& st = c.steps[k];
            open(c.item);
            ASSERT_EQ(page()->currentFrame(), static_cast<int>(k) + 1);
            if (st.tool) {
                use(st.tool, st.spot);
            } else {
                tap(onPage(st.spot));
                stage().advanceMs(kUseMs);
            }
            EXPECT_TRUE(rooms::allHold(store(), json(st.written))) << st.spot;
            EXPECT_EQ(page()->currentFrame(), static_cast<int>(k) + 2);
            close();
        }
        open(c.item);
        EXPECT_EQ(page()->currentFrame(), 3);
        EXPECT_TRUE(holds(c.item));
        EXPECT_EQ(holds(29), c.item != 28);
    }
}

// The screwdriver's icon is hidden while the plate comes off and shown again at its end.
TEST_F(InspectPagesTest, ThePlateHidesTheScrewdriverWhileItsScrewsComeOut) {
    hold({31, 3});
    open(3);
    tap(icon(31));
    tap(onPage("mc1"));
    stage().advanceMs(600);
    EXPECT_EQ(icon(31)->alpha(), 0);
    EXPECT_FALSE(level()->inputOn());
    stage().advanceMs(kUseMs);
    EXPECT_EQ(icon(31)->alpha(), 1);
    EXPECT_TRUE(level()->inputOn());
    EXPECT_EQ(page()->currentFrame(), 30);
}

// --- the page family's check at load ---

// Each case places one page; its symbol holds the children given. The check at load refuses the
// page with this line, or takes it ("").
TEST(InspectPageCheckTest, APageMustFitItsForm) {
    struct Case {
        const char* vars;
        const char* children;
        const char* error;
    };
    const char* reward = R"({"name": "pt2", "symbol": "Pick", "frames": [2, 2],
        "vars": {"item": 38, "pageItem": 2, "pageForm": "level1"}})";
    const char* clue = R"({"name": "clue", "symbol": "Cue", "vars": {"set": [["open11", true]]}})";
    const std::string prefix = R"(level1_x.json, symbol "Panel": child "page": )";
    const Case cases[] = {
        {R"({"form": "template", "item": 2, "spot1": "mc1", "tool1": 6})", reward, ""},
        {R"({"form": "template", "item": 2, "spot1": "mc1", "tool1": 6})", clue,
         "a template page needs its reward"},
        {R"({"form": "template", "item": 3, "spot1": "mc1", "tool1": 6})", reward,
         R"(the reward "pt2" removes another item than the page's 3)"},
        {R"({"form": "marker", "item": 2})", clue, ""},
        {R"({"form": "marker", "item": 2})", reward, "a marker page needs its clue"},
        {R"({"form": "click", "item": 2, "spot1": "mc"})", reward, "a click page gives no reward"},
        {R"({"form": "shown", "item": 2})", clue,
         R"(var "form": "shown" is not one of template, marker, click)"},
        {R"({"item": 2})", clue, R"(var "form" is missing)"},
        {R"({"form": "marker", "item": 2, "spot1": "mc1", "extra1": [["WhiteCount", ["atLeast", 6]]]})",
         clue, ""},
        {R"({"form": "marker", "item": 2, "spot1": "mc1", "set1": [["WhiteCount", ["atLeast", 6]]]})",
         clue,
         R"(var "set1": the term ["WhiteCount",["atLeast",6]] compares, it cannot be written)"},
        {R"({"form": "marker", "item": 2, "spot1": "mc1", "extra1": [["open8", ["atLeast", 6]]]})",
         clue, R"(var "extra1": the term ["open8",["atLeast",6]] compares open8, no number)"},
    };
    rt::ClassRegistry classes;
    rooms::registerRoomClasses(classes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars);
        const std::string text = std::string(R"({"symbols": {
            "Pick": {"class": "ItemPickup"}, "Cue": {"class": "ClueMarker"},
            "Page": {"class": "InspectPage", "frames": 2, "children": [)") +
                                 c.children + R"(]},
            "Panel": {"children": [{"name": "page", "symbol": "Page", "vars": )" +
                                 c.vars + "}]}}}";
        rt::Library lib;
        lib.loadText("level1_x.json", text, "");
        std::string message;
        try {
            lib.validate(&classes);
        } catch (const rt::LibraryError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, *c.error ? prefix + c.error : "");
    }
}

}  // namespace
