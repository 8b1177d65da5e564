// The repeat tool spots of level 1 on their library symbols: the screw board and the cut board
// hosted on wall 7 of the level's own timeline (strip, icons, take animations), next to the real
// wall 1 with its door: tools kept until the last of their uses in any order, the pieces given,
// the cut board's reward and the spots retired.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "rooms/CutBoard.h"
#include "rooms/RepeatToolSpot.h"
#include "rooms/ScrewBoard.h"
#include "rooms/StoreTerms.h"
#include "rooms/UseHotspot.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Drawable.h"
#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "shell/GameClasses.h"

namespace {

using level::List;
using level::Value;
using nlohmann::json;
using rooms::RepeatToolSpot;

// These ids serve both as inventory items and as indices into the store's arrays: the casket is
// icon 48 and ObjArr entry 48, the same entry that the host's m4 tests in its done term.
constexpr int kScrewdriver = 31, kScissors = 46, kWhite = 26, kSilver = 47, kCasket = 48;

// Wall 7 as the board families expect it around them: nine spots, m3 the screw board itself,
// m4 a close-up whose zoom holds the cut board and whose frame 3 is the after-look.
const char* const kHost = R"JSON({
  "symbols": {
    "HostSpot": {"class": "StillClip", "frames": 2, "children": [
      {"picture": "l1w1_hit_area", "frames": [1, 1], "w": 50, "h": 50},
      {"picture": "l1w1_hit_area", "frames": [2, 2], "w": 50, "h": 50, "mouseEnabled": false}]},
    "HostPlain": {"class": "CloseUp", "frames": 2, "children": [
      {"picture": "repeat_backdrop", "frames": [2, 2]}]},
    "HostCutCloseUp": {"class": "CloseUp", "frames": 3, "children": [
      {"picture": "repeat_board_small", "frames": [1, 1], "x": 300, "y": 300},
      {"name": "board", "symbol": "L1W7CutBoard", "frames": [2, 2],
       "vars": {"rewardWhen": [["SilverArr", 1, 0], ["SilverArr", 2, 0], ["SilverArr", 3, 0],
                               ["SilverArr", 4, 0]]}}]},
    "HostHolder7": {"class": "WallHolder", "children": [
      {"name": "dor", "symbol": "HostWall7"},
      {"name": "Down_btn", "symbol": "BackButton", "x": 732, "y": 412}]}
  }
})JSON";

