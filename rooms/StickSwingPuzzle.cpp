/*
 * Runs a board of sticks on which one tap selects a stick and a later tap swings it. Frame scripts
 * drive the stages: the zoom leads to two tool stages, which step on to the board frame. There
 * hitcheckFun marks the occupied receivers, selectEnd records a stick and its pivot, and mov_fun
 * redraws the stick, compares the board with the target and refreshes the marks. The layout in
 * play is held by the cells' current frames, so the code reads it back from the clips. bcm1_,
 * temp_ and secondclip_ form one selection, set together and cleared together.
 */
#include "rooms/StickSwingPuzzle.h"

#include <map>
#include <set>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/VarSchema.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {

constexpr int kSolvedWaitMs = 400;
// Where the probe ball waits between taps. Parking changes x alone, because tapCell sets both
// coordinates before it probes.
constexpr double kParkedX = -480;

// Points count from 1, so 1 is taken off before dividing: point 7 gives 6 / 4 + 1 = row 2, and
// columnOf gives 6 % 4 + 1 = column 3.
int rowOf(int k) {
    return (k - 1) / StickSwingPuzzle::kColumns + 1;
}
int columnOf(int k) {
    return (k - 1) % StickSwingPuzzle::kColumns + 1;
}

// The point at a row and column, 0 off the grid.
int pointAt(int row, int column) {
    // Without the column test a step off the right edge would wrap: row 1, column 5 would give 5,
    // the first point of row 2.
    if (row < 1 || row > StickSwingPuzzle::kRows || column < 1 ||
        column > StickSwingPuzzle::kColumns)
        return 0;
    return (row - 1) * StickSwingPuzzle::kColumns + column;
}

using Dir = StickSwingPuzzle::Dir;

// The swing rules in the order they are tried: the direction of the tapped point from the
// pivot, and whether the new stick is held by the pivot's cell (else by the tapped one), with
// the frame it is drawn with.
struct Rule {
    Dir dir;
    bool inPivot;
    int frame;
};
// A swing down or to the left is stored in the tapped cell, since a cell's frames reach only up or
// right along a line. With pivot 6 and tapped point 9 (down left) the stick is frame 1 in cell 9,
// which reaches back to 6. The eight directions lead to different points, so at most one rule fits
// a tap.
constexpr Rule kRules[] = {
    {Dir::Up, true, 2},      {Dir::Down, false, 2},      {Dir::Left, false, 3},
    {Dir::Right, true, 3},   {Dir::DownRight, false, 5}, {Dir::DownLeft, false, 1},
    {Dir::UpRight, true, 1}, {Dir::UpLeft, true, 5},
};

std::string cellName(int k) {
    return "m" + std::to_string(k);
}
std::string receiverName(int k) {
    return "r" + std::to_string(k);
}

}  // namespace

int StickSwingPuzzle::neighbour(int k, Dir d) {
    const int r = rowOf(k), c = columnOf(k);
    int to = 0;
    switch (d) {
        case Dir::Right:
            to = pointAt(r, c + 1);
            break;
        case Dir::Left:
            to = pointAt(r, c - 1);
            break;
        case Dir::Up:
            to = pointAt(r - 1, c);
            break;
        case Dir::Down:
            to = pointAt(r + 1, c);
            break;
        case Dir::UpRight:
            to = pointAt(r - 1, c + 1);
            break;
        case Dir::UpLeft:
            to = pointAt(r - 1, c - 1);
            break;
        case Dir::DownRight:
            to = pointAt(r + 1, c + 1);
            break;
        case Dir::DownLeft:
            to = pointAt(r + 1, c - 1);
            break;
    }
    // Off the grid the result is k itself, so callers find an edge by comparing the result with k,
    // as farEnd and swingRule do.
    return to ? to : k;
}

