/*
 * Deals road pieces onto a board and drives a car along them. Set-up empties and arms the cells,
 * but taps count only after the dispenser has been pressed once, which starts the per-frame check
 * that serves them. Serving a tap lays the offered kind, advances the deal, slides the preview row
 * and then lets the car react. Each drive ends in arrive(), which may start the next one, so the
 * car goes on until no neighbour qualifies. Touching the goal cell runs solve(), which writes the
 * store and hands over to the enclosing box.
 */
#include "rooms/RoadPuzzle.h"

#include <algorithm>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {

// The board's neighbour tables, index n for cell n (index 0 unused). They follow the cells'
// places on the board except for a few entries that act exactly as listed (26 to the right is
// 28, 27 and 26 both look up to 18, 34 looks up to 24, 35 up to 28). The up table stops at
// cell 47: cell 48 has nothing above it.
constexpr int kRight[] = {0,  2,  3,  4,  5,  6,  7,  8,  8,  10, 10, 12, 13, 13, 15, 15, 17,
                          18, 19, 20, 21, 22, 23, 24, 24, 25, 28, 28, 28, 30, 31, 32, 32, 34,
                          34, 37, 37, 38, 39, 40, 40, 42, 42, 44, 45, 46, 47, 48, 48};
constexpr int kUp[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  1,  2,  4,  5,  6,  8,  15,
                       9,  10, 18, 11, 12, 13, 22, 14, 15, 16, 18, 18, 19, 21, 22, 23,
                       24, 25, 24, 28, 28, 37, 29, 30, 31, 33, 34, 36, 37, 38, 39, 40};
// The four tables are independent, not inverses of each other: 17 leads down to 27, yet 27 leads
// up to 18. Changing an entry leaves the way back as it was.
constexpr int kDown[] = {0,  9,  10, 3,  11, 12, 13, 7,  14, 16, 17, 19, 20, 21, 23, 24, 25,
                         27, 27, 28, 20, 29, 30, 31, 32, 33, 27, 27, 36, 38, 39, 40, 32, 41,
                         42, 43, 43, 44, 45, 46, 47, 41, 42, 43, 44, 45, 46, 47, 48};
constexpr int kLeft[] = {0,  1,  1,  2,  3,  4,  5,  6,  7,  9,  9,  11, 11, 12, 14, 14, 16,
                         16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 27, 29, 29, 30, 31, 33,
                         33, 36, 36, 36, 37, 38, 39, 41, 41, 43, 43, 44, 45, 46, 47};

// N comes from the table itself, so the shorter up table needs no special case: cell 47 gives 40,
// while cell 48 fails the range test and gives 0.
template <size_t N>
int lookUp(const int (&table)[N], int cell) {
    return cell >= 1 && static_cast<size_t>(cell) < N ? table[cell] : 0;
}

bool isOneOf(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The car's look on a cell of this kind (0: keep the look it has).
int lookFor(int kind) {
    // Kinds 2, 3 and 4, the ones open at the bottom, share look 2. An empty cell is kind 0 and
    // falls to the default, which leaves the car's look alone.
    switch (kind) {
        case 1:
            return 1;
        case 2:
        case 3:
        case 4:
            return 2;
        case 5:
            return 3;
        case 6:
            return 4;
        default:
            return 0;
    }
}

constexpr double kEnterSeconds = 0.2;
constexpr double kMoveSeconds = 0.3;
constexpr double kSlideSeconds = 0.2;
constexpr int kSolvedWaitMs = 200;
constexpr double kParkedX = -490;

}  // namespace

const VarSchema& RoadPuzzle::schema() {
    static const VarSchema s("RoadPuzzle", {{"slot", VarType::Int, true},
                                            {"deal", VarType::Ints, true},
                                            {"dealAfter", VarType::Ints, true},
                                            {"retire", VarType::Ints},
                                            {"retireWhen", VarType::Conditions},
                                            {"thenParent", VarType::Int}});
    return s;
}

