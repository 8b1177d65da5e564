/*
 * Decides whether a point hits a picture's drawn pixels by scaling it to a cell of the picture's
 * alpha mask.
 */
#include "runtime/Drawable.h"

#include <cmath>

#include "runtime/Stage.h"

namespace rt {

bool Picture::opaqueAt(Point local) const {
    if (!rect_.contains(local)) return false;
    Stage* st = stage();
    PixelSource* px = st ? st->services().pixels : nullptr;
    const AlphaMask* m = px ? px->mask(pictureId_) : nullptr;
    // Without a stage, pixel source or usable mask, the whole rectangle counts as drawn.
    if (!m || m->w <= 0 || m->h <= 0) return true;
    int ix = static_cast<int>(std::floor((local.x - rect_.x) / rect_.w * m->w));
    int iy = static_cast<int>(std::floor((local.y - rect_.y) / rect_.h * m->h));
    return m->at(ix, iy) > 0;
}

}  // namespace rt
