// The desktop (and, later, Android) game: SDL window, services and main loop around GameHost.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/common/GameHost.h"
#include "platform/sdl/FileStoreDevice.h"
#include "platform/sdl/PrefPath.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlSystem.h"
#include "runtime/Library.h"
#include "runtime/NullServices.h"

namespace {

constexpr int64_t kMaxStepUs = 250000;  // a stall does not fast-forward the game
constexpr int64_t kNetworkPollUs = 2000000;

// Whole microseconds in `ticks` of the performance counter, without overflow.
int64_t ticksToUs(uint64_t ticks, uint64_t freq) {
    return static_cast<int64_t>((ticks / freq) * 1000000 + (ticks % freq) * 1000000 / freq);
}

// The object under the pointer, or one of its ancestors, asks for the hand cursor.
bool wantsHand(rt::Stage& stage) {
    for (rt::DisplayObject* o = stage.targetAt(stage.pointer()); o; o = o->parent()) {
        if (o->buttonMode()) return true;
    }
    return false;
}

// The window and its renderer, closed in reverse order.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;

    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    bool open() {
        Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __ANDROID__
        flags |= SDL_WINDOW_FULLSCREEN;
#endif
        window = SDL_CreateWindow("Escape", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  app::GameHost::kStageWidth, app::GameHost::kStageHeight, flags);
        if (!window) {
            std::fprintf(stderr, "escape: cannot open a window (%s)\n", SDL_GetError());
            return false;
        }
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) {
            std::fprintf(stderr, "escape: no accelerated renderer (%s); drawing in software\n",
                         SDL_GetError());
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            std::fprintf(stderr, "escape: cannot create a renderer (%s)\n", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        }
        return true;
    }
};

// The system cursors, freed at the end.
struct Cursors {
    SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    bool handShown = false;

    Cursors() = default;
    Cursors(const Cursors&) = delete;
    Cursors& operator=(const Cursors&) = delete;
    ~Cursors() {
        if (hand) SDL_FreeCursor(hand);
        if (arrow) SDL_FreeCursor(arrow);
    }
    void showHand(bool on) {
        if (on == handShown) return;
        handShown = on;
        if (SDL_Cursor* c = on ? hand : arrow) SDL_SetCursor(c);
    }
};

int run() {
    sdlp::SdlSystem system;

    // The services outlive the game that uses them.
    sdlp::SdlSound sound;
    sdlp::FileStoreDevice store(sdlp::defaultStoreDir());
    sdlp::SdlApp appService;
    rt::NullAds ads;  // the desktop serves no ads; the Android build supplies its service
    sdlp::SdlPixels pixels;
    app::PlatformServices services{&sound, &store, &appService, &ads, &pixels};

    std::unique_ptr<app::GameHost> host;
    try {
        host = std::make_unique<app::GameHost>(app::GameHost::defaultAssetsDir(), services);
    } catch (const rt::LibraryError& e) {
        std::fprintf(stderr, "escape: cannot read the game library: %s\n", e.what());
        return 1;
    }
    // GameHost owns the library, which exists only now.
    sound.attach(host->library());
    pixels.attach(host->library());

    Screen screen;
    if (!screen.open()) return 1;
    sdlp::SdlRenderer renderer(screen.renderer, host->library(), app::GameHost::kStageWidth,
                               app::GameHost::kStageHeight);
    renderer.sharePixels(&pixels);
    std::vector<rt::DrawItem> items;  // one frame's, the storage kept
    sdlp::SdlInput input;
    Cursors cursors;
    rt::Stage& stage = host->stage();

    appService.keepAwake(true);  // the app starts in front
    host->boot();

    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    int64_t clockUs = 0;
    int64_t lastNetworkPollUs = 0;
    appService.networkChanged();  // the state the game starts with
    bool running = true;
    while (running && !appService.quitRequested()) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(screen.renderer, &outW, &outH);
        SDL_Event e;
        while (running && !appService.quitRequested() && SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
                // Closing the window leaves the game as going to the background does: a
                // game on its walls is saved.
                input.setActive(false, stage);
                running = false;
                break;
            }
            if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_APP_LOWMEMORY) {
                renderer.dropTextures();
            }
            input.handle(e, stage, outW, outH);
        }
        if (!running || appService.quitRequested()) break;

        // The stage clock follows the real time, one step at most kMaxStepUs.
        int64_t nowUs = ticksToUs(frameStart - start, freq);
        int64_t stepUs = std::min(nowUs - clockUs, kMaxStepUs);
        clockUs = nowUs;
        if (stepUs > 0) stage.advanceUs(stepUs);
        if (appService.quitRequested()) break;

        if (nowUs - lastNetworkPollUs >= kNetworkPollUs) {
            lastNetworkPollUs = nowUs;
            if (appService.networkChanged()) stage.dispatchApp(rt::EventType::NetworkChange);
        }

        cursors.showHand(wantsHand(stage));

        if (SDL_GetWindowFlags(screen.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
            SDL_Delay(16);  // nothing to show, and vsync may not pace the loop
            continue;
        }
        renderer.clear(0, 0, 0);
        stage.drawList(items);
        renderer.draw(items);
        renderer.present();
        if (!screen.vsync) {
            int64_t spentMs = ticksToUs(SDL_GetPerformanceCounter() - frameStart, freq) / 1000;
            if (spentMs < 16) SDL_Delay(static_cast<Uint32>(16 - spentMs));
        }
    }
    sound.stopAll();
    host.reset();  // the game goes before the services and the screen
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    try {
        return run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "escape: %s\n", e.what());
        return 1;
    }
}
