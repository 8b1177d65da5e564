// The stick-swing puzzle of the game's library, the close-up of spot 2 of a wall 6 in level 2's
// own timeline (strip, items, take animation): the two tools, the rules of selection and swing
// through the stage's input, every layout reachable from the start, the solution found by a
// search and played as a player would, and the reward.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "platform/sdl/SdlPixels.h"
#include "rooms/StickSwingPuzzle.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "shell/GameClasses.h"

namespace {

using level::List;
using level::Value;
using nlohmann::json;
using rooms::StickSwingPuzzle;
using Puzzle = StickSwingPuzzle;
constexpr int kPoints = Puzzle::kPoints;

using Layout = std::array<int, kPoints + 1>;  // cell frames, index k for cell k

const std::vector<int> kStart = {4, 4, 4, 4, 1, 1, 4, 4, 4, 1, 4, 2, 2, 4, 3, 4, 3, 4, 3, 4};
const std::vector<int> kTarget = {4, 3, 4, 4, 4, 4, 4, 4, 2, 2, 1, 4, 4, 4, 1, 4, 1, 5, 4, 2};

Layout layoutOf(const std::vector<int>& frames) {
    Layout l{};
    for (int k = 1; k <= kPoints; ++k)
        l[static_cast<size_t>(k)] = frames[static_cast<size_t>(k - 1)];
    return l;
}

uint64_t code(const Layout& l) {
    uint64_t c = 0;
    for (int k = 1; k <= kPoints; ++k) c = c * 8 + static_cast<uint64_t>(l[static_cast<size_t>(k)]);
    return c;
}

// The points the sticks of a layout lie on, one bit each.
uint32_t occupied(const Layout& l) {
    uint32_t bits = 0;
    for (int k = 1; k <= kPoints; ++k)
        if (int to = Puzzle::farEnd(k, l[static_cast<size_t>(k)])) bits |= (1u << k) | (1u << to);
    return bits;
}

// One swing as the player makes it: the stick's cell, the end tapped (1 at the cell's point,
// 2 the far one) and the free point tapped next to the pivot.
struct Move {
    int cell = 0;
    int end = 0;
    int point = 0;
};

// Every layout reachable from the start by the puzzle's own rules, breadth first: a swing takes
// a stick by one end and moves that end to a free neighbour of the other. Each swing is checked
// as it is made.
struct Search {
    size_t layouts = 0;
    std::string fault;  // the first swing that put two sticks on a point or lost one
    std::vector<Move> solution;

    Search() {
        struct From {
            uint64_t parent;
            Move move;
        };
        std::unordered_map<uint64_t, From> seen;
        seen.reserve(400000);
        std::vector<Layout> queue{layoutOf(kStart)};
        const uint64_t startCode = code(queue[0]), targetCode = code(layoutOf(kTarget));
        seen[startCode] = {startCode, {}};
        for (size_t head = 0; head < queue.size(); ++head) {
            const Layout l = queue[head];
            const uint64_t here = code(l);
            const uint32_t used = occupied(l);
            for (int k = 1; k <= kPoints; ++k) {
                const int far = Puzzle::farEnd(k, l[static_cast<size_t>(k)]);
                if (!far) continue;
                for (int end : {1, 2}) {
                    const int pivot = end == 1 ? far : k;
                    for (int d = 0; d < 8; ++d) {
                        const int c = Puzzle::neighbour(pivot, static_cast<Puzzle::Dir>(d));
                        if (c == pivot || (used & (1u << c))) continue;
                        const auto draw = Puzzle::swingRule(pivot, c);
                        Layout next = l;
                        next[static_cast<size_t>(k)] = Puzzle::kEmpty;
                        const int drawnTo = draw ? Puzzle::farEnd(draw->cell, draw->frame) : 0;
                        const bool between = draw && ((draw->cell == pivot && drawnTo == c) ||
                                                      (draw->cell == c && drawnTo == pivot));
                        if (!between || next[static_cast<size_t>(draw->cell)] != Puzzle::kEmpty) {
                            if (fault.empty())
                                fault = "cell " + std::to_string(k) + " about " +
                                        std::to_string(pivot) + " to " + std::to_string(c);
                            continue;
                        }
                        next[static_cast<size_t>(draw->cell)] = draw->frame;
                        const uint64_t there = code(next);
                        if (seen.count(there)) continue;
                        seen[there] = {here, {k, end, c}};
                        std::vector<int> frames(next.begin() + 1, next.end());
                        if (fault.empty() && !Puzzle::layoutProblem(frames).empty())
                            fault = Puzzle::layoutProblem(frames);
                        queue.push_back(next);
                    }
                }
            }
        }
        layouts = seen.size();
        if (!seen.count(targetCode)) return;
        for (uint64_t at = targetCode; at != startCode; at = seen[at].parent)
            solution.insert(solution.begin(), seen[at].move);
    }

