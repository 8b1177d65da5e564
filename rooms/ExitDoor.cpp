/*
 * Routes each frame the door enters to the work of its stage, which is read from the store instead
 * of being kept in the clip. In the handle form two tools and then a tap on the handle lead from
 * the zoom to the escape; in the played form the escape starts on frame 2. Both forms share their
 * ending: the stop frame rests and starts the shell's overlay, and the last frame leaves for the
 * final page. Input goes off when an opening or escape starts and comes back on a later frame, so
 * the playhead has to reach that frame.
 */
#include "rooms/ExitDoor.h"

#include "level/Level.h"
#include "level/ShellApi.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {

using Form = ExitDoor::Form;

const EnumNames<Form> kForms = {{"handle", Form::Handle}, {"played", Form::Played}};

// The cover of the wall tool fades in over this time, with the level's input off.
constexpr double kCoverFade = 0.3;
// The same span as kCoverFade in milliseconds, for the timer that stands in when there is no cover
// to fade.
constexpr int64_t kCoverFadeMs = 300;

}  // namespace

void ExitDoor::constructed() {
    // Each frame gets a script, with its number captured by value, because the stage frames depend
    // on labels and instance values.
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enterFrame(f); });
}

const VarSchema& ExitDoor::schema() {
    static const VarSchema s = [] {
        VarKey form("form", VarType::Text, true);
        form.allowed = namesOf(kForms);
        // The needs run both ways through `zoomTool`: `wallTool` alone asks for `zoomTool`, which
        // in turn asks for `spot`, so the three come together or not at all.
        VarKey zoomTool("zoomTool", VarType::Int);
        zoomTool.needs = {"wallTool", "spot"};
        VarKey wallTool("wallTool", VarType::Int);
        wallTool.needs = {"zoomTool"};
        VarKey spot("spot", VarType::Int);
        spot.needs = {"zoomTool"};
        return VarSchema("ExitDoor", {form,
                                      {"finished", VarType::Terms, true},
                                      {"stopFrame", VarType::Int, true},
                                      {"lastFrame", VarType::Int},
                                      zoomTool,
                                      wallTool,
                                      spot});
    }();
    return s;
}

const ExitDoor::Config& ExitDoor::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.form = r.choice("form", kForms);
    c.finished = r.raw("finished");
    c.stopFrame = r.integer("stopFrame");
    // The default is this clip's own length, which the shared static schema cannot hold, so an
    // absent value is told apart here.
    c.lastFrame = r.has("lastFrame") ? r.integer("lastFrame") : totalFrames();
    c.zoomTool = r.integer("zoomTool");
    c.wallTool = r.integer("wallTool");
    c.spot = r.integer("spot");
    return config_.emplace(std::move(c));
}

bool ExitDoor::finished() const {
    level::LevelStore* s = storeOf(*this);
    return s && givenAndHolds(*s, config().finished);
}

void ExitDoor::enterFrame(int f) {
    const Config& cfg = config();
    level::Level* lvl = level::levelOf(*this);
    // The shared endings are tested before the stages of either form, so they win where frame
    // numbers coincide; if both are the same frame, leaving wins over the overlay.
    if (f == cfg.lastFrame) {
        leaveToFinalPage();
        return;
    }
    if (f == cfg.stopFrame) {
        stop();
        if (lvl)
            if (level::ShellApi* sh = level::shellOf(*lvl)) sh->startCompletionOverlay();
        return;
    }
    if (cfg.form == Form::Played) {
        if (f == 1) {
            stop();
            if (finished()) gotoAndStop(cfg.lastFrame);
        } else if (f == 2) {
            startPlaying();
        }
        return;
    }
    level::LevelStore* s = storeOf(*this);
    // The door's opening is counted back from the label "a2". With "a2" on frame 20, input returns
    // on 18, the door comes to rest on 19, and 20 is the next look on the wall.
    const int a2 = wallToolFrame();
    if (f == 1) {
        stop();
        // A used zoom tool means the door already stands open, so the wall look moves on to the
        // second tool's stage.
        if (s && s->HitArr.get(cfg.zoomTool) == Value(0)) gotoAndStop(a2);
    } else if (f == kZoomFrame) {
        stop();
        if (auto* mc1 = child("mc1"))
            arm(*mc1, rt::EventType::Click, "useZoomTool", [this](rt::Event&) { useZoomTool(); });
    } else if (f == a2 - 2) {
        if (lvl) lvl->EnabledFunc();
    } else if (f == a2 - 1) {
        stop();
    } else if (f == a2) {
        enterWallTool();
    } else if (f == handleFrame()) {
        enterHandle();
    } else if (f == escapeFrame()) {
        // From here the level takes no input until its final page.
        if (lvl) lvl->DisabledFunc();
    }
}