// Turns the frame into a direction and lets neighbour do the grid arithmetic: frame 1 in cell 5
// (row 2, column 1) goes to row 1, column 2, which is point 2. The empty frame 4 falls to the
// default.
int StickSwingPuzzle::farEnd(int k, int frame) {
    Dir d;
    switch (frame) {
        case 1:
            d = Dir::UpRight;
            break;
        case 2:
            d = Dir::Up;
            break;
        case 3:
            d = Dir::Right;
            break;
        case 5:
            d = Dir::UpLeft;
            break;
        default:
            return 0;
    }
    const int to = neighbour(k, d);
    return to == k ? 0 : to;
}

std::optional<StickSwingPuzzle::Draw> StickSwingPuzzle::swingRule(int pivot, int tapped) {
    // A pivot of 0 means no selection. Unchecked, it would count as row 1, column 0, and point 1
    // would pass as its right neighbour.
    if (pivot < 1 || pivot > kPoints) return std::nullopt;
    for (const Rule& rule : kRules) {
        const int n = neighbour(pivot, rule.dir);
        // A direction that leaves the grid returns the pivot. Skipping it keeps a tap on the pivot
        // itself from matching a rule.
        if (n == pivot || n != tapped) continue;
        return Draw{rule.inPivot ? pivot : tapped, rule.frame};
    }
    return std::nullopt;
}

// Returns the first problem found, worded so that checkPlaced can put the name of the var before
// it.
std::string StickSwingPuzzle::layoutProblem(const std::vector<int>& frames) {
    // The length is settled first because the loop below indexes the list without a check.
    if (frames.size() != static_cast<size_t>(kPoints))
        return "has " + std::to_string(frames.size()) + " cells, not " + std::to_string(kPoints);
    // Points taken by either end of a stick go into one set. With frame 3 in cell 1, points 1 and
    // 2 are taken; frame 2 in cell 6 then needs 6 and 2 and is refused over point 2.
    std::set<int> used;
    for (int k = 1; k <= kPoints; ++k) {
        const int f = frames[static_cast<size_t>(k - 1)];
        const std::string at = "cell " + std::to_string(k);
        if (f < 1 || f > 5) return at + ": frame " + std::to_string(f) + " is not 1 to 5";
        if (f == kEmpty) continue;
        const int to = farEnd(k, f);
        if (!to) return at + ": frame " + std::to_string(f) + " leads off the board";
        for (int p : {k, to})
            if (!used.insert(p).second)
                return at + ": point " + std::to_string(p) + " holds two sticks";
    }
    return "";
}

const VarSchema& StickSwingPuzzle::schema() {
    static const VarSchema s("StickSwingPuzzle", {{"tools", VarType::Ints, true},
                                                  {"slot", VarType::Int, true},
                                                  {"start", VarType::Ints, true},
                                                  {"target", VarType::Ints, true}});
    return s;
}

std::string StickSwingPuzzle::checkPlaced(const rt::PlacedChild& placed) {
    // The schema check has to come first: the reader below uses at(), which throws when a key is
    // absent.
    if (std::string why = schema().checkPlaced(placed); !why.empty()) return why;
    // The values the child starts with: its symbol's, then its own.
    std::map<std::string, Value> vars = placed.symbol.vars;
    // The child's own values overwrite those of its symbol under the same key.
    for (const auto& [key, value] : placed.child.vars) vars[key] = value;
    auto ints = [&](const char* key) {
        std::vector<int> out;
        const Value& v = vars.at(key);
        // A single value is read as a list of one, so a lone tool id fails the count of two below
        // instead of being skipped.
        for (const Value& e : v.isList() ? v.list() : Value::ListData{v}) out.push_back(e.toInt());
        return out;
    };
    if (ints("tools").size() != 2) return "var \"tools\" must name two tools";
    for (const char* key : {"start", "target"})
        if (std::string why = layoutProblem(ints(key)); !why.empty())
            return "var \"" + std::string(key) + "\" " + why;
    return "";
}

// Reads the instance values at the first call and keeps them, so later changes to the vars have no
// effect here. The cache is mutable to let a const method fill it.
const StickSwingPuzzle::Config& StickSwingPuzzle::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.tools = r.ints("tools");
    c.slot = r.integer("slot");
    c.start = r.ints("start");
    c.target = r.ints("target");
    return config_.emplace(std::move(c));
}

