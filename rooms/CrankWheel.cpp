/*
 * Drives a close-up whose frame entry decides the stage: frames 2 and 3 skip ahead when their
 * tool's `HitArr` entry is 0, and otherwise arm a use spot. A use spends the selected tool, fades
 * a cover with the level's input off and moves one frame on. On the wheel frame a press hooks a
 * mouse-up listener and a frame callback onto the stage, and the callback turns the wheel and
 * counts until finish() writes the result. `listening_` is set exactly while those hooks are on,
 * so stopListening() has to end each hold.
 */
#include "rooms/CrankWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {
constexpr double kCoverFade = 0.3;
constexpr const char* kTurnKey = "crankTurn";

// Rounded to the nearest whole degree, halves upward.
int wholeDegrees(double deg) {
    // Negative halves go up as well: -2.5 gives -2, where std::round would give -3.
    return static_cast<int>(std::floor(deg + 0.5));
}
}  // namespace

const VarSchema& CrankWheel::schema() {
    static const VarSchema s("CrankWheel", {{"tool1", VarType::Int, true},
                                            {"tool2", VarType::Int, true},
                                            {"spot", VarType::Int, true},
                                            {"finished", VarType::Terms, true},
                                            {"door", VarType::Text, false, Value("fdor")},
                                            {"turns", VarType::Int, false, Value(80)}});
    return s;
}

const CrankWheel::Config& CrankWheel::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.tool1 = r.integer("tool1");
    c.tool2 = r.integer("tool2");
    c.spot = r.integer("spot");
    c.turns = r.integer("turns");
    c.finished = r.raw("finished");
    c.door = r.text("door");
    return config_.emplace(std::move(c));
}

// Returns the first problem as text, or an empty string when there is none. A `turns` of 0 is
// refused because a count of 0 would already meet it, ending the lock on the first held frame even
// if that frame turned backwards.
std::string CrankWheel::checkPlaced(const rt::PlacedChild& placed) {
    if (std::string why = schema().checkPlaced(placed); !why.empty()) return why;
    const auto& vars = placed.child.vars;
    if (auto it = vars.find("turns"); it != vars.end() && it->second.toInt() < 1)
        return "the crank needs at least 1 turn";
    if (placed.symbol.frames < kWheel) return "the crank needs its four frames";
    if (std::string name = missingChild(placed.symbol, {"mc1", "d2", "mc2", "d3", "wheel", "ball"});
        !name.empty())
        return "the crank has no child \"" + name + "\"";
    return "";
}

void CrankWheel::constructed() {
    addFrameScript(kIdle, [this] { stop(); });
    addFrameScript(kFirstTool, [this] { enterFirst(); });
    addFrameScript(kSecondTool, [this] { enterSecond(); });
    addFrameScript(kWheel, [this] { enterWheel(); });
}

// Returns false with nothing changed unless `tool` is the selected item. A missing icon does not
// block the use: the flag is still cleared and the inventory call still made.
bool CrankWheel::spend(int tool) {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || selectedTool(*lvl, {tool}) != tool) return false;
    lvl->store().HitArr.set(tool, Value(0));
    if (auto* ic = lvl->icon(tool)) ic->gotoAndStop(1);
    lvl->coomonremo();
    return true;
}

// Without a level, stage or cover the frame changes at once, so the lock still moves on. Otherwise
// input stays off for the fade and comes back just before the frame change; the callback looks the
// level up again instead of holding a pointer across the wait.
void CrankWheel::fadeThen(const char* cover, double alpha, int nextFrame) {
    level::Level* lvl = level::levelOf(*this);
    rt::Stage* st = stage();
    auto* d = child(cover);
    if (!lvl || !st || !d) {
        gotoAndStop(nextFrame);
        return;
    }
    lvl->DisabledFunc();
    st->tweens().to(*d, {{rt::Prop::Alpha, alpha}}, kCoverFade, rt::Ease::QuadOut,
                    [this, nextFrame] {
                        if (level::Level* l = level::levelOf(*this)) l->EnabledFunc();
                        gotoAndStop(nextFrame);
                    });
}

void CrankWheel::enterFirst() {
    stop();
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    // With both tools used, entering frame 2 passes to 3 and from there to 4, so an opener that
    // aims at frame 2 lands on the stage reached.
    if (s->HitArr.get(config().tool1) == Value(0)) {
        gotoAndStop(kSecondTool);
        return;
    }
    if (auto* mc1 = child("mc1"))
        arm(*mc1, rt::EventType::Click, "useFirst", [this](rt::Event&) { useFirst(); });
}

void CrankWheel::useFirst() {
    // The frame is tested before spend(), which has side effects, so a call on another frame costs
    // no tool.
    if (currentFrame() != kFirstTool || !spend(config().tool1)) return;
    if (auto* mc1 = child("mc1")) disarm(*mc1, rt::EventType::Click, "useFirst");
    // Needs no null test, since spend() succeeds only with a level.
    level::Level* lvl = level::levelOf(*this);
    // From this use on the game counts as finished for the shell's timers: the countdown stops
    // and stays stopped, the clock runs on until the final page.
    if (rt::Stage* st = stage()) st->timers().clear(lvl->tInt);
    lvl->gameStatus = true;
    fadeThen("d2", 0, kSecondTool);
}

