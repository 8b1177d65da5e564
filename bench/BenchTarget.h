#pragma once

// What the frame benchmarks share: SDL started once, and an 800 x 480 software render target
// with a read-back buffer.

#include <SDL.h>

#include <vector>

#include "platform/sdl/SdlSystem.h"

namespace bench {

inline sdlp::SdlSystem& sdl() {
    static sdlp::SdlSystem system(false);
    return system;
}

// A software renderer on an 800 x 480 surface, and a read-back buffer.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> pixels = std::vector<Uint32>(800 * 480);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void readBack() {
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4);
    }
};

}  // namespace bench
