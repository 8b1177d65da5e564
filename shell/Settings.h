#pragma once

namespace shell::settings {

// Fixed at build time. The advertising identifiers are the studio's own; an empty identifier
// leaves that kind of ad off.
inline constexpr const char* kAdAppId = "";
inline constexpr const char* kBannerUnitId = "";
inline constexpr const char* kInterstitialUnitId = "";
inline constexpr const char* kRewardedUnitId = "";

// Walkthrough videos of the two levels.
inline constexpr const char* kWalkthroughVideo1 = "level1-walkthrough";
inline constexpr const char* kWalkthroughVideo2 = "level2-walkthrough";

}  // namespace shell::settings
