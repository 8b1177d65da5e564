/*
 * Joins an outer and an inner view through two buttons: each frame shown arms those of the opener
 * and closer it holds, and a tap sends the target clip to `inner` or `outer`. The holder's back
 * button is hidden on opening and shown again on closing. When the opener's conditions fail,
 * `whenNot` decides whether the clip stays or a frame changes instead.
 */
#include "rooms/InnerViewLink.h"

#include <utility>

#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/VarSchema.h"

namespace rooms {

void InnerViewLink::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this] {
            stop();
            frameShown();
        });
    }
}

namespace {

using WhenNot = InnerViewLink::WhenNot;

// The first is the default.
const EnumNames<WhenNot> kWhenNot = {
    {"last", WhenNot::Last}, {"stay", WhenNot::Stay}, {"parentFrame", WhenNot::ParentFrame}};

}  // namespace

const VarSchema& InnerViewLink::schema() {
    static const VarSchema s = [] {
        VarKey target{"target", VarType::Text};
        target.allowed = {"parent", "self"};
        VarKey whenNot{"whenNot", VarType::Text};
        whenNot.allowed = namesOf(kWhenNot);
        whenNot.needs = {"armedWhile"};
        VarKey notFrame{"notFrame", VarType::Int};
        notFrame.needs = {"whenNot"};
        return VarSchema("InnerViewLink",
                         {target,
                          {"inner", VarType::Int},
                          {"outer", VarType::Int},
                          {"armedWhile", VarType::Conditions},
                          whenNot,
                          notFrame,
                          {"showBack", VarType::Bool},
                          {"opener", VarType::Text, false, rt::Value("rc")},
                          {"closer", VarType::Text, false, rt::Value("Down_btn")}});
    }();
    return s;
}

const InnerViewLink::Config& InnerViewLink::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    Config c;
    c.self = r.text("target") == "self";
    c.inner = r.integer("inner");
    c.outer = r.integer("outer");
    c.armedWhile = r.raw("armedWhile");
    c.whenNot = r.choice("whenNot", kWhenNot);
    c.notFrame = r.integer("notFrame");
    c.showBack = r.flag("showBack");
    c.opener = r.text("opener");
    c.closer = r.text("closer");
    return config_.emplace(std::move(c));
}

// Without a store this is false, so the opener is then handled as if its conditions failed.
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
    // A frame without an opener ends here, so the `whenNot` jump below never starts from a view
    // that holds just the closer.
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
            // `notFrame` is a frame of the parent, whatever `target` says.
            if (rt::MovieClip* p = parentClip()) p->gotoAndStop(c.notFrame);
            break;
        case WhenNot::Stay:
            break;
    }
}

void InnerViewLink::openInner() {
    // Tested again at the tap, since the store may have changed after the frame was shown.
    if (!armed()) return;
    // Set before the frame change, so that an opener with `showBack` on the new frame can still
    // show the button.
    if (auto* back = holderBackButton(*this)) back->setVisible(false);
    if (rt::MovieClip* t = target()) t->gotoAndStop(config().inner);
}

// Asks for no conditions, so the player can leave the inner view even after `armedWhile` has
// stopped holding.
void InnerViewLink::closeInner() {
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
    if (rt::MovieClip* t = target()) t->gotoAndStop(config().outer);
}

}  // namespace rooms
