#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SdlApp.h"

namespace play {

// The app service of the headless player: SDL's, except that the network is what the script
// says (online, with one active interface, at the start) and addresses the game asks to open are
// only recorded.
class PlayApp : public sdlp::SdlApp {
public:
    void openUrl(const std::string& url) override { urls_.push_back(url); }
    std::optional<std::vector<rt::NetworkInterface>> networkInterfaces() override {
        return interfaces_;
    }

    void setOnline(bool on) { interfaces_ = {{"wlan0", on}}; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

private:
    std::vector<rt::NetworkInterface> interfaces_{{"wlan0", true}};
    std::vector<std::string> urls_;
};

}  // namespace play
