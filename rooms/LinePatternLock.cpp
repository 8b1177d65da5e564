/*
 * Runs a drag puzzle as a small state machine driven by frame scripts. Entering frame 2 arms the
 * dots; a press then hooks the stage's pointer release and a per-frame callback, and that callback
 * feeds joins into the chain until it matches the answer or the pointer is let go. The flags
 * `dragging_` and `gameEnd_` decide which of these steps may still act, and `visit_` tells the
 * delayed end of a solve whether the clip has entered another frame since. Whatever ends a drag
 * goes through stopListening, so the stage hooks and `dragging_` change together.
 */
#include "rooms/LinePatternLock.h"

#include <string>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

const rt::GlowFilter LinePatternLock::kGlow{0xffccff, 1, 8, 8, 3};

namespace {
const char* const kDragKey = "linePattern";
}

void LinePatternLock::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        // The same script runs on every frame, so any frame entry ends an input hold left by the
        // one before and gives `visit_` a new number, which makes a pending solve timer give up
        // its move.
        addFrameScript(f, [this, f] {
            stop();
            ++visit_;
            input_.release();
            if (f == 1) approach();
            if (f == 2) setUp();
        });
    }
}

void LinePatternLock::onRemovedFromStage() {
    // The hooks sit on the stage and not on this clip, so they have to be taken off here before
    // the base class handles the removal.
    stopListening();
    input_.release();
    rt::MovieClip::onRemovedFromStage();
}

const VarSchema& LinePatternLock::schema() {
    static const VarSchema s = [] {
        VarKey retireWhen("retireWhen", VarType::Conditions);
        // Conditions for retiring mean nothing without spots to retire, so the key is tied to
        // `retire`.
        retireWhen.needs = {"retire"};
        return VarSchema("LinePatternLock", {{"answer", VarType::Ints, true},
                                             {"dots", VarType::Int, false, Value(9)},
                                             {"gate", VarType::Conditions},
                                             {"puzzle", VarType::Int, true},
                                             {"retire", VarType::Ints},
                                             retireWhen,
                                             {"then", VarType::Int, true}});
    }();
    return s;
}

const LinePatternLock::Config& LinePatternLock::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.answer = r.ints("answer");
    c.dots = r.integer("dots");
    c.gate = r.raw("gate");
    c.puzzle = r.integer("puzzle");
    c.retire = r.ints("retire");
    c.retireWhen = r.raw("retireWhen");
    c.then = r.integer("then");
    return config_.emplace(std::move(c));
}

bool LinePatternLock::solved() const {
    return puzzleDone(*this, config().puzzle);
}

rt::Point LinePatternLock::dotPosition(int dot) const {
    const auto* d = child("d" + std::to_string(dot));
    return d ? rt::Point{d->x(), d->y()} : rt::Point{};
}

void LinePatternLock::approach() {
    stopListening();
    clearDrawing();
    // clearDrawing only empties the pending line; the closed look has no use for the clip itself,
    // so it is taken off as well. setUp makes a fresh one.
    if (line_) removeChild(line_.get());
    line_.reset();
    if (auto* rc = child("rc")) {
        arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(false);
            gotoAndStop(2);
        });
    }
}

void LinePatternLock::setUp() {
    gameEnd_ = false;
    clearDrawing();
    newLine();
    // A solved lock can still be opened and left again, but its dots take no presses.
    if (!solved()) armDots();
    if (auto* own = child("Down_btn")) {
        arm(*own, rt::EventType::Click, "lockBack", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(true);
            gotoAndStop(1);
        });
    }
}

// A new, empty line clip on top, its pen at the start point; it replaces an unused one.
void LinePatternLock::newLine() {
    if (line_) removeChild(line_.get());
    line_ = std::make_shared<rt::Shape>();
    line_->lineStyle(kLineWidth, kLineColour);
    line_->moveTo(start_);
    addChild(line_);
}

void LinePatternLock::armDots() {
    // Marks every dot as not yet joined. Both a new entry and a failed drag come through here, so
    // each attempt starts with all dots free.
    gameEnd_ = false;
    for (int i = 1; i <= config().dots; ++i) {
        auto* d = child("d" + std::to_string(i));
        // A missing dot clip is passed over, so `dots` may exceed the clips on the frame.
        if (!d) continue;
        d->var("enab") = Value(false);
        d->var("num") = Value(i);
        arm(*d, rt::EventType::MouseDown, "dot", [this, i](rt::Event&) { press(i); });
    }
}

