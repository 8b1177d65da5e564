#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Library sounds by name. The music loops `loops` extra times (the largest 32-bit count for
// "forever").
class SoundService {
public:
    virtual ~SoundService() = default;
    // Returns a channel number (0 when nothing could play).
    virtual int play(const std::string& name, int loops) = 0;
    virtual void stopAll() = 0;
};

// Where saved records live. Writes are atomic: after a crash the device holds the old record or
// the new one, never a mix.
class StoreDevice {
public:
    virtual ~StoreDevice() = default;
    virtual std::optional<std::string> read(const std::string& name) = 0;
    virtual bool write(const std::string& name, const std::string& bytes) = 0;
    virtual void remove(const std::string& name) = 0;
    // Keeps an unreadable record beside the store under a new name; returns that name.
    virtual std::string quarantine(const std::string& name) = 0;
};

struct NetworkInterface {
    std::string name;
    bool active = false;
};

// The operating system around the app.
class AppService {
public:
    virtual ~AppService() = default;
    virtual void keepAwake(bool on) = 0;
    virtual void exitApp() = 0;
    // Opens an address in the browser; false when it could not be handed over.
    virtual bool openUrl(const std::string& url) = 0;
    // nullopt where the platform offers no network information.
    virtual std::optional<std::vector<NetworkInterface>> networkInterfaces() = 0;
};

// The advertising extension. Its events come back through the listener, on the game's thread.
enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdEventType {
    Closed,
    Failed,
    Loaded,
    Opened,
    LeftApp,
    BannerSize,
    VideoStarted,
    VideoEnded,
    Reward,
};

struct AdEvent {
    AdKind kind = AdKind::Banner;
    AdEventType type = AdEventType::Loaded;
    double width = 0, height = 0;  // BannerSize: the banner's measured size
};
using AdListener = std::function<void(const AdEvent&)>;

class AdService {
public:
    virtual ~AdService() = default;
    virtual bool supported() const = 0;  // false: every operation is a no-op
    // Where the events of every ad go; an empty listener drops them.
    virtual void setListener(AdListener listener) = 0;
    virtual void init(const std::string& appId) = 0;
    virtual void bannerSetup(const std::string& unitId, bool adaptive) = 0;
    virtual void bannerLoad() = 0;
    virtual void bannerDispose() = 0;
    virtual void bannerPosition(double x, double y) = 0;
    virtual double bannerHeight() const = 0;
    virtual void interstitialSetup(const std::string& unitId) = 0;
    virtual void interstitialLoad() = 0;
    virtual void interstitialShow() = 0;
    virtual void interstitialDispose() = 0;
    virtual bool interstitialLoaded() const = 0;
    virtual void rewardedLoad(const std::string& unitId) = 0;
    virtual void rewardedShow() = 0;
    virtual bool rewardedReady() const = 0;
};

struct AlphaMask {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> alpha;  // row-major, w*h
    uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
};

// Opaque pixels of the library's pictures, for pixel hit tests.
class PixelSource {
public:
    virtual ~PixelSource() = default;
    // nullptr when unknown: the picture counts as opaque over its whole rectangle.
    virtual const AlphaMask* mask(const std::string& pictureId) = 0;
};

class LocalStore;

struct Services {
    SoundService* sound = nullptr;
    LocalStore* store = nullptr;
    AppService* app = nullptr;
    AdService* ads = nullptr;
    PixelSource* pixels = nullptr;
};

}  // namespace rt