    static const Search& once() {
        static const Search s;
        return s;
    }
};

json readJson(const std::string& file) {
    std::ifstream in(app::GameHost::defaultAssetsDir() + "/library/" + file);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// Level 2's timeline with a wall 6 of plain spots d1 .. d3 over its close-ups, the puzzle as m2
// placed by name with the values its symbol carries, spot d2 over its look on the wall.
std::string hostLibrary() {
    json symbols = json::object();
    symbols["HostSpot"] = {
        {"class", "StillClip"},
        {"frames", 2},
        {"children", json::array({{{"picture", "l1w1_hit_area"}, {"w", 60}, {"h", 60}}})}};
    symbols["HostPlain"] = {{"class", "CloseUp"}, {"frames", 2}, {"children", json::array()}};
    symbols["HostWall6"] = {
        {"class", "WallView"},
        {"children", json::array({
                         {{"name", "m1"}, {"symbol", "HostPlain"}},
                         {{"name", "m2"}, {"symbol", "L2StickPuzzle"}},
                         {{"name", "m3"}, {"symbol", "HostPlain"}},
                         {{"name", "d1"}, {"symbol", "HostSpot"}, {"x", 160}, {"y", 300}},
                         {{"name", "d2"}, {"symbol", "HostSpot"}, {"x", 450}, {"y", 320}},
                         {{"name", "d3"}, {"symbol", "HostSpot"}, {"x", 640}, {"y", 300}},
                     })}};
    symbols["HostHolder6"] = {
        {"class", "WallHolder"},
        {"children",
         json::array(
             {{{"name", "dor"}, {"symbol", "HostWall6"}, {"vars", {{"wall", 6}, {"spots", 3}}}},
              {{"name", "Down_btn"}, {"symbol", "BackButton"}, {"x", 732}, {"y", 412}}})}};
    json levelSym = readJson("level2.json")["symbols"]["Trell2"];
    for (json& c : levelSym["children"])
        if (c.value("name", "") == "dor6") c["symbol"] = "HostHolder6";
    symbols["Host2"] = levelSym;
    return json{{"symbols", symbols}}.dump();
}

class StickSwingPuzzleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        classes_ = new rt::ClassRegistry;
        lib_ = new rt::Library;
        shell::registerGameClasses(*classes_);
        lib_->loadDirectory(app::GameHost::defaultAssetsDir());
        lib_->loadText("host.json", hostLibrary(), "");
        lib_->validate(classes_);
        lib_->setClasses(classes_);
    }
    static void TearDownTestSuite() {
        delete lib_;
        delete classes_;
    }
    void SetUp() override {
        stage_ = roomstage::stageFor(*lib_, sound_);
        // Presses and overlaps by the pictures' opaque pixels, as in the game.
        pixels_.attach(*lib_);
        stage_->services().pixels = &pixels_;
        level::storeOfLevel(2).touch(roomstage::localStore());
        store().reset_fun();
        newLevel();
    }
    void TearDown() override {
        if (level_) stage_->removeChild(level_.get());
    }
    void newLevel() {
        if (level_) stage_->removeChild(level_.get());
        level_ = lib_->createAs<level::Level>("Host2");
        stage_->addChild(level_);
        level_->gotoAndStop(level::Level::kFirstWallFrame + 5);
    }

