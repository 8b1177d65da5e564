/*
 * Runs a lock whose dials are child clips, each dial's current frame being its setting. The form
 * decides which frames hold the closed look, dials, fade and reward, and the frame scripts arm the
 * clicks for them. A tap goes through tapDial() and onTarget() to open(), which records the
 * solution in the level store; after a wait, showSolved() leads to the drawer or, through
 * rewardNow(), to the reward. The store is the lasting record, so a solved lock goes straight to
 * its reward when entered again.
 */
#include "rooms/CodeDial.h"

#include <functional>
#include <utility>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StateView.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {

// In seconds for the tweens, while kFadeMs is the same span in milliseconds for the timer that
// replaces a missing tween. Change the two together.
constexpr double kFade = 0.3;
constexpr double kShortFade = 0.2;
constexpr int kFadeMs = 300;

using Form = CodeDial::Form;
using Solved = CodeDial::Solved;

// The first of each is the default.
const EnumNames<Form> kForms = {
    {"box", Form::Box}, {"closeUp", Form::CloseUp}, {"bare", Form::Bare}, {"staged", Form::Staged}};
const EnumNames<Solved> kSolved = {{"fadeIn", Solved::FadeIn},
                                   {"fadeOut", Solved::FadeOut},
                                   {"crossFade", Solved::CrossFade},
                                   {"none", Solved::None},
                                   {"drawer", Solved::Drawer}};

}  // namespace

void CodeDial::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            // A form without a closed look reports frame 0, which never matches because f starts
            // at 1.
            if (f == closedFrame()) closedLook();
            if (f == dialFrame()) dialLook();
        });
    }
}

const VarSchema& CodeDial::schema() {
    // Built by a lambda, run once, because some keys need `allowed` or `needs` filled in before
    // they go into the list.
    static const VarSchema s = [] {
        VarKey form{"form", VarType::Text};
        form.allowed = namesOf(kForms);
        VarKey solved{"solved", VarType::Text};
        solved.allowed = namesOf(kSolved);
        VarKey retireWhen{"retireWhen", VarType::Conditions};
        // The condition guards only the `retire` list; `retireOther` is worked through in open()
        // without it.
        retireWhen.needs = {"retire"};
        VarKey removeWhen{"removeWhen", VarType::Conditions};
        removeWhen.needs = {"removeItem"};
        return VarSchema("CodeDial", {form,
                                      {"targets", VarType::Ints, true},
                                      {"gate", VarType::Conditions},
                                      {"slot", VarType::Int, true},
                                      {"retire", VarType::Ints},
                                      retireWhen,
                                      {"retireOther", VarType::SpotPairs},
                                      {"removeItem", VarType::Int},
                                      removeWhen,
                                      {"wait", VarType::Int, false, Value(200)},
                                      solved,
                                      {"cover", VarType::Text, false, Value("r2")},
                                      {"uncover", VarType::Text, false, Value("d1")}});
    }();
    return s;
}

const CodeDial::Config& CodeDial::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.form = r.choice("form", kForms);
    c.targets = r.ints("targets");
    c.gate = r.raw("gate");
    c.slot = r.integer("slot");
    c.retire = r.ints("retire");
    c.retireWhen = r.raw("retireWhen");
    c.retireOther = r.raw("retireOther");
    c.removeItem = r.integer("removeItem");
    c.removeWhen = r.raw("removeWhen");
    c.wait = r.integer("wait");
    c.solved = r.choice("solved", kSolved);
    c.cover = r.text("cover");
    c.uncover = r.text("uncover");
    return config_.emplace(std::move(c));
}

bool CodeDial::solved() const {
    return puzzleDone(*this, config().slot);
}

namespace {

// The frames of each form: closed look, dials, solved fade, reward (0: the form has none).
struct FormFrames {
    int closed, dial, fade, reward;
};

// A box runs 1, 2, 3, 4. A close-up has the same run one frame later, while bare and staged have
// no closed or fade frame and go from the dials to frame 3. Frames left out of the table, such as
// frame 1 of a close-up, simply stop.
const FormFrames& framesOf(Form form) {
    static const FormFrames box{1, 2, 3, 4}, closeUp{2, 3, 4, 5}, bare{0, 1, 0, 3},
        staged{0, 2, 0, 3};
    switch (form) {
        case Form::CloseUp:
            return closeUp;
        case Form::Bare:
            return bare;
        case Form::Staged:
            return staged;
        case Form::Box:
            break;
    }
    return box;
}

}  // namespace

