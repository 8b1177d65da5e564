// The room families on a small level of their own: wall views with their holders and
// close-ups, pick-ups, use spots, a sequence lock, a passage door and a blocking animation.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/StillClip.h"
#include "rooms/RoomClasses.h"
#include "rooms/SequenceLock.h"
#include "rooms/StoreTerms.h"
#include "rooms/UseHotspot.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "shell/GameClasses.h"

namespace {

using level::List;
using level::Value;

// Level 1's timeline cut down to five walls. Spots stand at x = 200, 300, 400 (y 100, 40 x 40),
// each close-up's idle look under its spot; a zoom covers the whole stage.
//  - "main" (wall 1, TopCount kept for other spots) and "f1" (wall 2): three plain close-ups.
//  - "f2" (wall 3): pick-ups: m1 item 1 retiring spot 1; m2 items 2 and 3 retiring spot 2
//    once both are taken; m3 item 4 retiring nothing.
//  - "f3" (wall 4): m1 a lid (tool 5, then a plain tap and an animation), m2 a door of two
//    stages (tool 6 staying, then tool 7 or 6), m3 a sequence lock retiring its spot.
//  - "f4" (wall 5): m1 a passage door to "f1", m2 a blocking animation, m3 a keypad: a sequence
//    lock whose keys hold the input for 100 ms at each tap and whose solve waits 300 ms.
// The inspection panel's pages 2 to 4 each hold a reward (item 6) of inspected item 1, one page
// for each form of a page's pick-up.
//
// "walls" and "closeUps" are no part of a clip library: library() builds each wall's holder and
// view, and each close-up's idle look and zoom, from them.
const char* const kLibrary = R"JSON({
  "walls": [
    {"view": "PlainWall", "closeUps": ["Plain", "Plain", "Plain"], "vars": {"retireOpenOnly": true}},
    {"view": "PlainWall", "closeUps": ["Plain", "Plain", "Plain"]},
    {"view": "PickWall", "closeUps": ["PickOne", "PickTwo", "PickNone"]},
    {"view": "ToolWall", "closeUps": ["LidZoom", "DoorZoom", "LockZoom"]},
    {"view": "MoveWall", "closeUps": ["PassZoom", "AnimZoom", "KeyZoom"]}
  ],
  "closeUps": {
    "Plain": {"frames": 2, "children": []},
    "PickOne": {"frames": 3, "labels": {"empty": 3}, "children": [
      {"name": "pt2", "symbol": "Pick", "frames": [2, 2], "x": 100, "y": 100,
       "vars": {"item": 1, "retire": 1}}]},
    "PickTwo": {"frames": 2, "children": [
      {"name": "pt1", "symbol": "Pick", "frames": [2, 2], "x": 0, "y": 100,
       "vars": {"item": 2, "retire": 2, "retireWhen": [["ObjArr", 2, 0], ["ObjArr", 3, 0]]}},
      {"name": "pt2", "symbol": "Pick", "frames": [2, 2], "x": 100, "y": 100,
       "vars": {"item": 3, "retire": 2, "retireWhen": [["ObjArr", 2, 0], ["ObjArr", 3, 0]]}}]},
    "PickNone": {"frames": 2, "children": [
      {"name": "pt1", "symbol": "Pick", "frames": [2, 2], "x": 0, "y": 100, "vars": {"item": 4}}]},
    "LidZoom": {"frames": 2, "children": [
      {"name": "lid", "symbol": "Lid", "frames": [2, 2], "x": -200, "y": -100,
       "vars": {"spot1": "mc1", "tool1": 5, "fade1": "coverIn",
                "spot2": "mc2", "set2": [["openArr", 5, "open"]], "fade2": "animation",
                "playFrom2": 3, "animEnd2": 5}}]},
    "DoorZoom": {"frames": 2, "children": [
      {"name": "door", "symbol": "Door", "frames": [2, 2], "x": -300, "y": -100,
       "vars": {"spot1": "mc1", "tool1": 6, "keep1": true, "set1": [["open8", true]],
                "spot2": "mc2", "tool2": [7, 6], "set2": [["boardpaper", true]]}}]},
    "LockZoom": {"frames": 2, "children": [
      {"name": "lock", "symbol": "Lock", "frames": [2, 2], "x": -400, "y": -100,
       "vars": {"parts": 4, "answer": "m1m3m2", "slot": 1, "retire": 3, "then": 3,
                "gate": [[["HitArr", 35, 0], ["HitArr", 36, 0]]]}}]},
    "PassZoom": {"frames": 2, "children": [
      {"name": "mc4", "symbol": "Pass", "frames": [2, 2], "x": 100, "y": 200,
       "vars": {"target": "f1", "closeFirst": true}}]},
    "AnimZoom": {"frames": 3, "zoomTo": 3, "children": [
      {"name": "dd", "symbol": "Anim", "frames": [2, 2],
       "vars": {"endFrame": 4, "endParentFrame": 3, "tapToPlay": "mc",
                "setOnTap": [["openArr", 12, "open"]], "doneWhen": [["openArr", 12, "open"]]}}]},
    "KeyZoom": {"frames": 2, "children": [
      {"name": "lock", "symbol": "Lock", "frames": [2, 2], "x": -400, "y": -100,
       "vars": {"parts": 4, "answer": "m1m3m2", "slot": 2, "then": 3, "repeatable": true,
                "pressMs": 100, "pressBlocks": true, "delay": 300}}]}
  },
  "pictures": {
    "px": {"w": 40, "h": 40, "svg": "<rect width='40' height='40' fill='#888888'/>"},
    "full": {"w": 1600, "h": 960, "svg": "<rect width='1600' height='960' fill='#222222'/>"}
  },
  "symbols": {
    "Lvl": {"class": "Trell1", "frames": 8,
      "labels": {"main": 4, "f1": 5, "f2": 6, "f3": 7, "f4": 8},
      "children": [
        {"name": "dor1", "symbol": "Holder1", "frames": [4, 4]},
        {"name": "dor2", "symbol": "Holder2", "frames": [5, 5]},
        {"name": "dor3", "symbol": "Holder3", "frames": [6, 6]},
        {"name": "dor4", "symbol": "Holder4", "frames": [7, 7]},
        {"name": "dor5", "symbol": "Holder5", "frames": [8, 8]},
        {"name": "Left_btn", "symbol": "Btn", "frames": [4, 8], "x": 140, "y": 200},
        {"name": "Right_btn", "symbol": "Btn", "frames": [4, 8], "x": 740, "y": 200},
        {"name": "pannals", "symbol": "Strip", "frames": [4, 8]},
        {"name": "panel", "symbol": "Panel", "frames": [4, 8]},
        {"name": "ntxt", "symbol": "Caption", "frames": [4, 8]}
      ]},
    "Caption": {"class": "StillClip", "frames": 8, "labels": {"end": 8}},
    "Panel": {"class": "StillClip", "frames": 4, "children": [
      {"name": "pt2", "symbol": "Pick", "frames": [2, 2], "x": 600, "y": 50,
       "vars": {"item": 6, "pageItem": 1, "pageForm": "level1"}},
      {"name": "pt2", "symbol": "Pick", "frames": [3, 3], "x": 600, "y": 50,
       "vars": {"item": 6, "pageItem": 1, "pageForm": "level2"}},
      {"name": "pt1", "symbol": "Pick", "frames": [4, 4], "x": 600, "y": 50,
       "vars": {"item": 6, "pageItem": 1, "pageForm": "conditional",
                "pageWhen": [["PuzzleArr", 20, "Done"]]}}]},
    "Btn": {"children": [{"picture": "px"}]},
    "Icon": {"class": "StillClip", "frames": 2, "children": [{"picture": "px"}]},
    "Strip": {"children": [{"name": "content", "symbol": "Content"}]},
    "Spot": {"class": "StillClip", "frames": 2, "children": [{"picture": "px", "frames": [1, 1]}]},
    "Pick": {"class": "ItemPickup", "children": [{"picture": "px"}]},
    "Lid": {"class": "UseHotspot", "frames": 6, "children": [
      {"name": "d2", "picture": "px", "frames": [1, 1], "x": 500, "y": 300},
      {"name": "mc1", "symbol": "Btn", "frames": [1, 1], "x": 300, "y": 300},
      {"name": "mc2", "symbol": "Btn", "frames": [2, 2], "x": 300, "y": 300},
      {"picture": "px", "frames": [3, 6], "x": 400, "y": 300}]},
    "Door": {"class": "UseHotspot", "frames": 3, "children": [
      {"name": "mc1", "symbol": "Btn", "frames": [1, 1], "x": 300, "y": 300},
      {"name": "mc2", "symbol": "Btn", "frames": [2, 2], "x": 300, "y": 300},
      {"picture": "px", "frames": [3, 3], "x": 400, "y": 300}]},
    "Lock": {"class": "SequenceLock", "frames": 3, "children": [
      {"name": "rc", "symbol": "Btn", "frames": [1, 1], "x": 300, "y": 300},
      {"name": "m1", "symbol": "Spot", "frames": [2, 2], "x": 200, "y": 200},
      {"name": "m2", "symbol": "Spot", "frames": [2, 2], "x": 260, "y": 200},
      {"name": "m3", "symbol": "Spot", "frames": [2, 2], "x": 320, "y": 200},
      {"name": "m4", "symbol": "Spot", "frames": [2, 2], "x": 380, "y": 200},
      {"name": "Down_btn", "symbol": "Btn", "frames": [2, 2], "x": 500, "y": 380},
      {"picture": "px", "frames": [3, 3], "x": 300, "y": 300}]},
    "Pass": {"class": "PassageDoor", "children": [{"picture": "px"}]},
    "Anim": {"class": "BlockingAnimation", "frames": 5, "children": [
      {"name": "mc", "symbol": "Btn", "x": 100, "y": 300}]}
  }
})JSON";

