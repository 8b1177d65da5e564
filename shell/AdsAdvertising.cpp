// Advertising: the banner at the bottom edge, the interstitial before the exit dialog and the
// rewarded video that unlocks level 2. Every call goes to the platform's service and only where
// it serves ads; the game's own flow (the exit dialog's delay, the unlock) never waits for one.

#include <algorithm>

#include "runtime/Stage.h"
#include "shell/Ads.h"
#include "shell/Settings.h"

namespace shell {

using rt::AdEventType;
using rt::AdKind;

rt::AdService* Ads::ads() {
    rt::AdService* a = services().ads;
    return a && a->supported() ? a : nullptr;
}

void Ads::setUpAdvertising() {
    rt::AdService* a = ads();
    if (!a) return;
    a->init(settings::kAdAppId);
    hookedAds_ = a;
    a->setListener([this](const rt::AdEvent& e) { onAdEvent(e); });
    LOAD_BANNER();
    preloadInterstitialAd();
    preloadRewardAd();
}

void Ads::onAdEvent(const rt::AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            adLoaded(e.kind);
            break;
        case AdEventType::Failed:
            if (e.kind == AdKind::Banner) {
                destroyAd();
                LOAD_BANNER();
            }
            retryAd(e.kind);
            break;
        case AdEventType::Closed:
            if (e.kind == AdKind::Interstitial) preloadInterstitialAd();
            if (e.kind == AdKind::Rewarded) {
                preloadRewardAd();
                LevelAdShow = false;
            }
            break;
        case AdEventType::VideoEnded:
            if (e.kind == AdKind::Rewarded) LevelAdShow = true;
            break;
        default:
            break;
    }
}

void Ads::adLoaded(AdKind kind) {
    AdRetry& r = adRetry_[static_cast<int>(kind)];
    r.delayMs = kAdRetryFirstMs;
    if (kind != AdKind::Banner) return;
    if (rt::AdService* a = ads()) {
        const double stageHeight = stage() ? stage()->height() : 0;
        a->bannerPosition(0, stageHeight - a->bannerHeight());
    }
}

void Ads::retryAd(AdKind kind) {
    rt::Stage* st = stage();
    if (!st) return;
    AdRetry& r = adRetry_[static_cast<int>(kind)];
    // A failure while a retry waits starts the wait again, longer.
    st->timers().clear(r.timer);
    r.timer = st->timers().setTimeout(
        r.delayMs,
        [this, kind] {
            adRetry_[static_cast<int>(kind)].timer = 0;
            switch (kind) {
                case AdKind::Banner:
                    showSmartBanner();
                    break;
                case AdKind::Interstitial:
                    preloadInterstitialAd();
                    break;
                case AdKind::Rewarded:
                    preloadRewardAd();
                    break;
            }
        },
        this);
    r.delayMs = std::min(r.delayMs * 2, kAdRetryLongestMs);
}

void Ads::LOAD_BANNER() {
    if (rt::AdService* a = ads()) a->bannerSetup(settings::kBannerUnitId, true);
}

void Ads::showSmartBanner() {
    if (isBackground) return;
    if (rt::AdService* a = ads()) a->bannerLoad();
}

void Ads::banner_new() {
    LOAD_BANNER();
    showSmartBanner();
}

void Ads::destroyAd() {
    if (rt::AdService* a = ads()) a->bannerDispose();
}

void Ads::preloadInterstitialAd() {
    if (rt::AdService* a = ads()) {
        a->interstitialSetup(settings::kInterstitialUnitId);
        a->interstitialLoad();
    }
}

void Ads::showPendingInterstitial() {
    if (isBackground) {
        disposeInterstitial();
        return;
    }
    if (rt::AdService* a = ads()) a->interstitialShow();
    // The dialog follows whether or not an ad showed, and where no ads are served.
    if (ExitAdShow && stage())
        stage()->timers().setTimeout(
            kExitDialogDelayMs, [this] { ExitGoFun(); }, this);
}

void Ads::disposeInterstitial() {
    addisposed = true;
    if (rt::AdService* a = ads()) a->interstitialDispose();
}

void Ads::preloadRewardAd() {
    if (rt::AdService* a = ads()) a->rewardedLoad(settings::kRewardedUnitId);
}

void Ads::showPendingReward() {
    if (rt::AdService* a = ads()) a->rewardedShow();
}

void Ads::AdRecallFun() {
    LevelCompletbg = false;
    preloadInterstitialAd();
}

}  // namespace shell
