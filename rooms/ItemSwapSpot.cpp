/*
 * Trades a selected tool for a new item, with the store's terms as the record of the trade. Every
 * frame's script leads to enterFrame(), which treats the frame as a stage or as part of an
 * arrival's animation. An unused stage arms its spot; the click runs use(), which writes the
 * terms, spends the tool and then either gives the item at once or plays the animation that gives
 * it. Since entry tests the same terms that use() writes, a clip created again finds its place
 * from the store.
 */
#include "rooms/ItemSwapSpot.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"

namespace rooms {

using rt::Value;

namespace {

using Arrive = ItemSwapSpot::Arrive;

const EnumNames<Arrive> kArrivals = {{"flyIn", Arrive::FlyIn}, {"animation", Arrive::Animation}};

VarKey requiredStaged(const char* name, VarType type) {
    VarKey k = stagedKey(name, type);
    k.required = true;
    return k;
}

}  // namespace

const VarSchema& ItemSwapSpot::schema() {
    static const VarSchema s = [] {
        VarKey arrive = stagedKey("arrive", VarType::Text, Value("flyIn"));
        arrive.allowed = namesOf(kArrivals);
        VarKey animEnd = stagedKey("animEnd", VarType::Int);
        animEnd.needs = {"arrive"};
        return VarSchema(
            "ItemSwapSpot",
            {requiredStaged("spot", VarType::Text), requiredStaged("tool", VarType::Int),
             requiredStaged("give", VarType::Int), stagedKey("set", VarType::Terms),
             stagedKey("keep", VarType::Bool), stagedKey("hide", VarType::Text),
             stagedKey("retire", VarType::Ints), arrive,
             stagedKey("playFrom", VarType::Int, Value(2)), animEnd,
             stagedKey("next", VarType::Int), stagedKey("after", VarType::Int)});
    }();
    return s;
}

void ItemSwapSpot::constructed() {
    // Each frame gets a script because stages and animation frames are known only from the
    // instance values; `f` is captured by value, so each script keeps its own number.
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enterFrame(f); });
}

const std::vector<ItemSwapSpot::StageDef>& ItemSwapSpot::stages() const {
    if (stages_) return *stages_;
    const VarReader r(schema(), *this);
    stages_.emplace();
    for (int f : r.stages()) {
        if (!r.has("spot", f)) continue;
        StageDef st;
        st.frame = f;
        st.spot = r.text("spot", f);
        st.tool = r.integer("tool", f);
        st.give = r.integer("give", f);
        st.set = r.raw("set", f);
        // Without `set`, tool 12 yields the terms `HitArr`, 12, 0: the use writes `HitArr`[12] =
        // 0, and a later entry finds the stage used.
        if (st.set.isUnset())
            st.set = Value(Value::ListData{Value("HitArr"), Value(st.tool), Value(0)});
        st.keep = r.flag("keep", f);
        st.hide = r.text("hide", f);
        st.retire = r.ints("retire", f);
        st.arrive = r.choice("arrive", kArrivals, f);
        st.playFrom = r.integer("playFrom", f);
        st.animEnd = r.integer("animEnd", f);
        const StageLinks links = stageLinks(r, f, st.arrive == Arrive::Animation, st.animEnd);
        st.next = links.next;
        st.after = links.after;
        stages_->push_back(std::move(st));
    }
    return *stages_;
}

const ItemSwapSpot::StageDef* ItemSwapSpot::stageAt(int f) const {
    return stageOn(stages(), f);
}

void ItemSwapSpot::enterFrame(int f) {
    // A stage takes precedence: on a frame that is also part of an animation, the animation's
    // steps don't run.
    if (const StageDef* st = stageAt(f)) {
        enterStage(*st);
        return;
    }
    // The frames of an arrival's animation.
    for (const StageDef& st : stages()) {
        // With `playFrom` 2 and `animEnd` 20, frame 2 switches input off and adds the item, frame
        // 20 switches input on and lays out the icons, and frame 21 stops the clip.
        if (st.arrive != Arrive::Animation) continue;
        level::Level* lvl = level::levelOf(*this);
        if (f == st.playFrom && lvl) {
            lvl->DisabledFunc();
            lvl->artFun(st.give);
        }
        if (f == st.animEnd && lvl) {
            lvl->EnabledFunc();
            lvl->loopFun();
        }
        if (f == st.animEnd + 1) stop();
    }
}

void ItemSwapSpot::enterStage(const StageDef& st) {
    stop();
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    if (allHold(*s, st.set)) {
        hide(st);
        // 0 means stay. The stage's own frame is left out as well, since going there would only
        // lead back to this stage.
        if (st.after && st.after != st.frame) gotoAndStop(st.after);
        return;
    }
    if (auto* spotObj = child(st.spot)) {
        // The handler keeps the frame number and use() looks the stage up again, so a click
        // arriving after the clip has moved on is ignored.
        const int f = st.frame;
        arm(*spotObj, rt::EventType::Click, "swap", [this, f](rt::Event&) { use(f); });
    }
}

void ItemSwapSpot::hide(const StageDef& st) {
    if (auto* c = child(st.hide)) c->setVisible(false);
}

void ItemSwapSpot::use(int f) {
    const StageDef* st = stageAt(f);
    level::Level* lvl = level::levelOf(*this);
    if (!st || !lvl || currentFrame() != f || !selectedTool(*lvl, {st->tool})) return;
    level::LevelStore& s = lvl->store();
    // Terms that already hold mean the item was given, so neither the tool nor the item changes
    // hands twice.
    if (allHold(s, st->set)) return;
    if (auto* spotObj = child(st->spot)) disarm(*spotObj, rt::EventType::Click, "swap");
    // Must precede the frame changes below, because the frames entered there test the store.
    writeTerms(s, st->set);
    spendTool(*lvl, st->tool, st->keep);
    if (WallView* wall = wallViewOf(*this))
        for (int k : st->retire) wall->arrSpliceFun(k);
    // Returns before subtakeInv(): here the item comes from artFun() on frame `playFrom`, and
    // running both would give it twice.
    if (st->arrive == Arrive::Animation) {
        gotoAndPlay(st->playFrom);
        return;
    }
    hide(*st);
    lvl->subtakeInv(st->give);
    if (st->next && st->next != f) gotoAndStop(st->next);
}

}  // namespace rooms
