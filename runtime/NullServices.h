/*
 * Fills the advertising slot with an object that reports itself unsupported, gives a banner height
 * of 0 and never has an ad ready, so calling code can go through the same interface on every
 * platform.
 */
#pragma once

#include <string>
#include <utility>

#include "runtime/Services.h"

namespace rt {

// Stand-ins where a platform lacks a service.

// Advertising where there is none: every operation does nothing.
class NullAds : public AdService {
public:
    bool supported() const override { return false; }
    // Kept but never called by this class, since no ad here can produce an event.
    void setListener(AdListener l) override { listener = std::move(l); }
    void init(const std::string&) override {}
    void bannerSetup(const std::string&, bool) override {}
    void bannerLoad() override {}
    void bannerDispose() override {}
    void bannerPosition(double, double) override {}
    double bannerHeight() const override { return 0; }
    void interstitialSetup(const std::string&) override {}
    void interstitialLoad() override {}
    void interstitialShow() override {}
    void interstitialDispose() override {}
    bool interstitialLoaded() const override { return false; }
    void rewardedLoad(const std::string&) override {}
    void rewardedShow() override {}
    bool rewardedReady() const override { return false; }
    AdListener listener;
};

}  // namespace rt
