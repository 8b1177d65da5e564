/*
 * Drives a machine whose four frames are its steps: front, knob, device, finished. Each frame's
 * script stops the clip, compares the store with the step and either jumps ahead or arms the
 * controls, so a machine created again resumes where the store left it. turn() starts a tween and
 * turned() completes it; only there can the knob be solved. useDevice() records each item in
 * `HitArr` and hands the rest to the child animations `s1` and `d6`. The angle and the turning
 * mark last only for one showing of the knob view.
 */
#include "rooms/KnobMachine.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {
constexpr double kTurnSeconds = 0.3;
constexpr int kFront = 1, kKnob = 2, kDevice = 3, kDone = 4;
// Where the device's animations stand: s1 shows the first item placed on this frame and runs
// from the next; d6 runs from the same frame.
constexpr int kPlacedFrame = 2, kRunFrame = 3;
}  // namespace

const VarSchema& KnobMachine::schema() {
    static const VarSchema s("KnobMachine", {{"solved", VarType::Terms, true},
                                             {"gate", VarType::Conditions},
                                             {"spent", VarType::Int},
                                             {"placeTool", VarType::Int, true},
                                             {"playTool", VarType::Int, true},
                                             {"start", VarType::Int, false, Value(-180)},
                                             {"step", VarType::Int, false, Value(15)},
                                             {"home", VarType::Int, false, Value(0)},
                                             {"limit", VarType::Int, false, Value(45)}});
    return s;
}

const KnobMachine::Config& KnobMachine::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.solved = r.raw("solved");
    c.gate = r.raw("gate");
    c.spent = r.integer("spent");
    c.placeTool = r.integer("placeTool");
    c.playTool = r.integer("playTool");
    c.start = r.integer("start");
    c.step = r.integer("step");
    c.home = r.integer("home");
    c.limit = r.integer("limit");
    return config_.emplace(std::move(c));
}

std::string KnobMachine::checkPlaced(const rt::PlacedChild& placed) {
    if (std::string why = schema().checkPlaced(placed); !why.empty()) return why;
    const auto& vars = placed.child.vars;
    // Falls back to the schema's default, so the checks below see the same degrees that config()
    // would read for a key left out.
    auto degrees = [&](const char* key) {
        auto it = vars.find(key);
        return it == vars.end() ? schema().key(key)->def.toInt() : it->second.toInt();
    };
    const int start = degrees("start"), step = degrees("step"), home = degrees("home"),
              limit = degrees("limit");
    if (start < -180 || start >= 180 || limit > 180)
        return "the knob's degrees lie outside -180 to 180";
    if (step <= 0) return "the knob's step must be more than 0 degrees";
    // The remainder proves that whole steps land on home. With the defaults, 0 - (-180) = 180 and
    // 180 % 15 = 0, so the twelfth turn gets there; a step of 25 leaves 5 and is refused, since
    // turned() would never see the exact angle.
    if (home < start || home >= limit || (home - start) % step != 0)
        return "the knob never stops at home " + std::to_string(home) + " from " +
               std::to_string(start) + " in steps of " + std::to_string(step) + " below " +
               std::to_string(limit);
    if (std::string name = missingChild(placed.symbol, {"rc", "r1", "Down_btn", "mc1", "s1", "d6"});
        !name.empty())
        return "the machine has no child \"" + name + "\"";
    if (placed.symbol.frames < kDone) return "the machine needs its four frames";
    return "";
}

void KnobMachine::constructed() {
    addFrameScript(kFront, [this] { front(); });
    addFrameScript(kKnob, [this] { knobView(); });
    addFrameScript(kDevice, [this] { deviceView(); });
    addFrameScript(kDone, [this] { stop(); });
}

bool KnobMachine::solved() const {
    const level::LevelStore* s = storeOf(*this);
    return s && givenAndHolds(*s, config().solved);
}

void KnobMachine::showHolderBack(bool shown) {
    if (rt::DisplayObject* back = holderBackButton(*this)) back->setVisible(shown);
}

rt::MovieClip* KnobMachine::clipNamed(const char* name) {
    return childAs<rt::MovieClip>(name);
}

void KnobMachine::front() {
    stop();
    // The solved terms outrank the front: a machine already solved goes to the device without
    // arming `rc`.
    if (solved()) {
        gotoAndStop(kDevice);
        return;
    }
    if (auto* rc = child("rc"))
        arm(*rc, rt::EventType::Click, "open", [this](rt::Event&) {
            showHolderBack(false);
            gotoAndStop(kKnob);
        });
}