    level::LevelStore& store() { return level::storeOfLevel(2); }
    rooms::WallView& wall() { return *level_->childAs<rooms::WallHolder>("dor6")->wallView(); }
    rt::DisplayObject& holderBack() { return *wall().parent()->child("Down_btn"); }
    Puzzle& puzzle() { return *dynamic_cast<Puzzle*>(wall().closeUp(2)); }
    rt::DisplayObject& part(const char* name) {
        rt::DisplayObject* c = puzzle().child(name);
        EXPECT_NE(c, nullptr) << name;
        return c ? *c : puzzle();
    }
    rt::MovieClip& dd(int k) { return *puzzle().cell(k)->childAs<rt::MovieClip>("dd"); }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void wait(int ms) { stage_->advanceMs(ms); }
    void hold(const std::vector<int>& ids) { roomstage::hold(*level_, ids); }
    void select(int id) { tap(*level_->icon(id)); }
    bool holds(int id) {
        for (const auto& v : store().array.items())
            if (v == Value(id)) return true;
        return false;
    }

    // The close-up opened from its spot and the deeper view entered.
    void enter() {
        tap(*wall().spot(2));
        ASSERT_EQ(puzzle().currentFrame(), 2);
        tap(part("nc"));
    }
    // Both tools used: the board shows.
    void toBoard() {
        hold({7, 29});
        enter();
        select(7);
        tap(part("mc1"));
        select(29);
        tap(part("mc2"));
        ASSERT_EQ(puzzle().currentFrame(), Puzzle::kBoardFrame);
    }
    void tapEnd(int k, int end) { tap(*dd(k).child(end == 1 ? "s1" : "s2")); }
    void tapPoint(int k) { tap(*puzzle().cell(k)); }
    std::vector<int> frames() {
        std::vector<int> out;
        for (int k = 1; k <= kPoints; ++k) out.push_back(puzzle().cell(k)->currentFrame());
        return out;
    }
    // Which glows of cell k's stick are lit.
    std::pair<int, int> glows(int k) {
        return {dd(k).childAs<rt::MovieClip>("g1")->currentFrame(),
                dd(k).childAs<rt::MovieClip>("g2")->currentFrame()};
    }

    static rt::ClassRegistry* classes_;
    static rt::Library* lib_;
    rt::RecordingSound sound_;
    sdlp::SdlPixels pixels_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

rt::ClassRegistry* StickSwingPuzzleTest::classes_ = nullptr;
rt::Library* StickSwingPuzzleTest::lib_ = nullptr;

// --- the rules ---

TEST(StickSwingRules, TheRuleOfEachDirectionDrawsTheStickInItsLowerOrLeftCell) {
    struct Case {
        int pivot, tapped;
        int cell, frame;  // 0: no rule applies
    };
    const Case cases[] = {
        {6, 2, 6, 2},
        {6, 10, 10, 2},
        {6, 5, 5, 3},
        {6, 7, 6, 3},
        {6, 11, 11, 5},
        {6, 9, 9, 1},
        {6, 3, 6, 1},
        {6, 1, 6, 5},
        // Two points apart, or the pivot itself: nothing.
        {6, 8, 0, 0},
        {6, 14, 0, 0},
        {6, 6, 0, 0},
        // At the grid's edge a direction leads nowhere, and a row does not run on into the next.
        {4, 5, 0, 0},
        {5, 4, 0, 0},
        {8, 9, 0, 0},
        {9, 8, 0, 0},
        {4, 8, 8, 2},
        {1, 1, 0, 0},
        {20, 20, 0, 0},
        {17, 13, 17, 2},
        {20, 15, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pivot) + " to " + std::to_string(c.tapped));
        const auto draw = Puzzle::swingRule(c.pivot, c.tapped);
        if (!c.cell) {
            EXPECT_FALSE(draw.has_value());
            continue;
        }
        ASSERT_TRUE(draw.has_value());
        EXPECT_EQ(draw->cell, c.cell);
        EXPECT_EQ(draw->frame, c.frame);
    }
}

