/*
 * Passes the game's requests to the operating system and reports the state of the network.
 * Addresses go through webUrl() before they reach SDL. networkChanged() boils the list from
 * networkInterfaces() down to one string and compares it with the string of the call before, so it
 * depends on being called repeatedly.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace sdlp {

void SdlApp::keepAwake(bool on) {
    awake_ = on;
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlApp::webUrl(const std::string& url) {
    auto startsWith = [&](const std::string& scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // No control characters or spaces: the address goes to the system as one argument.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // As a signed char, a byte above 0x7f would be negative and count as a control character;
        // unsigned, such bytes pass.
        auto u = static_cast<unsigned char>(ch);
        return u <= 0x20 || u == 0x7f;
    });
}

bool SdlApp::openUrl(const std::string& url) {
    if (!webUrl(url)) {
        // Shown escaped and cut, so any text stays on one line.
        std::string shown;
        for (unsigned char ch : url.substr(0, 120)) {
            if (ch >= 0x20 && ch < 0x7f) {
                shown += static_cast<char>(ch);
            } else {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\x%02x", ch);
                shown += esc;
            }
        }
        std::fprintf(stderr, "app: refused to open '%s' (only http and https addresses)\n",
                     shown.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "app: cannot open '%s' (%s)\n", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::vector<rt::NetworkInterface>> SdlApp::networkInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::vector<rt::NetworkInterface> out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_name || (i->ifa_flags & IFF_LOOPBACK)) continue;
        bool active = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        // getifaddrs() lists an interface once for each address, so one with both IPv4 and IPv6
        // comes up several times. The entries are merged by name, and one active entry makes the
        // whole interface active.
        auto it = std::find_if(out.begin(), out.end(), [&](const rt::NetworkInterface& n) {
            return n.name == i->ifa_name;
        });
        if (it == out.end()) {
            out.push_back({i->ifa_name, active});
        } else {
            it->active = it->active || active;
        }
    }
    freeifaddrs(list);
    return out;
}

bool SdlApp::networkChanged() {
    // Built as, for example, "eth0+;wlan0-;", with + for active. "none" stands for a list that
    // could not be read, which differs from the empty string of a list without interfaces.
    std::string now = "none";
    if (auto list = networkInterfaces()) {
        now.clear();
        for (const auto& i : *list) now += i.name + (i.active ? "+;" : "-;");
    }
    // On the first call there is nothing to compare with, so the answer is false.
    bool changed = lastNetwork_ && *lastNetwork_ != now;
    lastNetwork_ = now;
    return changed;
}

}  // namespace sdlp
