#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Stage.h"

namespace rt {
class Library;
struct PictureDef;
}  // namespace rt

namespace sdlp {

class SdlPixels;

// Draws a stage's draw list onto an SDL renderer. The stage (800 x 480 units unless told
// otherwise) fills the whole output, each axis scaled on its own (the aspect ratio is not
// kept).
//
// Pictures are rasterised from their SVG with SDL_image at about their size on the screen (in
// steps of a quarter octave, never smaller than needed) and drawn as exact affine quads with
// SDL_RenderGeometry. Texts are rendered with SDL_ttf at their size on the screen, wrapped at
// '\n' only, top-aligned in their box and aligned left, centred or right in it. Textures and
// fonts are cached with bounded sizes; the least recently drawn go first.
//
// Shapes are drawn as flat-coloured quads, one a stroke, over bands of their glow.
//
// Only what can be seen is drawn: nothing beneath the topmost opaque picture that covers the
// whole output (on a software renderer not even the clear), and opaque pictures at full alpha
// are copied without blending.
//
// On a software renderer a raster drawn upright at a size of its own (a picture stretched to
// a box, or between two raster steps) is scaled once, not every frame: from the second frame
// it is drawn at that size, the raster scaled to it as the renderer itself scales it, kept and
// copied as it is. What shows is the same to the pixel.
//
// A broken or missing asset (picture, font) is reported once on stderr and its drawables are
// skipped.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const rt::Library& library, int stageWidth = 800,
                int stageHeight = 480);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Rasters made at a picture's own size also serve as its hit-test mask.
    void sharePixels(SdlPixels* pixels) { pixels_ = pixels; }

    // Clears the output; on a software renderer done by the next draw(), present() or
    // screenshot(), and left out when a picture drawn covers every pixel.
    void clear(uint8_t r, uint8_t g, uint8_t b);
    void draw(const std::vector<rt::DrawItem>& items);
    void present();
    // Writes what has been drawn since the last present() as a PNG; call before present().
    bool screenshot(const std::string& pngPath);

    // Forgets every texture (call on SDL_RENDER_DEVICE_RESET, when they are lost).
    void dropTextures();

    // How many drawing problems (a picture or text that could not be drawn) were reported.
    size_t problemsReported() const { return reported_.size(); }
    size_t pictureTextures() const { return pictureCount_; }
    size_t textTextures() const { return texts_.size(); }
    size_t textureBytes() const { return pictureBytes_ + textBytes_; }

    // Cache bounds.
    static constexpr size_t kPictureBudget = 128u << 20;
    static constexpr size_t kTextBudget = 32u << 20;
    static constexpr size_t kMaxPictureTextures = 512;
    static constexpr size_t kMaxTextTextures = 512;
    static constexpr size_t kMaxFonts = 24;
    static constexpr size_t kMaxFittedSizes = 16;  // sizes fitted a raster, at most

private:
    // A raster scaled once to a size it is drawn at.
    struct Fitted {
        SDL_Texture* tex = nullptr;  // none until that size is drawn in two frames running
        int w = 0, h = 0;
        uint64_t lastUse = 0;
    };
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        double localW = 0, localH = 0;  // texts: size in the field's own units
        size_t bytes = 0;
        uint64_t lastUse = 0;
        int step = 0;                // pictures: the raster size step
        bool opaque = false;         // pictures: every pixel has full alpha
        std::vector<Fitted> fitted;  // pictures: the sizes it is drawn at, when not its own
    };
    // A picture's rasters, one a size step.
    struct PictureEntry {
        const rt::PictureDef* def = nullptr;
        bool broken = false;
        std::vector<Tex> sizes;
    };
    struct Font {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };

    std::optional<size_t> coverIndex(const std::vector<rt::DrawItem>& items, double kx, double ky,
                                     int outW, int outH);
    void flushClear();
    Tex* pictureFor(const rt::DrawItem& item, double kx, double ky);
    void drawPicture(const rt::DrawItem& item, double kx, double ky);
    void drawText(const rt::DrawItem& item, double kx, double ky);
    void drawShape(const rt::DrawItem& item, double kx, double ky);
    void drawStroke(rt::Point from, rt::Point to, double width, uint32_t rgb, double alpha,
                    const rt::Matrix& m, double kx, double ky);
    void drawQuad(SDL_Texture* tex, const rt::Rect& local, const rt::Matrix& m, double kx,
                  double ky, double alpha, bool opaque = false);
    bool applyClip(const rt::DrawItem& item, double kx, double ky);
    SDL_Texture* fittedFor(Tex& t, const rt::DrawItem& item, double kx, double ky);
    SDL_Rect drawArea() const;
    SDL_Texture* fit(SDL_Texture* tex, int w, int h);
    void destroy(Tex& t);
    PictureEntry* pictureEntry(const std::string& id);
    Tex* pictureTexture(PictureEntry& entry, double scale);
    const Tex* textTexture(const rt::TextField& text, int px, double scale);
    TTF_Font* font(const std::string& name, const std::string& file, int px, bool bold);
    SDL_Texture* upload(SDL_Surface* s);
    void evict(std::unordered_map<std::string, Tex>& cache, size_t& bytes, size_t budget,
               size_t maxEntries);
    void evictPictures();
    void reportOnce(const std::string& key, const std::string& line);

    SDL_Renderer* renderer_;
    const rt::Library& library_;
    int stageW_, stageH_;
    int maxTexW_ = 4096, maxTexH_ = 4096;
    bool software_ = false;  // scaled rasters are kept at the sizes drawn; the clear may wait
    uint64_t frame_ = 0;
    bool clipOn_ = false;
    bool clearPending_ = false;  // clear() not yet done
    SDL_Color clearColour_{0, 0, 0, 255};
    SDL_Rect clip_{0, 0, 0, 0};
    int outW_ = 0, outH_ = 0;  // the output's size in the frame being drawn
    SdlPixels* pixels_ = nullptr;

    std::unordered_map<std::string, PictureEntry> pictures_;  // by picture id
    size_t pictureCount_ = 0;
    std::unordered_map<std::string, Tex> texts_;
    std::string textKey_;  // the key of the text being looked up, its storage kept
    std::unordered_map<std::string, Font> fonts_;
    size_t pictureBytes_ = 0, textBytes_ = 0;
    std::set<std::string, std::less<>> brokenFonts_;
    std::set<std::string> reported_;
};

}  // namespace sdlp
