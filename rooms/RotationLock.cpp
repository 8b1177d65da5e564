/*
 * Runs the rotation puzzle by frame scripts: entering a frame stops the clip, counts a visit and
 * sets up that frame's taps or animation. A tap on a part starts a tween; its end keeps the new
 * angle and, once every angle is 0, marks the puzzle slot and leads through frame 4 to frame 5.
 * Tween and timer callbacks carry the visit number they began with, so one left over from an
 * earlier showing cannot move the clip.
 */
#include "rooms/RotationLock.h"

#include <algorithm>
#include <string>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

void RotationLock::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            ++visit_;
            // Frame 4 keeps the hold taken by the solving turn, so no tap gets in between the wait
            // and the fade.
            if (f != 4) input_.release();
            if (f == 1) approach();
            if (f == 2) armOwnBack();  // the row of slots sends the lock on when full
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
        VarKey start("start", VarType::Ints, true);
        // Each tap adds 30, so a start of 45 would step from -15 to 15 and miss 0 for good.
        start.multipleOf = kTurn;
        return VarSchema("RotationLock", {start, {"puzzle", VarType::Int, true}});
    }();
    return s;
}

const RotationLock::Config& RotationLock::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.start = r.ints("start");
    c.puzzle = r.integer("puzzle");
    return config_.emplace(std::move(c));
}

int RotationLock::normalised(int deg) {
    // The added 360 is needed because % keeps the sign of a negative left side: -210 gives -30,
    // then 330, then 150. An input of 180 becomes -180.
    return ((deg + 180) % 360 + 360) % 360 - 180;
}

bool RotationLock::solved() const {
    return puzzleDone(*this, config().puzzle);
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
        // Pushed even when the child is missing, so that angles_[n - 1] stays the entry of part n.
        angles_.push_back(normalised(c.start[i]));
        auto* part = child("r" + std::to_string(n));
        if (!part) continue;
        part->setRotation(angles_.back());
        arm(*part, rt::EventType::Click, "part", [this, n](rt::Event&) { tapPart(n); });
    }
}

void RotationLock::tapPart(int n) {
    auto* part = child("r" + std::to_string(n));
    // One turn at a time: a tap is dropped while another part turns and during the wait after the
    // solving turn.
    if (!part || !stage() || currentFrame() != 3 || solved() || input_.held()) return;
    // Left unnormalised so the tween keeps turning forward: from 150 it runs to 180, and only
    // turned() keeps that as -180.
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
    // partsView() jumps straight here when the puzzle is already solved, skipping reveal(), so the
    // button that approach() hid has to come back here too.
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
}

}  // namespace rooms
