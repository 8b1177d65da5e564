#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SvgRaster.h"
#include "runtime/Library.h"

namespace sdlp {

namespace {

// Raster sizes go in steps of 2^(1/kSteps).
constexpr int kSteps = 4;
constexpr int kMaxFontPx = 400;

// Lengths, in output pixels, of the local x and y unit vectors.
void axisScales(const rt::Matrix& m, double kx, double ky, double& ex, double& ey) {
    ex = std::hypot(m.a * kx, m.b * ky);
    ey = std::hypot(m.c * kx, m.d * ky);
}

// The entry of a cache drawn least recently and not in frame `now`; end() when every entry was
// drawn in it.
template <class Cache>
typename Cache::iterator leastRecentlyUsed(Cache& cache, uint64_t now) {
    auto oldest = cache.end();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second.lastUse < now &&
            (oldest == cache.end() || it->second.lastUse < oldest->second.lastUse)) {
            oldest = it;
        }
    }
    return oldest;
}

// The part of a convex polygon on one side of the line where coordinate `axis` (0 x, 1 y)
// equals `limit`: the side below it when `keepBelow`, else the side above (Sutherland-Hodgman).
// The texture coordinates of a cut follow the position.
std::vector<SDL_Vertex> clipAt(const std::vector<SDL_Vertex>& in, int axis, float limit,
                               bool keepBelow) {
    auto at = [axis](const SDL_Vertex& p) { return axis == 0 ? p.position.x : p.position.y; };
    auto inside = [&](const SDL_Vertex& p) { return keepBelow ? at(p) <= limit : at(p) >= limit; };
    std::vector<SDL_Vertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) == inside(b)) continue;
        const float t = (limit - at(a)) / (at(b) - at(a));
        SDL_Vertex p = a;
        p.position.x = a.position.x + t * (b.position.x - a.position.x);
        p.position.y = a.position.y + t * (b.position.y - a.position.y);
        p.tex_coord.x = a.tex_coord.x + t * (b.tex_coord.x - a.tex_coord.x);
        p.tex_coord.y = a.tex_coord.y + t * (b.tex_coord.y - a.tex_coord.y);
        if (axis == 0)
            p.position.x = limit;
        else
            p.position.y = limit;
        out.push_back(p);
    }
    return out;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const rt::Library& library, int stageWidth,
                         int stageHeight)
    : renderer_(renderer), library_(library), stageW_(stageWidth), stageH_(stageHeight) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) maxTexW_ = info.max_texture_width;
        if (info.max_texture_height > 0) maxTexH_ = info.max_texture_height;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    maxTexW_ = std::min(maxTexW_, 8192);
    maxTexH_ = std::min(maxTexH_, 8192);
}

SdlRenderer::~SdlRenderer() {
    dropTextures();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
}

void SdlRenderer::dropTextures() {
    for (auto& [id, e] : pictures_) {
        for (Tex& t : e.sizes) destroy(t);
        e.sizes.clear();
    }
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.tex);
    pictureCount_ = 0;
    texts_.clear();
    pictureBytes_ = textBytes_ = 0;
}

void SdlRenderer::reportOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) std::fprintf(stderr, "%s\n", line.c_str());
}

// On a software renderer the clear waits for the next draw(), which leaves it out when an opaque
// picture covers the whole output (every pixel of it is copied over). A GPU is always cleared:
// for one that draws in tiles the clear spares loading the last frame.
void SdlRenderer::clear(uint8_t r, uint8_t g, uint8_t b) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    clearColour_ = {r, g, b, 255};
    clearPending_ = true;
    if (!software_) flushClear();
}