int CodeDial::closedFrame() const {
    return framesOf(config().form).closed;
}
int CodeDial::dialFrame() const {
    return framesOf(config().form).dial;
}
int CodeDial::fadeFrame() const {
    return framesOf(config().form).fade;
}
int CodeDial::rewardFrame() const {
    return framesOf(config().form).reward;
}

// Dials count from 1 and targets from 0, so "d1" belongs to targets[0]. Null when there is no such
// child or it is not a movie clip, and callers have to test for that.
rt::MovieClip* CodeDial::dial(int i) const {
    return childAs<rt::MovieClip>("d" + std::to_string(i));
}

void CodeDial::closedLook() {
    if (solved()) {
        gotoAndStop(rewardFrame());
        return;
    }
    if (auto* rc = child("rc")) {
        arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            // The handler may still be armed when the clip stands on another frame, so a click
            // counts only on the closed look.
            if (currentFrame() != closedFrame()) return;
            // The dials have their own way back, `Down_btn`, which shows the holder's button again
            // when it returns to the closed look.
            if (auto* back = holderBackButton(*this)) back->setVisible(false);
            gotoAndStop(dialFrame());
        });
    }
}

void CodeDial::dialLook() {
    // Only a form with a closed look has a frame for this button to return to.
    if (closedFrame() > 0) {
        if (auto* own = child("Down_btn")) {
            arm(*own, rt::EventType::Click, "lockBack", [this](rt::Event&) {
                if (currentFrame() != dialFrame()) return;
                if (auto* back = holderBackButton(*this)) back->setVisible(true);
                gotoAndStop(closedFrame());
            });
        }
    }
    if (solved()) {
        gotoAndStop(rewardFrame());
        return;
    }
    for (int i = 1; i <= static_cast<int>(config().targets.size()); ++i) {
        rt::MovieClip* d = dial(i);
        if (!d) continue;
        // Dials start from frame 1 on each entry, so a half-set code does not survive leaving the
        // view.
        d->gotoAndStop(1);
        arm(*d, rt::EventType::Click, "dial", [this, d](rt::Event&) { tapDial(*d); });
    }
}

void CodeDial::tapDial(rt::MovieClip& d) {
    // Ignores a tap from a dial that is no longer this clip's child, or one that comes once the
    // lock has left its dial frame. The solved() test covers the wait after open(), when the dials
    // are still on show.
    if (d.parent() != this || currentFrame() != dialFrame() || solved()) return;
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    lvl->playSound("click");
    if (d.currentFrame() < d.totalFrames()) d.gotoAndStop(d.currentFrame() + 1);
    // The gate is looked at only on a tap: if it comes to hold later, the lock stays shut until a
    // dial is tapped again.
    if (onTarget() && allHold(lvl->store(), config().gate)) open();
}

bool CodeDial::onTarget() const {
    const auto& targets = config().targets;
    // With no targets the loop below would find nothing wrong and report a match.
    if (targets.empty()) return false;
    for (size_t i = 0; i < targets.size(); ++i) {
        rt::MovieClip* d = dial(static_cast<int>(i) + 1);
        // Targets 3 and 1 need "d1" on frame 3 and "d2" on frame 1. A missing dial counts as a
        // mismatch, although dialLook() passes over it.
        if (!d || d->currentFrame() != targets[i]) return false;
    }
    return true;
}

// Called from tapDial() alone, which has already found the level, so the pointer is used here
// without a test.
void CodeDial::open() {
    level::Level* lvl = level::levelOf(*this);
    level::LevelStore& s = lvl->store();
    const Config& c = config();
    // Recorded before anything else, so the conditions tested below already see this puzzle as
    // done.
    s.PuzzleArr.set(c.slot, Value("Done"));
    lvl->DisabledFunc();
    if (WallView* wall = wallViewOf(*this); wall && allHold(s, c.retireWhen))
        for (int k : c.retire) wall->arrSpliceFun(k);
    // In each pair the first value picks the level's list and the second is what gets spliced out
    // of it. Entries that are not pairs are skipped.
    for (const Value& pair : c.retireOther.list()) {
        const auto& wk = pair.list();
        if (wk.size() == 2) lvl->MarrSpliceFun40(wk[1], s.marr(wk[0].toInt()));
    }
    // 0 means that no item is to be removed.
    if (c.removeItem > 0 && allHold(s, c.removeWhen)) {
        lvl->PanelSpliceFun(c.removeItem);
        lvl->loopFun();
    }
    for (int i = 1; i <= static_cast<int>(c.targets.size()); ++i)
        if (rt::MovieClip* d = dial(i)) disarm(*d, rt::EventType::Click, "dial");
    // The wait is the level's: a view left meanwhile drops only its solved look.
    waitWithInputOff(*this, c.wait, [this] { showSolved(); });
}

