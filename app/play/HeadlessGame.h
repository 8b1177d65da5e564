#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/common/GameHost.h"
#include "app/play/PlayApp.h"
#include "app/play/SilentSound.h"
#include "platform/sdl/FileStoreDevice.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "runtime/TestServices.h"

namespace level {
class Level;
}

namespace play {

// The game as `escape` runs it, without a window and without sound: SDL's services (on the
// dummy video driver unless the environment names another), a silent sound service that records
// what the game plays, an advertising service that records what the game asks of it and
// delivers the events the script gives, the saved records in `storeDir`, and a software
// renderer on an 800 x 480 surface for screenshots. Nothing here reads the real time: the
// stage's clock moves only when the player advances it.
class HeadlessGame {
public:
    // Throws rt::LibraryError when the library cannot be read, std::runtime_error when SDL
    // cannot start.
    HeadlessGame(const std::string& storeDir, uint32_t seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Creates the main timeline: its frame 1 runs at once.
    void boot() { host_->boot(); }

    rt::Stage& stage() { return host_->stage(); }
    const SilentSound& sound() const { return sound_; }
    shell::Ads* shell() const { return host_->shell(); }
    // The hosted level while it stands on the display list, else nullptr.
    level::Level* level() const;
    PlayApp& app() { return app_; }
    rt::RecordingAds& ads() { return ads_; }

    // Draws the current frame and writes it as a PNG; false (reported on stderr) when it could
    // not, or when something of the frame could not be drawn.
    bool screenshot(const std::string& pngPath);

private:
    // Chooses SDL's dummy drivers before SDL starts, unless the environment already names some.
    struct DummyDrivers {
        DummyDrivers();
    };
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    // In this order: the game goes before the services it calls, SDL last.
    DummyDrivers drivers_;
    sdlp::SdlSystem system_;
    SilentSound sound_;
    sdlp::FileStoreDevice store_;
    PlayApp app_;
    rt::RecordingAds ads_;
    sdlp::SdlPixels pixels_;
    std::unique_ptr<app::GameHost> host_;
    std::unique_ptr<SDL_Surface, FreeSurface> surface_;
    std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
    std::unique_ptr<sdlp::SdlRenderer> drawer_;
    std::vector<rt::DrawItem> items_;
};

}  // namespace play