// Filled on the first call, so instance values changed later are not seen. `retireWhen` is kept
// raw because solve() evaluates it against the store.
const RoadPuzzle::Config& RoadPuzzle::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.slot = r.integer("slot");
    c.deal = r.ints("deal");
    c.dealAfter = r.ints("dealAfter");
    c.retire = r.ints("retire");
    c.retireWhen = r.raw("retireWhen");
    c.thenParent = r.integer("thenParent");
    return config_.emplace(std::move(c));
}

// The release handlers capture `this` and must not outlive the board. The stage is held weakly, as
// it may be gone first; after onRemovedFromStage() the key list is already empty.
RoadPuzzle::~RoadPuzzle() {
    if (auto stg = stageRef_.lock())
        for (const std::string& key : stageKeys_) stg->off(rt::EventType::MouseUp, stageKey(key));
}

void RoadPuzzle::constructed() {
    addFrameScript(1, [this] {
        stop();
        setUp();
    });
}

// Loops over a copy because offStageRelease() erases from `stageKeys_`; walking the member itself
// would invalidate both the iterator and the key passed by reference.
void RoadPuzzle::onRemovedFromStage() {
    // Timers, tweens and the per-frame check leave with their owners; the stage's release
    // handlers are the board's to take away.
    for (const std::string& key : std::vector<std::string>(stageKeys_)) offStageRelease(key);
}

int RoadPuzzle::neighbour(int cell, Dir d) {
    switch (d) {
        case Dir::Right:
            return lookUp(kRight, cell);
        case Dir::Up:
            return lookUp(kUp, cell);
        case Dir::Down:
            return lookUp(kDown, cell);
        case Dir::Left:
            return lookUp(kLeft, cell);
    }
    return 0;
}

// Positions past `deal` wrap around `dealAfter`. With 3 kinds in `deal` and 2 in `dealAfter`,
// position 6 gives p = 5 and index (5 - 3) % 2 = 0, the first repeated kind. The empty test must
// precede the modulo, which would otherwise divide by zero; the last kind of `deal` then repeats.
int RoadPuzzle::kindAt(int position) const {
    const Config& c = config();
    if (position < 1) return 0;
    const size_t p = static_cast<size_t>(position - 1);
    if (p < c.deal.size()) return c.deal[p];
    if (c.dealAfter.empty()) return c.deal.empty() ? 0 : c.deal.back();
    return c.dealAfter[(p - c.deal.size()) % c.dealAfter.size()];
}

bool RoadPuzzle::visited(int n) const {
    return n >= 1 && n <= kCells && visited_[static_cast<size_t>(n)];
}

// The cell's current frame is the record of what lies on it. The empty frame and a missing cell
// both give 0, a kind that no exit accepts.
int RoadPuzzle::kindOn(int n) const {
    const rt::MovieClip* c = cell(n);
    if (!c) return 0;
    const int f = c->currentFrame();
    return f >= 1 && f < kEmptyFrame ? f : 0;
}

rt::MovieClip* RoadPuzzle::cell(int n) const {
    if (n < 1 || n > kCells) return nullptr;
    return part("m" + std::to_string(n));
}

rt::MovieClip* RoadPuzzle::part(const std::string& name) const {
    return childAs<rt::MovieClip>(name);
}

// The id keeps the keys of several boards on one stage apart: with id 12, "home" becomes
// "road12.home".
std::string RoadPuzzle::stageKey(const std::string& key) const {
    return "road" + std::to_string(id()) + "." + key;
}

void RoadPuzzle::onStageRelease(const std::string& key, rt::Handler h) {
    rt::Stage* stg = stage();
    if (!stg) return;
    stageRef_ = stg->weak_from_this();
    stg->on(rt::EventType::MouseUp, stageKey(key), std::move(h));
    if (std::find(stageKeys_.begin(), stageKeys_.end(), key) == stageKeys_.end())
        stageKeys_.push_back(key);
}

void RoadPuzzle::offStageRelease(const std::string& key) {
    if (auto stg = stageRef_.lock()) stg->off(rt::EventType::MouseUp, stageKey(key));
    std::erase(stageKeys_, key);
}

// --- set-up ---

