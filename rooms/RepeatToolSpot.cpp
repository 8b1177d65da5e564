/*
 * Handles one spot of a board where the same tool is used on several places, in two forms that
 * share the arming, the use and the stored flag. The cut form is used on frame 1, plays an
 * animation and then offers a piece to pick up; the screw form is used on its zoom frame 2 and
 * hands the piece over at once. In both, the `used` terms decide whether the spot is still open,
 * and they are written before anything that depends on them.
 */
#include "rooms/RepeatToolSpot.h"

#include "level/Level.h"
#include "rooms/CountedPiece.h"
#include "rooms/CutBoard.h"
#include "rooms/RoomLinks.h"
#include "rooms/ScrewBoard.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"

namespace rooms {

using rt::Value;

namespace {

using Form = RepeatToolSpot::Form;

const EnumNames<Form> kForms = {{"cut", Form::Cut}, {"screw", Form::Screw}};

}  // namespace

void RepeatToolSpot::constructed() {
    // Every frame gets a script because the frames that matter to the cut form depend on
    // `animEnd`, an instance value.
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enterFrame(f); });
}

const VarSchema& RepeatToolSpot::schema() {
    static const VarSchema s = [] {
        VarKey form{"form", VarType::Text, true};
        form.allowed = namesOf(kForms);
        VarKey pieceTaken{"pieceTaken", VarType::Terms};
        // Each of the two keys needs the other: the piece can be taken only on the frame after the
        // animation, and that frame is worked out from `animEnd`.
        pieceTaken.needs = {"animEnd"};
        VarKey animEnd{"animEnd", VarType::Int};
        animEnd.needs = {"pieceTaken"};
        VarKey retireWhen{"retireWhen", VarType::Conditions};
        retireWhen.needs = {"retire"};
        return VarSchema("RepeatToolSpot", {form,
                                            {"tool", VarType::Int, true},
                                            {"used", VarType::Terms, true},
                                            {"consumeWhen", VarType::Conditions, true},
                                            {"piece", VarType::Int, true},
                                            pieceTaken,
                                            animEnd,
                                            {"retire", VarType::Ints},
                                            retireWhen});
    }();
    return s;
}

const RepeatToolSpot::Config& RepeatToolSpot::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.form = r.choice("form", kForms);
    c.tool = r.integer("tool");
    c.used = r.raw("used");
    c.consumeWhen = r.raw("consumeWhen");
    c.piece = r.integer("piece");
    c.pieceTaken = r.raw("pieceTaken");
    c.animEnd = r.integer("animEnd");
    c.retire = r.ints("retire");
    c.retireWhen = r.raw("retireWhen");
    return config_.emplace(std::move(c));
}

bool RepeatToolSpot::done() const {
    level::LevelStore* s = storeOf(*this);
    return s && givenAndHolds(*s, config().used);
}

int RepeatToolSpot::lastFrame() const {
    // With `animEnd` 20 the animation ends on frame 20 and the clip rests on frame 21.
    return config().animEnd + 1;
}

void RepeatToolSpot::enterFrame(int f) {
    if (config().form == Form::Cut)
        enterCut(f);
    else
        enterScrew(f);
}

void RepeatToolSpot::enterCut(int f) {
    if (f == 1) {
        stop();
        // A finished cut jumps over the animation, so the frames that switch the input off and on
        // again are not entered.
        if (done())
            gotoAndStop(lastFrame());
        else
            armUse();
        return;
    }
    level::Level* lvl = level::levelOf(*this);
    // Off on the first frame of the animation and on again at `animEnd`. Frames between have no
    // stop(), so the clip plays through to the second call.
    if (f == 2 && lvl) lvl->DisabledFunc();
    if (f == config().animEnd && lvl) lvl->EnabledFunc();
    if (f >= lastFrame()) {
        stop();
        armPiece();
    }
}

void RepeatToolSpot::enterScrew(int f) {
    stop();
    // Open, the zoom covers the whole board: the other screws beneath take no taps.
    setCatchesPointer(f == 2);
    // A driven screw shows its finished look whether it is met on the board (frame 1) or opened
    // (frame 2).
    if (f == 1 && done()) gotoAndStop(3);
    if (f != 2) return;
    if (auto* back = child("Down_btn"))
        arm(*back, rt::EventType::Click, "hfun", [this](rt::Event&) {
            if (auto* board = dynamic_cast<ScrewBoard*>(parent())) board->hfun();
        });
    if (done())
        gotoAndStop(3);
    else
        armUse();
}

void RepeatToolSpot::armUse() {
    if (auto* spot = child("mc1"))
        arm(*spot, rt::EventType::Click, "use", [this](rt::Event&) { use(); });
}

void RepeatToolSpot::use() {
    level::Level* lvl = level::levelOf(*this);
    const Config& c = config();
    // The frame on which this form arms its spot; a click arriving on any other frame is refused.
    const int useFrame = c.form == Form::Cut ? 1 : 2;
    if (!lvl || currentFrame() != useFrame || done()) return;
    auto* ic = lvl->icon(c.tool);
    // The tool's icon must be there and stand on its second frame, or the click has no effect.
    if (!ic || ic->currentFrame() != 2) return;
    level::LevelStore& s = lvl->store();
    if (auto* spot = child("mc1")) disarm(*spot, rt::EventType::Click, "use");
    // Written first so that `consumeWhen` sees this use too. If it asks for the flags of two
    // spots, the first use leaves it false and passes true to spendTool; the second makes it hold
    // and passes false.
    writeTerms(s, c.used);
    spendTool(*lvl, c.tool, !allHold(s, c.consumeWhen));
    if (c.form == Form::Cut) {
        // The cut form ends here: its piece is given by takePiece, after the animation.
        gotoAndPlay(2);
        return;
    }
    if (auto* picture = child("d2")) picture->setVisible(false);
    // The conditions are read after the `used` terms are stored, so the last screw of a set can
    // retire the wall's spots itself.
    if (!c.retire.empty() && allHold(s, c.retireWhen))
        if (WallView* wall = wallViewOf(*this))
            for (int k : c.retire) wall->arrSpliceFun(k);
    giveCountedPiece(*lvl, c.piece);
}

void RepeatToolSpot::armPiece() {
    auto* pt = child("pt2");
    if (!pt) return;
    pt->setTabEnabled(false);
    pt->var("takeItem") = Value(config().piece);
    // Starts as false and turns true only once the handler is in place, so `armed` shows whether
    // the piece can be taken now.
    pt->var("armed") = Value(false);
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    // A piece taken on an earlier visit stays hidden and unarmed.
    if (givenAndHolds(*s, config().pieceTaken)) {
        pt->setVisible(false);
        return;
    }
    arm(*pt, rt::EventType::MouseDown, "take", [this](rt::Event&) { takePiece(); });
    pt->var("armed") = Value(true);
}

void RepeatToolSpot::takePiece() {
    level::Level* lvl = level::levelOf(*this);
    auto* pt = child("pt2");
    // Takes the piece only while it is armed; the flag falls below, so a repeated press gives
    // nothing more.
    if (!lvl || !pt || pt->getVar("armed") != Value(true)) return;
    level::LevelStore& s = lvl->store();
    writeTerms(s, config().pieceTaken);
    giveCountedPiece(*lvl, config().piece);
    disarm(*pt, rt::EventType::MouseDown, "take");
    pt->var("armed") = Value(false);
    // The board is told after the terms are stored and the piece is given, so it can rely on both.
    if (auto* board = dynamic_cast<CutBoard*>(parent())) board->pieceTaken();
    pt->setVisible(false);
}

}  // namespace rooms
