/*
 * Draws a picture's SVG into a new surface, and reads the alpha of surfaces to tell whether they
 * are opaque or to copy it into a mask. Both alpha readers go through eachAlpha(), which brings
 * the pixels to one format and hands them over in row order.
 */
#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

#include "runtime/Library.h"

namespace sdlp {

SDL_Surface* rasteriseSvg(const rt::PictureDef& def, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(def.svg.data(), static_cast<int>(def.svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // The SVG loader leaves the stream open, so it is closed here on success and failure alike.
    // The caller owns the surface returned.
    SDL_RWclose(rw);
    return s;
}

namespace {

// Calls f(alpha) for every pixel of the surface, row by row; false when it cannot be read.
template <class F>
bool eachAlpha(SDL_Surface* s, F f) {
    // A surface in another format is read through a temporary copy, freed below; the caller's
    // surface keeps its format.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, which counts bytes and may exceed w * 4 when rows are padded.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<size_t>(y) * argb->pitch);
        // Alpha is the top byte of the 32-bit value: 0x80FF0000 gives 0x80, which is 128.
        for (int x = 0; x < argb->w; ++x) f(static_cast<uint8_t>(row[x] >> 24));
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
    return true;
}

}  // namespace

bool opaqueSurface(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    bool opaque = true;
    // The right-hand `opaque` is read only after the scan has finished. A surface that cannot be
    // read counts as not opaque.
    return eachAlpha(s, [&](uint8_t a) { opaque = opaque && a == 255; }) && opaque;
}

std::unique_ptr<rt::AlphaMask> alphaMaskOf(SDL_Surface* s) {
    auto m = std::make_unique<rt::AlphaMask>();
    m->w = s->w;
    m->h = s->h;
    m->alpha.reserve(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    // Row order puts the alpha of pixel (x, y) at index y * w + x.
    if (!eachAlpha(s, [&](uint8_t a) { m->alpha.push_back(a); })) return nullptr;
    return m;
}

}  // namespace sdlp