void CrankWheel::enterSecond() {
    stop();
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    if (s->HitArr.get(config().tool2) == Value(0)) {
        gotoAndStop(kWheel);
        return;
    }
    // fadeThen() sets only the end alpha, here 1, so the cover has to start clear for the fade to
    // show.
    if (auto* d3 = child("d3")) d3->setAlpha(0);
    if (auto* mc2 = child("mc2"))
        arm(*mc2, rt::EventType::Click, "useSecond", [this](rt::Event&) { useSecond(); });
}

void CrankWheel::useSecond() {
    if (currentFrame() != kSecondTool || !spend(config().tool2)) return;
    if (auto* mc2 = child("mc2")) disarm(*mc2, rt::EventType::Click, "useSecond");
    fadeThen("d3", 1, kWheel);
}

void CrankWheel::enterWheel() {
    stop();
    stopListening();
    gx_ = gy_ = count_ = 0;
    if (auto* ball = child("ball")) {
        ball->setMouseEnabled(false);
        ball->setMouseChildren(false);
    }
    if (auto* wheel = child("wheel"))
        arm(*wheel, rt::EventType::MouseDown, "pressWheel", [this](rt::Event&) { pressWheel(); });
}

void CrankWheel::moveBall() {
    rt::Stage* st = stage();
    auto* ball = child("ball");
    if (!st || !ball) return;
    // The pointer is brought into this clip's space, the one in which the positions of `ball` and
    // `wheel` are given.
    const rt::Point at = globalToLocal(st->pointer());
    ball->setPos(at.x, at.y);
}

void CrankWheel::pressWheel() {
    rt::Stage* st = stage();
    // A second press during a hold is ignored, so the hooks go on once.
    if (!st || held() || currentFrame() != kWheel) return;
    moveBall();
    listening_ = st;
    // The clip's id keeps the hooks of two cranks on the same stage apart.
    const std::string key = kTurnKey + std::to_string(id());
    // The listener sits on the stage, so a release away from the wheel is heard too. Its weak
    // pointer keeps the crank from being held alive: once the clip is gone, lock() gives null and
    // the release does nothing.
    auto self = std::weak_ptr<rt::DisplayObject>(shared_from_this());
    st->on(rt::EventType::MouseUp, key, [self](rt::Event&) {
        if (auto crank = std::dynamic_pointer_cast<CrankWheel>(self.lock())) crank->release();
    });
    st->addFrameCallback(
        key, [this] { turnFrame(); }, this);
}

void CrankWheel::turnFrame() {
    auto* wheel = child("wheel");
    auto* ball = child("ball");
    rt::Stage* st = stage();
    if (!wheel || !ball || !st || currentFrame() != kWheel) {
        stopListening();
        return;
    }
    moveBall();
    gx_ = wholeDegrees(wheel->rotation());
    if (ball->hitTestObject(*wheel)) {
        const rt::Point at = globalToLocal(st->pointer());
        // With y growing downward, a pointer straight below the wheel gives a = 90 and a rotation
        // of 360 + 90 + 270 = 720, the unturned wheel. A pointer to the right gives a = 0 and 630,
        // which equals -90.
        const double a =
            std::atan2(at.y - wheel->y(), at.x - wheel->x()) * 180.0 / std::numbers::pi;
        // The direction that points straight down in the unturned wheel turns to the pointer.
        wheel->setRotation(360 + a + 270);
        gy_ = wholeDegrees(wheel->rotation());
    }
    // gx_ is the rotation before this frame's turn and gy_ the one after it; off the wheel, gy_
    // keeps its last value. Going from 10 to 14 counts up and from 14 to 10 counts down. Equal
    // angles count up, so holding still also gains one per frame.
    count_ = gy_ >= gx_ ? count_ + 1 : std::max(0, count_ - 1);
    if (count_ >= config().turns) finish();
}

void CrankWheel::release() {
    stopListening();
}

// Does nothing when no hold is on, so release, finish and frame entry can each call it freely.
void CrankWheel::stopListening() {
    if (!listening_) return;
    const std::string key = kTurnKey + std::to_string(id());
    listening_->off(rt::EventType::MouseUp, key);
    listening_->removeFrameCallback(key);
    listening_ = nullptr;
}

// The hooks come off first, so no later frame can count and finish again. A missing wall or store
// skips only its own step, and the clip still returns to its idle look.
void CrankWheel::finish() {
    stopListening();
    level::LevelStore* s = storeOf(*this);
    WallView* wall = wallViewOf(*this);
    if (wall) wall->arrSpliceFun(config().spot);
    if (s) writeTerms(*s, config().finished);
    if (wall)
        if (auto* door = wall->childAs<rt::MovieClip>(config().door)) door->gotoAndPlay(2);
    gotoAndStop(kIdle);
}

}  // namespace rooms
