/*
 * Checks a sequence of taps by growing a text. Entering the parts' frame empties the text and arms
 * the parts; tapPart() appends the tapped name, gives the part its pressed look and compares the
 * whole text with the answer. On a match success() updates the store at once, turns the level's
 * input off and starts a delay, after which afterDelay() by default calls opened() to turn the
 * input on and move on. Subclasses can choose other frames, add work in onSolved() or replace the
 * end of the delay.
 */
#include "rooms/SequenceLock.h"

#include "level/Level.h"
#include "rooms/BlockingAnimation.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

void SequenceLock::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            // Tested first because both looks can fall on frame 1 (`partsFrame` 1 with the default
            // closed frame); the parts then win.
            if (f == partsFrame())
                partsLook();
            else if (f == closedFrame())
                closedLook();
        });
    }
}

const VarSchema& SequenceLock::schema() {
    static const VarSchema s("SequenceLock", {{"parts", VarType::Int, true},
                                              {"answer", VarType::Text, true},
                                              {"gate", VarType::Conditions},
                                              {"slot", VarType::Int, true},
                                              {"retire", VarType::Ints},
                                              {"retireOther", VarType::SpotPairs},
                                              {"removeItem", VarType::Int},
                                              {"removeWhen", VarType::Conditions},
                                              {"delay", VarType::Int, false, Value(200)},
                                              {"then", VarType::Int},
                                              {"thenParent", VarType::Int},
                                              {"showBack", VarType::Bool, false, Value(true)},
                                              {"closeFirst", VarType::Bool},
                                              {"repeatable", VarType::Bool},
                                              {"pressMs", VarType::Int},
                                              {"pressBlocks", VarType::Bool},
                                              {"pressPlay", VarType::Bool},
                                              {"partsFrame", VarType::Int, false, Value(2)},
                                              {"backParent", VarType::Int},
                                              {"solvedFrame", VarType::Int},
                                              {"keepClosedLook", VarType::Bool}});
    return s;
}

const SequenceLock::Config& SequenceLock::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.parts = r.integer("parts");
    c.answer = r.text("answer");
    c.gate = r.raw("gate");
    c.slot = r.integer("slot");
    c.retire = r.ints("retire");
    c.retireOther = r.raw("retireOther");
    c.removeItem = r.integer("removeItem");
    c.removeWhen = r.raw("removeWhen");
    c.delay = r.integer("delay");
    c.then = r.integer("then");
    c.thenParent = r.integer("thenParent");
    c.showBack = r.flag("showBack");
    c.closeFirst = r.flag("closeFirst");
    c.repeatable = r.flag("repeatable");
    c.pressMs = r.integer("pressMs");
    c.pressBlocks = r.flag("pressBlocks");
    c.pressPlay = r.flag("pressPlay");
    c.partsFrame = r.integer("partsFrame");
    c.backParent = r.integer("backParent");
    c.solvedFrame = r.integer("solvedFrame");
    c.keepClosedLook = r.flag("keepClosedLook");
    return config_.emplace(std::move(c));
}

bool SequenceLock::solved() const {
    return puzzleDone(*this, config().slot);
}

int SequenceLock::thenFrame() const {
    return config().then ? config().then : totalFrames();
}

int SequenceLock::solvedFrame() const {
    // Falls back twice, since 0 means unset: `solvedFrame`, then `then`, then the last frame. With
    // only `then` = 4 given, a solved lock goes to frame 4.
    return config().solvedFrame ? config().solvedFrame : thenFrame();
}

int SequenceLock::partsFrame() const {
    return config().partsFrame;
}

rt::MovieClip* SequenceLock::part(int i) const {
    return childAs<rt::MovieClip>("m" + std::to_string(i));
}

void SequenceLock::closedLook() {
    // With `keepClosedLook` a solved lock stays here with `rc` still armed; in the default frames
    // that tap enters the parts' frame, which sends it on to solvedFrame().
    if (solved() && !config().keepClosedLook) {
        gotoAndStop(solvedFrame());
        return;
    }
    if (auto* rc = child("rc")) {
        arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(false);
            gotoAndStop(closedFrame() + 1);
        });
    }
}

void SequenceLock::partsLook() {
    if (auto* own = child("Down_btn")) {
        arm(*own, rt::EventType::Click, "lockBack", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(true);
            if (int f = config().backParent) {
                if (auto* p = dynamic_cast<rt::MovieClip*>(parent())) p->gotoAndStop(f);
                return;
            }
            gotoAndStop(closedFrame());
        });
    }
    str_.clear();
    str1_ = config().answer;
    if (solved()) {
        gotoAndStop(solvedFrame());
        return;
    }
    const int parts = config().parts;
    for (int i = 1; i <= parts; ++i) {
        rt::MovieClip* p = part(i);
        if (!p) continue;
        // Parts left on frame 2 by an earlier attempt go back to frame 1 and are armed again, to
        // match the emptied text.
        p->gotoAndStop(1);
        arm(*p, rt::EventType::Click, "part", [this, p](rt::Event&) { tapPart(*p); });
    }
}

