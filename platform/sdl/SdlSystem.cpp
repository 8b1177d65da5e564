/*
 * Starts SDL and its companion libraries in the constructor and keeps what the destructor needs to
 * know to stop them. Only a failed video and event start throws; trouble with audio, PNG or fonts
 * is printed to stderr and the start goes on. Objects that use the audio device or fonts have to
 * be gone before this one is destroyed.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace sdlp {

SdlSystem::SdlSystem(bool audio) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // The destructor does not run after a throw from here, and nothing has been started yet
        // that it would have to stop.
        throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    }
    if (!audio) {
        // Silent by choice.
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // Noted apart from audioOpen_, since the subsystem can start while the device fails to
        // open; then only the subsystem has to be stopped.
        audioSubsystem_ = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            audioOpen_ = true;
        } else {
            std::fprintf(stderr, "audio: cannot open the audio device (%s); sound is off\n",
                         Mix_GetError());
        }
    } else {
        std::fprintf(stderr, "audio: no audio driver (%s); sound is off\n", SDL_GetError());
    }
    // SVG rasterising is built into SDL_image; PNG is needed for screenshots only.
    int want = IMG_INIT_PNG;
    // IMG_Init returns a set of format bits, so the wanted bits are compared and not just tested
    // for nonzero.
    img_ = (IMG_Init(want) & want) == want;
    if (!img_) std::fprintf(stderr, "image: PNG support missing (%s)\n", IMG_GetError());
    ttf_ = TTF_Init() == 0;
    if (!ttf_)
        std::fprintf(stderr, "text: TTF_Init failed (%s); texts are not drawn\n", TTF_GetError());
}

SdlSystem::~SdlSystem() {
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (ttf_) TTF_Quit();
    IMG_Quit();
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
}

}  // namespace sdlp