void StickSwingPuzzle::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            // Stopping comes before the stage's handler because the handler may jump to another
            // frame at once. Frames without a case just stop.
            stop();
            switch (f) {
                case 1:
                    idle();
                    break;
                case 2:
                    zoom();
                    break;
                case 3:
                    toolStage(3, 0, "mc1");
                    break;
                case 4:
                    toolStage(4, 1, "mc2");
                    break;
                case kBoardFrame:
                    board();
                    break;
                case kRewardFrame:
                    reward();
                    break;
                default:
                    break;
            }
        });
    }
}

rt::MovieClip* StickSwingPuzzle::part(const std::string& name) const {
    return childAs<rt::MovieClip>(name);
}

// Numbers outside 1 to 20 give null, as does a missing clip, so callers test the result and not
// the number.
rt::MovieClip* StickSwingPuzzle::cell(int k) const {
    return k >= 1 && k <= kPoints ? part(cellName(k)) : nullptr;
}

rt::MovieClip* StickSwingPuzzle::receiver(int k) const {
    return k >= 1 && k <= kPoints ? part(receiverName(k)) : nullptr;
}

// --- the close-up's stages ---

void StickSwingPuzzle::idle() {
    if (!puzzleDone(*this, config().slot)) return;
    if (rt::MovieClip* h1 = part("h1")) h1->gotoAndStop(2);
}

void StickSwingPuzzle::zoom() {
    // Both this stage and the board test for a solved puzzle on entry, so a finished one goes
    // straight to the reward.
    if (puzzleDone(*this, config().slot)) {
        gotoAndStop(kRewardFrame);
        return;
    }
    if (rt::MovieClip* nc = part("nc"))
        arm(*nc, rt::EventType::Click, "enter", [this](rt::Event&) {
            // The holder's button is shown again in two places, the handler in armOwnBack and
            // reward(). Another way out of the frames between would have to show it too.
            if (auto* back = holderBackButton(*this)) back->setVisible(false);
            gotoAndStop(3);
        });
}

void StickSwingPuzzle::armOwnBack() {
    if (rt::MovieClip* back = part("Down_btn"))
        arm(*back, rt::EventType::Click, "back", [this](rt::Event&) {
            if (auto* holderBack = holderBackButton(*this)) holderBack->setVisible(true);
            gotoAndStop(2);
        });
}

// Passes a stage whose tool is already spent, or arms its spot. With tools 7 and 9 and only
// element 7 of HitArr at 0, frame 3 moves on at once and the clip waits on frame 4; with both at 0
// it runs through to the board.
void StickSwingPuzzle::toolStage(int frame, size_t index, const char* spot) {
    armOwnBack();
    level::LevelStore* s = storeOf(*this);
    const std::vector<int>& tools = config().tools;
    if (!s || index >= tools.size()) return;
    const int tool = tools[index];
    if (s->HitArr.get(tool).toInt() == 0) {
        gotoAndStop(frame + 1);
        return;
    }
    rt::MovieClip* mc = part(spot);
    if (!mc) return;
    arm(*mc, rt::EventType::Click, "use", [this, frame, tool, spot](rt::Event&) {
        level::Level* lvl = level::levelOf(*this);
        // Checked at the click and not when arming, since the selected tool and the frame can
        // change in between.
        if (!lvl || currentFrame() != frame || !selectedTool(*lvl, {tool})) return;
        // Disarmed before the tool is spent, so that one use cannot run twice.
        if (rt::MovieClip* m = part(spot)) disarm(*m, rt::EventType::Click, "use");
        // This 0 is what the test at the top of the method looks for, so a later visit passes the
        // stage.
        lvl->store().HitArr.set(tool, Value(0));
        spendTool(*lvl, tool, false);
        gotoAndStop(frame + 1);
    });
}

