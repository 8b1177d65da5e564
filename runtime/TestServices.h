#pragma once

#include <map>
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
        plays.push_back({name, loops, ++lastChannel});
        playing.push_back(name);
        return lastChannel;
    }
    void stopAll() override {
        ++stops;
        playing.clear();
    }
    std::vector<Play> plays;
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
        if (failWrites) return false;
        files[name] = bytes;
        ++writes;
        return true;
    }
    void remove(const std::string& name) override { files.erase(name); }
    std::string quarantine(const std::string& name) override {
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
    void openUrl(const std::string& url) override { urls.push_back(url); }
    std::optional<std::vector<NetworkInterface>> networkInterfaces() override {
        if (!hasNetworkInfo) return std::nullopt;
        return interfaces;
    }
    void setOnline(bool on) { interfaces = {{"wlan0", on}}; }

    bool awake = false;
    bool exited = false;
    std::vector<std::string> urls;
    bool hasNetworkInfo = true;
    std::vector<NetworkInterface> interfaces{{"wlan0", true}};
};

}  // namespace rt