void RoadPuzzle::setUp() {
    armed_ = carOnBoard_ = solved_ = false;
    tapped_ = 0;
    dealt_ = 1;
    visited_.fill(false);
    // Preview 1 shows the same position as the dispenser, preview 2 the piece after it. The places
    // read here are where slideEnded() puts the clips back after each slide.
    for (int i = 1; i <= kPreviews; ++i) {
        if (rt::MovieClip* r = part("r" + std::to_string(i))) {
            previewHome_[static_cast<size_t>(i)] = {r->x(), r->y()};
            r->gotoAndStop(kindAt(i));
        }
    }
    for (int n = 1; n <= kCells; ++n) {
        rt::MovieClip* c = cell(n);
        if (!c) continue;
        c->gotoAndStop(kEmptyFrame);
        arm(*c, rt::EventType::MouseDown, "lay", [this, n](rt::Event&) { tapCell(n); });
    }
    if (rt::MovieClip* star = part("star")) {
        starHome_ = {star->x(), star->y()};
        star->gotoAndStop(kindAt(dealt_));
        arm(*star, rt::EventType::MouseDown, "arm", [this](rt::Event&) { pressDispenser(); });
    }
    if (rt::MovieClip* skip = part("del_but")) {
        skip->gotoAndStop(1);
        arm(*skip, rt::EventType::MouseDown, "skip", [this](rt::Event&) { pressSkip(); });
    }
    setLook(1);
}

// --- the dispenser, the cells and the skip ---

void RoadPuzzle::pressDispenser() {
    rt::MovieClip* star = part("star");
    rt::Stage* stg = stage();
    if (armed_ || !star || !stg) return;
    armed_ = true;
    star->setMouseEnabled(false);
    star->setMouseChildren(false);
    star->off(rt::EventType::MouseDown, "arm");
    stg->addFrameCallback(
        stageKey("serve"), [this] { everyFrame(); }, this);
    sendDispenserHomeOnRelease();
}

// The handler removes itself when it fires, so one registration covers one release;
// pressDispenser() and everyFrame() register it anew.
void RoadPuzzle::sendDispenserHomeOnRelease() {
    onStageRelease("home", [this](rt::Event&) {
        if (rt::MovieClip* s = part("star")) s->setPos(starHome_.x, starHome_.y);
        offStageRelease("home");
    });
}

void RoadPuzzle::tapCell(int n) {
    if (!armed_) return;
    // The tap is only noted here and everyFrame() lays the piece. Another tap before that replaces
    // it, so at most one cell is waiting.
    tapped_ = n;
}

void RoadPuzzle::everyFrame() {
    if (!tapped_ || solved_) return;
    rt::MovieClip* c = cell(tapped_);
    if (!c || c->currentFrame() != kEmptyFrame) return;  // a filled cell waits for another tap
    // The kind is read before advanceDeal() moves on, so the cell gets what the dispenser was
    // showing. checkCar() has to follow, since it reads the cells' frames.
    c->gotoAndStop(kindAt(dealt_));
    advanceDeal();
    sendDispenserHomeOnRelease();
    slidePreviews();
    tapped_ = 0;
    checkCar();
}

// Uses up the offered piece without laying it, armed or not. The release is watched on the whole
// stage, so the button returns to frame 1 even if the pointer has left it.
void RoadPuzzle::pressSkip() {
    rt::MovieClip* skip = part("del_but");
    if (!skip) return;
    skip->gotoAndStop(2);
    advanceDeal();
    onStageRelease("skipUp", [this](rt::Event&) {
        if (rt::MovieClip* s = part("del_but")) s->gotoAndStop(1);
        offStageRelease("skipUp");
    });
    slidePreviews();
}

void RoadPuzzle::advanceDeal() {
    ++dealt_;
    if (rt::MovieClip* star = part("star")) star->gotoAndStop(kindAt(dealt_));
}

// --- the preview row ---