TEST(StickSwingRules, NoLayoutReachableFromTheStartPutsTwoSticksOnOnePoint) {
    const Search& s = Search::once();
    EXPECT_EQ(s.fault, "");
    EXPECT_GT(s.layouts, 1000u);
    // The target lies eight swings from the start.
    EXPECT_EQ(s.solution.size(), 8u);
}

TEST_F(StickSwingPuzzleTest, SelectionPivotAndSwingThroughTheStagesInput) {
    struct Tap {
        char what;  // 'e' an end of cell k's stick, 'p' the point of cell k, 'b' its stick's middle
        int k;
        int end = 0;
    };
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        int selected, pivot;
        std::vector<std::pair<int, int>> changed;  // cells whose frame is no longer the start's
    };
    const Case cases[] = {
        {"an end selects its stick about the other", {{'e', 5, 1}}, 5, 2, {}},
        {"so does the far end", {{'e', 6, 2}}, 6, 6, {}},
        {"left of the pivot: drawn in the tapped cell",
         {{'e', 5, 1}, {'p', 1}},
         0,
         0,
         {{5, 4}, {1, 3}}},
        {"up-left of the pivot: drawn in the pivot's cell",
         {{'e', 19, 2}, {'p', 14}},
         0,
         0,
         {{19, 5}}},
        {"about the stick's own cell, up-left", {{'e', 6, 2}, {'p', 1}}, 0, 0, {{6, 5}}},
        {"below the pivot", {{'e', 10, 1}, {'p', 11}}, 0, 0, {{10, 4}, {11, 2}}},
        {"about the upper end: into the cell of the new lower end",
         {{'e', 13, 1}, {'p', 14}},
         0,
         0,
         {{13, 4}, {14, 5}}},
        {"another stick only cancels", {{'e', 19, 2}, {'e', 15, 1}}, 0, 0, {}},
        {"the same stick again cancels", {{'e', 5, 1}, {'e', 5, 1}}, 0, 0, {}},
        {"two points from the pivot: nothing, still selected", {{'e', 5, 1}, {'p', 4}}, 5, 2, {}},
        {"the middle of a stick selects nothing", {{'b', 12}}, 0, 0, {}},
        {"an empty point with nothing selected", {{'p', 1}}, 0, 0, {}},
    };
    toBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The board laid out anew: back to the zoom and in again.
        tap(part("Down_btn"));
        tap(part("nc"));
        ASSERT_EQ(frames(), kStart);
        for (const Tap& t : c.taps) {
            if (t.what == 'e')
                tapEnd(t.k, t.end);
            else if (t.what == 'p')
                tapPoint(t.k);
            else
                gametest::tapAt(*stage_, puzzle().cell(t.k)->localToGlobal({0, -38}));
        }
        EXPECT_EQ(puzzle().selectedCell(), c.selected);
        EXPECT_EQ(puzzle().pivot(), c.pivot);
        if (c.selected) {
            const int end = c.taps.front().end;
            EXPECT_EQ(glows(c.selected), end == 1 ? std::make_pair(2, 1) : std::make_pair(1, 2));
        }
        std::vector<int> want = kStart;
        for (auto [k, f] : c.changed) want[static_cast<size_t>(k - 1)] = f;
        EXPECT_EQ(frames(), want);
        EXPECT_EQ(part("ball").x(), -480);
    }
}

