/*
 * Runs one pick-up from frame entry to take, with the store as its lasting state. Entering frame 1
 * either hides the clip, because its `taken` terms already hold, or arms the press. The press
 * writes those same terms, which is what keeps the piece hidden when it is next created. The
 * `armed` var links the two: it is set only after the press is hooked up, and take() refuses to
 * run without it.
 */
#include "rooms/CounterPickup.h"

#include <utility>

#include "level/Level.h"
#include "rooms/CountedPiece.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"

namespace rooms {

using rt::Value;

CounterPickup::CounterPickup() {
    addFrameScript(1, [this] {
        stop();
        armPiece();
    });
}

const VarSchema& CounterPickup::schema() {
    static const VarSchema s = [] {
        VarKey when{"retireWhen", VarType::Conditions};
        when.needs = {"retire"};
        return VarSchema("CounterPickup", {{"item", VarType::Int, true},
                                           {"taken", VarType::Terms, true},
                                           {"retire", VarType::Ints},
                                           when});
    }();
    return s;
}

const CounterPickup::Config& CounterPickup::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.item = r.integer("item");
    c.taken = r.raw("taken");
    c.retire = r.ints("retire");
    c.retireWhen = r.raw("retireWhen");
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
    if (allHold(*s, config().taken)) {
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
    // Tested before any write: giveCountedPiece() refuses an uncounted item, and by then the
    // source flag would already be spent for nothing.
    if (!lvl->data().counterOf(c.item)) return;
    writeTerms(s, c.taken);
    giveCountedPiece(*lvl, c.item);
    disarm(*this, rt::EventType::MouseDown, "take");
    var("armed") = Value(false);
    // Read after the writes above, so `retireWhen` sees this piece as taken and the count already
    // raised.
    if (WallView* wall = wallViewOf(*this); wall && allHold(s, c.retireWhen))
        for (int k : c.retire) wall->arrSpliceFun(k);
    setVisible(false);
}

}  // namespace rooms
