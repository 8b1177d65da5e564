// Selecting inventory items: the selected look, the slot highlight, the caption, the opening of
// inspection pages, and what Right, Left, a take, the page's close button and the end of a
// level do to the selection.

#include <string>
#include <vector>

#include "InventoryFixture.h"

namespace {

using inventorytest::InventoryFixture;

class SelectionTest : public InventoryFixture {};

// Taps on icons of the strip and what they leave: the selected item (0 for none), the
// highlighted slots, the caption (0 for none) and the panel's frame (1 = closed).
TEST_F(SelectionTest, TapsOnIcons) {
    struct Case {
        const char* name;
        int level;
        std::vector<int> held;
        std::vector<int> taps;
        int selected;
        std::vector<int> highlighted;
        int caption;
        int panel;
    };
    // Level 1's inspectable items include 8 (page 2) and 3 (page 18); 5, 6, 7 have no page.
    // Level 2's item 14 has page 2.
    const Case cases[] = {
        {"select", 1, {5, 6, 7}, {6}, 6, {1}, 6, 1},
        {"deselect", 1, {5, 6, 7}, {6, 6}, 0, {}, 0, 1},
        {"move the selection", 1, {5, 6, 7}, {6, 7}, 7, {2}, 7, 1},
        {"select again after a deselect", 1, {5, 6, 7}, {6, 6, 5}, 5, {0}, 5, 1},
        {"inspectable opens its page, icon idle", 1, {5, 8}, {8}, 0, {1}, 8, 2},
        {"inspectable again while its page is open", 1, {5, 8}, {8, 8}, 8, {1}, 8, 2},
        {"a tool selected on an open page", 1, {5, 8}, {8, 5}, 5, {0}, 5, 2},
        {"another inspectable selected on an open page", 1, {3, 8}, {8, 3}, 3, {0}, 3, 2},
        {"level 2 inspectable", 2, {14, 3}, {14}, 0, {0}, 14, 2},
        {"level 2 select", 2, {14, 3}, {3}, 3, {1}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(c.level);
        hold(c.held);
        for (int id : c.taps) tap(icon(id));
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(highlighted(), c.highlighted);
        EXPECT_TRUE(c.caption ? captionShown(c.caption) : noCaption())
            << "caption frame " << caption()->currentFrame();
        EXPECT_EQ(panel()->currentFrame(), c.panel);
        EXPECT_EQ(level()->ans, c.taps.back());
    }
}

TEST_F(SelectionTest, EveryPageOfBothLevelsOpensFromItsItem) {
    for (int number : {1, 2}) {
        startGame(number);
        const level::List pages = store().InwArr;
        for (int i = 1; i < pages.length(); ++i) {
            const int id = pages.get(i).toInt();
            SCOPED_TRACE("level " + std::to_string(number) + ", item " + std::to_string(id));
            hold({id});
            tap(icon(id));
            ASSERT_EQ(panel()->currentFrame(), i + 1);
            tap(panel()->child("close_btn"));
            EXPECT_EQ(panel()->currentFrame(), 1);
            EXPECT_TRUE(noCaption());
            EXPECT_EQ(highlighted(), std::vector<int>{});
        }
    }
}

TEST_F(SelectionTest, ClosingAPageDeselects) {
    hold({5, 8});
    tap(icon(8));
    tap(icon(5));
    ASSERT_EQ(selected(), 5);
    tap(panel()->child("close_btn"));
    EXPECT_EQ(panel()->currentFrame(), 1);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(highlighted(), std::vector<int>{});
    EXPECT_TRUE(noCaption());
}

TEST_F(SelectionTest, RightClearsTheSelectionLeftKeepsIt) {
    tap(level()->child("Right_btn"));
    ASSERT_EQ(level()->currentLabel(), "f1");
    hold({5, 6});
    tap(icon(6));

    tap(level()->child("Left_btn"));
    ASSERT_EQ(level()->currentLabel(), "main");
    EXPECT_EQ(selected(), 6);
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    EXPECT_TRUE(captionShown(6));

    tap(level()->child("Right_btn"));
    ASSERT_EQ(level()->currentLabel(), "f1");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(highlighted(), std::vector<int>{});
    EXPECT_TRUE(noCaption());
}

TEST_F(SelectionTest, TakeDeselectsButKeepsTheCaption) {
    hold({5, 6});
    tap(icon(6));
    level()->subtakeInv(7);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(highlighted(), std::vector<int>{});
    EXPECT_TRUE(captionShown(6));
    stage().advanceMs(kTakeMs);
    EXPECT_TRUE(captionShown(6));
}

TEST_F(SelectionTest, TapMakesAFadedIconOpaque) {
    hold({5});
    icon(5)->setAlpha(0.3);  // as a page leaves a used tool
    tap(icon(5));
    EXPECT_EQ(icon(5)->alpha(), 1);
}

TEST_F(SelectionTest, TapsDoNothingAfterTheLevelsEnd) {
    hold({5, 6});
    ASSERT_TRUE(stage().timers().running(level()->gid));
    level()->allremovedfuns();
    EXPECT_FALSE(stage().timers().running(level()->gid));
    const size_t sounds = sound().plays.size();
    tap(icon(6));
    EXPECT_EQ(selected(), 0);
    EXPECT_TRUE(noCaption());
    EXPECT_FALSE(icon(6)->buttonMode());
    EXPECT_EQ(sound().plays.size(), sounds);
}

}  // namespace