void SequenceLock::tapPart(rt::MovieClip& p) {
    if (p.parent() != this || currentFrame() != partsFrame()) return;
    // Nothing is trimmed from the text: with the answer "m1m3", the taps m1, m2, m3 give "m1m2m3",
    // which no further tap can turn into the answer.
    str_ += p.name();
    const Config& c = config();
    if (!c.repeatable) {
        // Disarmed after its tap, so a part that is not repeatable enters the text once per
        // attempt.
        disarm(p, rt::EventType::Click, "part");
        p.gotoAndStop(2);
    } else if (c.pressPlay) {
        p.gotoAndPlay(2);
    } else if (const int ms = c.pressMs; ms > 0 && stage()) {
        p.gotoAndStop(2);
        const bool blocks = c.pressBlocks;
        level::Level* lvl = level::levelOf(*this);
        if (blocks && lvl) lvl->DisabledFunc();
        // Held weakly because the part may be gone when the timer fires.
        auto weak = std::weak_ptr<rt::DisplayObject>(p.shared_from_this());
        // Once the lock is solved its own wait decides when input comes back.
        stage()->timers().setTimeout(
            ms,
            [this, weak, blocks, lvl] {
                if (auto q = std::dynamic_pointer_cast<rt::MovieClip>(weak.lock()))
                    q->gotoAndStop(1);
                if (blocks && lvl && !solved()) lvl->EnabledFunc();
            },
            this);
    }
    level::LevelStore* s = storeOf(*this);
    // The gate counts only on the tap that completes the text; if it fails then, the next tap
    // makes the text too long and the parts' frame has to be entered again.
    if (s && str_ == str1_ && allHold(*s, c.gate)) success();
}

void SequenceLock::success() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    level::LevelStore& s = lvl->store();
    // A part still turning would switch the input on before the wait is over.
    const Config& c = config();
    for (int i = 1; i <= c.parts; ++i) {
        rt::MovieClip* p = part(i);
        if (!p) continue;
        disarm(*p, rt::EventType::Click, "part");
        if (auto* anim = dynamic_cast<BlockingAnimation*>(p)) anim->keepInputOff();
    }
    // Set before the wait, so that a press timer firing during it finds solved() true and leaves
    // the input off.
    s.PuzzleArr.set(c.slot, Value("Done"));
    lvl->DisabledFunc();
    if (WallView* wall = wallViewOf(*this))
        for (int k : c.retire) wall->arrSpliceFun(k);
    // Each pair is [wall, spot]: [3, 12] passes spot 12 with the list of wall 3. An entry of
    // another length is skipped.
    for (const Value& pair : c.retireOther.list()) {
        const auto& wk = pair.list();
        if (wk.size() == 2) lvl->MarrSpliceFun40(wk[1], s.marr(wk[0].toInt()));
    }
    if (c.removeItem > 0 && allHold(s, c.removeWhen)) {
        lvl->PanelSpliceFun(c.removeItem);
        lvl->loopFun();
    }
    // An override runs with the slot set and the item removal done, but with the input off and the
    // delay still ahead.
    onSolved();
    const int delay = c.delay;
    // Without a stage there is no timer, so the lock goes on at once instead of waiting with the
    // input off.
    if (rt::Stage* stg = stage())
        stg->timers().setTimeout(
            delay, [this] { afterDelay(); }, this);
    else
        afterDelay();
}

void SequenceLock::opened() {
    level::Level* lvl = level::levelOf(*this);
    const Config& c = config();
    if (c.showBack)
        if (auto* back = holderBackButton(*this)) back->setVisible(true);
    // Undoes the DisabledFunc() of success(). An afterDelay() override that does not call the base
    // one has to turn the input on itself.
    if (lvl) lvl->EnabledFunc();
    if (c.closeFirst)
        if (WallView* wall = wallViewOf(*this)) wall->endFun1();
    // `thenParent` wins over `then`: the enclosing clip changes frame and the lock's own frame is
    // left alone.
    if (const int f = c.thenParent) {
        if (auto* p = dynamic_cast<rt::MovieClip*>(parent())) p->gotoAndStop(f);
        return;
    }
    gotoAndStop(thenFrame());
}

}  // namespace rooms