void StickSwingPuzzle::board() {
    if (puzzleDone(*this, config().slot)) {
        gotoAndStop(kRewardFrame);
        return;
    }
    // Leaving by the back button does not clear the selection. One kept from an earlier visit
    // would name a stick that MainFun is about to replace.
    cancelSelection();
    MainFun();
    armOwnBack();
}

void StickSwingPuzzle::reward() {
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
}

// --- the board ---

void StickSwingPuzzle::MainFun() {
    // Lays out the start frames again, so moves from an earlier visit are dropped. hitcheckFun
    // comes last because it measures the sticks as they are drawn.
    const std::vector<int>& start = config().start;
    for (int k = 1; k <= kPoints; ++k) {
        rt::MovieClip* r = receiver(k);
        if (!r) continue;
        r->var("num") = Value(k);
        r->var("hit") = Value(false);
        r->setMouseEnabled(false);
        r->setMouseChildren(false);
    }
    for (int k = 1; k <= kPoints; ++k) {
        rt::MovieClip* c = cell(k);
        if (!c) continue;
        const size_t i = static_cast<size_t>(k - 1);
        // A start list that is too short leaves the remaining cells empty.
        c->gotoAndStop(i < start.size() ? start[i] : kEmpty);
        c->var("num") = Value(k);
        arm(*c, rt::EventType::Click, "swing", [this, k](rt::Event& e) { tapCell(k, e); });
    }
    if (rt::MovieClip* ball = part("ball")) {
        ball->setMouseEnabled(false);
        ball->setMouseChildren(false);
        ball->setX(kParkedX);
    }
    hitcheckFun();
}

void StickSwingPuzzle::hitcheckFun() {
    // Marks are cleared first, or a point that a stick has left would stay occupied. The second
    // pass writes only true, so one stick cannot undo the mark of another.
    for (int k = 1; k <= kPoints; ++k)
        if (rt::MovieClip* r = receiver(k)) r->var("hit") = Value(false);
    for (int k = 1; k <= kPoints; ++k) {
        rt::MovieClip* c = cell(k);
        if (!c || c->currentFrame() == kEmpty) continue;
        const rt::DisplayObject* dd = c->child("dd");
        if (!dd) continue;
        for (const char* end : {"rr1", "rr2"}) {
            const rt::DisplayObject* area = dd->child(end);
            if (!area) continue;
            for (int n = 1; n <= kPoints; ++n)
                if (rt::MovieClip* r = receiver(n); r && area->hitTestPixels(*r))
                    r->var("hit") = Value(true);
        }
    }
}

// Sorts a tap by the cell and the selection. A stick's cell selects that stick, or cancels when
// something is selected, even if it is another stick; changing sticks therefore takes two taps. An
// empty cell tries a swing when a stick is selected and otherwise does nothing.
void StickSwingPuzzle::tapCell(int k, rt::Event& e) {
    rt::MovieClip* c = cell(k);
    rt::MovieClip* ball = part("ball");
    if (!c || !ball) return;
    // The event carries stage coordinates, while the ball is placed in this clip's own. It must be
    // in place before selectEnd tests it against the handles.
    const rt::Point at = globalToLocal(e.stagePos);
    ball->setPos(at.x, at.y);
    // selectEnd only ever sets these to true, so a hit from the last tap would otherwise carry
    // over.
    s1_hit = s2_hit = false;
    if (c->currentFrame() != kEmpty) {
        if (bcm1_)
            cancelSelection();
        else
            selectEnd(k);
    } else if (bcm1_) {
        // An empty cell is not proof of a free point: frame 3 in cell 1 also occupies point 2,
        // though cell 2 shows the empty frame. The tap counts when at least one receiver touching
        // the cell is unoccupied.
        bool free = false;
        for (int n = 1; n <= kPoints && !free; ++n)
            if (rt::MovieClip* r = receiver(n))
                free = !r->getVar("hit").toBool() && c->hitTestObject(*r);
        if (free) mov_fun(k);
    }
    ball->setX(kParkedX);
}

