/*
 * Decodes a library's sounds once into mixer chunks kept by name, and plays them on whichever
 * mixer channel is free. The constructor asks the mixer whether a device is open and keeps the
 * answer, so the device has to be opened before this object is made. attach() fills the map and
 * play() looks names up in it; a null entry stands for a sound that cannot play.
 */
#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "runtime/Library.h"

namespace sdlp {

namespace {
// Counts at least this large mean "forever" (the game passes 2^31-1 for its music).
constexpr int kForeverFrom = 1 << 20;
}  // namespace

SdlSound::SdlSound() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    enabled_ = Mix_QuerySpec(&freq, &format, &channels) != 0;
    // SdlSystem has already said why when the device is not open.
    if (enabled_) Mix_AllocateChannels(kChannels);
}

SdlSound::~SdlSound() {
    if (enabled_) Mix_HaltChannel(-1);
    freeChunks();
}

void SdlSound::freeChunks() {
    for (auto& [name, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    chunks_.clear();
}

void SdlSound::attach(const rt::Library& library) {
    // Halted first, so no channel is still playing a chunk when freeChunks() releases it.
    if (enabled_) Mix_HaltChannel(-1);
    freeChunks();
    library_ = &library;
    if (!enabled_) return;
    for (const auto& [name, def] : library.sounds()) {
        // The stream reads the library's bytes in place; the 1 below makes the loader close it,
        // also when decoding fails.
        SDL_RWops* rw = SDL_RWFromConstMem(def.data.data(), static_cast<int>(def.data.size()));
        Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!c) {
            std::fprintf(stderr, "sound: cannot decode '%s/%s' (%s)\n", library.root().c_str(),
                         def.file.c_str(), Mix_GetError());
        }
        // A failed decode is kept as null, so play() stays quiet about it instead of reporting an
        // unknown name.
        chunks_.emplace(name, c);
    }
}

// Repeats come on top of the first play: 2 gives three plays. A negative count becomes 0, because
// the mixer would take -1 as forever; 1048576 (1 << 20) and above become -1.
int SdlSound::mixerLoops(int loops) {
    if (loops < 0) return 0;
    if (loops >= kForeverFrom) return -1;
    return loops;
}

int SdlSound::play(const std::string& name, int loops) {
    if (!enabled_ || !library_) return 0;
    auto it = chunks_.find(name);
    if (it == chunks_.end()) {
        std::fprintf(stderr, "sound: no sound named '%s' in the library\n", name.c_str());
        chunks_.emplace(name, nullptr);  // said once
        return 0;
    }
    if (!it->second) return 0;
    int ch = Mix_PlayChannel(-1, it->second, mixerLoops(loops));
    if (ch < 0) return 0;  // every channel busy
    // Mixer channels count from 0, so channel 0 is returned as 1 and 0 stays free to mean that
    // nothing plays.
    return ch + 1;
}

void SdlSound::stopAll() {
    if (enabled_) Mix_HaltChannel(-1);
}

}  // namespace sdlp
