#include "rooms/CutBoard.h"

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "runtime/Stage.h"

namespace rooms {

namespace {
constexpr double kFadeSeconds = 0.4;
}  // namespace

void CutBoard::constructed() {
    addFrameScript(1, [this] {
        stop();
        level::LevelStore* s = storeOf(*this);
        if (s && givenAndHolds(*s, rewardWhen())) gotoAndStop(2);
    });
    addFrameScript(2, [this] { stop(); });
}

const VarSchema& CutBoard::schema() {
    static const VarSchema s("CutBoard", {{"rewardWhen", VarType::Conditions, true}});
    return s;
}

const rt::Value& CutBoard::rewardWhen() const {
    if (!rewardWhen_) rewardWhen_ = VarReader(schema(), *this).raw("rewardWhen");
    return *rewardWhen_;
}

void CutBoard::pieceTaken() {
    level::LevelStore* s = storeOf(*this);
    if (s && givenAndHolds(*s, rewardWhen())) fadeFun1();
}

void CutBoard::fadeFun1() {
    rt::Stage* stg = stage();
    auto* cover = child("d2");
    if (!stg || !cover) {
        gotoAndStop(2);
        return;
    }
    // The piece's take animation has the level's input off and switches it on at its end;
    // the fade, shorter, leaves input to it.
    stg->tweens().to(*cover, {{rt::Prop::Alpha, 1.0}}, kFadeSeconds, rt::Ease::QuadOut,
                     [this] { gotoAndStop(2); });
}

}  // namespace rooms
