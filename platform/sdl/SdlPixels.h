#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "runtime/Services.h"

namespace rt {
class Library;
}

namespace sdlp {

// Alpha masks of the library's pictures at 1x (the PictureDef's width x height, rounded up)
// without a renderer. Each mask is made once: from the raster a renderer made at that size when
// it offers one, else rasterised here on first use. A picture that is unknown or cannot be
// rasterised has no mask (it counts as opaque); that is reported once.
//
// The library may be attached after construction (app::GameHost owns the library and takes
// the services in its constructor); until then every mask is nullptr.
class SdlPixels : public rt::PixelSource {
public:
    SdlPixels() = default;
    explicit SdlPixels(const rt::Library& library) : library_(&library) {}
    void attach(const rt::Library& library) {
        library_ = &library;
        masks_.clear();
    }

    const rt::AlphaMask* mask(const std::string& pictureId) override;
    // A raster of the picture that a renderer has made; kept as its mask when it has the mask's
    // size and there is none yet.
    void offer(const std::string& pictureId, SDL_Surface* raster);

private:
    const rt::Library* library_ = nullptr;
    std::map<std::string, std::unique_ptr<rt::AlphaMask>> masks_;  // nullptr: none (reported)
};

}  // namespace sdlp
