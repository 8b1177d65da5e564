/*
 * Drives a clip whose stage frames wait for a click, with a tool or without, and then lead on to
 * another frame. enterFrame sends a stage frame to enterStage, which passes over a stage already
 * used or arms its spot. The click runs use, which writes the store, settles the tool and hands
 * over to fadeAndGo. Transitions other than the immediate one call DisabledFunc, and the matching
 * EnabledFunc comes from finishStep or from the animation's end frame, so a new transition must
 * reach one of them.
 */
#include "rooms/UseHotspot.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {
constexpr double kShort = 0.2;
constexpr double kStep = 0.3;
// The same span as kStep in milliseconds, for the timer that stands in for a missing cover; the
// two must change together.
constexpr int64_t kStepMs = 300;
}  // namespace

void UseHotspot::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enterFrame(f); });
}

namespace {

using Fade = UseHotspot::Fade;

// Serves both as the schema's list of allowed names and as the table that stages() reads the
// choice with, so a new fade needs its entry here.
const EnumNames<Fade> kFades = {
    {"immediate", Fade::Immediate},
    {"coverIn", Fade::CoverIn},
    {"coverOut", Fade::CoverOut},
    {"swap", Fade::Swap},
    {"page", Fade::Page},
    {"coverReset", Fade::CoverReset},
    {"twoCoversIn", Fade::TwoCoversIn},
    {"animation", Fade::Animation},
    {"coverThenAnimation", Fade::CoverThenAnimation},
};

}  // namespace

const VarSchema& UseHotspot::schema() {
    static const VarSchema s = [] {
        VarKey spot = stagedKey("spot", VarType::Text);
        spot.required = true;
        VarKey fade = stagedKey("fade", VarType::Text, Value("immediate"));
        fade.allowed = namesOf(kFades);
        VarKey retireWhen = stagedKey("retireWhen", VarType::Conditions);
        retireWhen.needs = {"retire"};
        return VarSchema("UseHotspot", {spot,
                                        stagedKey("tool", VarType::Ints),
                                        stagedKey("set", VarType::Terms),
                                        stagedKey("usedWhen", VarType::Conditions),
                                        stagedKey("next", VarType::Int),
                                        stagedKey("after", VarType::Int),
                                        stagedKey("keep", VarType::Bool),
                                        stagedKey("consumeWhen", VarType::Conditions),
                                        stagedKey("extra", VarType::Conditions),
                                        fade,
                                        stagedKey("cover", VarType::Text, Value("d2")),
                                        stagedKey("playFrom", VarType::Int, Value(2)),
                                        stagedKey("animEnd", VarType::Int),
                                        stagedKey("hideIcon", VarType::Bool),
                                        stagedKey("retire", VarType::Ints),
                                        retireWhen,
                                        stagedKey("add", VarType::Ints),
                                        stagedKey("remove", VarType::Ints),
                                        {"done", VarType::Conditions},
                                        {"doneFrame", VarType::Int}});
    }();
    return s;
}

// Builds the stage list once and keeps it. stageAt hands out pointers into this vector, so it must
// not be changed after it is filled.
const std::vector<UseHotspot::StageDef>& UseHotspot::stages() const {
    if (stages_) return *stages_;
    const VarReader r(schema(), *this);
    stages_.emplace();
    for (int f : r.stages()) {
        // A stage without a spot is left out, and its frame is then handled like any other.
        if (!r.has("spot", f)) continue;
        StageDef st;
        st.frame = f;
        st.spot = r.text("spot", f);
        st.tools = r.ints("tool", f);
        st.set = r.raw("set", f);
        st.keep = r.flag("keep", f);
        st.consumeWhen = r.raw("consumeWhen", f);
        st.extra = r.raw("extra", f);
        st.fade = r.choice("fade", kFades, f);
        st.cover = r.text("cover", f);
        st.playFrom = r.integer("playFrom", f);
        st.animEnd = r.integer("animEnd", f);
        st.hideIcon = r.flag("hideIcon", f);
        st.retire = r.ints("retire", f);
        st.retireWhen = r.raw("retireWhen", f);
        st.add = r.ints("add", f);
        st.remove = r.ints("remove", f);
        const bool animated = st.fade == Fade::Animation || st.fade == Fade::CoverThenAnimation;
        const StageLinks links = stageLinks(r, f, animated && st.animEnd, st.animEnd);
        st.next = links.next;
        st.after = links.after;
        st.usedWhen = r.raw("usedWhen", f);
        // Without its own condition a stage counts as used once its effect is in the store. Tool
        // 35 alone gives [["HitArr", 35, 0]], the value use() writes; otherwise the set terms are
        // the test. With several tools and no set it stays unset, and givenAndHolds is then false,
        // so the stage is not passed over.
        if (st.usedWhen.isUnset()) {
            if (st.tools.size() == 1 && st.set.isUnset())
                st.usedWhen = Value(Value::ListData{
                    Value(Value::ListData{Value("HitArr"), Value(st.tools[0]), Value(0)})});
            else
                st.usedWhen = st.set;
        }
        stages_->push_back(std::move(st));
    }
    return *stages_;
}

