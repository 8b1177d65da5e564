// The knob machine of the game's library, standing in close-up 2 of level 2's second wall as a
// wall places it: the knob's turns with and without its clue, the device fed in either order,
// the pick-up and its retire, each stage shown again from the store as a continued game shows
// it, and the machine's check at load.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/LevelData.h"
#include "rooms/ItemPickup.h"
#include "rooms/KnobMachine.h"
#include "rooms/RoomClasses.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "shell/GameClasses.h"

namespace {

using level::List;
using level::Value;
using rooms::KnobMachine;

// Level 2's timeline with its second wall ("f1") holding one live spot 2 whose close-up shows
// the machine on its zoom frame.
const char* const kWall = R"JSON({
  "symbols": {
    "KnobHolder": {"class": "WallHolder", "children": [
      {"name": "dor", "symbol": "KnobWall", "vars": {"wall": 2, "spots": 2}},
      {"name": "Down_btn", "symbol": "BackButton", "x": 732, "y": 412}]},
    "KnobWall": {"class": "WallView", "children": [
      {"name": "m1", "symbol": "KnobZoom1", "x": 200, "y": 100},
      {"name": "m2", "symbol": "KnobZoom", "x": 400, "y": 100},
      {"name": "d1", "symbol": "KnobSpot", "x": 200, "y": 100},
      {"name": "d2", "symbol": "KnobSpot", "x": 400, "y": 100}]},
    "KnobSpot": {"class": "StillClip", "frames": 2, "children": [
      {"picture": "l1w1_hit_area", "w": 80, "h": 80}]},
    "KnobZoom1": {"class": "CloseUp", "frames": 2},
    "KnobZoom": {"class": "CloseUp", "frames": 2, "children": [
      {"name": "machine", "symbol": "L2KnobMachine", "frames": [2, 2], "x": -400, "y": -100,
       "vars": {"solved": [["open2", true]], "gate": [["JoinArr", 1, "open"]], "spent": 10,
                "placeTool": 20, "playTool": 22}}]}
  }
})JSON";

// The real level 2 timeline, its second wall's holder swapped for the one above.
std::string hostLevel() {
    std::ifstream in(app::GameHost::defaultAssetsDir() + "/library/level2.json");
    nlohmann::json lvl = nlohmann::json::parse(in)["symbols"]["Trell2"];
    for (auto& c : lvl["children"])
        if (c.value("name", "") == "dor2") c["symbol"] = "KnobHolder";
    nlohmann::json host = nlohmann::json::parse(kWall);
    host["symbols"]["KnobLevel"] = lvl;
    return host.dump();
}

class KnobMachineTest : public ::testing::Test {
protected:
    static constexpr int kTurnMs = 400;
    static constexpr int kRunMs = 3000;  // the cog and the device both run to their end

    void SetUp() override {
        level::LevelData::loadDirectory(level::LevelData::defaultDirectory());
        shell::registerGameClasses(classes_);
        const std::string assets = app::GameHost::defaultAssetsDir();
        lib_.loadDirectory(assets);
        lib_.loadText("level2_knobhost.json", hostLevel(), assets);
        lib_.validate(&classes_);
        lib_.setClasses(&classes_);
        store().reset_fun();
        build();
    }
    void TearDown() override { discard(); }

    // A new stage with the level on wall 2 and the machine's close-up open, from the store as it
    // stands: what a continued game shows.
    void build() {
        stage_ = roomstage::stageFor(lib_, sound_, 2);
        level_ = lib_.createAs<level::Level>("KnobLevel");
        stage_->addChild(level_);
        level_->gotoAndStop("f1");
        level_->loopFun();
        tap(*wall().spot(2));
        ASSERT_NE(machine(), nullptr);
    }
    void discard() {
        if (level_) stage_->removeChild(level_.get());
        level_.reset();
        stage_.reset();
    }
    void rebuild() {
        discard();
        build();
    }

    level::LevelStore& store() { return level::storeOfLevel(2); }
    rooms::WallView& wall() { return *level_->childAs<rooms::WallHolder>("dor2")->wallView(); }
    KnobMachine* machine() { return wall().closeUp(2)->childAs<KnobMachine>("machine"); }
    KnobMachine& m() { return *machine(); }
    rt::MovieClip& part(const char* name) { return *m().childAs<rt::MovieClip>(name); }
    rt::DisplayObject& holderBack() {
        return *level_->childAs<rooms::WallHolder>("dor2")->child("Down_btn");
    }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void wait(int ms) { stage_->advanceMs(ms); }
    void hold(const std::vector<int>& ids) {
        store().array = List{};
        for (int id : ids) store().array.push(Value(id));
        level_->loopFun();
    }
    bool holds(int id) {
        for (const auto& v : store().array.items())
            if (v.toInt() == id) return true;
        return false;
    }
    void select(int id) {
        level_->pannalscontentclicks(*level_->icon(id));
        ASSERT_EQ(level_->icon(id)->currentFrame(), 2);
    }
    void toKnob() {
        ASSERT_EQ(m().currentFrame(), 1);
        tap(*m().child("rc"));
        ASSERT_EQ(m().currentFrame(), 2);
    }
    void turn() {
        tap(*m().child("r1"));
        wait(kTurnMs);
    }
    void feed(int id) {
        select(id);
        tap(*m().child("mc1"));
    }

