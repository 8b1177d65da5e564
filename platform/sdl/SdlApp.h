#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/Services.h"

namespace sdlp {

// The operating system around the app, through SDL (and POSIX getifaddrs for the network).
class SdlApp : public rt::AppService {
public:
    void keepAwake(bool on) override;
    // Asks the main loop to end; see quitRequested().
    void exitApp() override { quit_ = true; }
    // Opens http:// and https:// addresses in the system browser; refuses anything else.
    bool openUrl(const std::string& url) override;
    // Every interface that is not a loopback, once per name; nullopt when getifaddrs fails.
    // The interfaces other than loopback; nullopt when the list cannot be read (the game then
    // counts as online).
    std::optional<std::vector<rt::NetworkInterface>> networkInterfaces() override;

    // True when the interfaces or their states differ from the last call's (the first call only
    // takes note). The main loop polls it: the operating system sends SDL no network events.
    bool networkChanged();

    bool quitRequested() const { return quit_; }
    bool awake() const { return awake_; }

    // http:// or https:// (scheme in any case) followed by something.
    static bool webUrl(const std::string& url);

private:
    bool quit_ = false;
    bool awake_ = false;
    std::optional<std::string> lastNetwork_;
};

}  // namespace sdlp