void KnobMachine::knobView() {
    stop();
    // A tween dropped with its knob never calls turned(), so the mark is cleared here; left set,
    // it would block every later turn.
    turning_ = false;
    angle_ = config().start;
    // Starts at 0 whatever `start` is; from the first turn on it carries the angle.
    var("curpos") = Value(0);
    auto* knob = child("r1");
    if (knob) knob->setRotation(angle_);
    if (solved()) {
        gotoAndStop(kDevice);
        return;
    }
    if (knob) arm(*knob, rt::EventType::Click, "turn", [this](rt::Event&) { turn(); });
    if (auto* down = child("Down_btn"))
        arm(*down, rt::EventType::Click, "back", [this](rt::Event&) {
            showHolderBack(true);
            gotoAndStop(kFront);
        });
}

void KnobMachine::turn() {
    auto* knob = child("r1");
    level::Level* lvl = level::levelOf(*this);
    if (!knob || !lvl || !stage() || turning_ || currentFrame() != kKnob) return;
    // The knob only goes one way. With the defaults it passes home after 12 turns and reaches 45
    // after 15; then it is stuck until the view is left and shown again, which puts it back at
    // `start`.
    if (angle_ >= config().limit) return;
    // The angle moves on before the tween begins, so turned() judges the new position and not the
    // drawn rotation.
    angle_ += config().step;
    var("curpos") = Value(angle_);
    turning_ = true;
    lvl->DisabledFunc();
    // The tween belongs to the knob: when the view goes, so does the end of the turn.
    stage()->tweens().to(*knob, {{rt::Prop::Rotation, static_cast<double>(angle_)}}, kTurnSeconds,
                         rt::Ease::QuadOut, [this] { turned(); });
}

void KnobMachine::turned() {
    turning_ = false;
    // Puts the knob exactly on the whole-degree angle once the tween is over.
    if (auto* knob = child("r1")) knob->setRotation(angle_);
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    // Input comes back before the test for home, so a turn that solves nothing still leaves the
    // level usable.
    lvl->EnabledFunc();
    const Config& c = config();
    // Home counts only while the gate holds. If it fails at 0, the next turn goes on to 15, and
    // another try needs the view shown again.
    if (angle_ != c.home || !allHold(lvl->store(), c.gate)) return;
    // Written before the device is shown, so that any later entry through the front or the knob
    // view skips both.
    writeTerms(lvl->store(), c.solved);
    if (c.spent) lvl->PanelSpliceFun(c.spent);
    lvl->loopFun();
    gotoAndStop(kDevice);
}

void KnobMachine::deviceView() {
    stop();
    showHolderBack(true);
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    const Config& c = config();
    // An entry of 0 in `HitArr` means the device has taken that item.
    const bool placed = s->HitArr.get(c.placeTool) == Value(0);
    const bool played = s->HitArr.get(c.playTool) == Value(0);
    if (placed && played) {
        gotoAndStop(kDone);
        return;
    }
    // Restores a half-fed device: with only the second item in, `d6` rests on its last frame; with
    // only the first, `s1` rests on frame 2. Both together have already gone to the finished
    // frame.
    if (auto* d6 = clipNamed("d6"); d6 && played) d6->gotoAndStop(d6->totalFrames());
    if (auto* s1 = clipNamed("s1"); s1 && placed) s1->gotoAndStop(kPlacedFrame);
    if (auto* spot = child("mc1"))
        arm(*spot, rt::EventType::Click, "use", [this](rt::Event&) { useDevice(); });
}

void KnobMachine::useDevice() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || currentFrame() != kDevice) return;
    level::LevelStore& s = lvl->store();
    const Config& c = config();
    // Yields the id of whichever of the two items is selected, or 0 when neither is, and then
    // nothing is spent.
    const int used = selectedTool(*lvl, {c.placeTool, c.playTool});
    if (!used) return;
    // Recorded before any animation starts, because what runs next depends on both flags.
    s.HitArr.set(used, Value(0));
    spendTool(*lvl, used, false);
    if (used == c.placeTool) {
        if (auto* s1 = clipNamed("s1")) {
            // If `playTool` went in earlier, this item completes the pair and `s1` runs from frame
            // 3 at once. Otherwise `s1` waits on frame 2 until the other item's animation has
            // ended.
            if (s.HitArr.get(c.playTool) == Value(0))
                s1->gotoAndPlay(kRunFrame);
            else
                s1->gotoAndStop(kPlacedFrame);
        }
    } else {
        // Input goes off before `d6` starts, so that taps don't interrupt its run.
        lvl->DisabledFunc();
        if (auto* d6 = clipNamed("d6")) d6->gotoAndPlay(kRunFrame);
    }
}

}  // namespace rooms