// The clip library of kLibrary. Wall k's holder "Holder<k>" holds the wall's view as "dor" and
// the back button; the view's close-ups m1, m2, ... stand under their spots d1, d2, ... A
// close-up shows its idle look on frame 1 and the zoom from frame 2 to its "zoomTo" (2 unless
// given), under its own children. The strip's content holds slots nn0 to nn6 (x 60) and icons
// md1 to md7 (x 10), 50 apart down from y 20.
std::string library() {
    using nlohmann::json;
    auto placed = [](const std::string& name, const json& symbol, int x, int y) {
        return json{{"name", name}, {"symbol", symbol}, {"x", x}, {"y", y}};
    };
    json doc = json::parse(kLibrary);
    json& symbols = doc["symbols"];
    int wall = 0;
    for (const json& w : doc["walls"]) {
        ++wall;
        const json& closeUps = w["closeUps"];
        json vars = w.value("vars", json::object());
        vars["wall"] = wall;
        vars["spots"] = closeUps.size();
        symbols["Holder" + std::to_string(wall)] = {
            {"class", "WallHolder"},
            {"children", json::array({json{{"name", "dor"}, {"symbol", w["view"]}, {"vars", vars}},
                                      placed("Down_btn", "Btn", 700, 430)})}};
        json views = json::array(), spots = json::array();
        for (size_t i = 0; i < closeUps.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            const int x = 200 + 100 * static_cast<int>(i);
            views.push_back(placed("m" + n, closeUps[i], x, 100));
            spots.push_back(placed("d" + n, "Spot", x, 100));
        }
        views.insert(views.end(), spots.begin(), spots.end());
        symbols[w["view"].get<std::string>()] = {{"class", "WallView"}, {"children", views}};
    }
    for (auto& [name, c] : doc["closeUps"].items()) {
        json children = json::array({json{{"picture", "px"}, {"frames", {1, 1}}},
                                     json{{"picture", "full"},
                                          {"frames", {2, c.value("zoomTo", 2)}},
                                          {"x", -800},
                                          {"y", -480}}});
        children.insert(children.end(), c["children"].begin(), c["children"].end());
        c.erase("zoomTo");
        c["class"] = "CloseUp";
        c["children"] = children;
        symbols[name] = c;
    }
    json content = json::array();
    for (int k = 0; k < 7; ++k)
        content.push_back(placed("nn" + std::to_string(k), "Icon", 60, 20 + 50 * k));
    for (int k = 0; k < 7; ++k)
        content.push_back(placed("md" + std::to_string(k + 1), "Icon", 10, 20 + 50 * k));
    symbols["Content"] = {{"children", content}};
    doc.erase("walls");
    doc.erase("closeUps");
    return doc.dump();
}

class RoomFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        roomstage::addClasses(classes_);
        lib_.loadText("rooms.json", library(), "");
        lib_.validate(&classes_);
        lib_.setClasses(&classes_);
        stage_ = roomstage::stageFor(lib_, sound_);
        fresh();
        level_ = lib_.createAs<level::Level>("Lvl");
        stage_->addChild(level_);
    }
    void TearDown() override { stage_->removeChild(level_.get()); }

    level::LevelStore& store() { return level::storeOfLevel(1); }
    // A new game with spots 1 to 3 live on every wall.
    void fresh() {
        store().reset_fun();
        for (int w = 1; w <= 5; ++w) store().marr(w) = listOf({1, 2, 3});
    }
    level::Level& lvl() { return *level_; }

    void enter(const std::string& label) { level_->gotoAndStop(label); }
    rooms::WallHolder& holder() { return roomstage::holderOn(lvl()); }
    rooms::WallView& wall() { return *holder().wallView(); }
    rt::DisplayObject& back() { return *holder().child("Down_btn"); }
    rt::MovieClip& spot(int k) { return *wall().spot(k); }
    rt::MovieClip& closeUp(int k) { return *wall().closeUp(k); }
    // The content clip standing in the open close-up k.
    template <class T = rt::MovieClip>
    T& content(int k, const char* name) {
        return roomstage::contentOf<T>(closeUp(k), name);
    }
    bool shown(const char* levelChild) { return lvl().child(levelChild)->visible(); }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void select(int id) { tap(*lvl().icon(id)); }
    void hold(const std::vector<int>& ids) { roomstage::hold(lvl(), ids); }
    std::vector<int> order() { return roomstage::order(store()); }
    static List listOf(std::initializer_list<int> ids) {
        List l{Value("")};
        for (int id : ids) l.push(Value(id));
        return l;
    }
    int countIn(const List& l, int v) {
        int n = 0;
        for (int i = 1; i < l.length(); ++i) n += l.get(i) == Value(v);
        return n;
    }
    // Long enough for any take, fade or lock delay to end.
    void settle() { stage_->advanceMs(2000); }

    rt::ClassRegistry classes_;
    rt::Library lib_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

// --- wall view and holder ---

TEST_F(RoomFamiliesTest, TappingASpotZoomsItsCloseUpAndTheBackButtonClosesIt) {
    enter("f1");
    const int idle = wall().childIndex(&closeUp(2));
    EXPECT_FALSE(back().visible());

    tap(spot(2));
    EXPECT_EQ(store().TopCount, 2);
    EXPECT_TRUE(store().HitClip);
    EXPECT_EQ(closeUp(2).currentFrame(), 2);
    EXPECT_EQ(wall().childIndex(&closeUp(2)), wall().numChildren() - 1);
    EXPECT_EQ(spot(2).currentFrame(), 2);
    EXPECT_FALSE(shown("Left_btn"));
    EXPECT_FALSE(shown("Right_btn"));
    EXPECT_TRUE(back().visible());

    sound_.plays.clear();
    tap(back());
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_FALSE(store().HitClip);
    EXPECT_EQ(closeUp(2).currentFrame(), 1);
    EXPECT_EQ(wall().childIndex(&closeUp(2)), idle);
    EXPECT_EQ(spot(2).currentFrame(), 1);
    EXPECT_TRUE(shown("Left_btn"));
    EXPECT_TRUE(shown("Right_btn"));
    EXPECT_FALSE(back().visible());
    ASSERT_EQ(sound_.plays.size(), 1u);
    EXPECT_EQ(sound_.plays[0].name, "Button");
}

TEST_F(RoomFamiliesTest, ClosingOnTheFirstWallLeavesLeftHidden) {
    enter("main");
    EXPECT_FALSE(shown("Left_btn"));
    tap(spot(1));
    tap(back());
    EXPECT_FALSE(shown("Left_btn"));
    EXPECT_TRUE(shown("Right_btn"));
}

TEST_F(RoomFamiliesTest, AnOpenCloseUpTakesEveryTapSoNoSecondSpotOpens) {
    enter("f1");
    tap(spot(1));
    tap(spot(3));  // lies under the zoom
    EXPECT_EQ(store().TopCount, 1);
    EXPECT_EQ(closeUp(3).currentFrame(), 1);

    // While a close-up counts as open, a live spot does nothing either.
    tap(back());
    store().HitClip = true;
    tap(spot(3));
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_EQ(closeUp(3).currentFrame(), 1);
}

