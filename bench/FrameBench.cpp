// The cost of one frame of a wall with the inventory strip, of one of the road board and of one
// of the placement puzzle's flights (update and software render), beside a bare full-stage copy;
// its allocations; building a wall frame; the headless player over the play scripts; start-up to
// the first frame; one save flush.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "BenchTarget.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "platform/sdl/FileStoreDevice.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "rooms/PlacementPuzzle.h"
#include "runtime/LocalStore.h"
#include "runtime/TestServices.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

// Every allocation of the process is counted.
namespace {
std::atomic<size_t> g_allocations{0};
}
void* operator new(size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;
using bench::sdl;
using bench::Target;

const std::string kSource = ESCAPE_SOURCE_DIR;
const std::string kPlayer = ESCAPE_PLAYER;
const char* const kPython = ESCAPE_PYTHON;

struct Game {
    rt::RecordingSound sound;
    rt::MemoryStoreDevice device;
    rt::FakeApp appService;
    rt::NullAds ads;
    sdlp::SdlPixels pixels;
    std::unique_ptr<app::GameHost> host;

    // Level 1 on its first wall: a new game, or with `stripFull` the saved game of sixteen items
    // (the strip's first page full).
    explicit Game(bool stripFull = false) {
        if (stripFull) {
            std::ifstream in(kSource + "/tests/play/strip_scroll/store/tovrilka22.json");
            device.files["tovrilka22"] = {std::istreambuf_iterator<char>(in), {}};
        }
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
        if (stripFull) {
            rt::Point at = level().child("loadbtn")->bounds().centre();
            host->stage().pointerDown(at);
            host->stage().pointerUp(at);
        } else {
            sh->play_fun();
        }
        host->stage().advanceMs(100);
    }
    level::Level& level() { return *host->shell()->currentSWF(); }
};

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

// One frame of what the game shows, update and render with a read-back, over a bare full-stage
// copy with a read-back, both timed in this run: counter `ratio`. Also the frame's allocations
// (`allocs`) once its textures exist.
void frameOverBareCopy(benchmark::State& state, Game& g) {
    Target frame, bare;
    sdlp::SdlRenderer renderer(frame.renderer, g.host->library());
    std::vector<rt::DrawItem> items;
    auto oneFrame = [&] {
        g.host->stage().advanceFrame();
        g.host->stage().drawList(items);
        renderer.clear(0, 0, 0);
        renderer.draw(items);
        frame.readBack();
        renderer.present();
    };
    SDL_Texture* full = SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, 800, 480);
    std::vector<Uint32> grey(800 * 480, 0xff808080u);
    SDL_UpdateTexture(full, nullptr, grey.data(), 800 * 4);
    auto bareFrame = [&] {
        SDL_RenderCopy(bare.renderer, full, nullptr, nullptr);
        bare.readBack();
        SDL_RenderPresent(bare.renderer);
    };
    for (int i = 0; i < 5; ++i) oneFrame();  // textures made, storage grown
    size_t before = g_allocations;
    oneFrame();
    const double allocs = static_cast<double>(g_allocations - before);

    using Clock = std::chrono::steady_clock;
    Clock::duration wall{}, copy{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        oneFrame();
        auto t1 = Clock::now();
        bareFrame();
        wall += t1 - t0;
        copy += Clock::now() - t1;
    }
    SDL_DestroyTexture(full);
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = static_cast<double>(wall.count()) / static_cast<double>(copy.count());
    state.counters["frame_us"] = std::chrono::duration<double, std::micro>(wall).count() / n;
    state.counters["copy_us"] = std::chrono::duration<double, std::micro>(copy).count() / n;
    state.counters["allocs"] = allocs;
    state.counters["items"] = static_cast<double>(items.size());
}

// Wall 1 with a full strip page.
void BM_WallFrameOverBareCopy(benchmark::State& state) {
    sdl();
    Game g(true);
    frameOverBareCopy(state, g);
}
BENCHMARK(BM_WallFrameOverBareCopy)->Unit(benchmark::kMicrosecond);

