#pragma once

#include "runtime/MovieClip.h"

namespace level {

// The inventory strip `pannals`: its `content` holds the icons and slots and scrolls by pages
// with the two arrows, `Up_Arr` (later slots) and `Down_Arr` (back towards the top). Each page
// step is a tween during which the level takes no input.
class InventoryStrip : public rt::MovieClip {
public:
    InventoryStrip();

    rt::MovieClip* content() const { return childAs<rt::MovieClip>("content"); }
    // Gives each arrow its handler while its direction has room; an armed arrow stays armed.
    void armArrows();
    void scrollUp();    // Up_Arr: one page further down the strip
    void scrollDown();  // Down_Arr: one page back

private:
    void scrollTo(double y);
};

}  // namespace level