TEST_F(RoomFamiliesTest, AWallShownWithTopCountSetReopensThatCloseUp) {
    store().TopCount = 2;
    enter("f1");
    EXPECT_EQ(closeUp(2).currentFrame(), 2);
    EXPECT_EQ(wall().childIndex(&closeUp(2)), wall().numChildren() - 1);
    EXPECT_TRUE(store().HitClip);
    EXPECT_FALSE(shown("Left_btn"));
    EXPECT_FALSE(shown("Right_btn"));
    EXPECT_TRUE(back().visible());

    tap(back());
    // Back at its place under its spot: the spot takes the next tap.
    tap(spot(2));
    EXPECT_EQ(store().TopCount, 2);
}

TEST_F(RoomFamiliesTest, RetiringASpotRemovesEveryListingAndKeepsTheZoom) {
    struct Case {
        const char* label;
        int open, retired, topCountAfter;
    };
    const Case cases[] = {
        {"main", 2, 2, 0},  // the first wall clears TopCount for the open spot only
        {"main", 2, 3, 2},
        {"f1", 2, 2, 0},
        {"f1", 2, 3, 0},  // other walls always
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " retire " + std::to_string(c.retired));
        fresh();
        // Spot 3 listed twice, as addObjFun may list it.
        store().MArr1 = listOf({1, 2, 3, 3});
        store().MArr2 = listOf({1, 2, 3, 3});
        enter(c.label);
        tap(spot(c.open));
        wall().arrSpliceFun(c.retired);
        List& live = wall().wallNumber() == 1 ? store().MArr1 : store().MArr2;
        EXPECT_EQ(countIn(live, c.retired), 0);
        EXPECT_EQ(store().TopCount, c.topCountAfter);
        EXPECT_FALSE(store().HitClip);
        EXPECT_EQ(closeUp(c.open).currentFrame(), 2);
        EXPECT_FALSE(spot(c.retired).hasHandler(rt::EventType::Click, "m_fun1"));

        tap(back());
        EXPECT_EQ(spot(c.retired).currentFrame(), 2);
        tap(spot(c.retired));
        EXPECT_EQ(closeUp(c.retired).currentFrame(), 1);
        lvl().gotoAndStop(1);
    }
}

TEST_F(RoomFamiliesTest, CloseUpGoesBackToItsPlaceAlsoAfterARefreshWhileZoomed) {
    for (bool keepFrames : {false, true}) {
        SCOPED_TRACE(keepFrames ? "endFun1" : "endFun");
        fresh();
        store().MArr2 = listOf({1, 2});
        enter("f1");
        const int idle = wall().childIndex(&closeUp(1));
        tap(spot(1));
        wall().addObjFun(3);  // refreshes while the zoom stands on top
        EXPECT_EQ(closeUp(1).currentFrame(), 2);
        EXPECT_EQ(store().TopCount, 1);

        if (keepFrames)
            wall().endFun1();
        else
            wall().endFun();
        EXPECT_EQ(wall().childIndex(&closeUp(1)), idle);
        EXPECT_EQ(closeUp(1).currentFrame(), keepFrames ? 2 : 1);
        EXPECT_EQ(store().TopCount, 0);

        // The spot added while zoomed is live now, and spot 1 still opens.
        EXPECT_EQ(spot(3).currentFrame(), 1);
        tap(spot(3));
        EXPECT_EQ(store().TopCount, 3);
        wall().endFun();
        tap(spot(1));
        EXPECT_EQ(store().TopCount, 1);
        lvl().gotoAndStop(1);
    }
}

// --- pick-ups ---