TEST_F(StickSwingPuzzleTest, EveryPointTakesThePressOfTheStickEndOnItOrItsOwnCell) {
    toBoard();
    for (const std::vector<int>* layout : {&kStart, &kTarget}) {
        for (int k = 1; k <= kPoints; ++k)
            puzzle().cell(k)->gotoAndStop((*layout)[static_cast<size_t>(k - 1)]);
        std::array<int, kPoints + 1> holder{};  // the cell whose stick ends on each point
        for (int k = 1; k <= kPoints; ++k)
            if (int to = Puzzle::farEnd(k, (*layout)[static_cast<size_t>(k - 1)]))
                holder[static_cast<size_t>(k)] = holder[static_cast<size_t>(to)] = k;
        for (int p = 1; p <= kPoints; ++p) {
            SCOPED_TRACE("point " + std::to_string(p));
            rt::DisplayObject* r = puzzle().receiver(p);
            const rt::Point at = r->bounds().centre();
            const int want = holder[static_cast<size_t>(p)] ? holder[static_cast<size_t>(p)] : p;
            rt::DisplayObject* got = stage_->targetAt(at);
            EXPECT_EQ(got, puzzle().cell(want)) << (got ? got->name() : "nothing");
            // An empty cell's area touches its own receiver only.
            if (!holder[static_cast<size_t>(p)]) {
                for (int n = 1; n <= kPoints; ++n)
                    EXPECT_EQ(puzzle().cell(p)->hitTestObject(*puzzle().receiver(n)), n == p)
                        << "receiver " << n;
            }
        }
    }
}

TEST_F(StickSwingPuzzleTest, TheToolsOpenTheBoardAndLeavingItLaysOutTheStartAgain) {
    hold({7, 29, 5});
    enter();
    EXPECT_EQ(puzzle().currentFrame(), 3);
    EXPECT_FALSE(holderBack().visible());
    // No tool, the other tool: nothing.
    tap(part("mc1"));
    select(29);
    tap(part("mc1"));
    EXPECT_EQ(puzzle().currentFrame(), 3);
    EXPECT_EQ(store().HitArr.get(7), Value(1));
    select(7);
    tap(part("mc1"));
    EXPECT_EQ(puzzle().currentFrame(), 4);  // at once, without a fade
    EXPECT_TRUE(level_->inputOn());
    EXPECT_EQ(store().HitArr.get(7), Value(0));
    EXPECT_FALSE(holds(7));
    tap(part("mc2"));
    EXPECT_EQ(puzzle().currentFrame(), 4);
    select(29);
    tap(part("mc2"));
    EXPECT_EQ(puzzle().currentFrame(), Puzzle::kBoardFrame);
    EXPECT_FALSE(holds(29));
    EXPECT_EQ(frames(), kStart);

    // A swing and a selection, then out to the zoom: the holder's back shows again.
    tapEnd(5, 1);
    tapPoint(1);
    tapEnd(6, 1);
    EXPECT_EQ(puzzle().selectedCell(), 6);
    tap(part("Down_btn"));
    EXPECT_EQ(puzzle().currentFrame(), 2);
    EXPECT_TRUE(holderBack().visible());
    // In again, and after the close-up was closed: the start layout, nothing selected.
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "zoom");
        if (closed) {
            tap(holderBack());
            EXPECT_EQ(puzzle().currentFrame(), 1);
            tap(*wall().spot(2));
        }
        tap(part("nc"));
        EXPECT_EQ(puzzle().currentFrame(), Puzzle::kBoardFrame);
        EXPECT_EQ(frames(), kStart);
        EXPECT_EQ(puzzle().selectedCell(), 0);
        tapEnd(5, 1);
        tap(part("Down_btn"));
    }
    // A continued game with both tools used opens the board at once.
    newLevel();
    enter();
    EXPECT_EQ(puzzle().currentFrame(), Puzzle::kBoardFrame);
}

