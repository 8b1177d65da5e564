/*
 * Ties the four timeline frames to their scripts when constructed and looks up services through
 * the stage.
 */
#include "shell/Ads.h"

#include "runtime/Stage.h"

namespace shell {

Ads::Ads() {
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(2, [this] { frame2(); });
    addFrameScript(3, [this] { frame3(); });
    addFrameScript(4, [this] { frame4(); });
}

Ads::~Ads() {
    if (hookedAds_) hookedAds_->setListener(nullptr);
}

rt::Services& Ads::services() {
    // Off the stage, all callers share this one default object.
    static rt::Services none;
    rt::Stage* st = stage();
    return st ? st->services() : none;
}

}  // namespace shell
