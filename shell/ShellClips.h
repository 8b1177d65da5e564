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

// The exit dialog's trigger: sent to its frame 2, it opens the dialog and rests on frame 1 again.
class ExitTrigger : public rt::MovieClip {
public:
    ExitTrigger();
};

// The sound panel: its frame arms the toggles, the close and the rate buttons, both toggles on.
class SoundPanel : public rt::MovieClip {
public:
    SoundPanel();
};

// The privacy button of the shell's pages: a press opens the privacy page.
class PrivacyButton : public rt::MovieClip {
public:
    PrivacyButton();
};

}  // namespace shell