TEST_F(StickSwingPuzzleTest, TheSolutionFoundBySearchSolvesItAndTheRewardRetiresTheSpot) {
    const Search& s = Search::once();
    ASSERT_FALSE(s.solution.empty());
    toBoard();
    for (size_t i = 0; i < s.solution.size(); ++i) {
        const Move& m = s.solution[i];
        SCOPED_TRACE("swing " + std::to_string(i + 1) + ": cell " + std::to_string(m.cell) +
                     " end " + std::to_string(m.end) + " to " + std::to_string(m.point));
        ASSERT_NE(store().PuzzleArr.get(5), Value("Done"));
        tapEnd(m.cell, m.end);
        ASSERT_EQ(puzzle().selectedCell(), m.cell);
        tapPoint(m.point);
        ASSERT_EQ(puzzle().selectedCell(), 0);
    }
    EXPECT_EQ(frames(), kTarget);
    EXPECT_EQ(store().PuzzleArr.get(5), Value("Done"));
    EXPECT_FALSE(level_->inputOn());
    wait(399);
    EXPECT_EQ(puzzle().currentFrame(), Puzzle::kBoardFrame);
    wait(1);
    EXPECT_TRUE(level_->inputOn());
    ASSERT_EQ(puzzle().currentFrame(), Puzzle::kRewardFrame);
    EXPECT_TRUE(holderBack().visible());

    // Closed and opened again: the idle look shows it solved, the zoom goes to the reward.
    tap(holderBack());
    EXPECT_EQ(puzzle().childAs<rt::MovieClip>("h1")->currentFrame(), 2);
    tap(*wall().spot(2));
    ASSERT_EQ(puzzle().currentFrame(), Puzzle::kRewardFrame);
    // The reward waits while the inventory is over capacity.
    store().INVCount = -1;
    tap(part("pt2"));
    EXPECT_EQ(store().ObjArr.get(30), Value(1));
    store().INVCount = 100;
    tap(part("pt2"));
    wait(2000);
    EXPECT_EQ(store().ObjArr.get(30), Value(0));
    EXPECT_TRUE(holds(30));
    EXPECT_EQ(store().marr(6), (List{Value(""), Value(1), Value(3)}));
}

TEST(StickSwingLibrary, TheCheckRefusesLayoutsThatLeaveTheBoardOrStackSticks) {
    const std::string assets = app::GameHost::defaultAssetsDir();
    auto vars = [](std::vector<int> start, json tools) {
        return json{{"tools", tools}, {"slot", 5}, {"start", start}, {"target", kTarget}};
    };
    std::vector<int> off = kStart, stacked = kStart, short19 = kStart, badFrame = kStart;
    off[3] = 3;      // cell 4, the top right: a stick to its right
    stacked[6] = 2;  // cell 7 up to 3, where 6's stick ends
    short19.pop_back();
    badFrame[0] = 6;
    struct Case {
        json vars;
        const char* error;  // "" when it loads
    };
    const Case cases[] = {
        {vars(kStart, {7, 29}), ""},
        {vars(off, {7, 29}), "cell 4: frame 3 leads off the board"},
        {vars(stacked, {7, 29}), "point 3 holds two sticks"},
        {vars(short19, {7, 29}), "has 19 cells, not 20"},
        {vars(badFrame, {7, 29}), "frame 6 is not 1 to 5"},
        {vars(kStart, {7}), "must name two tools"},
        {json{{"slot", "five"}}, "\"slot\" must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars.dump());
        rt::ClassRegistry classes;
        shell::registerGameClasses(classes);
        rt::Library lib;
        lib.loadDirectory(assets);
        const json host = {
            {"symbols",
             {{"Host",
               {{"children",
                 {{{"name", "m2"}, {"symbol", "L2StickPuzzle"}, {"vars", c.vars}}}}}}}}};
        std::string error;
        try {
            lib.loadText("library/level2_host.json", host.dump(), assets);
            lib.validate(&classes);
        } catch (const rt::LibraryError& e) {
            error = e.what();
        }
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
}

}  // namespace
