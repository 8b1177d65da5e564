// Level 2's wall 5 on the real clip library: the lid that is opened on the wall itself and
// whose zoom writes the code of wall 6's dial, and the item lying on the wall view.

#include <gtest/gtest.h>

#include <string>

#include "InventoryFixture.h"
#include "rooms/ItemPickup.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"

namespace {

using level::List;
using level::Value;

class Level2Wall5Test : public inventorytest::InventoryFixture {
public:
    void SetUp() override { startGame(2); }

    rooms::WallView& wall() { return *level()->childAs<rooms::WallHolder>("dor5")->wallView(); }
    rt::MovieClip& lid() { return *wall().closeUp(2); }

    // Shows the wall afresh, as arriving from another wall does.
    void show() {
        level()->gotoAndStop("main");
        level()->gotoAndStop("f4");
    }
    rooms::ItemPickup* ready(int id) { return readyPickup(wall(), id); }
};

// The lid takes the small key while its spot is still dead, then its opener brings the spot
// to life; the zoom writes the code, and the open lid takes no taps of its own.
TEST_F(Level2Wall5Test, TheLidOpensOnTheWallAndItsZoomWritesTheCode) {
    hold({13, 5});
    show();
    ASSERT_EQ(lid().currentFrame(), 1);
    EXPECT_EQ(wall().spot(2)->currentFrame(), 2);

    tap(icon(13));
    tap(lid().child("mc1"));
    EXPECT_EQ(lid().currentFrame(), 1) << "another item does not open the lid";
    EXPECT_EQ(store().HitArr.get(5), Value(1));
    tap(icon(13));

    tap(icon(5));
    tap(lid().child("mc1"));
    stage().advanceMs(400);
    ASSERT_EQ(lid().currentFrame(), 3);
    EXPECT_EQ(store().HitArr.get(5), Value(0));

    tap(lid().child("nc"));
    EXPECT_EQ(lid().currentFrame(), 4);
    EXPECT_EQ(store().open3, true);
    EXPECT_EQ(wall().spot(2)->currentFrame(), 1);

    tap(wall().spot(2));
    EXPECT_EQ(lid().currentFrame(), 2);
    EXPECT_EQ(store().PuzzleArr.get(3), Value("6034"));
    tap(level()->childAs<rooms::WallHolder>("dor5")->child("Down_btn"));
    EXPECT_EQ(lid().currentFrame(), 4);

    // Once wall 6's dial has retired the spot, a press on the open lid opens nothing.
    store().PuzzleArr.set(3, Value("Done"));
    store().MArr5 = List{Value(""), Value(1)};
    show();
    ASSERT_EQ(lid().currentFrame(), 4);
    tap(&lid());
    EXPECT_EQ(lid().currentFrame(), 4);
    EXPECT_EQ(store().PuzzleArr.get(3), Value("Done"));
}

// No look of a spot or of the close-ups, shut or opened, lies over the item on the wall view:
// with every spot retired a press at its centre still takes it.
TEST_F(Level2Wall5Test, TheViewItemTakesAPressWithEverySpotRetired) {
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "close-ups opened" : "close-ups shut");
        startGame(2);
        if (opened) {
            store().open3 = true;
            store().PuzzleArr.set(6, Value("Done"));
            for (int tool : {5, 13}) store().HitArr.set(tool, Value(0));
        }
        store().MArr5 = List{Value("")};
        show();
        for (int k = 1; k <= 2; ++k) EXPECT_EQ(wall().spot(k)->currentFrame(), 2);
        EXPECT_EQ(lid().currentFrame(), opened ? 4 : 1);
        rooms::ItemPickup* pickup = ready(11);
        ASSERT_NE(pickup, nullptr);
        tap(pickup);
        stage().advanceMs(kTakeMs);
        EXPECT_EQ(store().ObjArr.get(11), Value(0));
    }
}

}  // namespace
