#pragma once

#include <SDL.h>

namespace rt {
class Stage;
}

namespace sdlp {

// Turns SDL events into stage input: the left mouse button and one finger become the stage's
// pointer (window pixels scaled to stage units on each axis), keys become KeyDown app events,
// and the window or the app going to the back and coming to the front become Deactivate and
// Activate (never two of the same in a row). The app starts active.
class SdlInput {
public:
    // Sets SDL_HINT_ANDROID_TRAP_BACK_BUTTON so the Android back key reaches handle().
    SdlInput();

    // outW x outH: the renderer's output size in pixels (SDL_GetRendererOutputSize).
    void handle(const SDL_Event& e, rt::Stage& stage, int outW, int outH);

    bool active() const { return active_; }
    // Deactivate or Activate, unless the app already stands so (the main loop deactivates
    // the app before it closes).
    void setActive(bool on, rt::Stage& stage);

private:
    bool active_ = true;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace sdlp
