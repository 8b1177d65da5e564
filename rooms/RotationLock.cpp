#include "rooms/RotationLock.h"

#include <algorithm>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {

const std::vector<std::string> kSlotLists = {"BlackArr", "WhiteArr", "SilverArr"};
const std::vector<std::string> kCounts = {"BlackCount", "WhiteCount", "SilverCount"};

Value slotTerm(const std::string& list, int k, int v) {
    return Value(Value::ListData{Value(list), Value(k), Value(v)});
}

// The counter operation of the level that shows the count field on its icon.
void refreshCount(level::Level& lvl, const std::string& count) {
    if (count == "BlackCount") lvl.BtextFun();
    if (count == "WhiteCount") lvl.WtextFun();
    if (count == "SilverCount") lvl.StextFun();
}

}  // namespace

void RotationLock::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            ++visit_;
            if (f != 4) input_.release();
            if (f == 1) approach();
            if (f == 2) slotsView();
            if (f == 3) partsView();
            if (f == 4) reveal();
            if (f == 5) reward();
        });
    }
}

void RotationLock::onRemovedFromStage() {
    input_.release();
    rt::MovieClip::onRemovedFromStage();
}

const VarSchema& RotationLock::schema() {
    static const VarSchema s = [] {
        VarKey slotList("slotList", VarType::Text, false, Value("BlackArr"));
        slotList.allowed = kSlotLists;
        VarKey count("count", VarType::Text, false, Value("BlackCount"));
        count.allowed = kCounts;
        VarKey start("start", VarType::Ints, true);
        start.multipleOf = kTurn;
        return VarSchema("RotationLock", {{"kind", VarType::Int, false, Value(17)},
                                          slotList,
                                          {"slots", VarType::Ints, true},
                                          count,
                                          start,
                                          {"puzzle", VarType::Int, true}});
    }();
    return s;
}

const RotationLock::Config& RotationLock::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.kind = r.integer("kind");
    c.slotList = r.text("slotList");
    c.slots = r.ints("slots");
    c.count = r.text("count");
    c.start = r.ints("start");
    c.puzzle = r.integer("puzzle");
    return config_.emplace(std::move(c));
}

int RotationLock::normalised(int deg) {
    return ((deg + 180) % 360 + 360) % 360 - 180;
}

bool RotationLock::solved() const {
    level::LevelStore* s = storeOf(*this);
    return s && s->PuzzleArr.get(config().puzzle) == Value("Done");
}

int RotationLock::angle(int n) const {
    return n >= 1 && n <= static_cast<int>(angles_.size()) ? angles_[n - 1] : 0;
}

void RotationLock::armOwnBack() {
    if (auto* own = child("Down_btn")) {
        arm(*own, rt::EventType::Click, "lockBack", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(true);
            gotoAndStop(1);
        });
    }
}

void RotationLock::approach() {
    if (auto* rc = child("rc")) {
        arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(false);
            gotoAndStop(2);
        });
    }
}

bool RotationLock::allSlotsFull() const {
    level::LevelStore* s = storeOf(*this);
    if (!s) return false;
    const Config& c = config();
    return std::all_of(c.slots.begin(), c.slots.end(),
                       [&](int k) { return termHolds(*s, slotTerm(c.slotList, k, 0)); });
}

// --- frame 2: the slots ---

void RotationLock::slotsView() {
    if (allSlotsFull()) {
        gotoAndStop(3);
        return;
    }
    level::LevelStore* s = storeOf(*this);
    const Config& c = config();
    for (int k : c.slots)
        if (auto* look = child("s" + std::to_string(k)))
            look->setAlpha(s && termHolds(*s, slotTerm(c.slotList, k, 0)) ? 1 : 0);
    if (auto* area = child("mc1"))
        arm(*area, rt::EventType::Click, "slots", [this](rt::Event&) { tapSlots(); });
    armOwnBack();
}

void RotationLock::tapSlots() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || currentFrame() != 2 || input_.held()) return;
    const Config& c = config();
    rt::MovieClip* icon = lvl->icon(c.kind);
    if (!icon || icon->currentFrame() != 2) return;
    level::LevelStore& s = lvl->store();
    const auto empty = std::find_if(c.slots.begin(), c.slots.end(), [&](int k) {
        return !termHolds(s, slotTerm(c.slotList, k, 0));
    });
    if (empty == c.slots.end()) return;
    icon->gotoAndStop(1);
    writeTerm(s, slotTerm(c.slotList, *empty, 0));
    s.set(c.count, Value(s.get(c.count).toInt() - 1));
    refreshCount(*lvl, c.count);
    input_.hold(*this);
    auto filled = [this, v = visit_] {
        if (v != visit_) return;
        input_.release();
        if (!allSlotsFull()) return;
        if (level::Level* l = level::levelOf(*this)) l->coomonremo();
        gotoAndStop(3);
    };
    auto* look = child("s" + std::to_string(*empty));
    if (look && stage())
        stage()->tweens().to(*look, {{rt::Prop::Alpha, 1}}, kFadeS, rt::Ease::QuadOut, filled);
    else
        filled();
}

// --- frame 3: the parts ---

void RotationLock::partsView() {
    armOwnBack();
    if (solved()) {
        gotoAndStop(5);
        return;
    }
    const Config& c = config();
    angles_.clear();
    for (size_t i = 0; i < c.start.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        angles_.push_back(normalised(c.start[i]));
        auto* part = child("r" + std::to_string(n));
        if (!part) continue;
        part->setRotation(angles_.back());
        arm(*part, rt::EventType::Click, "part", [this, n](rt::Event&) { tapPart(n); });
    }
}

void RotationLock::tapPart(int n) {
    auto* part = child("r" + std::to_string(n));
    if (!part || !stage() || currentFrame() != 3 || solved() || input_.held()) return;
    const int target = angles_[n - 1] + kTurn;
    input_.hold(*this);
    stage()->tweens().to(*part, {{rt::Prop::Rotation, static_cast<double>(target)}}, kTurnS,
                         rt::Ease::QuadOut, [this, n, target, v = visit_] {
                             if (v == visit_) turned(n, target);
                         });
}

void RotationLock::turned(int n, int target) {
    angles_[n - 1] = normalised(target);
    if (auto* part = child("r" + std::to_string(n))) part->setRotation(angles_[n - 1]);
    const bool home = std::all_of(angles_.begin(), angles_.end(), [](int a) { return a == 0; });
    level::LevelStore* s = storeOf(*this);
    if (!home || !s || !stage()) {
        input_.release();
        return;
    }
    // Solved: the store knows it at once; input stays off until the cover has faded in.
    s->PuzzleArr.set(config().puzzle, Value("Done"));
    stage()->timers().setTimeout(
        kSolvedWaitMs,
        [this, v = visit_] {
            if (v == visit_)
                gotoAndStop(4);
            else
                input_.release();
        },
        this);
}

// --- frames 4 and 5: the cover and the reward ---

void RotationLock::reveal() {
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
    input_.hold(*this);
    auto* cover = child("d2");
    auto done = [this, v = visit_] {
        if (v != visit_) return;
        input_.release();
        gotoAndStop(5);
    };
    if (!cover || !stage()) {
        done();
        return;
    }
    cover->setAlpha(0);
    stage()->tweens().to(*cover, {{rt::Prop::Alpha, 1}}, kFadeS, rt::Ease::QuadOut, done);
}

void RotationLock::reward() {
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
}

}  // namespace rooms