void LinePatternLock::press(int dot) {
    rt::Stage* stg = stage();
    // One drag at a time, none after the solve, and none from a press that arrives once the clip
    // has left frame 2.
    if (!stg || dragging_ || gameEnd_ || currentFrame() != 2) return;
    // The pressed dot is not put in the chain here. It only sets the pen; frame() joins it once
    // `dragclip` is found over its `ss`.
    start_ = dotPosition(dot);
    if (auto* drag = child("dragclip")) {
        const rt::Point at = globalToLocal(stg->pointer());
        drag->setPos(at.x, at.y);
    }
    newLine();
    dragging_ = true;
    // Remembers which stage was hooked, so stopListening can unhook that very one without asking
    // stage() again.
    listening_ = stg;
    // The id in the key keeps two locks on one stage from sharing a hook.
    const std::string key = kDragKey + std::to_string(id());
    // The stage's handler holds the lock weakly: it neither keeps the lock alive nor calls into
    // one that has been destroyed.
    auto self = std::weak_ptr<rt::DisplayObject>(shared_from_this());
    stg->on(rt::EventType::MouseUp, key, [self](rt::Event&) {
        if (auto lock = std::dynamic_pointer_cast<LinePatternLock>(self.lock())) lock->release();
    });
    stg->addFrameCallback(
        key, [this] { frame(); }, this);
}

void LinePatternLock::frame() {
    rt::Stage* stg = stage();
    auto* drag = child("dragclip");
    if (!dragging_ || !stg || !drag) return;
    const rt::Point at = globalToLocal(stg->pointer());
    drag->setPos(at.x, at.y);
    for (int i = 1; i <= config().dots; ++i) {
        auto* d = child("d" + std::to_string(i));
        // A dot counts once per drag, so crossing it again adds nothing to the chain.
        if (!d || d->getVar("enab") == Value(true)) continue;
        auto* ss = d->child("ss");
        if (ss && ss->hitTestObject(*drag)) {
            join(i);
            // Ends the pass after one join. join() may have solved the lock and taken this
            // callback off, so the loop must not go on.
            return;
        }
    }
}

void LinePatternLock::join(int dot) {
    child("d" + std::to_string(dot))->var("enab") = Value(true);
    chain_.push_back(dot);
    const rt::Point at = dotPosition(dot);
    // The pending line is drawn anew from `start_` to the dot. After a press on dot 5 the first
    // join draws from 5 to 5, a line without length; joining dot 2 next draws from 5 to 2.
    line_->clear();
    line_->lineStyle(kLineWidth, kLineColour);
    line_->moveTo(start_);
    line_->lineTo(at);
    line_->setGlow(kGlow);
    start_ = at;
    segments_.push_back(line_);
    // Lets go of the finished line before newLine runs. Otherwise newLine would take it off the
    // clip as an unused one.
    line_.reset();
    newLine();
    // The chain is compared once it is as long as the answer: a solve comes only with that join.
    const Config& c = config();
    level::LevelStore* s = storeOf(*this);
    // With the answer 1, 2, 3 the test can pass only at the third join. A fourth dot makes the
    // sizes differ, and the chain only grows during a drag, so a wrong order or a failed gate
    // needs a new drag.
    if (s && chain_.size() == c.answer.size() && chain_ == c.answer && allHold(*s, c.gate)) solve();
}

void LinePatternLock::solve() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || !stage()) return;
    const Config& c = config();
    // Set before the rest so that release() and press() leave the solved drawing alone while the
    // wait runs.
    gameEnd_ = true;
    input_.hold(*this);
    // The slot is written at the solve and not after the wait, so leaving early does not lose it.
    lvl->store().PuzzleArr.set(c.puzzle, Value("Done"));
    if (!c.retire.empty() && allHold(lvl->store(), c.retireWhen))
        if (WallView* wall = wallViewOf(*this))
            for (int k : c.retire) wall->arrSpliceFun(k);
    stopListening();
    // The wait carries the visit number of the solve. If a frame was entered meanwhile, say visit
    // 4 has become 5, the callback releases the input and does nothing more.
    stage()->timers().setTimeout(
        kSolvedWaitMs,
        [this, v = visit_] {
            input_.release();
            if (v != visit_) return;
            clearDrawing();
            if (auto* back = holderBackButton(*this)) back->setVisible(true);
            if (auto* box = dynamic_cast<rt::MovieClip*>(parent())) box->gotoAndStop(config().then);
        },
        this);
}

void LinePatternLock::release() {
    // After a solve the drawing stays until the wait is over, so letting go of the pointer changes
    // nothing.
    if (gameEnd_) return;
    clearDrawing();
    stopListening();
    armDots();
}

void LinePatternLock::clearDrawing() {
    if (line_) line_->clear();
    // Finished lines are children of this clip, so they are removed one by one before the list
    // drops them. The pending line is only emptied and stays for reuse or replacement.
    for (auto& seg : segments_) removeChild(seg.get());
    segments_.clear();
    chain_.clear();
}

void LinePatternLock::stopListening() {
    // Cleared even when no stage was hooked, so callers may use this at any time, also twice in a
    // row.
    dragging_ = false;
    if (!listening_) return;
    const std::string key = kDragKey + std::to_string(id());
    listening_->off(rt::EventType::MouseUp, key);
    listening_->removeFrameCallback(key);
    listening_ = nullptr;
}

}  // namespace rooms
