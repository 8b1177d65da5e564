#pragma once

#include <cstdio>
#include <set>
#include <string>

#include "runtime/Library.h"
#include "runtime/TestServices.h"

namespace play {

// The headless player's sound: no device, the plays recorded. It answers as the mixer does
// with every sound still playing: a channel number from 1 to `kChannels` in turn, and 0 for a
// name the library lacks (said once on stderr, as the game's sound service says it).
class SilentSound : public rt::RecordingSound {
public:
    static constexpr int kChannels = 32;

    void attach(const rt::Library& library) { library_ = &library; }

    int play(const std::string& name, int loops) override {
        if (!library_) return 0;
        if (!library_->sound(name)) {
            if (unknown_.insert(name).second)
                std::fprintf(stderr, "sound: no sound named '%s' in the library\n", name.c_str());
            return 0;
        }
        int channel = lastChannel % kChannels + 1;
        rt::RecordingSound::play(name, loops);
        plays.back().channel = lastChannel = channel;
        return channel;
    }

private:
    const rt::Library* library_ = nullptr;
    std::set<std::string> unknown_;
};

}  // namespace play
