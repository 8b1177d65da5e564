#pragma once

namespace shell::settings {

// Fixed at build time. The advertising identifiers are the studio's own and reach the service of
// the Android build, which serves the ads; the desktop serves none.
inline constexpr const char* kAdAppId = "";
inline constexpr const char* kBannerUnitId = "";
inline constexpr const char* kInterstitialUnitId = "";
inline constexpr const char* kRewardedUnitId = "";

// The links opened in the browser: the studio's page on the app store and its privacy page (each
// level's walkthrough video is in its description).
inline constexpr const char* kStoreLink =
    "https://store.example.com/store/apps/developer?id=Brannock+Apps&hl=en";
inline constexpr const char* kPrivacyLink =
    "https://brannock-apps.example.com/page/privacy-policy.html";

}  // namespace shell::settings