void RoadPuzzle::slidePreviews() {
    rt::Stage* stg = stage();
    // The row is drawn on the old deal while it moves up one place; the new deal shows at the
    // end of the slide.
    setMouseChildren(false);
    bool sliding = false;
    for (int i = 1; i <= kPreviews; ++i) {
        rt::MovieClip* r = part("r" + std::to_string(i));
        if (!r) continue;
        // `dealt_` has already moved on: after the first piece it is 2, and r1 to r5 get positions
        // 2 to 6. The kind waits in `fm` until the slide ends.
        r->var("fm") = Value(kindAt(dealt_ + i - 1));
        if (!stg) continue;
        // Each clip moves to the place of the one before it; r1 has none and stays, as max(1, 0)
        // is 1.
        const rt::Point to = previewHome_[static_cast<size_t>(std::max(1, i - 1))];
        stg->tweens().to(*r, {{rt::Prop::X, to.x}, {rt::Prop::Y, to.y}}, kSlideSeconds,
                         rt::Ease::QuadOut, [this] { slideEnded(); });
        sliding = true;
    }
    if (!sliding) slideEnded();
}

// The first tween to end finishes the whole row. Clip r2, now on r1's place, goes home while r1
// takes the kind r2 was showing, so the row looks unbroken. A second run gives the same result.
void RoadPuzzle::slideEnded() {
    rt::Stage* stg = stage();
    for (int i = 1; i <= kPreviews; ++i) {
        rt::MovieClip* r = part("r" + std::to_string(i));
        if (!r) continue;
        if (stg) stg->tweens().cancelOf(*r);
        const rt::Point home = previewHome_[static_cast<size_t>(i)];
        r->setPos(home.x, home.y);
        r->gotoAndStop(r->getVar("fm").toInt());
    }
    setMouseChildren(true);
}

// --- the car ---

void RoadPuzzle::setLook(int look) {
    if (look < 1) return;
    if (rt::MovieClip* car = part("car")) car->gotoAndStop(look);
}

// Once the car is on the board, a piece laid on any cell may open its road, so arrive() is tried
// again from where it stands. Before that only the entry cell counts: kinds 1 and 3 are open on
// the left and start the car, while 2, 4 and 6 leave it waiting.
void RoadPuzzle::checkCar() {
    if (carOnBoard_) {
        arrive();
        return;
    }
    rt::MovieClip* car = part("car");
    rt::MovieClip* entry = cell(kEntry);
    if (!car || !entry) return;
    const int kind = kindOn(kEntry);
    if (kind == 1 || kind == 3) {
        carOnBoard_ = true;
        visited_[kEntry] = true;
        if (rt::Stage* stg = stage())
            carTween_ =
                stg->tweens().to(*car, {{rt::Prop::X, entry->x()}, {rt::Prop::Y, entry->y()}},
                                 kEnterSeconds, rt::Ease::QuadOut, [this] { arrive(); });
    } else if (kind == 5) {
        // The car stands on the bend that turns it away from the road: it never moves.
        car->setPos(entry->x(), entry->y());
        // `carOnBoard_` stays false in this branch, so later pieces merely repeat it.
        setLook(4);
        visited_[kEntry] = true;
    }
}

void RoadPuzzle::arrive() {
    level::Level* lvl = level::levelOf(*this);
    // Pairs with the DisabledFunc() in driveTo(); if another exit qualifies below, the next drive
    // switches input off again.
    if (lvl) lvl->EnabledFunc();
    rt::MovieClip* car = part("car");
    const rt::DisplayObject* sensor = car ? car->child("ss") : nullptr;
    if (!sensor) return;
    // Cells are tried in number order. A touched cell that is not visited can change the look but
    // starts no move; the mark is set by checkCar() or moveFrom() on the cell being driven to.
    for (int n = 1; n <= kCells; ++n) {
        rt::MovieClip* c = cell(n);
        const rt::DisplayObject* ss = c ? c->child("ss") : nullptr;
        if (!ss || !sensor->hitTestObject(*ss)) continue;
        setLook(lookFor(kindOn(n)));
        if (visited(n)) {
            moveFrom(n);
            break;
        }
    }
    // The goal is tested as a whole cell, not by its sensor, and needs no visited mark.
    if (rt::MovieClip* goal = cell(kGoal); goal && sensor->hitTestObject(*goal)) solve();
}

bool RoadPuzzle::qualifies(int target, std::initializer_list<int> kinds) const {
    return target >= 1 && !visited(target) && isOneOf(kindOn(target), kinds);
}

