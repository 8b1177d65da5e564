#include "rooms/BlockingAnimation.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"

namespace rooms {

void BlockingAnimation::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enterFrame(f); });
}

int BlockingAnimation::startFrame() const {
    return intVar(*this, "start", 2);
}
int BlockingAnimation::endFrame() const {
    return intVar(*this, "endFrame", totalFrames() - 1);
}

void BlockingAnimation::enterFrame(int f) {
    level::Level* lvl = level::levelOf(*this);
    if (f == 1) {
        rest();
        return;
    }
    if (f == intVar(*this, "offFrame", startFrame()) && lvl) lvl->DisabledFunc();
    if (f == endFrame()) {
        if (lvl) lvl->EnabledFunc();
        endAction();
        return;
    }
    if (f == endFrame() + 1) {
        stop();
        std::string name = textVar(*this, "armAtStop");
        auto* c = name.empty() ? nullptr : child(name);
        if (!c) return;
        arm(*c, rt::EventType::Click, "stopTap", [this](rt::Event&) {
            if (auto* p = dynamic_cast<rt::MovieClip*>(parent()))
                p->gotoAndStop(intVar(*this, "stopTapParentFrame", 1));
        });
    }
}

void BlockingAnimation::rest() {
    stop();
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    if (givenAndHolds(*s, getVar("doneWhen"))) {
        gotoAndStop(endFrame() + 1);
        return;
    }
    if (boolVar(*this, "autoPlay")) {
        writeTerms(*s, getVar("setOnStart"));
        gotoAndPlay(startFrame());
        return;
    }
    std::string name = textVar(*this, "tapToPlay");
    auto* c = name.empty() ? nullptr : child(name);
    if (!c) return;
    arm(*c, rt::EventType::Click, "play", [this, c](rt::Event&) {
        if (level::LevelStore* st = storeOf(*this)) writeTerms(*st, getVar("setOnTap"));
        disarm(*c, rt::EventType::Click, "play");
        gotoAndPlay(startFrame());
    });
}

void BlockingAnimation::endAction() {
    if (int f = intVar(*this, "endParentFrame")) {
        rt::DisplayObject* up = ancestor(intVar(*this, "parentSteps", 1));
        if (auto* p = dynamic_cast<rt::MovieClip*>(up)) p->gotoAndStop(f);
        return;
    }
    std::string name = textVar(*this, "sibling");
    if (name.empty() || !parent()) return;
    level::LevelStore* s = storeOf(*this);
    if (!s || !allHold(*s, getVar("siblingWhen"))) return;
    if (auto* sib = dynamic_cast<rt::MovieClip*>(parent()->child(name)))
        sib->gotoAndPlay(intVar(*this, "siblingFrom", 1));
}

}  // namespace rooms
