#include "rooms/UseHotspot.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {
constexpr double kShort = 0.2;
constexpr double kStep = 0.3;
constexpr int64_t kStepMs = 300;
}  // namespace

void UseHotspot::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enterFrame(f); });
}

std::optional<UseHotspot::StageDef> UseHotspot::stageAt(int f) const {
    const std::string n = std::to_string(f);
    if (!getVar("spot" + n).isText()) return std::nullopt;
    StageDef st;
    st.frame = f;
    st.spot = textVar(*this, "spot" + n);
    st.tools = intsVar(*this, "tool" + n);
    st.set = getVar("set" + n);
    st.keep = boolVar(*this, "keep" + n);
    st.consumeWhen = getVar("consumeWhen" + n);
    st.extra = getVar("extra" + n);
    st.fade = textVar(*this, "fade" + n, "immediate");
    st.cover = textVar(*this, "cover" + n, "d2");
    st.playFrom = intVar(*this, "playFrom" + n, 2);
    st.animEnd = intVar(*this, "animEnd" + n);
    st.hideIcon = boolVar(*this, "hideIcon" + n);
    st.retire = intsVar(*this, "retire" + n);
    st.add = intsVar(*this, "add" + n);
    st.next = intVar(*this, "next" + n, f + 1);
    const bool animated = st.fade == "animation" || st.fade == "coverThenAnimation";
    st.after = intVar(*this, "after" + n, animated && st.animEnd ? st.animEnd + 1 : st.next);
    st.usedWhen = getVar("usedWhen" + n);
    if (st.usedWhen.isUnset()) {
        if (st.tools.size() == 1 && st.set.isUnset())
            st.usedWhen = Value(Value::ListData{
                Value(Value::ListData{Value("HitArr"), Value(st.tools[0]), Value(0)})});
        else
            st.usedWhen = st.set;
    }
    return st;
}

void UseHotspot::enterFrame(int f) {
    if (auto st = stageAt(f)) {
        enterStage(*st);
        return;
    }
    if (f == 1) stop();
    // The end of a use's animation, and the frame after it, where the clip rests.
    for (int g = 1; g <= totalFrames(); ++g) {
        auto st = stageAt(g);
        if (!st || !st->animEnd) continue;
        if (f == st->animEnd) {
            level::Level* lvl = level::levelOf(*this);
            if (!lvl) continue;
            lvl->EnabledFunc();
            if (st->hideIcon && !st->tools.empty())
                for (int t : st->tools)
                    if (auto* ic = lvl->icon(t)) ic->setAlpha(1);
        }
        if (f == st->animEnd + 1) stop();
    }
}

void UseHotspot::enterStage(const StageDef& st) {
    stop();
    if (!st.tools.empty()) var("Hcount" + std::to_string(st.frame)) = Value(st.tools[0]);
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    if (givenAndHolds(*s, st.usedWhen)) {
        gotoAndStop(st.after);
        return;
    }
    auto hide = [this](const std::string& name) {
        if (auto* c = child(name)) c->setAlpha(0);
    };
    if (st.fade == "coverIn") hide(st.cover);
    if (st.fade == "swap" || st.fade == "page" || st.fade == "coverThenAnimation") hide("d2");
    if (st.fade == "twoCoversIn") {
        hide("d3");
        hide("d1");
    }
    auto* spotObj = child(st.spot);
    if (!spotObj) return;
    const int f = st.frame;
    arm(*spotObj, rt::EventType::Click, "use", [this, f](rt::Event&) { use(f); });
}

void UseHotspot::use(int f) {
    auto st = stageAt(f);
    level::Level* lvl = level::levelOf(*this);
    if (!st || !lvl || currentFrame() != f) return;
    level::LevelStore& s = lvl->store();
    int used = 0;
    if (!st->tools.empty()) {
        for (int t : st->tools) {
            auto* ic = lvl->icon(t);
            if (ic && ic->currentFrame() == 2) {
                used = t;
                break;
            }
        }
        if (!used) return;
    }
    if (!st->extra.isUnset() && !allHold(s, st->extra)) return;

    if (auto* spotObj = child(st->spot)) disarm(*spotObj, rt::EventType::Click, "use");
    if (used && (st->tools.size() > 1 || st->set.isUnset())) s.HitArr.set(used, Value(0));
    writeTerms(s, st->set);
    if (used) {
        if (auto* ic = lvl->icon(used)) ic->gotoAndStop(1);
        bool consumed = !st->keep;
        if (!st->consumeWhen.isUnset()) consumed = allHold(s, st->consumeWhen);
        if (consumed) lvl->coomonremo();
        if (st->hideIcon)
            if (auto* ic = lvl->icon(used)) ic->setAlpha(0);
    }
    if (WallView* wall = wallViewOf(*this)) {
        for (int k : st->retire) wall->arrSpliceFun(k);
        for (int k : st->add) wall->addObjFun(k);
    }
    fadeAndGo(*st);
}

void UseHotspot::fadeAndGo(const StageDef& st) {
    level::Level* lvl = level::levelOf(*this);
    rt::Stage* stg = stage();
    if (st.fade == "immediate" || !lvl || !stg) {
        gotoAndStop(st.next);
        return;
    }
    lvl->DisabledFunc();
    if (st.fade == "animation") {
        gotoAndPlay(st.playFrom);
        return;
    }
    const int next = st.next;
    rt::Tweens& tw = stg->tweens();
    auto alphaTo = [&](const std::string& name, double to, double seconds,
                       std::function<void()> done) {
        auto* c = child(name);
        if (!c) return false;
        tw.to(*c, {{rt::Prop::Alpha, to}}, seconds, rt::Ease::QuadOut, std::move(done));
        return true;
    };
    std::function<void()> end = [this, next] { finishStep(next); };
    if (st.fade == "coverThenAnimation") {
        const int from = st.playFrom;
        end = [this, from] { gotoAndPlay(from); };
    }
    std::string ender;  // the cover whose 0.3 s tween ends the step
    if (st.fade == "coverIn" || st.fade == "coverOut") {
        ender = st.cover;
        if (!alphaTo(ender, st.fade == "coverIn" ? 1 : 0, kStep, end)) ender.clear();
    } else if (st.fade == "swap" || st.fade == "page" || st.fade == "coverThenAnimation") {
        if (st.fade != "coverThenAnimation") alphaTo("d1", 0, kShort, {});
        ender = "d2";
        if (!alphaTo(ender, st.fade == "page" ? 0 : 1, kStep, end)) ender.clear();
    } else if (st.fade == "coverReset") {
        if (auto* d1 = childAs<rt::MovieClip>("d1")) d1->gotoAndStop(1);
        ender = "d1";
        if (!alphaTo(ender, 0, kStep, end)) ender.clear();
    } else if (st.fade == "twoCoversIn") {
        alphaTo("d3", 1, kShort, {});
        ender = "d1";
        if (!alphaTo(ender, 1, kStep, end)) ender.clear();
    }
    // Without its cover the step still ends on time.
    if (ender.empty()) stg->timers().setTimeout(kStepMs, end, this);
}

void UseHotspot::finishStep(int next) {
    if (level::Level* lvl = level::levelOf(*this)) lvl->EnabledFunc();
    gotoAndStop(next);
}

}  // namespace rooms