TEST_F(RoomFamiliesTest, PickUpsTakeTheirItemAndRetireAsTheirRuleSays) {
    struct Case {
        const char* name;
        int closeUp;
        std::vector<const char*> presses;
        std::vector<int> retiredAfterEach;  // 1: the close-up's spot is gone after that press
    };
    const Case cases[] = {
        {"always", 1, {"pt2"}, {1}},
        {"when both are taken", 2, {"pt1", "pt2"}, {0, 1}},
        {"when both are taken, other order", 2, {"pt2", "pt1"}, {0, 1}},
        {"none", 3, {"pt1"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        enter("f2");
        tap(spot(c.closeUp));
        for (size_t i = 0; i < c.presses.size(); ++i) {
            auto& pt = content(c.closeUp, c.presses[i]);
            const int id = pt.getVar("takeItem").toInt();
            EXPECT_EQ(pt.getVar("armed"), Value(true));
            tap(pt);
            EXPECT_EQ(store().ObjArr.get(id), Value(0));
            EXPECT_EQ(order().front(), id);
            EXPECT_FALSE(pt.visible());
            EXPECT_NE(pt.getVar("armed"), Value(true));
            EXPECT_EQ(countIn(store().MArr3, c.closeUp), c.retiredAfterEach[i] ? 0 : 1);
            settle();
        }
        lvl().gotoAndStop(1);
    }
}

TEST_F(RoomFamiliesTest, APickUpOfATakenItemIsHiddenAndAFullInventoryTakesNothing) {
    store().ObjArr.set(2, Value(0));
    enter("f2");
    tap(spot(2));
    EXPECT_FALSE(content(2, "pt1").visible());
    EXPECT_EQ(content(2, "pt2").getVar("armed"), Value(true));

    // At most INVCount ids let a take through.
    std::vector<int> many(101, 7);
    hold(many);
    tap(content(2, "pt2"));
    EXPECT_EQ(store().ObjArr.get(3), Value(1));
    EXPECT_EQ(content(2, "pt2").getVar("armed"), Value(true));
    many.pop_back();
    hold(many);
    tap(content(2, "pt2"));
    EXPECT_EQ(store().ObjArr.get(3), Value(0));
    EXPECT_EQ(order().size(), 101u);
}

TEST_F(RoomFamiliesTest, APagePickUpSwapsTheInspectedItemForItsReward) {
    struct Case {
        int page;
        bool full;
        bool condition;
        bool rewardTaken, inspectedStays, panelCloses;
    };
    const Case cases[] = {
        {2, false, false, true, false, true},  // level 1 form
        {2, true, false, false, true, false},  // ... with a full inventory: nothing
        {3, false, false, true, false, true},  // level 2 form
        {3, true, false, false, true, true},   // ... closes the page all the same
        {4, false, false, true, true, false},  // conditional form, condition not met
        {4, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + (c.full ? " full" : "") +
                     (c.condition ? " condition" : ""));
        fresh();
        if (c.condition) store().PuzzleArr.set(20, Value("Done"));
        enter("f1");
        std::vector<int> held(c.full ? 101 : 3, 7);
        held[1] = 1;
        hold(held);
        auto* panel = lvl().clip("panel");
        panel->gotoAndStop(c.page);
        auto* pt = panel->childAs<rt::MovieClip>(c.page == 4 ? "pt1" : "pt2");
        ASSERT_NE(pt, nullptr);
        tap(*pt);
        EXPECT_EQ(store().ObjArr.get(6) == Value(0), c.rewardTaken);
        const auto ids = order();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 1) == 1, c.inspectedStays);
        EXPECT_EQ(ids.front() == 6, c.rewardTaken);
        EXPECT_EQ(panel->currentFrame() == 1, c.panelCloses);
        settle();
        lvl().gotoAndStop(1);
    }
}

// --- use spots ---

TEST_F(RoomFamiliesTest, AUseSpotActsOnlyWithItsToolSelected) {
    hold({6, 5});
    enter("f3");
    tap(spot(1));
    auto& lid = content<rooms::UseHotspot>(1, "lid");
    EXPECT_EQ(lid.child("d2")->alpha(), 0);

    tap(*lid.child("mc1"));  // nothing selected
    select(6);
    tap(*lid.child("mc1"));  // another item
    EXPECT_EQ(lid.currentFrame(), 1);
    EXPECT_EQ(store().HitArr.get(5), Value(1));
    EXPECT_TRUE(lid.child("mc1")->hasHandler(rt::EventType::Click, "use"));

    select(5);
    tap(*lid.child("mc1"));
    EXPECT_EQ(store().HitArr.get(5), Value(0));
    EXPECT_EQ(order(), std::vector<int>{6});  // consumed
    EXPECT_EQ(lvl().icon(5)->x(), level::Level::kParkX);
    EXPECT_FALSE(lvl().inputOn());  // the cover fades in
    EXPECT_EQ(lid.currentFrame(), 1);
    stage_->advanceMs(350);
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(lid.currentFrame(), 2);

    // The plain tap plays the animation with input off to its end frame.
    tap(*lid.child("mc2"));
    EXPECT_EQ(store().openArr.get(5), Value("open"));
    EXPECT_FALSE(lvl().inputOn());
    while (lid.currentFrame() < 5) stage_->advanceFrame();
    EXPECT_TRUE(lvl().inputOn());
    settle();
    EXPECT_EQ(lid.currentFrame(), 6);

    // Shown again, the lid is done at once.
    tap(back());
    tap(spot(1));
    EXPECT_EQ(content(1, "lid").currentFrame(), 6);
}

TEST_F(RoomFamiliesTest, AStayingToolIsDeselectedAndAnEitherToolStageTakesTheOneSelected) {
    hold({6, 7});
    enter("f3");
    tap(spot(2));
    auto& door = content<rooms::UseHotspot>(2, "door");

    select(6);
    ASSERT_EQ(lvl().slot(0)->currentFrame(), 2);
    tap(*door.child("mc1"));
    EXPECT_TRUE(store().open8);
    EXPECT_EQ(store().HitArr.get(6), Value(1));  // its own flag only
    EXPECT_EQ(order(), (std::vector<int>{6, 7}));
    // Deselected as a second tap would: idle icon, no highlighted slot, no caption.
    EXPECT_EQ(lvl().icon(6)->currentFrame(), 1);
    EXPECT_EQ(lvl().slot(0)->currentFrame(), 1);
    EXPECT_EQ(lvl().clip("ntxt")->currentLabel(), "end");
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(door.currentFrame(), 2);

    select(6);
    tap(*door.child("mc2"));
    EXPECT_EQ(store().HitArr.get(6), Value(0));
    EXPECT_EQ(store().HitArr.get(7), Value(1));
    EXPECT_TRUE(store().boardpaper);
    EXPECT_EQ(order(), std::vector<int>{7});
    EXPECT_EQ(door.currentFrame(), 3);

    tap(back());
    tap(spot(2));
    EXPECT_EQ(content(2, "door").currentFrame(), 3);
}

// --- sequence lock ---