// The road board over wall 2 with the same strip, armed, its car on the board: 48 cells, the
// car, the dispenser, the previews and the skip.
void BM_RoadBoardFrameOverBareCopy(benchmark::State& state) {
    sdl();
    Game g(true);
    g.level().gotoAndStop("f1");
    auto board = g.host->library().create("L1RoadBoard");
    board->var("slot") = rt::Value(15);
    board->var("deal") = rt::Value(std::vector<rt::Value>{rt::Value(3)});
    board->var("dealAfter") = rt::Value(std::vector<rt::Value>{rt::Value(1), rt::Value(2)});
    board->setPos(130, 56);
    g.level().addChild(board);
    rt::Stage& stage = g.host->stage();
    for (const char* name : {"star", "m1"}) {
        const rt::Point p = board->child(name)->bounds().centre();
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    stage.advanceMs(500);
    frameOverBareCopy(state, g);
}
BENCHMARK(BM_RoadBoardFrameOverBareCopy)->Unit(benchmark::kMicrosecond);

// The placement puzzle's zoom over a wall with the strip: every frame of its twelve
// flights one after another (each part tapped as the one before lands), their sparks and coin
// trails included, update and render over a bare copy. Counter `flights` counts the flights
// flown while timed.
void BM_PlacementFlightsFrameOverBareCopy(benchmark::State& state) {
    sdl();
    Game g;
    g.level().gotoAndStop("f1");
    rt::Stage& stage = g.host->stage();
    auto puzzle = g.host->library().createAs<rooms::PlacementPuzzle>("L2PlacementPuzzle");
    puzzle->var("tool") = rt::Value(13);
    puzzle->var("slot") = rt::Value(6);
    g.level().store().HitArr.set(13, rt::Value(0));
    g.level().addChild(puzzle);
    int next = 0;
    double flights = 0;
    // Between flights the next part is tapped; after the twelfth the puzzle starts afresh.
    stage.addFrameCallback("bench.placement", [&] {
        if (puzzle->flying()) return;
        if (puzzle->currentFrame() == 4) {
            g.level().store().PuzzleArr.set(6, rt::Value(""));
            puzzle->gotoAndStop(1);
            puzzle->gotoAndStop(3);
            next = 0;
        }
        if (next == rooms::PlacementPuzzle::kParts) return;  // the solve's wait
        const rt::Point p = puzzle->child("m" + std::to_string(++next))->bounds().centre();
        stage.pointerDown(p);
        stage.pointerUp(p);
        ++flights;
    });
    puzzle->gotoAndStop(3);
    frameOverBareCopy(state, g);
    state.counters["flights"] = flights;
    stage.removeFrameCallback("bench.placement");
}
BENCHMARK(BM_PlacementFlightsFrameOverBareCopy)->Unit(benchmark::kMicrosecond);

// Runs the headless player over a script; the seconds of game time it played (as the player
// reports them), or -1 when it failed.
double playScript(const std::string& script, const std::string& store) {
    // Screenshots the script takes go into the store folder, which goes with it.
    std::string cmd = "'" + kPlayer + "' --store '" + store + "' --shots '" + store + "/shots' '" +
                      script + "' 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return -1;
    // The last line reads "N passed, M failed in T s of game time".
    std::string last, line;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
        line += buf;
        if (line.back() == '\n') {
            last = line;
            line.clear();
        }
    }
    if (pclose(out) != 0) return -1;
    auto at = last.find(" failed in ");
    return at == std::string::npos ? -1 : std::strtod(last.c_str() + at + 11, nullptr);
}

// The play scripts of a folder, in name order.
std::vector<fs::path> playScripts(const fs::path& dir = kSource + "/tests/play") {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".play") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// One script in one process a benchmark iteration, on a fresh store: counters `virtual_s` (the
// game-clock seconds the run played) and `x_real_time`, game seconds per real second.
void playTimed(benchmark::State& state, const fs::path& script) {
    fs::path store = fs::temp_directory_path() / "escape-bench-store";
    double real = 0, virt = 0;
    for (auto _ : state) {
        fs::remove_all(store);
        fs::create_directories(store);
        auto t0 = std::chrono::steady_clock::now();
        virt = playScript(script.string(), store.string());
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (virt < 0) state.SkipWithError("it failed");
    }
    fs::remove_all(store);
    state.counters["virtual_s"] = virt;
    state.counters["x_real_time"] = virt * static_cast<double>(state.iterations()) / real;
}

