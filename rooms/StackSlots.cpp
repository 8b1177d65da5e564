/*
 * Fills a row of slots one piece per tap and moves the enclosing clip on when the row is full.
 * Which slots are full is kept in the store alone: enter() draws the row from it, fill() writes to
 * it, and filled() reads it again after the fade before calling goOn(). Entering the frame again
 * therefore shows the row as it was left.
 */
#include "rooms/StackSlots.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {
// The same 0.3 seconds twice, for the tween in seconds and for the wait in milliseconds. Change
// them together, or the input comes back before or after the fade ends.
constexpr double kFade = 0.3;
constexpr int64_t kFadeMs = 300;
}  // namespace

StackSlots::StackSlots() {
    addFrameScript(1, [this] {
        stop();
        enter();
    });
}

const VarSchema& StackSlots::schema() {
    static const VarSchema s("StackSlots", {{"item", VarType::Int, true},
                                            {"slots", VarType::Terms, true},
                                            {"then", VarType::Int, true},
                                            {"area", VarType::Text, false, Value("mc1")}});
    return s;
}

const StackSlots::Config& StackSlots::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.item = r.integer("item");
    const Value slots = r.raw("slots");
    // A single term stands for a row of one.
    if (slots.isList() && !slots.list().empty() && !slots.list()[0].isList())
        c.slots = {slots};
    else if (slots.isList())
        c.slots = slots.list();
    c.then = r.integer("then");
    c.area = r.text("area");
    return config_.emplace(std::move(c));
}

bool StackSlots::full(size_t i) const {
    level::LevelStore* s = storeOf(*this);
    return s && i < config().slots.size() && termHolds(*s, config().slots[i]);
}

bool StackSlots::allFull() const {
    for (size_t i = 0; i < config().slots.size(); ++i)
        if (!full(i)) return false;
    // An empty row counts as not full; otherwise it would send the lock on at once.
    return !config().slots.empty();
}

rt::DisplayObject* StackSlots::look(size_t i) const {
    const auto& term = config().slots[i].list();
    // A term of any other size has no look, so callers test for nullptr.
    return term.size() == 3 ? child("s" + std::to_string(term[1].toInt())) : nullptr;
}

void StackSlots::enter() {
    if (!storeOf(*this)) return;
    if (allFull()) {
        goOn();
        return;
    }
    for (size_t i = 0; i < config().slots.size(); ++i)
        if (auto* l = look(i)) l->setAlpha(full(i) ? 1 : 0);
    if (auto* area = child(config().area))
        arm(*area, rt::EventType::Click, "slots", [this](rt::Event&) { fill(); });
}

void StackSlots::fill() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || currentFrame() != 1) return;
    const Config& c = config();
    if (!selectedTool(*lvl, {c.item})) return;
    const level::CounterItem* kind = lvl->data().counterOf(c.item);
    if (!kind) return;
    size_t slot = 0;
    while (slot < c.slots.size() && full(slot)) ++slot;
    if (slot == c.slots.size()) return;
    // The checks that can refuse the tap come before this, so a refused tap leaves the icon
    // selected and the store untouched.
    lvl->icon(c.item)->gotoAndStop(1);
    level::LevelStore& s = lvl->store();
    writeTerm(s, c.slots[slot]);
    s.set(kind->count, Value(s.get(kind->count).toInt() - 1));
    refreshCount();
    // Whether the row is full is tested after the fade, so the last piece is seen before the lock
    // moves on.
    waitWithInputOff(*this, kFadeMs, [this] { filled(); });
    if (rt::Stage* stg = stage())
        if (auto* l = look(slot)) stg->tweens().to(*l, {{rt::Prop::Alpha, 1}}, kFade);
}

void StackSlots::filled() {
    level::Level* lvl = level::levelOf(*this);
    // With two of three slots filled this ends here, and the area stays armed for the next piece.
    if (!lvl || !allFull()) return;
    if (auto* area = child(config().area)) disarm(*area, rt::EventType::Click, "slots");
    lvl->coomonremo();
    goOn();
}

void StackSlots::goOn() {
    if (auto* lock = dynamic_cast<rt::MovieClip*>(parent())) lock->gotoAndStop(config().then);
}

void StackSlots::refreshCount() {
    level::Level* lvl = level::levelOf(*this);
    const level::CounterItem* kind = lvl ? lvl->data().counterOf(config().item) : nullptr;
    if (!kind) return;
    if (kind->count == "BlackCount") lvl->BtextFun();
    if (kind->count == "SilverCount") lvl->StextFun();
    if (kind->count == "WhiteCount") lvl->WtextFun();
}

}  // namespace rooms