// Needs a k whose cell exists, which tapCell has checked. Nothing is selected if the ball touches
// neither handle or the far handle lies over no receiver.
void StickSwingPuzzle::selectEnd(int k) {
    rt::MovieClip* dd = cell(k)->childAs<rt::MovieClip>("dd");
    const rt::DisplayObject* ball = child("ball");
    if (!dd || !ball) return;
    const rt::DisplayObject* s1 = dd->child("s1");
    const rt::DisplayObject* s2 = dd->child("s2");
    // The first handle wins when the ball touches both.
    if (s1 && ball->hitTestObject(*s1))
        s1_hit = true;
    else if (s2 && ball->hitTestObject(*s2))
        s2_hit = true;
    if (!s1_hit && !s2_hit) return;
    // The untouched end becomes the pivot. For frame 2 in cell 6, a tap on s1 at point 6 leaves s2
    // over point 2, so bcm1_ is 6 and temp_ is 2.
    const rt::DisplayObject* other = s1_hit ? s2 : s1;
    if (!other) return;
    for (int n = 1; n <= kPoints; ++n) {
        rt::MovieClip* r = receiver(n);
        if (!r || !other->hitTestObject(*r)) continue;
        auto* lit = dd->childAs<rt::MovieClip>(s1_hit ? "g1" : "g2");
        auto* unlit = dd->childAs<rt::MovieClip>(s1_hit ? "g2" : "g1");
        if (lit) lit->gotoAndStop(2);
        if (unlit) unlit->gotoAndStop(1);
        bcm1_ = k;
        temp_ = n;
        // Held weakly, so the selection does not keep the glow alive; cancelSelection copes with
        // one that is gone.
        secondclip_ = lit ? std::static_pointer_cast<rt::MovieClip>(lit->shared_from_this())
                          : std::weak_ptr<rt::MovieClip>();
        return;
    }
}

// Works with nothing selected too: the lock then gives null and the numbers are already 0.
void StickSwingPuzzle::cancelSelection() {
    if (auto glow = secondclip_.lock()) glow->gotoAndStop(1);
    secondclip_.reset();
    bcm1_ = temp_ = 0;
}

// Swings the selected stick to the tapped point if a rule fits. If none does, the stick and the
// selection stay, and the player can tap another point.
void StickSwingPuzzle::mov_fun(int tapped) {
    if (const std::optional<Draw> d = swingRule(temp_, tapped)) {
        // Saved because cancelSelection sets bcm1_ to 0.
        const int lifted = bcm1_;
        cancelSelection();
        // The old cell is emptied before the new stick is drawn, since both can be the same cell.
        // A stick in cell 6 turned about point 6 from point 2 to point 7 goes from frame 2 to
        // frame 3 there, and the reverse order would erase it.
        if (rt::MovieClip* old = cell(lifted)) old->gotoAndStop(kEmpty);
        if (rt::MovieClip* drawn = cell(d->cell)) drawn->gotoAndStop(d->frame);
    }
    const std::vector<int>& target = config().target;
    // Empty cells count as well, so all 20 must show their target frame. A missing cell or a short
    // target list keeps the count below 20.
    int matching = 0;
    for (int k = 1; k <= kPoints; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        if (rt::MovieClip* c = cell(k); c && i < target.size() && c->currentFrame() == target[i])
            ++matching;
    }
    hitcheckFun();
    if (matching == kPoints) solve();
}

void StickSwingPuzzle::solve() {
    // Disarmed so that no tap can alter the solved layout during the wait.
    for (int k = 1; k <= kPoints; ++k)
        if (rt::MovieClip* c = cell(k)) disarm(*c, rt::EventType::Click, "swing");
    // Stored before the wait, so the result does not depend on the delayed step being run.
    if (level::LevelStore* s = storeOf(*this)) s->PuzzleArr.set(config().slot, Value("Done"));
    waitWithInputOff(*this, kSolvedWaitMs, [this] { gotoAndStop(kRewardFrame); });
}

}  // namespace rooms