TEST_F(RoomFamiliesTest, TheSequenceLockOpensOnlyForItsAnswerWithItsGate) {
    struct Case {
        const char* name;
        bool gate;
        std::vector<const char*> taps;
        bool opens;
    };
    const Case cases[] = {
        {"answer", true, {"m1", "m3", "m2"}, true},
        {"wrong order", true, {"m1", "m2", "m3"}, false},
        {"a wrong tap first", true, {"m4", "m1", "m3", "m2"}, false},
        {"no gate", false, {"m1", "m3", "m2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (c.gate) store().HitArr.set(36, Value(0));
        enter("f3");
        tap(spot(3));
        auto& lock = content<rooms::SequenceLock>(3, "lock");
        tap(*lock.child("rc"));
        EXPECT_FALSE(back().visible());
        ASSERT_EQ(lock.currentFrame(), 2);
        for (const char* part : c.taps) tap(*lock.child(part));

        EXPECT_EQ(store().PuzzleArr.get(1) == Value("Done"), c.opens);
        EXPECT_EQ(countIn(store().MArr4, 3), c.opens ? 0 : 1);
        if (c.opens) {
            EXPECT_FALSE(lvl().inputOn());
            stage_->advanceMs(250);
            EXPECT_TRUE(lvl().inputOn());
            EXPECT_EQ(lock.currentFrame(), 3);
            EXPECT_TRUE(back().visible());
        } else {
            settle();
            EXPECT_EQ(lock.currentFrame(), 2);
        }
        lvl().gotoAndStop(1);
    }
}

TEST_F(RoomFamiliesTest, ASpoiltLockTakesTheAnswerAgainOnlyAfterItsPartsAreEnteredAgain) {
    enter("f3");
    tap(spot(3));
    auto& lock = content<rooms::SequenceLock>(3, "lock");
    tap(*lock.child("rc"));
    for (const char* part : {"m1", "m3", "m2"}) tap(*lock.child(part));  // before the gate
    store().HitArr.set(35, Value(0));
    tap(*lock.child("m4"));
    EXPECT_NE(store().PuzzleArr.get(1), Value("Done"));

    tap(*lock.child("Down_btn"));
    EXPECT_TRUE(back().visible());
    EXPECT_EQ(lock.currentFrame(), 1);
    tap(*lock.child("rc"));
    EXPECT_EQ(lock.entered(), "");
    EXPECT_EQ(lock.childAs<rt::MovieClip>("m1")->currentFrame(), 1);
    for (const char* part : {"m1", "m3", "m2"}) tap(*lock.child(part));
    EXPECT_EQ(store().PuzzleArr.get(1), Value("Done"));
    settle();

    // Solved, it always shows its opened look.
    tap(back());
    tap(spot(3));  // retired: nothing opens
    EXPECT_EQ(store().TopCount, 0);
    wall().addObjFun(3);
    tap(spot(3));
    EXPECT_EQ(content(3, "lock").currentFrame(), 3);
}

TEST_F(RoomFamiliesTest, AKeysPressHoldsTheInputAndAtTheSolvingTapLeavesItToTheSolvesWait) {
    enter("f4");
    tap(spot(3));
    auto& lock = content<rooms::SequenceLock>(3, "lock");
    tap(*lock.child("rc"));
    auto key = [&lock](const char* name) -> rt::MovieClip& {
        return *lock.childAs<rt::MovieClip>(name);
    };
    tap(key("m1"));
    EXPECT_EQ(key("m1").currentFrame(), 2);
    EXPECT_FALSE(lvl().inputOn());
    stage_->advanceMs(100);
    EXPECT_EQ(key("m1").currentFrame(), 1);
    EXPECT_TRUE(lvl().inputOn());
    tap(key("m3"));
    stage_->advanceMs(100);

    tap(key("m2"));
    EXPECT_EQ(store().PuzzleArr.get(2), Value("Done"));
    stage_->advanceMs(150);  // the press look is over, the wait is not
    EXPECT_EQ(key("m2").currentFrame(), 1);
    EXPECT_FALSE(lvl().inputOn());
    EXPECT_EQ(lock.currentFrame(), 2);
    stage_->advanceMs(150);
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(lock.currentFrame(), 3);
}

// --- passage door and blocking animation ---

TEST_F(RoomFamiliesTest, APassageDoorInAZoomClosesItBeforeTheLevelMoves) {
    enter("f4");
    tap(spot(1));
    tap(*closeUp(1).child("mc4"));
    EXPECT_EQ(lvl().currentLabel(), "f1");
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_FALSE(store().HitClip);
    EXPECT_TRUE(shown("Left_btn"));
    EXPECT_TRUE(shown("Right_btn"));
    EXPECT_EQ(closeUp(1).currentFrame(), 1);  // wall 2's: nothing open there
}

TEST_F(RoomFamiliesTest, ABlockingAnimationHoldsInputUntilItsEndFrame) {
    enter("f4");
    tap(spot(2));
    auto& anim = content(2, "dd");
    tap(*anim.child("mc"));
    EXPECT_EQ(store().openArr.get(12), Value("open"));
    EXPECT_EQ(anim.currentFrame(), 2);
    EXPECT_FALSE(lvl().inputOn());
    stage_->advanceFrame();
    EXPECT_FALSE(lvl().inputOn());
    stage_->advanceFrame();  // frame 4: input on, the close-up moves on
    EXPECT_TRUE(lvl().inputOn());
    EXPECT_EQ(closeUp(2).currentFrame(), 3);

    // With its flag set it shows its end state at once.
    tap(back());
    tap(spot(2));
    EXPECT_EQ(content(2, "dd").currentFrame(), 5);
    EXPECT_TRUE(lvl().inputOn());
}

// --- instance values ---

TEST(InstanceVarsTest, AChildStartsWithItsVarsAndTheLoaderRefusesOthers) {
    rt::Library lib;
    lib.loadText("a.json", R"({"symbols": {"A": {"children": [{"name": "b", "symbol": "B",
        "vars": {"n": 3, "t": "x", "on": true, "l": [["ObjArr", 1, 0]]}}]}, "B": {}}})",
                 "");
    auto a = lib.create("A");
    auto* b = a->child("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getVar("n"), Value(3));
    EXPECT_EQ(b->getVar("t"), Value("x"));
    EXPECT_EQ(b->getVar("on"), Value(true));
    EXPECT_EQ(b->getVar("l").list().at(0).list().at(0), Value("ObjArr"));

    for (const char* vars : {R"([1])", R"({"o": {"k": 1}})", R"({"o": [{"k": 1}]})"}) {
        rt::Library bad;
        std::string text = std::string(R"({"symbols": {"A": {"children": [{"symbol": "A", )") +
                           R"("vars": )" + vars + "}]}}}";
        EXPECT_THROW(bad.loadText("bad.json", text, ""), rt::LibraryError) << vars;
    }
}

