#include "platform/sdl/SdlPixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>

#include "runtime/Library.h"

namespace sdlp {

namespace {

std::unique_ptr<rt::AlphaMask> rasterise(const rt::PictureDef& def) {
    int w = static_cast<int>(std::ceil(def.width));
    int h = static_cast<int>(std::ceil(def.height));
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "pixels: picture '%s' has no usable size (%gx%g)\n", def.id.c_str(),
                     def.width, def.height);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(def.svg.data(), static_cast<int>(def.svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) {
        std::fprintf(stderr, "pixels: cannot rasterise picture '%s' (%s)\n", def.id.c_str(),
                     IMG_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        std::fprintf(stderr, "pixels: cannot convert picture '%s' (%s)\n", def.id.c_str(),
                     SDL_GetError());
        return nullptr;
    }
    auto m = std::make_unique<rt::AlphaMask>();
    m->w = s->w;
    m->h = s->h;
    m->alpha.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            m->alpha[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x] >> 24);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return m;
}

}  // namespace

const rt::AlphaMask* SdlPixels::mask(const std::string& pictureId) {
    if (!library_) return nullptr;
    auto it = masks_.find(pictureId);
    if (it != masks_.end()) return it->second.get();
    std::unique_ptr<rt::AlphaMask> m;
    if (const rt::PictureDef* def = library_->picture(pictureId)) {
        m = rasterise(*def);
    } else {
        std::fprintf(stderr, "pixels: no picture '%s' in the library\n", pictureId.c_str());
    }
    return masks_.emplace(pictureId, std::move(m)).first->second.get();
}

}  // namespace sdlp
