/*
 * Gives every frame a script that calls enterFrame(), where the frame number decides what happens.
 * Frame 1 goes to rest(), which skips to the end state, starts the play or arms a child to be
 * tapped. During a run the off frame disables the level's input; the end frame normally enables it
 * and calls endAction(), and the frame after that stops. The configuration is read on first use
 * and then cached, so the instance values have to be in place by then.
 */
#include "rooms/BlockingAnimation.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"

namespace rooms {

void BlockingAnimation::constructed() {
    // Each script captures its own copy of f, so it still knows its frame after the loop has
    // ended.
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enterFrame(f); });
}

const VarSchema& BlockingAnimation::schema() {
    using rt::Value;
    // Built once and shared by all instances. `offFrame` and `endFrame` carry no default here
    // because theirs depend on the start frame and the clip's length; config() works them out.
    static const VarSchema s("BlockingAnimation",
                             {{"start", VarType::Int, false, Value(2)},
                              {"offFrame", VarType::Int},
                              {"endFrame", VarType::Int},
                              {"doneWhen", VarType::Conditions},
                              {"autoPlay", VarType::Bool},
                              {"setOnStart", VarType::Terms},
                              {"tapToPlay", VarType::Text},
                              {"setOnTap", VarType::Terms},
                              {"replayTap", VarType::Bool},
                              {"endParentFrame", VarType::Int},
                              {"parentSteps", VarType::Int, false, Value(1)},
                              {"sibling", VarType::Text},
                              {"siblingFrom", VarType::Int, false, Value(1)},
                              {"siblingWhen", VarType::Conditions},
                              {"armAtStop", VarType::Text},
                              {"stopTapParentFrame", VarType::Int, false, Value(1)},
                              {"stopTapHidesBack", VarType::Bool}});
    return s;
}

const BlockingAnimation::Config& BlockingAnimation::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.start = r.integer("start");
    c.offFrame = r.has("offFrame") ? r.integer("offFrame") : c.start;
    // The last frame but one, which leaves a frame for the end state: a clip of 10 frames ends on
    // 9 and stops on 10.
    c.endFrame = r.has("endFrame") ? r.integer("endFrame") : totalFrames() - 1;
    // Conditions and terms are kept as raw values, because they are tested or written against the
    // store at the moment they are needed.
    c.doneWhen = r.raw("doneWhen");
    c.autoPlay = r.flag("autoPlay");
    c.setOnStart = r.raw("setOnStart");
    c.tapToPlay = r.text("tapToPlay");
    c.setOnTap = r.raw("setOnTap");
    c.replayTap = r.flag("replayTap");
    c.endParentFrame = r.integer("endParentFrame");
    c.parentSteps = r.integer("parentSteps");
    c.sibling = r.text("sibling");
    c.siblingFrom = r.integer("siblingFrom");
    c.siblingWhen = r.raw("siblingWhen");
    c.armAtStop = r.text("armAtStop");
    c.stopTapParentFrame = r.integer("stopTapParentFrame");
    c.stopTapHidesBack = r.flag("stopTapHidesBack");
    return config_.emplace(std::move(c));
}

int BlockingAnimation::startFrame() const {
    return config().start;
}
int BlockingAnimation::endFrame() const {
    return config().endFrame;
}

void BlockingAnimation::enterFrame(int f) {
    level::Level* lvl = level::levelOf(*this);
    if (f == 1) {
        rest();
        return;
    }
    // There is no return here: when the off frame is also the end frame, both steps run on the
    // same entry. Frame 1 has already returned above and never gets here.
    if (f == config().offFrame && lvl) lvl->DisabledFunc();
    if (f == endFrame()) {
        // Input comes back before the end action, so a clip which that action starts can switch it
        // off again without being overruled.
        if (lvl && !inputKeptOff_) lvl->EnabledFunc();
        endAction();
        return;
    }
    if (f == endFrame() + 1) {
        stop();
        // The click that started this run took its own handler off, so a replay needs it armed
        // again.
        if (config().replayTap) armTap();
        const std::string& name = config().armAtStop;
        auto* c = name.empty() ? nullptr : child(name);
        if (!c) return;
        arm(*c, rt::EventType::Click, "stopTap", [this](rt::Event&) {
            if (config().stopTapHidesBack)
                if (auto* back = holderBackButton(*this)) back->setVisible(false);
            if (auto* p = dynamic_cast<rt::MovieClip*>(parent()))
                p->gotoAndStop(config().stopTapParentFrame);
        });
    }
}

void BlockingAnimation::rest() {
    stop();
    level::LevelStore* s = storeOf(*this);
    // Without a level store the clip just stops; nothing is tested, played or armed.
    if (!s) return;
    const Config& cfg = config();
    // Tested ahead of `autoPlay`, so a finished animation shows its end state and does not play
    // again each time frame 1 is entered.
    if (givenAndHolds(*s, cfg.doneWhen)) {
        // Jumping past the end frame also skips its work: neither the input switch nor the end
        // action runs.
        gotoAndStop(endFrame() + 1);
        return;
    }
    if (cfg.autoPlay) {
        writeTerms(*s, cfg.setOnStart);
        gotoAndPlay(startFrame());
        return;
    }
    armTap();
}

void BlockingAnimation::armTap() {
    auto* c = config().tapToPlay.empty() ? nullptr : child(config().tapToPlay);
    if (!c) return;
    arm(*c, rt::EventType::Click, "play", [this, c](rt::Event&) {
        if (level::LevelStore* st = storeOf(*this)) writeTerms(*st, config().setOnTap);
        // Taken off before the play starts, so another click cannot throw the running animation
        // back to its start frame.
        disarm(*c, rt::EventType::Click, "play");
        gotoAndPlay(startFrame());
    });
}

void BlockingAnimation::endAction() {
    const Config& cfg = config();
    // Frames count from 1, so 0 means that no parent frame was given.
    if (const int f = cfg.endParentFrame) {
        rt::DisplayObject* up = ancestor(cfg.parentSteps);
        if (auto* p = dynamic_cast<rt::MovieClip*>(up)) p->gotoAndStop(f);
        // Returns even if that ancestor is not a movie clip: once `endParentFrame` is set, the
        // sibling is never played.
        return;
    }
    const std::string& name = cfg.sibling;
    if (name.empty() || !parent()) return;
    level::LevelStore* s = storeOf(*this);
    // Tested at the end of the run, so whatever was written to the store meanwhile counts.
    if (!s || !allHold(*s, cfg.siblingWhen)) return;
    if (auto* sib = dynamic_cast<rt::MovieClip*>(parent()->child(name)))
        sib->gotoAndPlay(cfg.siblingFrom);
}

}  // namespace rooms