TEST(InstanceVarsTest, ASymbolsVarsComeFirstAndAChildsOwnTakeTheirPlace) {
    rt::Library lib;
    lib.loadText("a.json", R"({"symbols": {"A": {"children": [{"name": "b", "symbol": "B",
        "vars": {"n": 4}}, {"name": "c", "symbol": "B"}]}, "B": {"vars": {"n": 3, "t": "x"}}}})",
                 "");
    auto a = lib.create("A");
    EXPECT_EQ(a->child("b")->getVar("n"), Value(4));
    EXPECT_EQ(a->child("b")->getVar("t"), Value("x"));
    EXPECT_EQ(a->child("c")->getVar("n"), Value(3));
    EXPECT_EQ(lib.create("B")->getVar("t"), Value("x"));

    rt::Library bad;
    EXPECT_THROW(bad.loadText("bad.json", R"({"symbols": {"B": {"vars": [1]}}})", ""),
                 rt::LibraryError);
}

// --- family schemas ---

// Each fragment places one child in "Room"; the check at load refuses it with this line.
TEST(FamilySchemaTest, TheLibraryRefusesInstanceValuesItsFamilyWouldNotRead) {
    struct Case {
        const char* file;
        const char* child;  // the placed child's JSON
        const char* error;
    };
    const Case cases[] = {
        {"level1_x.json", R"({"name": "pt1", "symbol": "Pick", "vars": {"item": 3, "retrie": 1}})",
         R"(level1_x.json, symbol "Room": child "pt1": var "retrie" is not one that ItemPickup reads)"},
        {"level1_x.json", R"({"name": "pt1", "symbol": "Pick", "vars": {"item": "3"}})",
         R"(level1_x.json, symbol "Room": child "pt1": var "item" must be a whole number)"},
        {"level1_x.json", R"({"name": "pt1", "symbol": "Pick", "vars": {"retire": 1}})",
         R"(level1_x.json, symbol "Room": child "pt1": var "item" is missing)"},
        {"level1_x.json", R"({"name": "pt1", "symbol": "Pick"})",
         R"(level1_x.json, symbol "Room": child "pt1": var "item" is missing)"},
        {"level1_x.json",
         R"({"name": "pt1", "symbol": "Pick", "vars": {"item": 3, "retireWhen": [["ObjArr", 3, 0]]}})",
         R"(level1_x.json, symbol "Room": child "pt1": var "retireWhen" needs "retire" with it)"},
        {"level1_x.json",
         R"({"name": "pt1", "symbol": "Pick", "vars": {"item": 3, "pageItem": 2, "pageForm": "level3"}})",
         R"(level1_x.json, symbol "Room": child "pt1": var "pageForm": "level3" is not one of level1, level2, conditional)"},
        {"level1_x.json",
         R"({"name": "lid", "symbol": "Use", "vars": {"spot1": "mc1", "tool1": 5, "fade1": "coverin"}})",
         R"(level1_x.json, symbol "Room": child "lid": var "fade1": "coverin" is not one of immediate, coverIn, coverOut, swap, page, coverReset, twoCoversIn, animation, coverThenAnimation)"},
        {"level1_x.json",
         R"({"name": "lid", "symbol": "Use", "vars": {"spot1": "mc1", "tool2": 5}})",
         R"(level1_x.json, symbol "Room": child "lid": var "spot2" is missing (stage 2 has other vars))"},
        {"level1_x.json",
         R"({"name": "lid", "symbol": "Use", "vars": {"spot1": "mc1", "set1": [["opne8", true]]}})",
         R"(level1_x.json, symbol "Room": child "lid": var "set1": the term ["opne8",true] names no field of level 1's store)"},
        {"level1_x.json",
         R"({"name": "lid", "symbol": "Use", "vars": {"spot1": "mc1", "set1": [["open8", 1, true]]}})",
         R"(level1_x.json, symbol "Room": child "lid": var "set1": the term ["open8",1,true] names an element of open8, no list)"},
        {"level1_x.json",
         R"({"name": "lid", "symbol": "Use", "vars": {"spot1": "mc1", "set1": [["open8", "yes"]]}})",
         R"(level1_x.json, symbol "Room": child "lid": var "set1": the term ["open8","yes"] gives open8 a value of another kind)"},
        {"level1_x.json",
         R"({"name": "lid", "symbol": "Use", "vars": {"spot1": "mc1", "set1": [["HitArr", 0]]}})",
         R"(level1_x.json, symbol "Room": child "lid": var "set1": the term ["HitArr",0] names the list HitArr without an element)"},
        // Level 2's store has no board paper: by the file's name, or by the level placing it.
        {"level2_x.json",
         R"({"name": "cue", "symbol": "Cue", "vars": {"set": [["boardpaper", true]]}})",
         R"(level2_x.json, symbol "Room": child "cue": var "set": the term ["boardpaper",true] names no field of level 2's store)"},
        {"rooms.json",
         R"({"name": "cue", "symbol": "Cue", "vars": {"set": [["boardpaper", true]]}})",
         R"(rooms.json, symbol "Room": child "cue": var "set": the term ["boardpaper",true] names no field of level 2's store)"},
        {"level1_x.json",
         R"({"name": "look", "symbol": "Look", "vars": {"hide": [["pt1", 3, 0]]}})",
         R"(level1_x.json, symbol "Room": child "look": var "hide" must be a list of [child, store term] entries)"},
    };
    rt::ClassRegistry classes;
    level::registerLevelClasses(classes);
    rooms::registerRoomClasses(classes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        const std::string text = std::string(R"({"symbols": {
            "Pick": {"class": "ItemPickup"}, "Use": {"class": "UseHotspot", "frames": 2},
            "Cue": {"class": "ClueMarker"}, "Look": {"class": "StateView"},
            "Lvl": {"class": "Trell2", "children": [{"symbol": "Room"}]},
            "Room": {"children": [)") +
                                 c.child + "]}}}";
        rt::Library lib;
        lib.loadText(c.file, text, "");
        std::string message;
        try {
            lib.validate(&classes);
        } catch (const rt::LibraryError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.error);
    }
}

// A symbol that carries its family's values is checked by itself and, placed, together with
// the values its placement gives.
TEST(FamilySchemaTest, ASymbolsOwnValuesAreCheckedAloneAndWithItsPlacements) {
    struct Case {
        const char* pickVars;
        const char* childVars;
        const char* error;
    };
    const Case cases[] = {
        {R"({"item": 3})", R"({"retire": 1})", ""},
        {R"({"item": 3})", R"({"item": "3"})",
         R"(level1_x.json, symbol "Room": child "pt1": var "item" must be a whole number)"},
        {R"({"item": 3, "retrie": 1})", "{}",
         R"(level1_x.json, symbol "Pick": var "retrie" is not one that ItemPickup reads)"},
        {R"({"retire": 1})", R"({"item": 3})",
         R"(level1_x.json, symbol "Pick": var "item" is missing)"},
    };
    rt::ClassRegistry classes;
    rooms::registerRoomClasses(classes);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pickVars) + " " + c.childVars);
        const std::string text =
            std::string(R"({"symbols": {"Pick": {"class": "ItemPickup", "vars": )") + c.pickVars +
            R"(}, "Room": {"children": [{"name": "pt1", "symbol": "Pick", "vars": )" + c.childVars +
            "}]}}}";
        rt::Library lib;
        lib.loadText("level1_x.json", text, "");
        std::string message;
        try {
            lib.validate(&classes);
        } catch (const rt::LibraryError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.error);
    }
}

