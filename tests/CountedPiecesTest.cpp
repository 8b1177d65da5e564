// Counted pieces of level 1 on their library symbols, hosted at their places: the counts, the
// kind's icon coming at the first piece and leaving at 0, the spots they retire, and a
// continued game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomHost.h"
#include "rooms/CounterPickup.h"
#include "runtime/Drawable.h"

namespace {

using level::Value;
using nlohmann::json;
using rooms::CounterPickup;

// Ids of the two counted kinds. The same number stands for a kind in the held order and picks its
// icon through lvl().icon().
constexpr int kBlack = 17, kWhite = 26;

// Wall 4's spots 1 and 3 each hold two black pieces; wall 3's spot 5 the white piece on an
// inner frame.
roomhost::Hosting hosting() {
    roomhost::Hosting h;
    // The backdrop is inserted ahead of the pieces, so it is the lowest child. It begins on frame
    // 2, which leaves frame 1 of the close-up empty.
    auto zoom = [](int frames, json children) {
        children.insert(children.begin(),
                        json{{"picture", "dial_zoom_1"}, {"frames", {2, frames}}});
        return json{{"class", "CloseUp"}, {"frames", frames}, {"children", children}};
    };
    // The child stands on one frame only; y is fixed, so the pieces differ in x alone.
    auto at = [](const char* name, const char* symbol, int x, int frame) {
        return json{
            {"name", name}, {"symbol", symbol}, {"frames", {frame, frame}}, {"x", x}, {"y", 250}};
    };
    h.symbols["HostShelf1"] =
        zoom(2, json::array({at("pt2", "L1W4Piece2", 300, 2), at("pt3", "L1W4Piece6", 500, 2)}));
    h.symbols["HostShelf3"] =
        zoom(2, json::array({at("pt2", "L1W4Piece1", 300, 2), at("pt3", "L1W4Piece5", 500, 2)}));
    // This piece stands on frame 6 of 6, so a test has to move the close-up there before it can
    // tap it. The shelf pieces stand on frame 2.
    h.symbols["HostCabinet"] = zoom(6, json::array({at("pt2", "L1W3WhitePiece", 400, 6)}));
    // The keys are wall, then spot.
    h.closeUps[{4, 1}] = "HostShelf1";
    h.closeUps[{4, 3}] = "HostShelf3";
    h.closeUps[{3, 5}] = "HostCabinet";
    return h;
}

class CountedPiecesTest : public roomhost::RoomHostFixture {
protected:
    // The lists of live spots for walls 3 and 4 are written by hand, because the tests check which
    // ids a take removes from them.
    void SetUp() override {
        host(1, hosting());
        store().marr(3) = listOf({1, 2, 3, 4, 5});
        store().marr(4) = listOf({1, 2, 3, 4});
    }
    // The ids begin at index 1 behind a filler entry: listOf({1, 2, 3, 4}) has spot 1 at index 1.
    static level::List listOf(std::initializer_list<int> ids) {
        level::List l{Value("")};
        for (int id : ids) l.push(Value(id));
        return l;
    }
    CounterPickup& piece(int spotK, const char* name) {
        return content<CounterPickup>(spotK, name);
    }
    // Gives "<hidden>" both when the icon has no text field and when the field is invisible. It
    // does not tell whether the icon is in the strip: a parked icon can still read "0".
    std::string counterText(int id) {
        auto* t = lvl().icon(id)->childAs<rt::TextField>("gtxt");
        return t && t->visible() ? t->text() : "<hidden>";
    }
    // An icon out of the strip still exists, parked at kParkX, so its x is what tells the two
    // states apart.
    bool inStrip(int id) { return lvl().icon(id)->x() != level::Level::kParkX; }
};

TEST_F(CountedPiecesTest, TheFirstPieceBringsTheIconAndTheNextOnesRaiseItsCount) {
    hold({3, 4});
    enter(4);
    tap(spot(1));
    CounterPickup& first = piece(1, "pt2");
    EXPECT_EQ(first.getVar("takeItem"), Value(kBlack));
    EXPECT_EQ(first.getVar("armed"), Value(true));

    tap(first);
    // The flag at index 2 goes to 0 for the piece of symbol L1W4Piece2. It is checked before
    // settle(), so the store has to change at the tap and not when the fly-in ends.
    EXPECT_EQ(store().BlackArr.get(2), Value(0));
    EXPECT_EQ(store().BlackCount, 1);
    EXPECT_EQ(order(), (std::vector<int>{kBlack, 3, 4}));  // fly-in: first in the order
    EXPECT_FALSE(first.visible());
    EXPECT_FALSE(lvl().inputOn());
    settle();
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(counterText(kBlack), "1");
    // The icon at index n of the order lies at the height of slot n: index 0 here, index 1 after
    // the second piece.
    EXPECT_EQ(lvl().icon(kBlack)->y(), lvl().slot(0)->y());

    // Another held item comes first; the next piece pulses and leaves the order alone.
    hold({5, kBlack, 3, 4});
    tap(piece(1, "pt3"));
    EXPECT_EQ(order(), (std::vector<int>{5, kBlack, 3, 4}));
    settle();
    EXPECT_EQ(store().BlackCount, 2);
    EXPECT_EQ(counterText(kBlack), "2");
    EXPECT_EQ(lvl().icon(kBlack)->y(), lvl().slot(1)->y());
}

TEST_F(CountedPiecesTest, ASpotOfTwoPiecesLeavesAtTheSecondTakeInEitherOrder) {
    struct Case {
        int spot;
        const char* first;
        const char* second;
    };
    // Both shelves in both orders, so neither piece may be the one that retires the spot by
    // itself.
    const Case cases[] = {
        {1, "pt2", "pt3"}, {1, "pt3", "pt2"}, {3, "pt2", "pt3"}, {3, "pt3", "pt2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spot) + " " + c.first + " first");
        store().reset_fun();
        // The previous pass removed a spot from this list, so it is filled again.
        store().marr(4) = listOf({1, 2, 3, 4});
        // Moves off the wall before enter(4), since the previous pass ended on wall 4 with a
        // close-up open.
        lvl().gotoAndStop(1);
        enter(4);
        tap(spot(c.spot));
        tap(piece(c.spot, c.first));
        settle();
        EXPECT_TRUE(listed(4, c.spot));
        tap(piece(c.spot, c.second));
        settle();
        EXPECT_FALSE(listed(4, c.spot));
        EXPECT_EQ(store().BlackCount, 2);
        // The other shelf, 3 for spot 1 and 1 for spot 3, must stay listed.
        EXPECT_TRUE(listed(4, c.spot == 1 ? 3 : 1));
    }
}

TEST_F(CountedPiecesTest, AtZeroTheIconLeavesAndTheNextPieceBringsItBack) {
    hold({3});
    enter(4);
    tap(spot(1));
    tap(piece(1, "pt2"));
    settle();
    ASSERT_TRUE(inStrip(kBlack));

    // The piece is spent where pieces are spent: the count falls to 0.
    store().BlackCount = 0;
    // Setting the count alone moves no icon; this call brings text, order and strip in line with
    // it.
    lvl().BtextFun();
    EXPECT_FALSE(inStrip(kBlack));
    EXPECT_EQ(order(), std::vector<int>{3});
    // The field keeps its text while the icon is parked.
    EXPECT_EQ(counterText(kBlack), "0");
    EXPECT_EQ(lvl().icon(3)->y(), lvl().slot(0)->y());

    // The close-up has stayed open, so the second piece can be tapped directly. The count goes
    // from 0 to 1, which makes it a first piece again: the icon enters at the front instead of
    // pulsing in place.
    tap(piece(1, "pt3"));
    EXPECT_EQ(order(), (std::vector<int>{kBlack, 3}));
    settle();
    EXPECT_TRUE(inStrip(kBlack));
    EXPECT_EQ(counterText(kBlack), "1");
}

TEST_F(CountedPiecesTest, APieceIsTakenWhateverTheInventoryHolds) {
    // 101 entries of one id give an order far longer than ordinary play; the take must still add
    // one at the front, making 102.
    hold(std::vector<int>(101, 3));
    enter(3);
    tap(spot(5));
    closeUp(5).gotoAndStop(6);
    tap(piece(5, "pt2"));
    EXPECT_EQ(store().KNArr.get(2), Value(0));
    EXPECT_EQ(store().WhiteCount, 1);
    EXPECT_EQ(order().front(), kWhite);
    EXPECT_EQ(order().size(), 102u);
}

TEST_F(CountedPiecesTest, AContinuedGameShowsTheCountsAndOnlyThePiecesStillLying) {
    hold({3});
    enter(4);
    tap(spot(3));
    tap(piece(3, "pt3"));
    settle();
    // The close-up is closed before the walk to another wall.
    tap(back());
    enter(3);
    tap(spot(5));
    closeUp(5).gotoAndStop(6);
    tap(piece(5, "pt2"));
    settle();
    tap(back());
    enter(4);
    // Saved on wall 4, which is where the continued game has to stand.
    lvl().saveFun();

    // A new process: a fresh store and level, continued from the record.
    store().reset_fun();
    newLevel();
    // The order matters: the level goes to its start frame, loadFun() reads the record, then
    // GoFun() enters the saved wall.
    lvl().gotoAndStop(level::Level::kStartFrame);
    lvl().loadFun();
    lvl().GoFun();
    ASSERT_EQ(lvl().wallNumber(), 4);
    // Newest first: the white piece was taken after the black one, and item 3 was held from the
    // start.
    EXPECT_EQ(order(), (std::vector<int>{kWhite, kBlack, 3}));
    EXPECT_EQ(counterText(kBlack), "1");
    EXPECT_EQ(counterText(kWhite), "1");
    EXPECT_EQ(lvl().icon(kWhite)->y(), lvl().slot(0)->y());
    EXPECT_EQ(lvl().icon(kBlack)->y(), lvl().slot(1)->y());

    tap(spot(3));
    EXPECT_TRUE(piece(3, "pt2").visible());
    EXPECT_EQ(piece(3, "pt2").getVar("armed"), Value(true));
    EXPECT_FALSE(piece(3, "pt3").visible());
    // Compared with true rather than false, so a piece that never got the variable passes as well.
    EXPECT_NE(piece(3, "pt3").getVar("armed"), Value(true));
}

}  // namespace