const UseHotspot::StageDef* UseHotspot::stageAt(int f) const {
    return stageOn(stages(), f);
}

void UseHotspot::enterFrame(int f) {
    // Stages come first, so a stage on frame 1 takes the place of the idle look.
    if (const StageDef* st = stageAt(f)) {
        enterStage(*st);
        return;
    }
    if (f == 1) {
        stop();
        idle();
        return;
    }
    // The end of a use's animation, and the frame after it, where the clip rests.
    for (const StageDef& st : stages()) {
        if (!st.animEnd) continue;
        // With animEnd 20, frame 20 calls EnabledFunc and brings the icons back, and the clip
        // plays on to stop at 21. The icons of all the stage's tools are restored, because the one
        // that was used is not recorded.
        if (f == st.animEnd) {
            level::Level* lvl = level::levelOf(*this);
            if (!lvl) continue;
            lvl->EnabledFunc();
            if (st.hideIcon)
                for (int t : st.tools)
                    if (auto* ic = lvl->icon(t)) ic->setAlpha(1);
        }
        if (f == st.animEnd + 1) stop();
    }
}

void UseHotspot::idle() {
    const VarReader r(schema(), *this);
    if (!r.has("done")) return;
    level::LevelStore* s = storeOf(*this);
    // Moves to the finished look if done is given and holds; without a doneFrame that is the last
    // frame.
    if (s && givenAndHolds(*s, r.raw("done")))
        gotoAndStop(r.has("doneFrame") ? r.integer("doneFrame") : totalFrames());
}

void UseHotspot::enterStage(const StageDef& st) {
    stop();
    // Records just the first tool, under a name made from the frame: tool 35 on frame 2 sets
    // Hcount2 to 35.
    if (!st.tools.empty()) var("Hcount" + std::to_string(st.frame)) = Value(st.tools[0]);
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    // Tested before any cover is hidden or the spot armed, so a used stage is passed over
    // untouched.
    if (givenAndHolds(*s, st.usedWhen)) {
        gotoAndStop(st.after);
        return;
    }
    auto hide = [this](const std::string& name) {
        if (auto* c = child(name)) c->setAlpha(0);
    };
    if (st.fade == Fade::CoverIn) hide(st.cover);
    if (st.fade == Fade::Swap || st.fade == Fade::Page) hide("d2");
    if (st.fade == Fade::CoverThenAnimation) hide(st.cover);
    if (st.fade == Fade::TwoCoversIn) {
        hide("d3");
        hide("d1");
    }
    auto* spotObj = child(st.spot);
    if (!spotObj) return;
    // The handler keeps the frame number, and use() looks the stage up again when the click comes.
    const int f = st.frame;
    arm(*spotObj, rt::EventType::Click, "use", [this, f](rt::Event&) { use(f); });
}