// Every placed room clip of the game's library: its values are what its family reads, and its
// store terms name fields of the store of the level it stands in.
TEST(FamilySchemaTest, EveryInstanceOfTheGameLibraryPassesItsFamilysCheck) {
    rt::ClassRegistry classes;
    shell::registerGameClasses(classes);
    rt::Library lib;
    lib.loadDirectory(app::GameHost::defaultAssetsDir());
    for (const auto& [name, sym] : lib.symbols()) {
        for (const auto& p : sym.placements) {
            if (p.kind != rt::Placement::Kind::Clip) continue;
            const rt::Symbol* child = lib.symbol(p.symbol);
            ASSERT_NE(child, nullptr) << name << "." << p.name;
            const auto* check = classes.varsCheck(child->className);
            if (!check) continue;
            EXPECT_EQ((*check)(rt::PlacedChild{lib, sym, p, *child}), "")
                << sym.file << ", " << name << "." << p.name;
        }
        // A symbol that carries the values of its family, as every instance starts with them.
        const auto* own = classes.varsCheck(sym.className);
        if (sym.vars.empty() || !own) continue;
        const rt::Placement bare;
        EXPECT_EQ((*own)(rt::PlacedChild{lib, sym, bare, sym}), "") << sym.file << ", " << name;
    }
}

// --- store terms ---

TEST(StoreTermsTest, TermsTestAndWriteStoreFields) {
    level::LevelStore s(1);
    s.reset_fun();
    s.HitArr.set(36, Value(0));
    s.JoinArr.set(2, Value(0));
    auto v = [](const char* json) { return Value::fromJson(nlohmann::json::parse(json)); };
    struct Case {
        const char* conditions;
        bool holds;
    };
    const Case cases[] = {
        {R"([["ObjArr", 3, 1]])", true},
        {R"([["ObjArr", 3, 0]])", false},
        {R"([["JoinArr", 1, 0]])", false},  // "close" never equals 0
        {R"([["JoinArr", 2, 0]])", true},
        {R"([["openArr", 17, "close"]])", false},  // past the end
        {R"([["boardpaper", false], ["TopCount", 0]])", true},
        {R"([[["HitArr", 35, 0], ["HitArr", 36, 0]]])", true},
        {R"([[["HitArr", 35, 0], ["HitArr", 34, 0]]])", false},
        {R"([["NoSuchField", 1, 1]])", false},
        {R"([])", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rooms::allHold(s, v(c.conditions)), c.holds) << c.conditions;

    rooms::writeTerms(s,
                      v(R"([["openArr", 17, "open"], ["open8", true], ["PuzzleArr", 1, "Done"]])"));
    EXPECT_EQ(s.openArr.get(17), Value("open"));
    EXPECT_TRUE(s.open8);
    EXPECT_EQ(s.PuzzleArr.get(1), Value("Done"));
}

}  // namespace
