#pragma once

#include "runtime/MovieClip.h"

namespace shell {

class Ads;
Ads* shellRoot(const rt::DisplayObject& obj);

// The loader of frame 1: waits a second, plays its bar, then opens the title page.
class MainLoader : public rt::MovieClip {
public:
    static constexpr int kFrames = 176;
    MainLoader();
};

// The level menu: its first frame wires the level buttons.
class LevelMenu : public rt::MovieClip {
public:
    LevelMenu();
};

}  // namespace shell
