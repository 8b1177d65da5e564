#pragma once

#include "runtime/MovieClip.h"

namespace rooms {

class WallView;

// Holds one wall view (`dor`) and the back button `Down_btn`, shown while a close-up is open,
// that closes it.
class WallHolder : public rt::MovieClip {
public:
    WallHolder();

    WallView* wallView() const;
    // The back button's tap.
    void back();
};

}  // namespace rooms
