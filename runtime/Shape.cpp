/*
 * Records pen strokes and measures the box they cover. Each stroke copies the current line style,
 * so a later lineStyle changes only the strokes drawn after it.
 */
#include "runtime/Shape.h"

#include <algorithm>

namespace rt {

void Shape::clear() {
    strokes_.clear();
    styled_ = false;
}

void Shape::lineStyle(double width, uint32_t color, double alpha) {
    styled_ = true;
    width_ = width;
    color_ = color;
    alpha_ = alpha;
}

void Shape::lineTo(Point p) {
    if (styled_) strokes_.push_back(Stroke{pen_, p, width_, color_, alpha_});
    pen_ = p;
}

Rect Shape::ownRect() const {
    if (strokes_.empty()) return {};
    double x0 = strokes_.front().from.x, y0 = strokes_.front().from.y, x1 = x0, y1 = y0;
    for (const Stroke& s : strokes_) {
        // Half the width lies on each side: a stroke from (0,0) to (10,0) of width 4 gives x -2, y
        // -2, width 14, height 4.
        const double h = s.width / 2;
        x0 = std::min({x0, s.from.x - h, s.to.x - h});
        y0 = std::min({y0, s.from.y - h, s.to.y - h});
        x1 = std::max({x1, s.from.x + h, s.to.x + h});
        y1 = std::max({y1, s.from.y + h, s.to.y + h});
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace rt