// The checks come before any change, so a click with the wrong tool or an unmet extra condition
// leaves the spot armed and the store as it was.
void UseHotspot::use(int f) {
    const StageDef* st = stageAt(f);
    level::Level* lvl = level::levelOf(*this);
    if (!st || !lvl || currentFrame() != f) return;
    level::LevelStore& s = lvl->store();
    const int used = selectedTool(*lvl, st->tools);
    if (!st->tools.empty() && !used) return;
    if (!st->extra.isUnset() && !allHold(s, st->extra)) return;

    // Disarmed before the effects, so a second click during the transition cannot repeat them.
    if (auto* spotObj = child(st->spot)) disarm(*spotObj, rt::EventType::Click, "use");
    // With one tool and a set, the set terms alone record the use. With several tools the HitArr
    // entry shows which of them was spent.
    if (used && (st->tools.size() > 1 || st->set.isUnset())) s.HitArr.set(used, Value(0));
    writeTerms(s, st->set);
    if (used) {
        bool consumed = !st->keep;
        // consumeWhen overrides keep. It is read after the set terms are written, so it can depend
        // on what this very use has changed.
        if (!st->consumeWhen.isUnset()) consumed = allHold(s, st->consumeWhen);
        spendTool(*lvl, used, !consumed);
        if (st->hideIcon)
            if (auto* ic = lvl->icon(used)) ic->setAlpha(0);
    }
    if (!st->remove.empty()) {
        for (int id : st->remove) lvl->PanelSpliceFun(id);
        // Called once, after the last removal.
        lvl->loopFun();
    }
    if (WallView* wall = wallViewOf(*this)) {
        // An unset retireWhen holds, so the objects retire unconditionally. The additions below do
        // not depend on it.
        if (allHold(s, st->retireWhen))
            for (int k : st->retire) wall->arrSpliceFun(k);
        for (int k : st->add) wall->addObjFun(k);
    }
    fadeAndGo(*st);
}

// Plays the stage's transition and then moves on. Without a level or a stage there is nothing to
// run it with, so the clip goes to the next frame at once.
void UseHotspot::fadeAndGo(const StageDef& st) {
    level::Level* lvl = level::levelOf(*this);
    rt::Stage* stg = stage();
    if (st.fade == Fade::Immediate || !lvl || !stg) {
        gotoAndStop(st.next);
        return;
    }
    lvl->DisabledFunc();
    if (st.fade == Fade::Animation) {
        // No callback is set here: the animation runs on to animEnd, where enterFrame finishes the
        // step.
        gotoAndPlay(st.playFrom);
        return;
    }
    // Copied by value, as the callbacks that use it run after this method has returned.
    const int next = st.next;
    rt::Tweens& tw = stg->tweens();
    // Reports whether the child exists, so the caller knows if its callback was taken. Just one
    // tween per transition carries the end callback; the shorter ones pass an empty one, so the
    // step ends once.
    auto alphaTo = [&](const std::string& name, double to, double seconds,
                       std::function<void()> done) {
        auto* c = child(name);
        if (!c) return false;
        tw.to(*c, {{rt::Prop::Alpha, to}}, seconds, rt::Ease::QuadOut, std::move(done));
        return true;
    };
    std::function<void()> end = [this, next] { finishStep(next); };
    if (st.fade == Fade::CoverThenAnimation) {
        const int from = st.playFrom;
        // The animation replaces finishStep as the end of the fade, which leaves EnabledFunc to
        // the animation's end frame.
        end = [this, from] { gotoAndPlay(from); };
    }
    std::string ender;  // the cover whose 0.3 s tween ends the step
    if (st.fade == Fade::CoverIn || st.fade == Fade::CoverOut) {
        ender = st.cover;
        if (!alphaTo(ender, st.fade == Fade::CoverIn ? 1 : 0, kStep, end)) ender.clear();
    } else if (st.fade == Fade::Swap || st.fade == Fade::Page) {
        alphaTo("d1", 0, kShort, {});
        ender = "d2";
        if (!alphaTo(ender, st.fade == Fade::Page ? 0 : 1, kStep, end)) ender.clear();
    } else if (st.fade == Fade::CoverThenAnimation) {
        ender = st.cover;
        if (!alphaTo(ender, 1, kStep, end)) ender.clear();
    } else if (st.fade == Fade::CoverReset) {
        if (auto* d1 = childAs<rt::MovieClip>("d1")) d1->gotoAndStop(1);
        ender = "d1";
        if (!alphaTo(ender, 0, kStep, end)) ender.clear();
    } else if (st.fade == Fade::TwoCoversIn) {
        alphaTo("d3", 1, kShort, {});
        ender = "d1";
        if (!alphaTo(ender, 1, kStep, end)) ender.clear();
    }
    // Without its cover the step still ends on time.
    if (ender.empty()) stg->timers().setTimeout(kStepMs, end, this);
}

void UseHotspot::finishStep(int next) {
    // Undoes the DisabledFunc of fadeAndGo before the next frame's script takes over.
    if (level::Level* lvl = level::levelOf(*this)) lvl->EnabledFunc();
    gotoAndStop(next);
}

}  // namespace rooms
