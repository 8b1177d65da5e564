// Level 2's wall 6 on the real clip library: the swap spot on the view under every look of the
// spots and close-ups, the clue card that takes no press, and the Right button after a close-up.

#include <gtest/gtest.h>

#include <string>

#include "InventoryFixture.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"

namespace {

using level::List;
using level::Value;

class Level2Wall6Test : public inventorytest::InventoryFixture {
public:
    void SetUp() override { startGame(2); }

    rooms::WallHolder& holder() { return *level()->childAs<rooms::WallHolder>("dor6"); }
    rooms::WallView& wall() { return *holder().wallView(); }
    void show() {
        level()->gotoAndStop("main");
        level()->gotoAndStop("f5");
    }
    bool reaches(rt::DisplayObject* obj) {
        for (rt::DisplayObject* o = stage().targetAt(obj->bounds().centre()); o; o = o->parent())
            if (o == obj) return true;
        return false;
    }
};

// With every spot retired (the passage never is in play, which only makes this harder)
// and the close-ups shut or in their after-looks, a press at the centre of the swap spot still
// reaches it and trades item 11 for item 27; the clue card on the wall takes no press.
TEST_F(Level2Wall6Test, TheSwapSpotTakesAPressUnderEveryLook) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "close-ups in their after-looks" : "close-ups shut");
        startGame(2);
        if (opened) {
            store().PuzzleArr.set(3, Value("Done"));
            store().PuzzleArr.set(5, Value("Done"));
            store().openArr.set(5, Value("open"));
            for (int tool : {7, 12, 29, 31}) store().HitArr.set(tool, Value(0));
        }
        store().MArr6 = List{Value("")};
        hold({11});
        show();
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(wall().spot(k)->currentFrame(), 2);
        EXPECT_FALSE(reaches(wall().child("h1")));
        rt::DisplayObject* mc = wall().child("swap")->child("mc");
        ASSERT_TRUE(reaches(mc));
        tap(icon(11));
        tap(mc);
        EXPECT_TRUE(store().open9);
        EXPECT_FALSE(mc->visible());
        stage().advanceMs(kTakeMs);
        EXPECT_EQ(order(), std::vector<int>{27});
    }
}

// Closing a close-up shows Left always and Right only once item 31 went into the passage.
TEST_F(Level2Wall6Test, ClosingACloseUpShowsRightOnlyAfterItem31) {
    struct Case {
        const char* name;
        int hit31;
        bool right;
    };
    for (const Case& c : {Case{"item 31 not used", 1, false}, Case{"item 31 used", 0, true}}) {
        SCOPED_TRACE(c.name);
        store().HitArr.set(31, Value(c.hit31));
        show();
        EXPECT_EQ(level()->child("Right_btn")->visible(), c.right);
        tap(wall().spot(3));
        EXPECT_FALSE(level()->child("Left_btn")->visible());
        tap(holder().child("Down_btn"));
        EXPECT_TRUE(level()->child("Left_btn")->visible());
        EXPECT_EQ(level()->child("Right_btn")->visible(), c.right);
    }
}

}  // namespace
