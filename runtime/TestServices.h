/*
 * Implements the sound, storage, app and advertising interfaces in memory. Calls leave their
 * traces in public fields, which a test reads back afterwards, while other fields, set beforehand,
 * choose the answers, such as a failed write or a missing network list. Ads also need events from
 * outside: a test calls deliver(), which updates the readiness flags and then passes the event to
 * the listener the game has set.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/NullServices.h"
#include "runtime/Services.h"

namespace rt {

// Service sides without a device that record what the game asked of them: used by the unit
// tests and the headless player.

class RecordingSound : public SoundService {
public:
    struct Play {
        std::string name;
        int loops;
        int channel;
    };
    int play(const std::string& name, int loops) override {
        // Channels count up from 1 and stopAll does not reset them, so no call returns 0, the
        // value that means nothing could play.
        plays.push_back({name, loops, ++lastChannel});
        playing.push_back(name);
        return lastChannel;
    }
    void stopAll() override {
        ++stops;
        playing.clear();
    }
    std::vector<Play> plays;
    // No sound ends by itself here: a name stays listed even when played with no extra loops, and
    // appears twice if played twice.
    std::vector<std::string> playing;  // since the last stopAll
    int stops = 0;
    int lastChannel = 0;
};

class MemoryStoreDevice : public StoreDevice {
public:
    std::optional<std::string> read(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& name, const std::string& bytes) override {
        // A refused write keeps the old record and is not counted in writes.
        if (failWrites) return false;
        files[name] = bytes;
        ++writes;
        return true;
    }
    void remove(const std::string& name) override { files.erase(name); }
    std::string quarantine(const std::string& name) override {
        // The first call for "save" gives "save.broken-1", the next "save.broken-2". The number is
        // shared by all names and goes up even when there is no record to move, so one kept copy
        // never overwrites another.
        std::string kept = name + ".broken-" + std::to_string(++kept_);
        auto it = files.find(name);
        if (it != files.end()) {
            files[kept] = it->second;
            files.erase(name);
        }
        return kept;
    }
    std::map<std::string, std::string> files;
    bool failWrites = false;
    int writes = 0;

private:
    int kept_ = 0;
};

class FakeApp : public AppService {
public:
    void keepAwake(bool on) override { awake = on; }
    void exitApp() override { exited = true; }
    bool openUrl(const std::string& url) override {
        // Recorded before the result is chosen, so failed attempts are listed too.
        urls.push_back(url);
        return !failUrls;
    }
    std::optional<std::vector<NetworkInterface>> networkInterfaces() override {
        // No information is a different answer from an empty list, which would mean a platform
        // that reports no interfaces.
        if (!hasNetworkInfo) return std::nullopt;
        return interfaces;
    }
    // Replaces the whole list, dropping any interfaces a test had put there.
    void setOnline(bool on) { interfaces = {{"wlan0", on}}; }

    bool awake = false;
    bool exited = false;
    std::vector<std::string> urls;
    bool failUrls = false;  // every address fails to open
    bool hasNetworkInfo = true;
    std::vector<NetworkInterface> interfaces{{"wlan0", true}};
};

// An advertising service that serves nothing by itself: it records what the game asked of each
// kind of ad, and its events are whatever the test delivers.
class RecordingAds : public AdService {
public:
    enum class Op { Setup, Load, Show, Dispose, Position };
    // Must equal the number of Op values, as counts is indexed by them.
    static constexpr int kOps = 5;
    struct Log {
        // Empty until the first operation on this kind of ad, which tells "nothing asked yet" from
        // Setup.
        std::optional<Op> last;
        int counts[kOps] = {};
        int count(Op op) const { return counts[static_cast<int>(op)]; }
    };

    bool supported() const override { return true; }
    void setListener(AdListener l) override { listener_ = std::move(l); }
    void init(const std::string& id) override {
        appId = id;
        ++inits;
    }
    void bannerSetup(const std::string&, bool) override { note(AdKind::Banner, Op::Setup); }
    void bannerLoad() override { note(AdKind::Banner, Op::Load); }
    void bannerDispose() override { note(AdKind::Banner, Op::Dispose); }
    void bannerPosition(double x, double y) override {
        bannerX = x;
        bannerY = y;
        note(AdKind::Banner, Op::Position);
    }
    double bannerHeight() const override { return height; }
    void interstitialSetup(const std::string&) override {
        // A new setup drops the ad loaded before it; interstitialLoaded() then stays false until a
        // Loaded event is delivered.
        interstitialReady = false;
        note(AdKind::Interstitial, Op::Setup);
    }
    // Asking for a load only logs it. The ad becomes ready when the test delivers Loaded, so a
    // slow or failed load can be played out.
    void interstitialLoad() override { note(AdKind::Interstitial, Op::Load); }
    void interstitialShow() override { note(AdKind::Interstitial, Op::Show); }
    void interstitialDispose() override {
        interstitialReady = false;
        note(AdKind::Interstitial, Op::Dispose);
    }
    bool interstitialLoaded() const override { return interstitialReady; }
    void rewardedLoad(const std::string&) override { note(AdKind::Rewarded, Op::Load); }
    void rewardedShow() override { note(AdKind::Rewarded, Op::Show); }
    bool rewardedReady() const override { return rewardReady; }

    // An event of the service, as the device would send it.
    void deliver(const AdEvent& e) {
        // The flags change before the listener runs, so a listener that asks interstitialLoaded()
        // or rewardedReady() during the event already gets the new answer.
        if (e.type == AdEventType::Loaded && e.kind == AdKind::Interstitial)
            interstitialReady = true;
        if (e.type == AdEventType::Loaded && e.kind == AdKind::Rewarded) rewardReady = true;
        if (e.type == AdEventType::Closed && e.kind == AdKind::Rewarded) rewardReady = false;
        // Calls a copy, so a listener that replaces itself through setListener does not destroy
        // the function still running. With no listener the event only updates the flags.
        if (AdListener l = listener_) l(e);
    }
    const Log& log(AdKind k) const { return logs_[static_cast<int>(k)]; }
    int count(AdKind k, Op op) const { return log(k).count(op); }

    std::string appId;
    int inits = 0;
    double height = 50;  // the banner's height as the service reports it
    double bannerX = 0, bannerY = 0;
    bool interstitialReady = false, rewardReady = false;

private:
    void note(AdKind k, Op op) {
        Log& l = logs_[static_cast<int>(k)];
        l.last = op;
        ++l.counts[static_cast<int>(op)];
    }
    AdListener listener_;
    // One log per AdKind, indexed by its value; a further kind needs a larger array.
    Log logs_[3];
};

}  // namespace rt