    rt::ClassRegistry classes_;
    rt::Library lib_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

// Twelve turns bring the knob from -180 to 0, each a whole 15 degrees with the input off while
// it turns. With the clue seen the twelfth solves the machine and item 10 leaves; without it the
// knob turns on to 45 and stops there, and starts at -180 again once the view is left and
// opened again.
TEST_F(KnobMachineTest, TheKnobSolvesAtHomeOnlyWithItsClueSeen) {
    for (bool clueSeen : {true, false}) {
        SCOPED_TRACE(clueSeen ? "clue seen" : "clue not seen");
        store().reset_fun();
        if (clueSeen) store().JoinArr.set(1, Value("open"));
        rebuild();
        hold({10, 29});
        EXPECT_TRUE(holderBack().visible());
        toKnob();
        EXPECT_FALSE(holderBack().visible());
        EXPECT_EQ(m().angle(), -180);
        EXPECT_EQ(part("r1").rotation(), -180);
        for (int k = 1; k <= 12; ++k) {
            tap(*m().child("r1"));
            EXPECT_FALSE(level_->inputOn());
            wait(kTurnMs);
            EXPECT_TRUE(level_->inputOn());
            if (k == 12) break;
            EXPECT_EQ(m().angle(), -180 + 15 * k);
            EXPECT_EQ(part("r1").rotation(), -180 + 15 * k);
        }
        EXPECT_EQ(store().open2, clueSeen);
        EXPECT_EQ(holds(10), !clueSeen);
        EXPECT_TRUE(holds(29));
        if (clueSeen) {
            EXPECT_EQ(m().currentFrame(), 3);
            EXPECT_TRUE(holderBack().visible());
            continue;
        }
        EXPECT_EQ(m().currentFrame(), 2);
        for (int k = 0; k < 5; ++k) turn();
        EXPECT_EQ(m().angle(), 45);
        EXPECT_EQ(part("r1").rotation(), 45);
        // Seeing the clue now does not solve a knob already past home.
        store().JoinArr.set(1, Value("open"));
        turn();
        EXPECT_FALSE(store().open2);
        tap(*m().child("Down_btn"));
        EXPECT_EQ(m().currentFrame(), 1);
        EXPECT_TRUE(holderBack().visible());
        toKnob();
        EXPECT_EQ(m().angle(), -180);
        EXPECT_EQ(part("r1").rotation(), -180);
        for (int k = 0; k < 12; ++k) turn();
        EXPECT_TRUE(store().open2);
        EXPECT_EQ(m().currentFrame(), 3);
    }
}

// The knob's own angle decides, not what its display transform says after the tweens.
TEST_F(KnobMachineTest, TheKnobIgnoresNoiseInItsRotation) {
    store().JoinArr.set(1, Value("open"));
    hold({10});
    toKnob();
    for (int k = 0; k < 11; ++k) turn();
    part("r1").setRotation(-15.000001);
    turn();
    EXPECT_TRUE(store().open2);
    EXPECT_EQ(m().currentFrame(), 3);
}

// Items 20 and 22 go in either order, with the view left and opened again in between; the
// device runs once both are in and shows item 23, whose take retires the wall's spot 2.
TEST_F(KnobMachineTest, TheDeviceTakesBothItemsInEitherOrderAndYieldsItem23) {
    for (bool bulbFirst : {true, false}) {
        SCOPED_TRACE(bulbFirst ? "20 then 22" : "22 then 20");
        store().reset_fun();
        store().open2 = true;
        rebuild();
        hold({20, 22, 29});
        ASSERT_EQ(m().currentFrame(), 3);
        EXPECT_TRUE(holderBack().visible());

        feed(29);  // the wrong item
        EXPECT_EQ(store().HitArr.get(20), Value(1));
        EXPECT_EQ(store().HitArr.get(22), Value(1));
        EXPECT_EQ(part("s1").currentFrame(), 1);
        EXPECT_EQ(part("d6").currentFrame(), 1);
        level_->panMdFun();

        const int first = bulbFirst ? 20 : 22, second = bulbFirst ? 22 : 20;
        feed(first);
        wait(kRunMs);
        EXPECT_EQ(store().HitArr.get(first), Value(0));
        EXPECT_FALSE(holds(first));
        EXPECT_TRUE(level_->inputOn());
        EXPECT_EQ(part("s1").currentFrame(), bulbFirst ? 2 : 1);
        EXPECT_EQ(part("d6").currentFrame(), bulbFirst ? 1 : 11);

        rebuild();  // left and opened again: the first item shows placed
        ASSERT_EQ(m().currentFrame(), 3);
        EXPECT_EQ(part("s1").currentFrame(), bulbFirst ? 2 : 1);
        EXPECT_EQ(part("d6").currentFrame(), bulbFirst ? 1 : 11);

        feed(second);
        EXPECT_FALSE(level_->inputOn());
        wait(kRunMs);
        EXPECT_TRUE(level_->inputOn());
        EXPECT_FALSE(holds(second));
        ASSERT_EQ(m().currentFrame(), 4);

        auto* reward = m().childAs<rooms::ItemPickup>("pt2");
        ASSERT_NE(reward, nullptr);
        ASSERT_TRUE(reward->armed());
        tap(*reward);
        wait(2000);
        EXPECT_EQ(store().ObjArr.get(23), Value(0));
        EXPECT_EQ(store().array.get(0), Value(23));
        EXPECT_EQ(store().marr(2), (List{Value(""), Value(1), Value(3)}));
        EXPECT_TRUE(holds(29));
    }
}

// What opening the close-up shows, by the store a continued game brings.
TEST_F(KnobMachineTest, EachStageShowsAgainFromTheStore) {
    struct Case {
        bool solved;
        int bulb, cog, taken;  // HitArr[20], HitArr[22], ObjArr[23]
        int frame, s1, d6;     // the machine's frame and the animations' (0: not shown)
        bool rewardShown;
    };
    const Case cases[] = {
        {false, 1, 1, 1, 1, 0, 0, false}, {true, 1, 1, 1, 3, 1, 1, false},
        {true, 0, 1, 1, 3, 2, 1, false},  {true, 1, 0, 1, 3, 1, 11, false},
        {true, 0, 0, 1, 4, 0, 0, true},   {true, 0, 0, 0, 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "solved " << c.solved << ", 20: " << c.bulb
                                        << ", 22: " << c.cog << ", 23: " << c.taken);
        store().reset_fun();
        store().open2 = c.solved;
        store().HitArr.set(20, Value(c.bulb));
        store().HitArr.set(22, Value(c.cog));
        store().ObjArr.set(23, Value(c.taken));
        rebuild();
        EXPECT_EQ(m().currentFrame(), c.frame);
        EXPECT_TRUE(holderBack().visible());
        if (c.s1) {
            EXPECT_EQ(part("s1").currentFrame(), c.s1);
        }
        if (c.d6) {
            EXPECT_EQ(part("d6").currentFrame(), c.d6);
        }
        if (c.frame == 4) {
            EXPECT_EQ(m().child("pt2")->visible(), c.rewardShown);
        }
    }
}

// A turn cut short by the close-up closing does nothing to the machine shown next.
TEST_F(KnobMachineTest, ATurnCutShortByTheViewClosingLeavesNoTrace) {
    store().JoinArr.set(1, Value("open"));
    hold({10});
    toKnob();
    for (int k = 0; k < 11; ++k) turn();
    tap(*m().child("r1"));
    wall().endFun();
    wait(kTurnMs);
    EXPECT_FALSE(store().open2);
    EXPECT_TRUE(holds(10));
    level_->EnabledFunc();
    tap(*wall().spot(2));
    ASSERT_NE(machine(), nullptr);
    EXPECT_EQ(m().currentFrame(), 1);
    toKnob();
    EXPECT_EQ(m().angle(), -180);
}

// --- the check at load ---

TEST(KnobMachineCheckTest, APlacedMachineMustReachHomeAndHaveItsParts) {
    struct Case {
        const char* vars;
        const char* error;
    };
    const std::string prefix = R"(level2_x.json, symbol "Zoom": child "machine": )";
    const Case cases[] = {
        {R"({"solved": [["open2", true]], "placeTool": 20, "playTool": 22})", ""},
        {R"({"placeTool": 20, "playTool": 22})", R"(var "solved" is missing)"},
        {R"({"solved": [["open2", true]], "placeTool": 20, "playTool": 22, "step": 40})",
         "the knob never stops at home 0 from -180 in steps of 40 below 45"},
        {R"({"solved": [["open2", true]], "placeTool": 20, "playTool": 22, "limit": 0})",
         "the knob never stops at home 0 from -180 in steps of 15 below 0"},
        {R"({"solved": [["open2", true]], "placeTool": 20, "playTool": 22, "step": 0})",
         "the knob's step must be more than 0 degrees"},
        {R"({"solved": [["open2", true]], "placeTool": 20, "playTool": 22, "start": 180})",
         "the knob's degrees lie outside -180 to 180"},
        {R"({"solved": [["open2", true]], "placeTool": 20, "playTool": 22, "gate": [["JoinArr", 1]]})",
         R"(var "gate": the term ["JoinArr",1] names the list JoinArr without an element)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars);
        const std::string text = std::string(R"({"symbols": {
            "Part": {"children": []},
            "Machine": {"class": "KnobMachine", "frames": 4, "children": [
              {"name": "rc", "symbol": "Part"}, {"name": "r1", "symbol": "Part"},
              {"name": "Down_btn", "symbol": "Part"}, {"name": "mc1", "symbol": "Part"},
              {"name": "s1", "symbol": "Part"}, {"name": "d6", "symbol": "Part"}]},
            "Zoom": {"children": [{"name": "machine", "symbol": "Machine", "vars": )") +
                                 c.vars + "}]}}}";
        EXPECT_EQ(roomstage::loadFault("level2_x.json", text), *c.error ? prefix + c.error : "");
    }
}

}  // namespace