// Kind 3 on cell 4, for example, first tries down to cell 11, which must hold kind 2, 5 or 6, then
// left to cell 3, which must hold 1, 4 or 6. If neither qualifies the car stays until another
// piece is laid.
void RoadPuzzle::moveFrom(int c) {
    // Each exit: the neighbour that way and the kinds open towards the car.
    struct Exit {
        Dir dir;
        std::initializer_list<int> kinds;
    };
    // Each list holds the kinds open on the side facing the car: going right needs an open left
    // side, hence 1, 3 and 5.
    static const Exit right{Dir::Right, {1, 3, 5}}, up{Dir::Up, {2, 3, 4}},
        down{Dir::Down, {2, 5, 6}}, left{Dir::Left, {1, 4, 6}};
    auto tryExit = [&](const Exit& e, bool leftOfBend) {
        const int target = neighbour(c, e.dir);
        if (!qualifies(target, e.kinds)) return false;
        visited_[static_cast<size_t>(c)] = true;
        visited_[static_cast<size_t>(target)] = true;
        int look = lookFor(kindOn(target));
        // On the way to a kind 6 the look depends on the exit taken: 4 when a kind 3 bend sends
        // the car left, otherwise 1.
        if (kindOn(target) == 6) look = leftOfBend ? 4 : 1;
        driveTo(target, look);
        return true;
    };
    switch (kindOn(c)) {
        case 1:
            tryExit(right, false);
            break;
        case 2:
            if (!tryExit(down, false)) tryExit(up, false);
            break;
        case 3:
            if (!tryExit(down, false)) tryExit(left, true);
            break;
        case 4:
            if (!tryExit(down, false)) tryExit(right, false);
            break;
        case 5:
            // Both exits are tried: when both qualify the second move replaces the first.
            tryExit(up, false);
            tryExit(left, false);
            break;
        case 6:
            tryExit(up, false);
            tryExit(right, false);
            break;
        default:
            break;
    }
}

void RoadPuzzle::driveTo(int target, int look) {
    rt::MovieClip* car = part("car");
    rt::MovieClip* to = cell(target);
    rt::Stage* stg = stage();
    if (!car || !to || !stg) return;
    if (level::Level* lvl = level::levelOf(*this)) lvl->DisabledFunc();
    setLook(look);
    // Without the cancel, two moves started by one moveFrom() would both pull the car and both end
    // in arrive().
    stg->tweens().cancel(carTween_);
    carTween_ = stg->tweens().to(*car, {{rt::Prop::X, to->x()}, {rt::Prop::Y, to->y()}},
                                 kMoveSeconds, rt::Ease::QuadOut, [this] { arrive(); });
}

void RoadPuzzle::solve() {
    if (solved_) return;
    solved_ = true;
    level::Level* lvl = level::levelOf(*this);
    if (lvl) lvl->DisabledFunc();
    const Config& cfg = config();
    if (level::LevelStore* s = storeOf(*this)) {
        // The slot is written before the conditions are read, so `retireWhen` can count this
        // board's own "Done".
        s->PuzzleArr.set(cfg.slot, Value("Done"));
        if (allHold(*s, cfg.retireWhen))
            if (WallView* wall = wallViewOf(*this))
                for (int k : cfg.retire) wall->arrSpliceFun(k);
    }
    if (rt::MovieClip* star = part("star")) star->setX(kParkedX);
    rt::Stage* stg = stage();
    if (!stg) return;
    stg->removeFrameCallback(stageKey("serve"));
    // Otherwise the next release would bring the dispenser back from its parked place.
    offStageRelease("home");
    stg->timers().setTimeout(
        kSolvedWaitMs,
        [this] {
            // Input returns before the box changes frame, since that change may take this board
            // away. A `thenParent` of 0 leaves the box where it is.
            if (level::Level* l = level::levelOf(*this)) l->EnabledFunc();
            if (auto* box = dynamic_cast<rt::MovieClip*>(parent()); box && config().thenParent)
                box->gotoAndStop(config().thenParent);
        },
        this);
}

}  // namespace rooms
