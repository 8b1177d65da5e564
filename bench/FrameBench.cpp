// The cost of one frame of a wall with the inventory strip (update and software render), and of
// building a wall frame when the player steps to it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/common/GameHost.h"
#include "level/Level.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "runtime/TestServices.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace {

struct Game {
    rt::RecordingSound sound;
    rt::MemoryStoreDevice device;
    rt::FakeApp appService;
    rt::NullAds ads;
    sdlp::SdlPixels pixels;
    std::unique_ptr<app::GameHost> host;

    // A new game of level 1, standing on its first wall.
    Game() {
        host = std::make_unique<app::GameHost>(
            app::GameHost::defaultAssetsDir(),
            app::PlatformServices{&sound, &device, &appService, &ads, &pixels});
        pixels.attach(host->library());
        host->boot();
        shell::Ads* sh = host->shell();
        sh->gotoAndStop(4);
        shell::MyVar::ntmc = 1;
        sh->LoadCompleteFun();
        host->stage().advanceMs(200);
        sh->play_fun();
        host->stage().advanceMs(100);
    }
    level::Level& level() { return *host->shell()->currentSWF(); }
};

sdlp::SdlSystem& sdl() {
    static sdlp::SdlSystem system;
    return system;
}

void BM_WallFrameBuild(benchmark::State& state) {
    sdl();
    Game g;
    bool right = true;
    for (auto _ : state) {
        g.level().gotoAndStop(right ? "f1" : "main");
        right = !right;
    }
}
BENCHMARK(BM_WallFrameBuild);

void BM_WallFrameUpdateAndRender(benchmark::State& state) {
    sdl();
    Game g;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        sdlp::SdlRenderer renderer(r, g.host->library());
        for (auto _ : state) {
            g.host->stage().advanceFrame();
            renderer.clear(0, 0, 0);
            renderer.draw(g.host->stage().drawList());
            renderer.present();
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_WallFrameUpdateAndRender);

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
