#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {

// A glow around a shape's strokes: a soft halo of one colour, `blurX` by `blurY` pixels wide,
// `strength` times as dense as a plain blur.
struct GlowFilter {
    uint32_t color = 0xff0000;  // 0xRRGGBB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
};

// Drawing made by a script at run time: straight strokes from a pen, in the object's own
// space. Like pictures and texts it is a leaf that takes no press.
class Shape : public DisplayObject {
public:
    struct Stroke {
        Point from, to;
        double width = 1;
        uint32_t color = 0x000000;
        double alpha = 1;
    };

    // Forgets every stroke and the line style (the pen stays where it was).
    void clear();
    void lineStyle(double width, uint32_t color, double alpha = 1);
    void moveTo(Point p) { pen_ = p; }
    // A stroke from the pen to p in the line style, when one is set; the pen moves to p.
    void lineTo(Point p);
    const std::vector<Stroke>& strokes() const { return strokes_; }

    void setGlow(std::optional<GlowFilter> g) { glow_ = g; }
    const std::optional<GlowFilter>& glow() const { return glow_; }

    // The strokes' extent with their width (the glow not included); empty without strokes.
    Rect ownRect() const override;
    bool interactive() const override { return false; }

protected:
    bool opaqueAt(Point) const override { return false; }

private:
    std::vector<Stroke> strokes_;
    bool styled_ = false;
    double width_ = 1;
    uint32_t color_ = 0;
    double alpha_ = 1;
    Point pen_;
    std::optional<GlowFilter> glow_;
};

}  // namespace rt
