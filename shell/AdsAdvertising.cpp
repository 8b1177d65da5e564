// Advertising: every call goes to the platform's service, which may have none. The banner, the
// interstitial and the rewarded video are asked for at their places; what their events change in
// the game comes with the ad service itself.

#include "shell/Ads.h"
#include "shell/Settings.h"

namespace shell {

void Ads::setUpAdvertising() {
    rt::AdService* ads = services().ads;
    if (!ads || !ads->supported()) return;
    ads->init(settings::kAdAppId);
    hookedAds_ = ads;
    ads->setListener([this](const rt::AdEvent& e) { onAdEvent(e); });
    LOAD_BANNER();
    preloadInterstitialAd();
    preloadRewardAd();
}

// Stub: the ad service's events (loaded, shown, closed, rewarded) will be answered here.
void Ads::onAdEvent(const rt::AdEvent&) {}

void Ads::LOAD_BANNER() {
    if (rt::AdService* ads = services().ads; ads && ads->supported())
        ads->bannerSetup(settings::kBannerUnitId, true);
}

void Ads::showSmartBanner() {
    if (isBackground) return;
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->bannerLoad();
}

void Ads::banner_new() {
    LOAD_BANNER();
    showSmartBanner();
}

void Ads::destroyAd() {
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->bannerDispose();
}

void Ads::preloadInterstitialAd() {
    if (rt::AdService* ads = services().ads; ads && ads->supported()) {
        ads->interstitialSetup(settings::kInterstitialUnitId);
        ads->interstitialLoad();
    }
}

void Ads::showPendingInterstitial() {
    rt::AdService* ads = services().ads;
    if (!ads || !ads->supported()) return;
    if (isBackground)
        ads->interstitialDispose();
    else
        ads->interstitialShow();
}

void Ads::disposeInterstitial() {
    addisposed = true;
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->interstitialDispose();
}

void Ads::preloadRewardAd() {
    if (rt::AdService* ads = services().ads; ads && ads->supported())
        ads->rewardedLoad(settings::kRewardedUnitId);
}

void Ads::showPendingReward() {
    if (rt::AdService* ads = services().ads; ads && ads->supported()) ads->rewardedShow();
}

void Ads::AdRecallFun() {
    LevelCompletbg = false;
    preloadInterstitialAd();
}

}  // namespace shell
