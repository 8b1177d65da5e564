/*
 * Picks the drawer's look from two stored facts, the open flag and the lock's slot, each time the
 * closed frame is entered. The closed frame either stays and takes taps, goes through the opening
 * fade, or jumps straight to the open frame. Because the flag is written as the fade begins, the
 * fade is a one-time step between the two resting looks.
 */
#include "rooms/LockedDrawer.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {
constexpr double kFrontFade = 0.2;
constexpr double kOpenFade = 0.3;
// The same length as `kOpenFade`, in milliseconds: the timer that moves to the open frame runs
// beside the 0.3 s tween, so the two values must change together.
constexpr int64_t kOpenFadeMs = 300;
constexpr int kClosed = 1, kOpening = 2, kOpen = 3;

void showBack(const rt::DisplayObject& o, bool shown) {
    if (auto* back = holderBackButton(o)) back->setVisible(shown);
}
}  // namespace

LockedDrawer::LockedDrawer() {
    addFrameScript(kClosed, [this] {
        stop();
        closedLook();
    });
    addFrameScript(kOpening, [this] {
        stop();
        opening();
    });
    addFrameScript(kOpen, [this] { stop(); });
}

const VarSchema& LockedDrawer::schema() {
    static const VarSchema s("LockedDrawer", {{"open", VarType::Terms, true},
                                              {"slot", VarType::Int, true},
                                              {"lockFrame", VarType::Int, true}});
    return s;
}

const LockedDrawer::Config& LockedDrawer::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.open = r.raw("open");
    c.slot = r.integer("slot");
    c.lockFrame = r.integer("lockFrame");
    return config_.emplace(std::move(c));
}

bool LockedDrawer::isOpen() const {
    level::LevelStore* s = storeOf(*this);
    return s && givenAndHolds(*s, config().open);
}

bool LockedDrawer::lockSolved() const {
    return puzzleDone(*this, config().slot);
}

void LockedDrawer::closedLook() {
    showBack(*this, true);
    // The open flag is asked first. An opened drawer normally has a solved lock too, so the other
    // order would play the fade on every visit.
    if (isOpen()) {
        gotoAndStop(kOpen);
        return;
    }
    if (lockSolved()) {
        gotoAndStop(kOpening);
        return;
    }
    if (auto* rc = child("rc"))
        arm(*rc, rt::EventType::Click, "toLock", [this](rt::Event&) { toLock(); });
}

void LockedDrawer::toLock() {
    auto* closeUp = dynamic_cast<rt::MovieClip*>(parent());
    // The state is checked again at the tap, since the handler was armed earlier. A drawer that
    // has moved on, is open or has its lock solved must not lead back to the lock.
    if (!closeUp || currentFrame() != kClosed || isOpen() || lockSolved()) return;
    showBack(*this, false);
    closeUp->gotoAndStop(config().lockFrame);
}

void LockedDrawer::opening() {
    showBack(*this, true);
    // Written before any fade or wait, so leaving the stage during them cannot undo the opening.
    if (level::LevelStore* s = storeOf(*this)) writeTerms(*s, config().open);
    // Input stays off until the drawer stands open, also where no lock's solve switched it off
    // (a lock solved in a game saved before its drawer opened).
    waitWithInputOff(*this, kOpenFadeMs, [this] { gotoAndStop(kOpen); });
    rt::Stage* stg = stage();
    // Without a stage only the fades are skipped; the flag and the wait above are already under
    // way.
    if (!stg) return;
    rt::Tweens& tw = stg->tweens();
    if (auto* front = child("d1")) tw.to(*front, {{rt::Prop::Alpha, 0}}, kFrontFade);
    if (auto* inside = child("d2")) {
        // Starts the inside fully clear, or the fade up to 1 would have nothing to show.
        inside->setAlpha(0);
        tw.to(*inside, {{rt::Prop::Alpha, 1}}, kOpenFade);
    }
}

}  // namespace rooms
