#pragma once

#include <SDL.h>

#include <memory>

#include "runtime/Services.h"

namespace rt {
struct PictureDef;
}

namespace sdlp {

// A picture's SVG rasterised by SDL_image at w x h pixels; nullptr (SDL_image's error set)
// when it cannot be.
SDL_Surface* rasteriseSvg(const rt::PictureDef& def, int w, int h);

// Every pixel of the surface has full alpha.
bool opaqueSurface(SDL_Surface* s);

// The alpha channel of the surface; nullptr when it cannot be read.
std::unique_ptr<rt::AlphaMask> alphaMaskOf(SDL_Surface* s);

}  // namespace sdlp