void CodeDial::showSolved() {
    const Config& c = config();
    // Input stays off through the fade, or until the drawer stands open.
    if (level::Level* lvl = level::levelOf(*this)) lvl->DisabledFunc();
    if (c.solved == Solved::Drawer) {
        // The drawer path ends here: it does not pass through rewardNow(), so this clip neither
        // enables input nor goes to its reward frame.
        if (rt::MovieClip* closeUp = enclosingCloseUp()) closeUp->gotoAndStop(2);
        return;
    }
    // Undoes the hiding done in closedLook(), which only forms with a closed look go through.
    if (closedFrame() > 0)
        if (auto* back = holderBackButton(*this)) back->setVisible(true);
    rt::Stage* stg = stage();
    // Bare and staged locks have fade frame 0, so they go straight to the reward whatever `solved`
    // says.
    if (c.solved == Solved::None || fadeFrame() == 0 || !stg) {
        rewardNow();
        return;
    }
    // Comes before the fades are set up, because they look up their covers among the children
    // present on this frame.
    gotoAndStop(fadeFrame());
    rt::Tweens& tw = stg->tweens();
    // Returns true only if a tween was started that will call `done`. On false the caller has to
    // see to the ending itself, or input would stay off.
    auto fade = [&](const std::string& name, double from, double to, double seconds,
                    std::function<void()> done) {
        auto* cover = child(name);
        if (!cover) return false;
        cover->setAlpha(from);
        tw.to(*cover, {{rt::Prop::Alpha, to}}, seconds, rt::Ease::QuadOut, std::move(done));
        return true;
    };
    auto end = [this] { rewardNow(); };
    bool ends = false;
    if (c.solved == Solved::CrossFade) {
        // This fade carries no callback: at 0.2 s it is over before the cover's 0.3 s, and the
        // cover's tween alone ends the look.
        if (auto* gone = child(c.uncover))
            tw.to(*gone, {{rt::Prop::Alpha, 0}}, kShortFade, rt::Ease::QuadOut);
        ends = fade(c.cover, 0, 1, kFade, end);
    } else {
        const bool in = c.solved == Solved::FadeIn;
        // Fading in takes the cover's alpha from 0 to 1, fading out from 1 to 0.
        ends = fade(c.cover, in ? 0 : 1, in ? 1 : 0, kFade, end);
    }
    // Without its cover the look still ends on time.
    if (!ends) stg->timers().setTimeout(kFadeMs, end, this);
}

void CodeDial::rewardNow() {
    // Gives back the input that open() and showSolved() switched off. Each path through
    // showSolved() other than the drawer has to end here.
    if (level::Level* lvl = level::levelOf(*this)) lvl->EnabledFunc();
    gotoAndStop(rewardFrame());
    // What the open dials reveal beside them (a card that was hidden while they stood shut)
    // shows now, not only on the next visit.
    if (rt::MovieClip* closeUp = enclosingCloseUp())
        for (const auto& c : closeUp->children())
            if (auto* look = dynamic_cast<StateView*>(c.get())) look->applyHides();
}

// Climbs to the ancestor that sits directly on the wall: with wall, close-up, panel and lock
// nested in that order, it returns the close-up. Null if that ancestor is not a movie clip.
rt::MovieClip* CodeDial::enclosingCloseUp() const {
    for (rt::DisplayObject* p = parent(); p; p = p->parent())
        if (dynamic_cast<WallView*>(p->parent())) return dynamic_cast<rt::MovieClip*>(p);
    // No wall above, so the direct parent stands in, or null when there is none.
    return dynamic_cast<rt::MovieClip*>(parent());
}

}  // namespace rooms
