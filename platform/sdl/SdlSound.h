#pragma once

#include <map>
#include <string>

#include "runtime/Services.h"

struct Mix_Chunk;

namespace rt {
class Library;
}

namespace sdlp {

// The library's sounds over SDL_mixer, decoded when the library is attached (the library has
// read and checked their files). Without an open audio device (see SdlSystem) every play is
// silent and returns 0.
//
// The library may be attached after construction: app::GameHost owns the library and takes the
// services in its constructor. Until then every play returns 0.
class SdlSound : public rt::SoundService {
public:
    static constexpr int kChannels = 32;

    SdlSound();
    explicit SdlSound(const rt::Library& library) : SdlSound() { attach(library); }
    void attach(const rt::Library& library);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // `loops` extra repeats; 2^31-1 (or any very large count) plays forever. Returns the
    // mixer channel + 1, or 0 when nothing plays.
    int play(const std::string& name, int loops) override;
    void stopAll() override;

    bool enabled() const { return enabled_; }
    // The loop count handed to Mix_PlayChannel (-1: forever).
    static int mixerLoops(int loops);

private:
    void freeChunks();

    const rt::Library* library_ = nullptr;
    bool enabled_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // nullptr: failed (reported)
};

}  // namespace sdlp
