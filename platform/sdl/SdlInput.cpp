/*
 * Translates one SDL event at a time into calls on the stage. Mouse and touch share the stage's
 * single pointer, so the copies SDL makes of one as the other are filtered out, and one finger is
 * followed from its press to its release. Window and app events all end in setActive(), which
 * passes on only real changes of state.
 */
#include "platform/sdl/SdlInput.h"

#include "runtime/Stage.h"

namespace sdlp {

SdlInput::SdlInput() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void SdlInput::setActive(bool on, rt::Stage& stage) {
    // Minimising a window can bring several events, such as the loss of focus and then the
    // minimising itself; only the first gets past this line.
    if (on == active_) return;
    active_ = on;
    // Out of front the device may sleep again; the game asks to stay awake when it is back.
    if (!on) SDL_EnableScreenSaver();
    stage.dispatchApp(on ? rt::EventType::Activate : rt::EventType::Deactivate);
}

void SdlInput::handle(const SDL_Event& e, rt::Stage& stage, int outW, int outH) {
    const double sw = stage.width(), sh = stage.height();
    auto fromWindow = [&](int x, int y) {
        // Each axis is scaled by itself: with a stage 800 wide on an output of 1600, x = 400
        // becomes 200. An output without size gives 0 rather than a division by zero.
        return rt::Point{outW > 0 ? x * sw / outW : 0.0, outH > 0 ? y * sh / outH : 0.0};
    };
    // SDL gives finger positions as fractions of the window, so 0.5 is the middle of the stage
    // whatever the output size.
    auto fromFinger = [&](float x, float y) { return rt::Point{x * sw, y * sh}; };

    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                stage.pointerDown(fromWindow(e.button.x, e.button.y));
            } else {
                stage.pointerUp(fromWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            stage.pointerMove(fromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // SDL's touch copies of mouse events are dropped; only the first finger counts.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_) break;
            fingerDown_ = true;
            // Remembered so that the moves and the release of a second finger can be told apart;
            // until this finger lifts, other presses are ignored.
            finger_ = e.tfinger.fingerId;
            stage.pointerDown(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (fingerDown_ && e.tfinger.fingerId != finger_) break;
            stage.pointerMove(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Only the finger that pressed can release; another one lifting must not end the
            // press.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            stage.pointerUp(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN: {
            // A key held down counts once; the repeats the system sends are dropped.
            if (e.key.repeat) break;
            // Keys not named below are still sent on, as Other.
            rt::Key key = rt::Key::Other;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                // Escape on a keyboard does the same as the Android back key.
                case SDLK_AC_BACK:
                    key = rt::Key::Back;
                    break;
                case SDLK_MENU:
                    key = rt::Key::Menu;
                    break;
                case SDLK_AC_SEARCH:
                    key = rt::Key::Search;
                    break;
                default:
                    break;
            }
            stage.dispatchApp(rt::EventType::KeyDown, key);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setActive(false, stage);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setActive(true, stage);
                    break;
                default:
                    break;
            }
            break;
        // Mobile systems announce the change of app with these events; if window events tell the
        // same, setActive() drops the second.
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false, stage);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true, stage);
            break;
        default:
            break;
    }
}

}  // namespace sdlp
