// Stepping through the walls where a play script cannot reach: level 2's sixth wall opens to
// the right only once tool 31 was used, and its eighth view leads back to the first wall.

#include <gtest/gtest.h>

#include "InventoryFixture.h"

namespace {

using rt::Value;

class LevelWallsTest : public inventorytest::InventoryFixture {
protected:
    void SetUp() override { startGame(2); }
    rt::DisplayObject* right() { return level()->child("Right_btn"); }
    rt::DisplayObject* left() { return level()->child("Left_btn"); }
    void stepRightTo(const char* label) {
        tap(right());
        stage().advanceFrame();
        ASSERT_EQ(level()->currentLabel(), label);
    }
};

TEST_F(LevelWallsTest, Level2OpensToItsEighthViewOnceTool31WasUsed) {
    for (const char* label : {"f1", "f2", "f3", "f4", "f5"}) stepRightTo(label);
    EXPECT_FALSE(right()->visible());

    // Tool 31 used on the sixth wall: the way to the right shows when the wall is shown again.
    store().HitArr.set(31, Value(0));
    tap(left());
    stage().advanceFrame();
    stepRightTo("f5");
    EXPECT_TRUE(right()->visible());
    stepRightTo("f6");
    stepRightTo("f7");
    EXPECT_EQ(store().lastFrame, 11);

    // The eighth view shows both arrows, even with a close-up open; Right leads nowhere new.
    store().TopCount = 2;
    tap(right());
    stage().advanceFrame();
    EXPECT_EQ(level()->currentLabel(), "f7");
    EXPECT_TRUE(right()->visible());
    EXPECT_TRUE(left()->visible());
    store().TopCount = 0;

    tap(left());
    stage().advanceFrame();
    EXPECT_EQ(level()->currentLabel(), "main");
    EXPECT_FALSE(left()->visible());
}

}  // namespace
