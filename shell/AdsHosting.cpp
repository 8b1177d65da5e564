// The chosen level in the host container: its creation, its buttons, new game, continue and play
// on.

#include "level/LevelData.h"
#include "runtime/ButtonArm.h"
#include "runtime/Drawable.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace shell {

using rt::EventType;

// Puts the chosen level on screen and starts or continues play in it. LoadCompleteFun takes a
// level from makeLevel, stores it in currentSWF_, hangs it in the container and blocks input; a
// stage timer then opens input and wires the buttons. The button handlers reach the level through
// currentSWF() and do nothing to it when there is none. Buttons are found by name on the frame
// showing now, so a move to another frame has to be followed by ListenerFun.
std::shared_ptr<level::Level> Ads::makeLevel(int number) const {
    // Entry 0 of nArr is a blank filler: with three levels the size is 4 and numbers 1 to 3 pass.
    // Until frame4 fills the list, its size is 0 and every number is refused.
    if (number < 1 || number >= static_cast<int>(nArr.size())) return nullptr;
    const rt::Library* lib = stage() ? stage()->library() : nullptr;
    if (!lib) return nullptr;
    return lib->createAs<level::Level>(nArr[number]);
}

void Ads::SourceMovie() {
    LoadCompleteFun();
}

void Ads::LoadCompleteFun() {
    auto lvl = makeLevel(MyVar::ntmc);
    if (!lvl) return;
    // Stored before the level joins the container and changes frame, so currentSWF() already
    // answers with it during both calls.
    currentSWF_ = lvl;
    if (auto* red = child("red")) red->addChild(lvl);
    lvl->gotoAndStop(level::Level::kStartFrame);
    DisabledFunc();
    if (rt::Stage* st = stage())
        st->timers().setTimeout(
            kInputBlockMs, [this] { ListenerCallFun(); }, this);
}

void Ads::ListenerCallFun() {
    EnabledFunc();
    ListenerFun();
}

// Runs again on each game tick too, because a button absent now may exist on a later frame; absent
// names are skipped.
void Ads::ListenerFun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto wire = [&](const char* name, EventType type, const char* key, auto fn) {
        rt::DisplayObject* b = lvl->child(name);
        if (!b) return;
        b->setButtonMode(true);
        // The handler holds its own copy of fn, since it outlives this call.
        b->on(type, key, [fn](rt::Event&) { fn(); });
    };
    wire("play_btn", EventType::Click, "play_fun", [this] { play_fun(); });
    if (auto* load = lvl->clip("loadbtn");
        load && lvl->currentFrame() == level::Level::kStartFrame && load->currentFrame() == 1)
        wire("loadbtn", EventType::Click, "loadbtn_fun", [this] { loadbtn_fun(); });
    wire("next_btns", EventType::Click, "nxtpage", [this] { nxtpage(); });
    armMoreButton(*lvl);
    wire("mute_btn", EventType::Click, "muteFun", [this] { muteFun(); });
    wire("hm_btn", EventType::Click, "nc_Fun", [this] { nc_Fun(); });
    wire("walk_btn", EventType::Click, "walk_fun", [this] { walk_fun(); });
    wire("nxtset", EventType::Click, "NextLev_fun", [this] { NextLev_fun(); });
    wire("rateBtn", EventType::Click, "rtnpage", [this] { rtnpage(); });
    if (lvl->currentLabel() == "finalpages")
        wire("again_btn", EventType::MouseDown, "playNow", [this] { playNow(); });
}

void Ads::armMoreButton(level::Level& lvl) {
    if (auto* more = lvl.child("more_btn"))
        rt::armButton(*more, EventType::Click, "morebtn_fun",
                      [this](rt::Event&) { morebtn_fun(); });
}

void Ads::play_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    // This second hold keeps the level alive to the end of the method, even if a call below leads
    // to currentSWF_ being reset.
    auto keep = currentSWF_;
    lvl->startFun();
    MyVar::monopen = true;
    lvl->timeCnt = kCountdownStart;
    lvl->gametimeStart = true;
    // Needs gameStatus as startFun leaves it: the countdown starts when it is false and is stopped
    // otherwise.
    initAds();
    AdRecallFun();
    startGameTick();
    gametimeStart = true;
    // A new game plays with music and effects on.
    lvl->bg_mut = lvl->ef_mut = false;
    showSoundToggles();
    lvl->gotoAndStop("main");
    // The walls' top bar exists only now: it takes taps from the first frame, not the first tick.
    ListenerFun();
}

void Ads::loadbtn_fun() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto keep = currentSWF_;
    lvl->gametimeStart = true;
    gametimeStart = true;
    startCountdown();
    MyVar::monopen = true;
    // The tick rests while the record is read and starts anew after GoFun, so a full interval
    // passes before the next one.
    stopGameTick();
    lvl->loadFun();
    // A game saved after its end began keeps its countdown stopped.
    if (lvl->gameStatus) stopCountdown();
    lvl->GoFun();
    showSavedClock(*lvl);
    startGameTick();
    ListenerFun();
}

// The clock text is joined as stored, with no padding: "1" and "05" give "1:05". It stays
// untouched while clockShown is false; the countdown is written either way.
void Ads::showSavedClock(level::Level& lvl) {
    if (auto* tmt = lvl.clip("tmt"); tmt && lvl.clockShown)
        if (auto* txt = tmt->childAs<rt::TextField>("timer_txt"))
            txt->setText(lvl.min + ":" + lvl.sec);
    showCountdown(lvl);
}

// Enters the walls like play_fun, but without startFun and with the mute flags left as they are.
void Ads::nxtpage() {
    level::Level* lvl = currentSWF();
    if (!lvl) return;
    auto keep = currentSWF_;
    MyVar::monopen = true;
    lvl->timeCnt = kCountdownStart;
    lvl->gametimeStart = true;
    initAds();
    startGameTick();
    lvl->gotoAndStop("main");
    ListenerFun();
}

void Ads::playNow() {
    // Play again: the start page comes with music and effects on.
    if (level::Level* lvl = currentSWF()) lvl->bg_mut = lvl->ef_mut = false;
    showSoundToggles();
    ListenerFun();
}

void Ads::playSound(const std::string& name) {
    if (services().sound) services().sound->play(name, 0);
}

void Ads::DisabledFunc() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void Ads::EnabledFunc() {
    setMouseEnabled(true);
    setMouseChildren(true);
}

}  // namespace shell
