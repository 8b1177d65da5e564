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
    for (auto& [name, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
}

int SdlSound::mixerLoops(int loops) {
    if (loops < 0) return 0;
    if (loops >= kForeverFrom) return -1;
    return loops;
}

Mix_Chunk* SdlSound::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    if (!library_) return nullptr;
    Mix_Chunk* c = nullptr;
    const rt::SoundDef* def = library_->sound(name);
    if (!def) {
        std::fprintf(stderr, "sound: no sound named '%s' in the library\n", name.c_str());
    } else {
        std::string path = library_->root() + "/" + def->file;
        // SDL_RWFromFile also reads Android's packaged assets.
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) {
            std::fprintf(stderr, "sound: cannot open '%s' (%s)\n", path.c_str(), SDL_GetError());
        } else {
            c = Mix_LoadWAV_RW(rw, 1);
            if (!c) {
                std::fprintf(stderr, "sound: cannot load '%s' (%s)\n", path.c_str(),
                             Mix_GetError());
            }
        }
    }
    chunks_.emplace(name, c);
    return c;
}

int SdlSound::play(const std::string& name, int loops) {
    if (!enabled_) return 0;
    Mix_Chunk* c = chunk(name);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, mixerLoops(loops));
    if (ch < 0) return 0;  // every channel busy
    return ch + 1;
}

void SdlSound::stopAll() {
    if (enabled_) Mix_HaltChannel(-1);
}

}  // namespace sdlp
