/*
 * Makes and keeps one alpha mask per picture, for use without a renderer. mask() rasterises on
 * first demand, while offer() can fill the same cache earlier from a raster that already exists;
 * whichever comes first stays until attach() empties the cache.
 */
#include "platform/sdl/SdlPixels.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdio>

#include "platform/sdl/SvgRaster.h"
#include "runtime/Library.h"

namespace sdlp {

namespace {

bool maskSize(const rt::PictureDef& def, int& w, int& h) {
    // Rounded up so that a partly covered last pixel is kept: 100.2 gives 101.
    w = static_cast<int>(std::ceil(def.width));
    h = static_cast<int>(std::ceil(def.height));
    return w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

std::unique_ptr<rt::AlphaMask> rasterise(const rt::PictureDef& def) {
    int w = 0, h = 0;
    if (!maskSize(def, w, h)) {
        std::fprintf(stderr, "pixels: picture '%s' has no usable size (%gx%g)\n", def.id.c_str(),
                     def.width, def.height);
        return nullptr;
    }
    SDL_Surface* raw = rasteriseSvg(def, w, h);
    if (!raw) {
        std::fprintf(stderr, "pixels: cannot rasterise picture '%s' (%s)\n", def.id.c_str(),
                     IMG_GetError());
        return nullptr;
    }
    auto m = alphaMaskOf(raw);
    SDL_FreeSurface(raw);
    if (!m) {
        std::fprintf(stderr, "pixels: cannot convert picture '%s' (%s)\n", def.id.c_str(),
                     SDL_GetError());
    }
    return m;
}

}  // namespace

const rt::AlphaMask* SdlPixels::mask(const std::string& pictureId) {
    if (!library_) return nullptr;
    auto it = masks_.find(pictureId);
    // A stored nullptr is returned as well, so a picture that failed is neither tried nor reported
    // again.
    if (it != masks_.end()) return it->second.get();
    std::unique_ptr<rt::AlphaMask> m;
    if (const rt::PictureDef* def = library_->picture(pictureId)) {
        m = rasterise(*def);
    } else {
        std::fprintf(stderr, "pixels: no picture '%s' in the library\n", pictureId.c_str());
    }
    return masks_.emplace(pictureId, std::move(m)).first->second.get();
}

void SdlPixels::offer(const std::string& pictureId, SDL_Surface* raster) {
    if (!library_ || !raster || masks_.count(pictureId)) return;
    const rt::PictureDef* def = library_->picture(pictureId);
    int w = 0, h = 0;
    // Only a raster of exactly the mask's size will do; renderers also make larger and smaller
    // ones.
    if (!def || !maskSize(*def, w, h) || raster->w != w || raster->h != h) return;
    // A failed conversion stores nothing, which leaves mask() free to rasterise the picture
    // itself.
    if (auto m = alphaMaskOf(raster)) masks_.emplace(pictureId, std::move(m));
}

}  // namespace sdlp