void ExitDoor::enterWallTool() {
    stop();
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    if (s->HitArr.get(config().wallTool) == Value(0)) {
        gotoAndStop(handleFrame());
        return;
    }
    // The cover must start clear, as useWallTool() gives only the fade's end value of 1.
    if (auto* d2 = child("d2")) d2->setAlpha(0);
    if (auto* mc2 = child("mc2"))
        arm(*mc2, rt::EventType::Click, "useWallTool", [this](rt::Event&) { useWallTool(); });
}

void ExitDoor::enterHandle() {
    stop();
    if (finished()) {
        gotoAndStop(config().lastFrame);
        return;
    }
    if (auto* tc = child("tc"))
        arm(*tc, rt::EventType::Click, "pullHandle", [this](rt::Event&) { pullHandle(); });
}

// An icon on frame 2 is a selected one. Any other frame, or no icon at all, returns false before
// anything is written, so the callers can stop there with the tool unspent.
bool ExitDoor::consumeSelected(int tool) {
    level::Level* lvl = level::levelOf(*this);
    auto* ic = lvl ? lvl->icon(tool) : nullptr;
    if (!ic || ic->currentFrame() != 2) return false;
    lvl->store().HitArr.set(tool, Value(0));
    ic->gotoAndStop(1);
    lvl->coomonremo();
    return true;
}

void ExitDoor::useZoomTool() {
    if (currentFrame() != kZoomFrame || !consumeSelected(config().zoomTool)) return;
    if (auto* mc1 = child("mc1")) disarm(*mc1, rt::EventType::Click, "useZoomTool");
    // The spot leaves the wall while the zoom stays open on the opening door.
    if (WallView* wall = wallViewOf(*this)) wall->arrSpliceFun(config().spot);
    if (level::Level* lvl = level::levelOf(*this)) lvl->DisabledFunc();
    // Plays until the stop on "a2" - 1; the frame before that undoes the DisabledFunc() above.
    play();
}

void ExitDoor::useWallTool() {
    if (currentFrame() != wallToolFrame() || !consumeSelected(config().wallTool)) return;
    if (auto* mc2 = child("mc2")) disarm(*mc2, rt::EventType::Click, "useWallTool");
    level::Level* lvl = level::levelOf(*this);
    rt::Stage* st = stage();
    if (!lvl || !st) {
        gotoAndStop(handleFrame());
        return;
    }
    lvl->DisabledFunc();
    // Shared by the fade and the timer, so input returns and the handle stage follows whether or
    // not there is a cover.
    auto done = [this] {
        if (level::Level* l = level::levelOf(*this)) l->EnabledFunc();
        gotoAndStop(handleFrame());
    };
    if (auto* d2 = child("d2"))
        st->tweens().to(*d2, {{rt::Prop::Alpha, 1}}, kCoverFade, rt::Ease::QuadOut, done);
    else
        st->timers().setTimeout(kCoverFadeMs, done, this);
}

void ExitDoor::pullHandle() {
    level::Level* lvl = level::levelOf(*this);
    if (currentFrame() != handleFrame() || !lvl) return;
    if (auto* tc = child("tc")) disarm(*tc, rt::EventType::Click, "pullHandle");
    // Written before the escape plays, so from here on the handle stage, when entered anew, goes
    // straight to the last frame.
    writeTerms(lvl->store(), config().finished);
    // The game is over: the countdown stops here; the clock runs on through the end.
    if (rt::Stage* st = stage()) st->timers().clear(lvl->tInt);
    lvl->gameStatus = true;
    standInFront();
    gotoAndPlay(escapeFrame());
}

// Does not call stop(), so the clip runs on from frame 2 to its stop frame. endFun1() has to come
// before the side buttons are hidden, or it would bring them back over the escape.
void ExitDoor::startPlaying() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    lvl->DisabledFunc();
    if (WallView* wall = wallViewOf(*this)) wall->endFun1();
    // endFun1 has just shown them; the escape leaves by neither.
    for (const char* name : {"Right_btn", "Left_btn"})
        if (auto* b = lvl->child(name)) b->setVisible(false);
    standInFront();
}

void ExitDoor::standInFront() {
    if (rt::DisplayObject* p = parent()) p->raiseToTop(this);
}

// Input is turned on here because the escape turned it off; after a jump from the finished mark
// the call may have no DisabledFunc() of this clip to undo. The level changes its own frame last,
// once input and icons are settled.
void ExitDoor::leaveToFinalPage() {
    stop();
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    lvl->EnabledFunc();
    lvl->allremovedfuns();
    lvl->gotoAndStop("finalpages");
}

}  // namespace rooms
