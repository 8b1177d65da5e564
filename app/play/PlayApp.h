#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SdlApp.h"

namespace play {

// The app service of the headless player: SDL's, except that the network is what the script
// says (online, with one active interface, at the start), addresses the game asks to open are
// only recorded, and so is the end of the app (the script goes on after it).
class PlayApp : public sdlp::SdlApp {
public:
    bool openUrl(const std::string& url) override {
        urls_.push_back(url);
        return true;
    }
    void exitApp() override { ++ends_; }
    std::optional<std::vector<rt::NetworkInterface>> networkInterfaces() override {
        return interfaces_;
    }

    void setOnline(bool on) { interfaces_ = {{"wlan0", on}}; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    int ends() const { return ends_; }

private:
    std::vector<rt::NetworkInterface> interfaces_{{"wlan0", true}};
    std::vector<std::string> urls_;
    int ends_ = 0;
};

}  // namespace play
