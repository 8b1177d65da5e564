#pragma once

#include <cstdint>
#include <string>

#include "runtime/DisplayObject.h"

namespace rt {

// A picture of the clip library, drawn with its top-left corner at (left, top) of its
// object's space.
class Picture : public DisplayObject {
public:
    Picture(std::string pictureId, Rect rect) : pictureId_(std::move(pictureId)), rect_(rect) {}
    const std::string& pictureId() const { return pictureId_; }
    Rect ownRect() const override { return rect_; }
    bool interactive() const override { return false; }

protected:
    bool opaqueAt(Point local) const override;

private:
    std::string pictureId_;
    Rect rect_;
};

struct TextStyle {
    std::string font = "sans";
    int size = 20;
    uint32_t color = 0x000000;  // 0xRRGGBB
    enum class Align { Left, Centre, Right } align = Align::Left;
    bool bold = false;
};

// A text field: a box in its object's space with one or more lines of text.
class TextField : public DisplayObject {
public:
    TextField(Rect box, TextStyle style, std::string text = "")
        : box_(box), style_(std::move(style)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    const TextStyle& style() const { return style_; }
    Rect ownRect() const override { return box_; }
    bool interactive() const override { return false; }

protected:
    bool opaqueAt(Point local) const override { return box_.contains(local); }

private:
    Rect box_;
    TextStyle style_;
    std::string text_;
};

}  // namespace rt
