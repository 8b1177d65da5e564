// The desktop (and, later, Android) game: SDL window, services and main loop around GameHost.

#include <SDL.h>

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
#include "runtime/TestServices.h"

namespace {

constexpr int64_t kMaxStepUs = 250000;  // a stall does not fast-forward the game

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

int run() {
    sdlp::SdlSystem system;

    Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
#ifdef __ANDROID__
    windowFlags |= SDL_WINDOW_FULLSCREEN;
#endif
    SDL_Window* window =
        SDL_CreateWindow("Escape", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         app::GameHost::kStageWidth, app::GameHost::kStageHeight, windowFlags);
    if (!window) {
        std::fprintf(stderr, "escape: cannot open a window (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) {
        std::fprintf(stderr, "escape: no accelerated renderer (%s); drawing in software\n",
                     SDL_GetError());
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        std::fprintf(stderr, "escape: cannot create a renderer (%s)\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    int status = 0;
    {
        sdlp::SdlSound sound;
        sdlp::FileStoreDevice store(sdlp::defaultStoreDir());
        sdlp::SdlApp appService;
        rt::NullAds ads;  // the ad service comes later
        sdlp::SdlPixels pixels;
        app::PlatformServices services{&sound, &store, &appService, &ads, &pixels};

        std::unique_ptr<app::GameHost> host;
        try {
            host = std::make_unique<app::GameHost>(app::GameHost::defaultAssetsDir(), services);
        } catch (const rt::LibraryError& e) {
            std::fprintf(stderr, "escape: cannot read the game library: %s\n", e.what());
            status = 1;
        }
        if (host) {
            // GameHost owns the library, which exists only now.
            sound.attach(host->library());
            pixels.attach(host->library());
            sdlp::SdlRenderer renderer(sdlRenderer, host->library(), app::GameHost::kStageWidth,
                                       app::GameHost::kStageHeight);
            sdlp::SdlInput input;
            rt::Stage& stage = host->stage();

            SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
            SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
            bool handShown = false;

            appService.keepAwake(true);  // the app starts in front
            host->boot();

            const uint64_t freq = SDL_GetPerformanceFrequency();
            const uint64_t start = SDL_GetPerformanceCounter();
            int64_t clockUs = 0;
            bool running = true;
            while (running && !appService.quitRequested()) {
                const uint64_t frameStart = SDL_GetPerformanceCounter();
                int outW = 0, outH = 0;
                SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
                        running = false;
                        break;
                    }
                    if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_APP_LOWMEMORY) {
                        renderer.dropTextures();
                    }
                    input.handle(e, stage, outW, outH);
                    if (appService.quitRequested()) break;
                }
                if (!running || appService.quitRequested()) break;

                int64_t nowUs = ticksToUs(SDL_GetPerformanceCounter() - start, freq);
                int64_t stepUs = nowUs - clockUs;
                clockUs = nowUs;
                if (stepUs > kMaxStepUs) stepUs = kMaxStepUs;
                if (stepUs > 0) stage.advanceUs(stepUs);
                if (appService.quitRequested()) break;

                bool want = wantsHand(stage);
                if (want != handShown) {
                    handShown = want;
                    if (SDL_Cursor* c = want ? hand : arrow) SDL_SetCursor(c);
                }

                if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
                    SDL_Delay(16);  // nothing to show, and vsync may not pace us
                    continue;
                }
                renderer.clear(0, 0, 0);
                renderer.draw(stage.drawList());
                renderer.present();
                if (!vsync) {
                    int64_t spentMs =
                        ticksToUs(SDL_GetPerformanceCounter() - frameStart, freq) / 1000;
                    if (spentMs < 16) SDL_Delay(static_cast<Uint32>(16 - spentMs));
                }
            }
            sound.stopAll();
            host.reset();  // the game goes before the services and the renderer it uses
            if (hand) SDL_FreeCursor(hand);
            if (arrow) SDL_FreeCursor(arrow);
        }
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    return status;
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
