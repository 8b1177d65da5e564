#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "runtime/Drawable.h"
#include "runtime/Library.h"

namespace {

// The game's pictures drawn by the software renderer onto an 800 x 480 surface, as the headless
// player draws them.
struct SoftwareTarget {
    sdlp::SdlSystem system{false};
    rt::Library library;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::unique_ptr<rt::Picture>> pictures;
    std::vector<rt::DrawItem> items;

    SoftwareTarget() { library.loadDirectory(app::GameHost::defaultAssetsDir()); }
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // `id` drawn over its own rectangle `local`, scaled by (sx, sy) and moved to (x, y).
    void add(const std::string& id, rt::Rect local, double x, double y, double sx, double sy,
             double alpha = 1, std::optional<rt::Rect> clip = std::nullopt) {
        pictures.push_back(std::make_unique<rt::Picture>(id, local));
        rt::DrawItem d;
        d.picture = pictures.back().get();
        d.toStage = rt::Matrix{sx, 0, 0, sy, x, y};
        d.alpha = alpha;
        d.clip = clip;
        items.push_back(d);
    }

    std::vector<Uint32> frame(sdlp::SdlRenderer& r, Uint8 grey = 0) {
        r.clear(grey, grey, grey);
        r.draw(items);
        std::vector<Uint32> px(800 * 480);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 800 * 4);
        r.present();
        return px;
    }
};

// Pictures drawn at sizes their rasters do not have (stretched to a box, between two raster
// steps, at fractions of a pixel, faded, opaque, inside a clip and cut by one) show the same
// pixels in every frame, though from the second frame on the software renderer draws them from
// rasters it scaled once.
TEST(SdlRendererTest, PicturesAtSizesOfTheirOwnShowTheSamePixelsInEveryFrame) {
    SoftwareTarget t;
    ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
    const rt::Rect box{0, 0, 100, 100};
    t.add("l1w1_background", {0, 0, 800, 480}, 0, 0, 1, 1);
    t.add("l1w1_background", {0, 0, 800, 480}, 300.4, 20.7, 0.37, 0.41);       // opaque, scaled
    t.add("l1w1_hit_area", box, 590, 118, 1.3, 2.77);                          // stretched
    t.add("l1w1_hit_area", box, 180.25, 250.5, 1.404, 0.553);                  // at fractions
    t.add("tap_area", {-29, -29, 58, 58}, 34, 94.1, 1, 1, 0.2);                // faded
    t.add("l1_item_9", {0, 0, 60, 60}, 8.6, 68.1, 52.0 / 60, 52.0 / 60, 0.7);  // a step apart
    t.add("l1_item_10", {0, 0, 60, 60}, 70, 68, 0.9, 0.9, 1, rt::Rect{4, 60, 122, 341});
    t.add("l1_item_11", {0, 0, 60, 60}, 70, 40, 0.9, 0.9, 1, rt::Rect{4, 60, 122, 341});  // cut
    t.add("l1w1_hit_area", box, 760, 400, 0.9, 1.2);  // beyond the output's edge

    sdlp::SdlRenderer r(t.renderer, t.library);
    const std::vector<Uint32> first = t.frame(r);
    const size_t bytesFirst = r.textureBytes();
    for (int k = 2; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const std::vector<Uint32> again = t.frame(r);
        size_t differ = 0;
        for (size_t i = 0; i < first.size(); ++i) differ += first[i] != again[i];
        EXPECT_EQ(differ, 0u);
    }
    EXPECT_EQ(r.problemsReported(), 0u);
    // The later frames did draw from rasters scaled once.
    EXPECT_GT(r.textureBytes(), bytesFirst);
}

// The clear is left out beneath a picture that covers the whole output, and done in full when
// none does: nothing of the frame before shows.
TEST(SdlRendererTest, AFrameShowsNothingOfTheOneBefore) {
    SoftwareTarget t;
    ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
    sdlp::SdlRenderer r(t.renderer, t.library);
    const Uint32 grey = 0xff404040u;

    t.add("l1_item_9", {0, 0, 60, 60}, 300, 200, 1, 1);
    const std::vector<Uint32> alone = t.frame(r, 0x40);
    EXPECT_EQ(alone[0], grey);

    t.add("l1w1_background", {0, 0, 800, 480}, 0, 0, 1, 1);
    std::rotate(t.items.begin(), t.items.end() - 1, t.items.end());  // the cover beneath
    const std::vector<Uint32> covered = t.frame(r, 0x40);
    EXPECT_NE(covered[0], grey);

    t.items.erase(t.items.begin());
    EXPECT_EQ(t.frame(r, 0x40), alone);
    // Cleared, then shown without a draw.
    r.clear(0x40, 0x40, 0x40);
    r.present();
    std::vector<Uint32> px(800 * 480);
    SDL_RenderReadPixels(t.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 800 * 4);
    EXPECT_EQ(px[0], grey);
}

}  // namespace