// Every play script, one process each: game seconds played per real second.
void BM_PlaySuite(benchmark::State& state) {
    auto scripts = playScripts();
    fs::path store = fs::temp_directory_path() / "escape-bench-store";
    double real = 0, virt = 0;
    for (auto _ : state) {
        virt = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& s : scripts) {
            fs::remove_all(store);
            double played = playScript(s.string(), store.string());
            if (played < 0) state.SkipWithError("a script failed");
            virt += played;
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    fs::remove_all(store);
    state.counters["virtual_s"] = virt;
    state.counters["x_real_time"] = virt * static_cast<double>(state.iterations()) / real;
    state.counters["process_ms"] =
        real * 1000 / static_cast<double>(state.iterations()) / static_cast<double>(scripts.size());
}
BENCHMARK(BM_PlaySuite)->Unit(benchmark::kMillisecond)->Iterations(3);

// One long level-1 script in one process: every wall, there and back, twenty times.
void BM_LongLevel1Script(benchmark::State& state) {
    fs::path script = fs::temp_directory_path() / "escape-bench-long.play";
    {
        std::ofstream out(script);
        out << "wait 7000\ntap play_btn\ntap next_btns\ntap lmc.m1\nwait 150\n"
               "tap level.play_btn\nidle\n";
        for (int i = 0; i < 20; ++i) {
            for (int k = 0; k < 6; ++k) out << "tap level.Right_btn\nwait 1000\n";
            for (int k = 0; k < 6; ++k) out << "tap level.Left_btn\nwait 1000\n";
        }
    }
    playTimed(state, script);
    fs::remove(script);
}
BENCHMARK(BM_LongLevel1Script)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whether a sequence plays from a new game (its first script starts one) to the final page.
bool playsWholeLevel(const std::vector<fs::path>& scripts) {
    auto holds = [](const fs::path& script, const std::string& line) {
        std::ifstream in(script);
        for (std::string l; std::getline(in, l);)
            if (l == line) return true;
        return false;
    };
    return !scripts.empty() && holds(scripts.front(), "tap level.play_btn") &&
           std::any_of(scripts.begin(), scripts.end(), [&](const fs::path& s) {
               return holds(s, "expect level label \"finalpages\"");
           });
}

// A level played from its start page to its final page in one process: the scripts of
// tests/play/NAME joined by tools/one_run.py, as CTest's play.NAME.one_run plays them.
void playWholeLevel(benchmark::State& state, const std::string& name) {
    const fs::path dir = kSource + "/tests/play/" + name;
    if (!playsWholeLevel(playScripts(dir))) {
        state.SkipWithError(("tests/play/" + name + " does not play to the final page").c_str());
        return;
    }
    if (std::string(kPython).empty()) {
        state.SkipWithError("no Python to join the scripts with");
        return;
    }
    const fs::path script = fs::temp_directory_path() / ("escape-bench-" + name + ".play");
    const std::string join = "'" + std::string(kPython) + "' '" + kSource + "/tools/one_run.py' '" +
                             dir.string() + "' '" + script.string() + "'";
    if (std::system(join.c_str()) != 0) {
        state.SkipWithError("joining the scripts failed");
        return;
    }
    playTimed(state, script);
    fs::remove(script);
}

void BM_Level1FullPlay(benchmark::State& state) {
    playWholeLevel(state, "level1_full");
}
BENCHMARK(BM_Level1FullPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level2FullPlay(benchmark::State& state) {
    playWholeLevel(state, "level2_full");
}
BENCHMARK(BM_Level2FullPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

// From nothing to the first frame of the headless player: SDL, the library, boot, one frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    fs::path script = fs::temp_directory_path() / "escape-bench-first.play";
    std::ofstream(script) << "idle\n";
    fs::path store = fs::temp_directory_path() / "escape-bench-store";
    for (auto _ : state) {
        fs::remove_all(store);
        if (playScript(script.string(), store.string()) < 0) state.SkipWithError("it failed");
    }
    fs::remove_all(store);
    fs::remove(script);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// One save flush on the file store: write, sync, rename, folder sync.
void BM_SaveFlush(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "escape-bench-flush";
    fs::remove_all(dir);
    sdlp::FileStoreDevice device(dir.string());
    rt::SharedRecord store(device, "bench");
    int n = 0;
    for (auto _ : state) {
        store.set("n", rt::Value(++n));
        if (!store.flush()) state.SkipWithError("the flush failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
