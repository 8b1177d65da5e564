#include "rooms/CounterPickup.h"

#include <utility>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/WallView.h"

namespace rooms {

using rt::Value;

namespace {

// The store term of the piece's source flag with a value.
Value flagTerm(const CounterPickup::Config& c, int value) {
    return Value(Value::ListData{Value(c.flags), Value(c.index), Value(value)});
}

}  // namespace

CounterPickup::CounterPickup() {
    addFrameScript(1, [this] {
        stop();
        armPiece();
    });
}

const CounterPickup::Config& CounterPickup::config() const {
    if (config_) return *config_;
    Config c;
    c.item = intVar(*this, "item");
    c.flags = textVar(*this, "flags");
    c.index = intVar(*this, "index");
    c.retire = intsVar(*this, "retire");
    c.retireWhen = getVar("retireWhen");
    return config_.emplace(std::move(c));
}

bool CounterPickup::armed() const {
    return getVar("armed") == Value(true);
}

void CounterPickup::armPiece() {
    setTabEnabled(false);
    var("takeItem") = Value(config().item);
    var("armed") = Value(false);
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    if (termHolds(*s, flagTerm(config(), 0))) {
        setVisible(false);
        return;
    }
    arm(*this, rt::EventType::MouseDown, "take", [this](rt::Event&) { take(); });
    var("armed") = Value(true);
}

void CounterPickup::take() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl || !armed()) return;
    level::LevelStore& s = lvl->store();
    const Config& c = config();
    const level::CounterItem* kind = lvl->data().counterOf(c.item);
    if (!kind) return;
    writeTerm(s, flagTerm(c, 0));
    const int count = s.get(kind->count).toInt();
    s.set(kind->count, Value(count + 1));
    if (count <= 0)
        lvl->subtakeInv(c.item);
    else
        lvl->subtakeInv1(c.item);
    disarm(*this, rt::EventType::MouseDown, "take");
    var("armed") = Value(false);
    if (WallView* wall = wallViewOf(*this); wall && allHold(s, c.retireWhen))
        for (int k : c.retire) wall->arrSpliceFun(k);
    setVisible(false);
}

}  // namespace rooms
