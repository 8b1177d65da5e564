#pragma once

#include "runtime/MovieClip.h"

namespace level {

// The close button of an inspection page: nothing stays selected, the caption goes and the
// level's panel closes (frame 1).
class PanelCloseButton : public rt::MovieClip {
public:
    PanelCloseButton();

    void close();
};

}  // namespace level