void SdlRenderer::flushClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColour_.r, clearColour_.g, clearColour_.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present() {
    flushClear();
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::draw(const std::vector<rt::DrawItem>& items) {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
        flushClear();
        return;
    }
    outW_ = outW;
    outH_ = outH;
    ++frame_;
    const double kx = static_cast<double>(outW) / stageW_;
    const double ky = static_cast<double>(outH) / stageH_;
    const std::optional<size_t> cover = coverIndex(items, kx, ky, outW, outH);
    if (cover) {
        clearPending_ = false;  // the cover copies over every pixel
    } else {
        flushClear();
    }
    for (size_t i = cover.value_or(0); i < items.size(); ++i) {
        const rt::DrawItem& item = items[i];
        if (!(item.alpha > 0)) continue;
        if (!applyClip(item, kx, ky)) continue;
        if (item.kind == rt::DrawItem::Kind::Picture && item.picture) {
            drawPicture(item, kx, ky);
        } else if (item.kind == rt::DrawItem::Kind::Text && item.text) {
            drawText(item, kx, ky);
        } else if (item.kind == rt::DrawItem::Kind::Shape && item.shape) {
            drawShape(item, kx, ky);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    evictPictures();
    evict(texts_, textBytes_, kTextBudget, kMaxTextTextures);
    while (fonts_.size() > kMaxFonts) {
        auto oldest = leastRecentlyUsed(fonts_, frame_);
        if (oldest == fonts_.end()) break;
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
}

// The index of the topmost item that is an opaque picture at full alpha covering the whole
// output (what lies beneath it cannot show), if any.
std::optional<size_t> SdlRenderer::coverIndex(const std::vector<rt::DrawItem>& items, double kx,
                                              double ky, int outW, int outH) {
    const rt::Rect out{0, 0, static_cast<double>(outW), static_cast<double>(outH)};
    auto covers = [&](const rt::Rect& r) {
        return r.x <= out.x && r.y <= out.y && r.right() >= out.right() &&
               r.bottom() >= out.bottom();
    };
    for (size_t i = items.size(); i-- > 0;) {
        const rt::DrawItem& item = items[i];
        if (item.kind != rt::DrawItem::Kind::Picture || !item.picture || !(item.alpha >= 1))
            continue;
        const rt::Matrix& m = item.toStage;
        if (m.b != 0 || m.c != 0) continue;  // turned: its corners need not fill the output
        auto scaled = [&](const rt::Rect& r) {
            return rt::Rect{r.x * kx, r.y * ky, r.w * kx, r.h * ky};
        };
        if (item.clip && !covers(scaled(*item.clip))) continue;
        if (!covers(scaled(m.mapRect(item.picture->ownRect())))) continue;
        const Tex* t = pictureFor(item, kx, ky);
        if (t && t->opaque) return i;
    }
    return std::nullopt;
}

// Sets the item's clip rectangle (or none); false when nothing of the item can show.
bool SdlRenderer::applyClip(const rt::DrawItem& item, double kx, double ky) {
    if (!item.clip) {
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return true;
    }
    const rt::Rect& c = *item.clip;
    if (c.empty()) return false;
    int x0 = static_cast<int>(std::lround(c.x * kx));
    int y0 = static_cast<int>(std::lround(c.y * ky));
    int x1 = static_cast<int>(std::lround(c.right() * kx));
    int y1 = static_cast<int>(std::lround(c.bottom() * ky));
    if (x1 <= x0 || y1 <= y0) return false;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (!clipOn_ || !SDL_RectEquals(&r, &clip_)) {
        SDL_RenderSetClipRect(renderer_, &r);
        clip_ = r;
        clipOn_ = true;
    }
    return true;
}

void SdlRenderer::drawQuad(SDL_Texture* tex, const rt::Rect& local, const rt::Matrix& m, double kx,
                           double ky, double alpha, bool opaque) {
    const rt::Point corners[4] = {{local.x, local.y},
                                  {local.right(), local.y},
                                  {local.right(), local.bottom()},
                                  {local.x, local.bottom()}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        rt::Point p = m.apply(corners[i]);
        v[i].position = {static_cast<float>(p.x * kx), static_cast<float>(p.y * ky)};
        v[i].color = {255, 255, 255, a};
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(tex, opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A slanted quad that reaches past the area drawn to is cut to it first: the software
    // renderer reads outside the texture while it fills a slanted triangle that it has to clip
    // itself. (A quad with upright edges it clips soundly.)
    auto upright = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::abs(p.position.x - q.position.x) < 1e-3f ||
               std::abs(p.position.y - q.position.y) < 1e-3f;
    };
    const SDL_Rect area = drawArea();
    const auto x0 = static_cast<float>(area.x), x1 = static_cast<float>(area.x + area.w);
    const auto y0 = static_cast<float>(area.y), y1 = static_cast<float>(area.y + area.h);
    bool asIs = upright(v[0], v[1]) && upright(v[1], v[2]);
    if (!asIs) {
        asIs = true;
        for (const SDL_Vertex& c : v)
            asIs = asIs && c.position.x >= x0 && c.position.x <= x1 && c.position.y >= y0 &&
                   c.position.y <= y1;
    }
    if (asIs) {
        SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
        return;
    }
    std::vector<SDL_Vertex> poly(v, v + 4);
    poly =
        clipAt(clipAt(clipAt(clipAt(poly, 0, x0, false), 0, x1, true), 1, y0, false), 1, y1, true);
    if (poly.size() < 3) return;
    std::vector<int> fan;
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
        fan.insert(fan.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, tex, poly.data(), static_cast<int>(poly.size()), fan.data(),
                       static_cast<int>(fan.size()));
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* s) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    if (!tex) return nullptr;
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

void SdlRenderer::evict(std::unordered_map<std::string, Tex>& cache, size_t& bytes, size_t budget,
                        size_t maxEntries) {
    while (bytes > budget || cache.size() > maxEntries) {
        auto oldest = leastRecentlyUsed(cache, frame_);
        if (oldest == cache.end()) return;
        SDL_DestroyTexture(oldest->second.tex);
        bytes -= oldest->second.bytes;
        cache.erase(oldest);
    }
}

// ---- pictures ----

void SdlRenderer::evictPictures() {
    while (pictureBytes_ > kPictureBudget || pictureCount_ > kMaxPictureTextures) {
        std::vector<Tex>* from = nullptr;
        size_t at = 0;
        for (auto& [id, e] : pictures_) {
            for (size_t k = 0; k < e.sizes.size(); ++k) {
                const Tex& t = e.sizes[k];
                if (t.lastUse < frame_ && (!from || t.lastUse < (*from)[at].lastUse)) {
                    from = &e.sizes;
                    at = k;
                }
            }
        }
        if (!from) return;
        destroy((*from)[at]);
        pictureBytes_ -= (*from)[at].bytes;
        from->erase(from->begin() + static_cast<std::ptrdiff_t>(at));
        --pictureCount_;
    }
}

SdlRenderer::PictureEntry* SdlRenderer::pictureEntry(const std::string& id) {
    auto it = pictures_.find(id);
    if (it == pictures_.end()) {
        PictureEntry e;
        e.def = library_.picture(id);
        if (!e.def) {
            e.broken = true;
            reportOnce("picture:" + id, "picture: no picture '" + id + "' in the library");
        }
        it = pictures_.emplace(id, std::move(e)).first;
    }
    return it->second.broken ? nullptr : &it->second;
}

// The texture for a picture item at its size on the output; nullptr when it cannot be drawn.
SdlRenderer::Tex* SdlRenderer::pictureFor(const rt::DrawItem& item, double kx, double ky) {
    const rt::Picture& pic = *item.picture;
    rt::Rect rect = pic.ownRect();
    if (rect.empty()) return nullptr;
    PictureEntry* e = pictureEntry(pic.pictureId());
    if (!e) return nullptr;
    double dw = e->def->width > 0 ? e->def->width : rect.w;
    double dh = e->def->height > 0 ? e->def->height : rect.h;
    double ex, ey;
    axisScales(item.toStage, kx, ky, ex, ey);
    // One scale for both axes (SDL_image keeps the picture's aspect ratio); the quad stretches.
    double f = std::max(rect.w * ex / dw, rect.h * ey / dh);
    if (!(f > 0) || !std::isfinite(f)) return nullptr;
    return pictureTexture(*e, f);
}

// The output, cut to the clip rectangle while one is set: where a draw can reach.
SDL_Rect SdlRenderer::drawArea() const {
    const SDL_Rect out{0, 0, outW_, outH_};
    SDL_Rect area = out;
    if (clipOn_ && !SDL_IntersectRect(&out, &clip_, &area)) area = SDL_Rect{0, 0, 0, 0};
    return area;
}

void SdlRenderer::drawPicture(const rt::DrawItem& item, double kx, double ky) {
    Tex* t = pictureFor(item, kx, ky);
    if (!t) return;
    SDL_Texture* fitted = fittedFor(*t, item, kx, ky);
    drawQuad(fitted ? fitted : t->tex, item.picture->ownRect(), item.toStage, kx, ky, item.alpha,
             t->opaque);
}

void SdlRenderer::destroy(Tex& t) {
    for (Fitted& f : t.fitted) SDL_DestroyTexture(f.tex);
    t.fitted.clear();
    SDL_DestroyTexture(t.tex);
    t.tex = nullptr;
}

// The software renderer draws an upright textured quad as a copy to a rectangle: the corners
// drawQuad gives it, position and size each cut to whole pixels. When that size is not the
// raster's, it scales the raster to it (into a scratch surface when blending or the pixel
// formats differ) and copies the result. The raster scaled once to that size the same way
// copies to the same pixels unscaled, as long as nothing of the rectangle is clipped (a
// clipped copy scales only the part that shows). The fitted texture for the item, or nullptr
// to draw the raster itself; a size is fitted once it is drawn in two frames running, so that
// a picture whose size changes every frame is not fitted anew every frame.
SDL_Texture* SdlRenderer::fittedFor(Tex& t, const rt::DrawItem& item, double kx, double ky) {
    if (!software_) return nullptr;  // a GPU scales as it draws
    const rt::Matrix& m = item.toStage;
    if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return nullptr;
    const rt::Rect local = item.picture->ownRect();
    const rt::Point from = m.apply({local.x, local.y});
    const rt::Point to = m.apply({local.right(), local.bottom()});
    const auto x0 = static_cast<float>(from.x * kx), y0 = static_cast<float>(from.y * ky);
    const auto x1 = static_cast<float>(to.x * kx), y1 = static_cast<float>(to.y * ky);
    if (!(x0 >= 0) || !(y0 >= 0) || !(x1 <= static_cast<float>(outW_)) ||
        !(y1 <= static_cast<float>(outH_)))
        return nullptr;
    const int x = static_cast<int>(x0), y = static_cast<int>(y0);
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    if (w <= 0 || h <= 0 || (w == t.w && h == t.h) || w > maxTexW_ || h > maxTexH_) return nullptr;
    const SDL_Rect area = drawArea();
    if (x < area.x || y < area.y || x + w > area.x + area.w || y + h > area.y + area.h)
        return nullptr;

    auto it = std::find_if(t.fitted.begin(), t.fitted.end(),
                           [&](const Fitted& f) { return f.w == w && f.h == h; });
    if (it == t.fitted.end()) {
        if (t.fitted.size() >= kMaxFittedSizes) {
            it = std::min_element(
                t.fitted.begin(), t.fitted.end(),
                [](const Fitted& a, const Fitted& b) { return a.lastUse < b.lastUse; });
            if (it->tex) {
                SDL_DestroyTexture(it->tex);
                const size_t bytes = static_cast<size_t>(it->w) * static_cast<size_t>(it->h) * 4;
                t.bytes -= bytes;
                pictureBytes_ -= bytes;
            }
            *it = Fitted{nullptr, w, h, frame_};
        } else {
            t.fitted.push_back(Fitted{nullptr, w, h, frame_});
        }
        return nullptr;
    }
    if (!it->tex && it->lastUse + 1 == frame_) {
        it->tex = fit(t.tex, w, h);
        if (it->tex) {
            const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
            t.bytes += bytes;
            pictureBytes_ += bytes;
        }
    }
    it->lastUse = frame_;
    return it->tex;
}

// `tex` scaled to w x h by the renderer, as it scales it when drawing it at that size.
SDL_Texture* SdlRenderer::fit(SDL_Texture* tex, int w, int h) {
    Uint32 format = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_GetTextureAlphaMod(tex, &alpha);
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool ok = SDL_SetRenderTarget(renderer_, out) == 0 &&
                    SDL_RenderCopy(renderer_, tex, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureAlphaMod(tex, alpha);
    SDL_SetTextureColorMod(tex, r, g, b);
    if (!ok) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
    return out;
}

SdlRenderer::Tex* SdlRenderer::pictureTexture(PictureEntry& entry, double scale) {
    int step = static_cast<int>(std::ceil(std::log2(scale) * kSteps - 1e-6));
    step = std::clamp(step, -10 * kSteps, 10 * kSteps);
    for (Tex& t : entry.sizes) {
        if (t.step == step) {
            t.lastUse = frame_;
            return &t;
        }
    }
    const rt::PictureDef* def = entry.def;
    double s = std::exp2(static_cast<double>(step) / kSteps);
    double w = std::max(1.0, def->width * s), h = std::max(1.0, def->height * s);
    double shrink = std::min({1.0, maxTexW_ / w, maxTexH_ / h});
    int pw = std::max(1, static_cast<int>(std::ceil(w * shrink - 1e-6)));
    int ph = std::max(1, static_cast<int>(std::ceil(h * shrink - 1e-6)));

    SDL_Surface* s0 = rasteriseSvg(*def, pw, ph);
    if (!s0) {
        entry.broken = true;
        reportOnce("picture:" + def->id, "picture: cannot rasterise the SVG of '" + def->id +
                                             "' (" + IMG_GetError() + "); it is not drawn");
        return nullptr;
    }
    if (pixels_) pixels_->offer(def->id, s0);
    SDL_Texture* tex = upload(s0);
    Tex t;
    t.tex = tex;
    t.w = s0->w;
    t.h = s0->h;
    t.step = step;
    t.opaque = opaqueSurface(s0);
    SDL_FreeSurface(s0);
    if (!tex) {
        // Not the asset's fault (out of texture memory, lost device): try again later.
        reportOnce("picture-texture:" + def->id,
                   "picture: cannot make a texture for '" + def->id + "' (" + SDL_GetError() + ")");
        return nullptr;
    }
    t.bytes = static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
    t.lastUse = frame_;
    pictureBytes_ += t.bytes;
    ++pictureCount_;
    entry.sizes.push_back(t);
    return &entry.sizes.back();
}

// ---- shapes ----

// A stroke as a filled quad `width` wide with square ends, in a flat colour.
void SdlRenderer::drawStroke(rt::Point from, rt::Point to, double width, uint32_t rgb, double alpha,
                             const rt::Matrix& m, double kx, double ky) {
    double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    const double h = width / 2;
    if (len > 0) {
        dx = dx / len * h;
        dy = dy / len * h;
    } else {
        dx = h;  // a stroke of no length is a square dot
        dy = 0;
    }
    // Along the stroke (dx, dy), across it (-dy, dx), each half the width long.
    const rt::Point corners[4] = {{from.x - dx - dy, from.y - dy + dx},
                                  {to.x + dx - dy, to.y + dy + dx},
                                  {to.x + dx + dy, to.y + dy - dx},
                                  {from.x - dx + dy, from.y - dy - dx}};
    const SDL_Color colour{static_cast<Uint8>((rgb >> 16) & 0xff),
                           static_cast<Uint8>((rgb >> 8) & 0xff), static_cast<Uint8>(rgb & 0xff),
                           static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const rt::Point p = m.apply(corners[i]);
        v[i].position = {static_cast<float>(p.x * kx), static_cast<float>(p.y * ky)};
        v[i].color = colour;
        v[i].tex_coord = {0, 0};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// The glow first, as bands of its colour widening and fading out to the blur's reach, then the
// strokes over it.
void SdlRenderer::drawShape(const rt::DrawItem& item, double kx, double ky) {
    const rt::Shape& shape = *item.shape;
    if (const auto& g = shape.glow()) {
        constexpr int kBands = 4;
        const double reach = (g->blurX + g->blurY) / 2;
        const double bandAlpha =
            std::clamp(g->alpha * g->strength / (kBands * 2.0), 0.0, 1.0) * item.alpha;
        for (int b = kBands; b >= 1; --b) {
            const double grow = reach * b / kBands;
            for (const rt::Shape::Stroke& s : shape.strokes())
                drawStroke(s.from, s.to, s.width + grow, g->color, bandAlpha, item.toStage, kx, ky);
        }
    }
    for (const rt::Shape::Stroke& s : shape.strokes())
        drawStroke(s.from, s.to, s.width, s.color, s.alpha * item.alpha, item.toStage, kx, ky);
}

// ---- texts ----

TTF_Font* SdlRenderer::font(const std::string& name, const std::string& file, int px, bool bold) {
    std::string key = name + '\n' + std::to_string(px) + (bold ? "b" : "");
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUse = frame_;
        return it->second.font;
    }
    std::string path = library_.root() + "/" + file;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        brokenFonts_.insert(name);
        reportOnce("font:" + name, "text: cannot open font '" + path + "' (font '" + name +
                                       "': " + TTF_GetError() + "); its texts are not drawn");
        return nullptr;
    }
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    fonts_.emplace(key, Font{f, frame_});
    return f;
}

void SdlRenderer::drawText(const rt::DrawItem& item, double kx, double ky) {
    const rt::TextField& field = *item.text;
    if (field.text().empty()) return;
    const rt::TextStyle& st = field.style();
    if (st.size <= 0) return;
    if (!TTF_WasInit()) {
        reportOnce("ttf", "text: SDL_ttf is not initialised; texts are not drawn");
        return;
    }
    double ex, ey;
    axisScales(item.toStage, kx, ky, ex, ey);
    double s = std::max(ex, ey);
    if (!(s > 0) || !std::isfinite(s)) return;
    int px = static_cast<int>(std::lround(st.size * s));
    px = std::clamp(px, 1, kMaxFontPx);
    double scale = static_cast<double>(px) / st.size;  // raster pixels per local unit
    const Tex* t = textTexture(field, px, scale);
    if (!t) return;
    rt::Rect box = field.ownRect();
    double x = box.x;
    if (st.align == rt::TextStyle::Align::Centre) {
        x = box.x + (box.w - t->localW) / 2;
    } else if (st.align == rt::TextStyle::Align::Right) {
        x = box.right() - t->localW;
    }
    drawQuad(t->tex, {x, box.y, t->localW, t->localH}, item.toStage, kx, ky, item.alpha);
}

const SdlRenderer::Tex* SdlRenderer::textTexture(const rt::TextField& field, int px, double scale) {
    const rt::TextStyle& st = field.style();
    if (brokenFonts_.find(st.font) != brokenFonts_.end()) return nullptr;
    // The key is built in storage kept from frame to frame; a found text allocates nothing.
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "\n%d\n%c%u\n%d\n", px, st.bold ? 'b' : 'n', st.color,
                  static_cast<int>(st.align));
    textKey_.assign(st.font).append(fixed).append(field.text());
    const std::string& key = textKey_;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    auto fit = library_.fonts().find(st.font);
    if (fit == library_.fonts().end()) {
        brokenFonts_.insert(st.font);
        reportOnce("font:" + st.font,
                   "text: no font named '" + st.font + "' in the library; its texts are not drawn");
        return nullptr;
    }
    TTF_Font* f = font(st.font, fit->second, px, st.bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, st.align == rt::TextStyle::Align::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                               : st.align == rt::TextStyle::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color colour{static_cast<Uint8>((st.color >> 16) & 0xff),
                     static_cast<Uint8>((st.color >> 8) & 0xff),
                     static_cast<Uint8>(st.color & 0xff), 255};
    // Wrap length 0: lines break at '\n' only.
    SDL_Surface* s0 = TTF_RenderUTF8_Blended_Wrapped(f, field.text().c_str(), colour, 0);
    if (!s0) {
        reportOnce(
            "text:" + field.text().substr(0, 40),
            "text: cannot render '" + field.text().substr(0, 40) + "' (" + TTF_GetError() + ")");
        return nullptr;
    }
    SDL_Texture* tex = upload(s0);
    Tex t;
    t.tex = tex;
    t.w = s0->w;
    t.h = s0->h;
    SDL_FreeSurface(s0);
    if (!tex) {
        reportOnce("text-texture",
                   std::string("text: cannot make a texture (") + SDL_GetError() + ")");
        return nullptr;
    }
    t.localW = t.w / scale;
    t.localH = t.h / scale;
    t.bytes = static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
    t.lastUse = frame_;
    textBytes_ += t.bytes;
    return &texts_.emplace(key, t).first->second;
}

// ---- screenshots ----

bool SdlRenderer::screenshot(const std::string& pngPath) {
    flushClear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "screenshot: no output size (%s)\n", SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        std::fprintf(stderr, "screenshot: %s\n", SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) == 0;
    if (!ok) {
        std::fprintf(stderr, "screenshot: cannot read the pixels (%s)\n", SDL_GetError());
    } else {
        // The output is opaque; some back ends leave the alpha byte undefined.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                                  static_cast<size_t>(y) * s->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
        }
    }
    if (ok && IMG_SavePNG(s, pngPath.c_str()) != 0) {
        std::fprintf(stderr, "screenshot: cannot write '%s' (%s)\n", pngPath.c_str(),
                     IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace sdlp