// A file that cannot be opened gives an empty text, and json::parse throws on that, so a missing
// asset ends the test with an exception and not with an empty library.
json readJson(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// The host library: wall 7's view, and level 1's timeline with that wall in place of its own.
std::string hostLibrary() {
    json doc = json::parse(kHost);
    json& symbols = doc["symbols"];
    json children = json::array(), spots = json::array();
    // The wall gets a close-up m1 to m9 and a spot d1 to d9 under matching numbers, since spot k
    // opens close-up k. Only 3 and 4 carry a board; the others are plain fillers.
    for (int k = 1; k <= 9; ++k) {
        const std::string n = std::to_string(k);
        const char* closeUp = k == 3 ? "L1W7ScrewBoard" : k == 4 ? "HostCutCloseUp" : "HostPlain";
        json m = {{"name", "m" + n}, {"symbol", closeUp}};
        // The done term reads "ObjArr entry 48 is 0", that is, the casket has been taken. From
        // then on frame 3 is this close-up's after-look.
        if (k == 4) m["vars"] = {{"done", json::parse(R"([["ObjArr", 48, 0]])")}, {"doneFrame", 3}};
        children.push_back(m);
        // Spots are 50 wide and stand 60 apart, from x 210 for d1 to x 690 for d9, so a tap on one
        // never falls on its neighbour.
        spots.push_back(
            {{"name", "d" + n}, {"symbol", "HostSpot"}, {"x", 150 + 60 * k}, {"y", 320}});
    }
    children.insert(children.end(), spots.begin(), spots.end());
    symbols["HostWall7"] = {{"class", "WallView"}, {"children", children}};
    const std::string lib = app::GameHost::defaultAssetsDir() + "/library/";
    // This is a copy of the level's own timeline. Apart from the symbol behind dor7 it stays as
    // the game has it, so the strip, the icons, the panel and wall 1 in these tests are the real
    // ones.
    json level = readJson(lib + "level1.json")["symbols"]["Trell1"];
    // Children without a name fall back to an empty string here, which matches nothing and leaves
    // them as they are.
    for (json& c : level["children"])
        if (c.value("name", "") == "dor7") c["symbol"] = "HostHolder7";
    symbols["HostLevel1"] = level;
    return doc.dump();
}

// Each test builds its own library, stage and level, but the level store is reached through
// storeOfLevel(1) and outlives them. Progress therefore carries over unless reset_fun clears it,
// which SetUp does, as does every test that plays several cases.
class RepeatToolSpotTest : public ::testing::Test {
protected:
    // The order matters: the game's library and the host text are both loaded before validate,
    // because the host only names symbols such as L1W7ScrewBoard that the game's library defines.
    // The store is reset before the first level is built on it.
    void SetUp() override {
        shell::registerGameClasses(classes_);
        lib_.loadDirectory(app::GameHost::defaultAssetsDir());
        lib_.loadText("library/level1_host.json", hostLibrary(), "");
        lib_.validate(&classes_);
        lib_.setClasses(&classes_);
        stage_ = std::make_shared<rt::Stage>(800, 480, 30);
        stage_->setLibrary(&lib_);
        rt::Services s;
        s.sound = &sound_;
        s.store = &roomstage::localStore();
        stage_->setServices(s);
        store().touch(roomstage::localStore());
        store().reset_fun();
        newLevel();
    }
    void TearDown() override { stage_->removeChild(level_.get()); }

    // A new level object in place of the one shown, as a continued game builds it.
    void newLevel() {
        // The old level leaves the stage before the new one is made, so two are never shown
        // together. The store is left alone, which lets a test write progress first and then build
        // a level that starts from it.
        if (level_) stage_->removeChild(level_.get());
        level_ = lib_.createAs<level::Level>("HostLevel1");
        stage_->addChild(level_);
    }
    void enter(int wall) {
        // The flag is cleared only when coming from a frame that is not a wall, as after newLevel.
        // Going from one wall straight to another, as the last test does, leaves it as it is.
        if (!level_->isWallFrame(level_->currentFrame())) level_->once = false;
        level_->gotoAndStop(level::Level::kFirstWallFrame + wall - 1);
    }

    level::LevelStore& store() { return level::storeOfLevel(1); }
    level::Level& lvl() { return *level_; }
    // The holder is looked up by the current wall number on every call, so the helpers built on it
    // follow the level from wall 7 to wall 1. They are of use only after enter, and a reference
    // kept across a change of wall would belong to the wrong wall.
    rooms::WallHolder& holder() {
        return *level_->childAs<rooms::WallHolder>("dor" + std::to_string(lvl().wallNumber()));
    }
    rooms::WallView& wall() { return *holder().wallView(); }
    rt::DisplayObject& back() { return *holder().child("Down_btn"); }
    rooms::ScrewBoard& screwBoard() { return *dynamic_cast<rooms::ScrewBoard*>(wall().closeUp(3)); }
    RepeatToolSpot& screw(int k) { return *screwBoard().screw(k); }
    // The board is a child of the close-up's frame 2 only, so this and cut() need close-up 4 to be
    // open.
    rooms::CutBoard& cutBoard() { return *wall().closeUp(4)->childAs<rooms::CutBoard>("board"); }
    RepeatToolSpot& cut(int k) {
        return *cutBoard().childAs<RepeatToolSpot>("cut" + std::to_string(k));
    }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    // At 30 frames a second this is 75 frames, which the tests count on to outlast any take or cut
    // animation.
    void settle() { stage_->advanceMs(2500); }
    void hold(const std::vector<int>& ids) { roomstage::hold(lvl(), ids); }
    std::vector<int> order() { return roomstage::order(store()); }
    bool held(int id) {
        for (int h : order())
            if (h == id) return true;
        return false;
    }
    bool live(int w, int k) {
        // Entry 0 of the list is a placeholder and is skipped; the numbers of the spots still open
        // start at index 1.
        const List& l = store().marr(w);
        for (int i = 1; i < l.length(); ++i)
            if (l.get(i) == Value(k)) return true;
        return false;
    }
    // A missing text field and an invisible one both give "<hidden>", so a failed comparison with
    // a number shows what was wrong instead of crashing on a null pointer.
    std::string counterText(int id) {
        auto* t = lvl().icon(id)->childAs<rt::TextField>("gtxt");
        return t && t->visible() ? t->text() : "<hidden>";
    }
    // Terms have two forms: ["CoinArr", 2, 0] sets one entry of an array and ["open8", true] sets
    // a plain field. They go straight into the store, so call newLevel afterwards for the level to
    // start from them.
    void write(const char* terms) {
        rooms::writeTerms(store(), rt::Value::fromJson(json::parse(terms)));
    }
    // A fatal assertion returns only from the function it stands in. Callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE so that a failed selection stops them too, before they tap with no
    // tool in hand.
    void select(int id) {
        tap(*lvl().icon(id));
        ASSERT_EQ(lvl().icon(id)->currentFrame(), 2) << "item " << id << " selected";
    }

    // Screw k taken out with the screwdriver and its zoom left by its own back button.
    void unscrew(int k) {
        // The first tap only opens the screw's zoom; the tool works on mc1 inside it. The
        // selection has to be made anew for every screw.
        tap(screw(k));
        ASSERT_EQ(screw(k).currentFrame(), 2);
        ASSERT_NO_FATAL_FAILURE(select(kScrewdriver));
        tap(*screw(k).child("mc1"));
        settle();
        tap(*screw(k).child("Down_btn"));
        // The screw reaches its final look, frame 3, once a frame has run after the back button,
        // so nothing should look at it before this.
        stage_->advanceFrame();
    }
    // Cut k made with the scissors, its animation played to the end.
    void cutOpen(int k) {
        ASSERT_NO_FATAL_FAILURE(select(kScissors));
        tap(*cut(k).child("mc1"));
        settle();
        ASSERT_EQ(cut(k).currentFrame(), cut(k).totalFrames());
    }
    void openCloseUp(int k) { tap(*wall().spot(k)); }

    // Members are destroyed in reverse order. The level and the stage go first, then the sound and
    // the library the stage points to, and last the class registry the library points to. Keep
    // this order when adding members.
    rt::ClassRegistry classes_;
    rt::Library lib_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

// The pages and the door have had the screwdriver: only the screws are left to it.
constexpr const char* kOtherScrewdriverUsesDone =
    R"([["HitArr", 31, 0], ["CoinArr", 2, 0], ["open8", true], ["open14", true]])";

TEST_F(RepeatToolSpotTest, TheScrewsInAnyOrderKeepTheScrewdriverUntilTheFifth) {
    const std::vector<std::vector<int>> orders = {
        {1, 2, 3, 4, 5}, {5, 3, 1, 4, 2}, {2, 4, 5, 1, 3}};
    for (const auto& screws : orders) {
        SCOPED_TRACE(::testing::PrintToString(screws));
        store().reset_fun();
        write(kOtherScrewdriverUsesDone);
        newLevel();
        // Item 5 takes no part in the work. It is held to show that only the screwdriver leaves
        // the inventory and that the rest keeps its place.
        hold({kScrewdriver, 5});
        enter(7);
        openCloseUp(3);
        ASSERT_EQ(screwBoard().currentFrame(), 2);
        for (size_t i = 0; i < screws.size(); ++i) {
            const int k = screws[i];
            const bool last = i + 1 == screws.size();
            tap(screw(k));
            EXPECT_FALSE(back().visible()) << "only the screw's own back button leads back";
            ASSERT_NO_FATAL_FAILURE(select(kScrewdriver));
            tap(*screw(k).child("mc1"));
            // These checks come before settle on purpose: the screw's entry, the loss of the tool
            // and the retired spot must all be in the store at the tap itself, not after the take
            // animation. With the fifth screw, i is 4 and last is true, so tool and spot go
            // together.
            EXPECT_EQ(store().ScrewArr.get(k), Value(0));
            EXPECT_FALSE(screw(k).child("d2")->visible());
            EXPECT_EQ(held(kScrewdriver), !last) << "screw " << k;
            EXPECT_EQ(live(7, 3), !last) << "screw " << k;
            settle();
            EXPECT_EQ(store().WhiteCount, static_cast<int>(i) + 1);
            EXPECT_EQ(counterText(kWhite), std::to_string(i + 1));
            EXPECT_EQ(screw(k).currentFrame(), 2) << "the zoom stays open until its back button";
            tap(*screw(k).child("Down_btn"));
            stage_->advanceFrame();
            EXPECT_EQ(screw(k).currentFrame(), 3);
            EXPECT_TRUE(back().visible());
        }
        // The white pieces share one icon, which is put in front of the item already held. The
        // screwdriver's icon still exists but is parked at kParkX.
        EXPECT_EQ(order(), (std::vector<int>{kWhite, 5}));
        EXPECT_EQ(lvl().icon(kScrewdriver)->x(), level::Level::kParkX);
    }
}

TEST_F(RepeatToolSpotTest, AScrewIsWorkedOnlyWithTheScrewdriverSelectedAndNotAgainOnceOut) {
    write(kOtherScrewdriverUsesDone);
    newLevel();
    hold({kScrewdriver, 5});
    enter(7);
    openCloseUp(3);
    tap(screw(2));
    tap(*screw(2).child("mc1"));  // nothing selected
    ASSERT_NO_FATAL_FAILURE(select(5));
    tap(*screw(2).child("mc1"));  // another item
    // An entry of 1 means the screw is still in, and 0 that it is out. Neither the empty hand nor
    // the wrong item may change it.
    EXPECT_EQ(store().ScrewArr.get(2), Value(1));
    EXPECT_EQ(store().WhiteCount, 0);

    // A tap where another screw lies under the open zoom does not reach that screw.
    tap(screw(1));
    EXPECT_EQ(screw(1).currentFrame(), 1);

    ASSERT_NO_FATAL_FAILURE(select(kScrewdriver));
    tap(*screw(2).child("mc1"));
    settle();
    tap(*screw(2).child("Down_btn"));
    stage_->advanceFrame();
    tap(screw(2));
    EXPECT_EQ(screw(2).currentFrame(), 3) << "a screw that is out takes no tap";
    EXPECT_TRUE(back().visible());
    tap(screw(1));
    EXPECT_EQ(screw(1).currentFrame(), 2) << "the board arms the screws again";
}

TEST_F(RepeatToolSpotTest, AGameContinuedWithTheScrewBoardOpenShowsEveryScrewOnTheBoard) {
    write(R"([["ScrewArr", 4, 0]])");
    // With TopCount at 3 when the level is built, entering the wall finds close-up 3 already open,
    // without a tap on its spot. Screw 4 is out and shows frame 3, while the other four show frame
    // 1 and none stands in its zoom.
    store().TopCount = 3;
    newLevel();
    enter(7);
    ASSERT_EQ(screwBoard().currentFrame(), 2);
    EXPECT_TRUE(back().visible());
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(screw(k).currentFrame(), k == 4 ? 3 : 1) << k;
}

TEST_F(RepeatToolSpotTest, TheCutsInAnyOrderKeepTheScissorsUntilTheFourthAndEachAnimationPlays) {
    const std::vector<std::vector<int>> orders = {{1, 2, 3, 4}, {4, 2, 1, 3}, {3, 4, 2, 1}};
    for (const auto& cuts : orders) {
        SCOPED_TRACE(::testing::PrintToString(cuts));
        store().reset_fun();
        newLevel();
        hold({kScissors, 5});
        enter(7);
        openCloseUp(4);
        for (size_t i = 0; i < cuts.size(); ++i) {
            const int k = cuts[i];
            ASSERT_NO_FATAL_FAILURE(select(kScissors));
            tap(*cut(k).child("mc1"));
            EXPECT_EQ(store().CutArr.get(k), Value(0));
            EXPECT_EQ(held(kScissors), i + 1 < cuts.size()) << "cut " << k;
            // After the last cut the scissors are gone, so their icon is looked at only while they
            // are held. Frame 1 shows that the cut dropped the selection, which is why each round
            // selects them again.
            if (held(kScissors)) {
                EXPECT_EQ(lvl().icon(kScissors)->currentFrame(), 1);
            }
            // 200 ms falls inside the cut's animation, when input must be off. Once settled, input
            // is back, the cut rests on its last frame and its piece, pt2, can be taken.
            stage_->advanceMs(200);
            EXPECT_FALSE(lvl().inputOn()) << "the cut plays with input off";
            settle();
            EXPECT_TRUE(lvl().inputOn());
            EXPECT_EQ(cut(k).currentFrame(), cut(k).totalFrames());
            EXPECT_EQ(cut(k).child("pt2")->getVar("armed"), Value(true));
        }
    }
}

TEST_F(RepeatToolSpotTest, TheSilverPiecesCountUpAndTheFourthBringsTheBoardsSecondLook) {
    write(R"([["CutArr", 1, 0], ["CutArr", 2, 0], ["CutArr", 3, 0], ["CutArr", 4, 0]])");
    newLevel();
    hold({5});
    enter(7);
    openCloseUp(4);
    // The pieces are taken out of order so that the board's change must depend on all four
    // SilverArr entries being 0, the host's rewardWhen, and not on piece 4 being the last one.
    // After three takes it still shows frame 1.
    const int takes[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i) {
        const int k = takes[i];
        tap(*cut(k).child("pt2"));
        EXPECT_EQ(store().SilverArr.get(k), Value(0));
        EXPECT_FALSE(cut(k).child("pt2")->visible());
        settle();
        EXPECT_EQ(store().SilverCount, i + 1);
        EXPECT_EQ(counterText(kSilver), std::to_string(i + 1));
        EXPECT_EQ(order(), (std::vector<int>{kSilver, 5})) << "one icon for every piece";
        if (i < 3) {
            EXPECT_EQ(cutBoard().currentFrame(), 1);
        }
    }
    EXPECT_EQ(cutBoard().currentFrame(), 2);
    EXPECT_TRUE(lvl().inputOn());

    // This pt2 belongs to the board's second look and not to a cut. Taking it gives the casket and
    // retires spot 4, and the new icon again goes to the front.
    auto* casket = cutBoard().child("pt2");
    ASSERT_NE(casket, nullptr);
    tap(*casket);
    settle();
    EXPECT_EQ(store().ObjArr.get(kCasket), Value(0));
    EXPECT_FALSE(live(7, 4));
    EXPECT_EQ(order(), (std::vector<int>{kCasket, kSilver, 5}));
}

TEST_F(RepeatToolSpotTest, APieceLeftBehindWaitsOnTheCutAndAnIconSpentToNothingComesBack) {
    // Piece 1 is marked as taken while SilverCount is still 0 from the reset, the state after a
    // piece has been spent. Nothing is held, so the silver icon found at the end can only come
    // from taking piece 2, which brings the count to 1.
    write(R"([["CutArr", 2, 0], ["SilverArr", 1, 0]])");
    newLevel();
    enter(7);
    openCloseUp(4);
    EXPECT_EQ(cutBoard().currentFrame(), 1);
    EXPECT_EQ(cut(1).currentFrame(), 1) << "not cut: its place armed";
    EXPECT_EQ(cut(2).currentFrame(), cut(2).totalFrames());
    EXPECT_EQ(cut(2).child("pt2")->getVar("armed"), Value(true));

    // The count spent to 0 (at the dial lock): the next piece brings the icon in again.
    tap(*cut(2).child("pt2"));
    settle();
    EXPECT_EQ(store().SilverCount, 1);
    EXPECT_EQ(order(), (std::vector<int>{kSilver}));
}

// Item 31's uses in several orders: it leaves the inventory at whichever use comes last, and no
// use before that takes it away. Page 9 (the first use in play) is done in every case.
TEST_F(RepeatToolSpotTest, TheScrewdriverGoesAtItsLastUseWhicheverThatIs) {
    enum Use { Door, Screws, Page18 };
    struct Case {
        const char* name;
        // Cases that start with CoinArr entry 2 at 0 have page 18 behind them and leave two uses
        // to make; those with "[]" leave all three.
        const char* before;  // uses already made
        std::vector<Use> uses;
    };
    const Case cases[] = {
        {"door, then screws", R"([["CoinArr", 2, 0]])", {Door, Screws}},
        {"screws, then door", R"([["CoinArr", 2, 0]])", {Screws, Door}},
        {"door, screws, then page 18", "[]", {Door, Screws, Page18}},
        {"page 18, screws, then door", "[]", {Page18, Screws, Door}},
    };
    constexpr int kPlate = 3;  // the item page 18 opens
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().reset_fun();
        write(c.before);
        write(R"([["HitArr", 31, 0], ["HitArr", 33, 0]])");  // page 9 and the door's first stage
        newLevel();
        hold({kScrewdriver, kPlate});
        // The door takes the screwdriver twice, from frame 3 to 4 and from 4 to 5. Even as the
        // last use it must not lose the tool after the first of these, or the second could not be
        // made.
        auto door = [&] {
            enter(1);
            openCloseUp(5);
            auto* d = wall().closeUp(5)->childAs<rooms::UseHotspot>("door");
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->currentFrame(), 3);
            ASSERT_NO_FATAL_FAILURE(select(kScrewdriver));
            tap(*d->child("mc3"));
            ASSERT_EQ(d->currentFrame(), 4);
            ASSERT_TRUE(held(kScrewdriver)) << "the door's next stage asks for it again";
            ASSERT_NO_FATAL_FAILURE(select(kScrewdriver));
            tap(*d->child("mc4"));
            ASSERT_EQ(d->currentFrame(), 5);
            tap(back());
        };
        auto screws = [&] {
            enter(7);
            openCloseUp(3);
            for (int k = 1; k <= 5; ++k) ASSERT_NO_FATAL_FAILURE(unscrew(k));
            EXPECT_FALSE(live(7, 3)) << "the fifth screw retires the board's spot";
            tap(back());
        };
        // Tapping the plate's icon opens the panel on frame 18, the page with the third use. The
        // panel is closed again at the end so that the next use can reach the wall.
        auto page18 = [&] {
            enter(1);
            auto* panel = lvl().clip("panel");
            tap(*lvl().icon(kPlate));
            ASSERT_EQ(panel->currentFrame(), 18);
            ASSERT_NO_FATAL_FAILURE(select(kScrewdriver));
            tap(*panel->childAs<rt::MovieClip>("page")->child("mc1"));
            settle();
            EXPECT_EQ(store().CoinArr.get(2), Value(0));
            tap(*panel->child("close_btn"));
        };
        for (size_t i = 0; i < c.uses.size(); ++i) {
            const Use u = c.uses[i];
            switch (u) {
                case Door:
                    ASSERT_NO_FATAL_FAILURE(door());
                    break;
                case Screws:
                    ASSERT_NO_FATAL_FAILURE(screws());
                    break;
                case Page18:
                    ASSERT_NO_FATAL_FAILURE(page18());
                    break;
            }
            const bool last = i + 1 == c.uses.size();
            EXPECT_EQ(held(kScrewdriver), !last) << "after use " << i + 1;
            // Comparing the two truth values checks both directions: the icon is parked after the
            // last use and is not parked after an earlier one.
            EXPECT_EQ(lvl().icon(kScrewdriver)->x() == level::Level::kParkX, last);
        }
    }
}

}  // namespace
