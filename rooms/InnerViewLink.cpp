#include "rooms/InnerViewLink.h"

#include <utility>

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"

namespace rooms {

void InnerViewLink::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this] {
            stop();
            frameShown();
        });
    }
}

const InnerViewLink::Config& InnerViewLink::config() const {
    if (config_) return *config_;
    Config c;
    c.self = textVar(*this, "target") == "self";
    c.inner = intVar(*this, "inner");
    c.outer = intVar(*this, "outer");
    c.armedWhile = getVar("armedWhile");
    const std::string whenNot = textVar(*this, "whenNot");
    if (whenNot == "stay") c.whenNot = WhenNot::Stay;
    if (whenNot == "parentFrame") c.whenNot = WhenNot::ParentFrame;
    c.notFrame = intVar(*this, "notFrame");
    c.showBack = boolVar(*this, "showBack");
    c.opener = textVar(*this, "opener", c.opener);
    c.closer = textVar(*this, "closer", c.closer);
    return config_.emplace(std::move(c));
}

bool InnerViewLink::armed() const {
    level::LevelStore* s = storeOf(*this);
    return s && allHold(*s, config().armedWhile);
}

rt::MovieClip* InnerViewLink::parentClip() const {
    return dynamic_cast<rt::MovieClip*>(parent());
}

rt::MovieClip* InnerViewLink::target() {
    return config().self ? this : parentClip();
}

void InnerViewLink::frameShown() {
    const Config& c = config();
    if (auto* closer = child(c.closer))
        arm(*closer, rt::EventType::Click, "closeInner", [this](rt::Event&) { closeInner(); });
    auto* opener = child(c.opener);
    if (!opener) return;
    if (c.showBack)
        if (auto* back = holderBackButton(*this)) back->setVisible(true);
    if (armed()) {
        arm(*opener, rt::EventType::Click, "openInner", [this](rt::Event&) { openInner(); });
        return;
    }
    switch (c.whenNot) {
        case WhenNot::Last:
            gotoAndStop(totalFrames());
            break;
        case WhenNot::ParentFrame:
            if (rt::MovieClip* p = parentClip()) p->gotoAndStop(c.notFrame);
            break;
        case WhenNot::Stay:
            break;
    }
}

void InnerViewLink::openInner() {
    if (!armed()) return;
    if (auto* back = holderBackButton(*this)) back->setVisible(false);
    if (rt::MovieClip* t = target()) t->gotoAndStop(config().inner);
}

void InnerViewLink::closeInner() {
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
    if (rt::MovieClip* t = target()) t->gotoAndStop(config().outer);
}

}  // namespace rooms
