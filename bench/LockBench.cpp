// The locks at work, each frame updated and rendered in software with a read-back: a frame of
// a line-pattern drag with every dot joined (nine glowing segments drawn), and a frame of the
// rotation lock while its parts turn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchTarget.h"
#include "app/common/GameHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "rooms/LinePatternLock.h"
#include "rooms/RotationLock.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "shell/GameClasses.h"

namespace {

// The two locks built from the game's lock symbols over a close-up's backdrop; the dots stand
// 100 apart from (300, 100), the parts 110 apart along y = 200.
const char* const kLocks = R"JSON({
  "pictures": {
    "bench_backdrop": {"w": 800, "h": 480, "svg": "<rect width='800' height='480' fill='#4e3322'/>"}
  },
  "symbols": {
    "BenchPattern": {"class": "LinePatternLock", "frames": 2, "children": [
      {"picture": "bench_backdrop"},
      {"symbol": "LockPatternPlate", "x": 400, "y": 200},
      {"name": "d1", "symbol": "LockPatternDot", "frames": [2, 2], "x": 300, "y": 100},
      {"name": "d2", "symbol": "LockPatternDot", "frames": [2, 2], "x": 400, "y": 100},
      {"name": "d3", "symbol": "LockPatternDot", "frames": [2, 2], "x": 500, "y": 100},
      {"name": "d4", "symbol": "LockPatternDot", "frames": [2, 2], "x": 300, "y": 200},
      {"name": "d5", "symbol": "LockPatternDot", "frames": [2, 2], "x": 400, "y": 200},
      {"name": "d6", "symbol": "LockPatternDot", "frames": [2, 2], "x": 500, "y": 200},
      {"name": "d7", "symbol": "LockPatternDot", "frames": [2, 2], "x": 300, "y": 300},
      {"name": "d8", "symbol": "LockPatternDot", "frames": [2, 2], "x": 400, "y": 300},
      {"name": "d9", "symbol": "LockPatternDot", "frames": [2, 2], "x": 500, "y": 300},
      {"name": "dragclip", "symbol": "LockDragClip", "frames": [2, 2]}]},
    "BenchRotation": {"class": "RotationLock", "frames": 5, "children": [
      {"picture": "bench_backdrop"},
      {"symbol": "LockTurnSocket", "frames": [3, 3], "x": 150, "y": 200},
      {"symbol": "LockTurnSocket", "frames": [3, 3], "x": 260, "y": 200},
      {"symbol": "LockTurnSocket", "frames": [3, 3], "x": 370, "y": 200},
      {"symbol": "LockTurnSocket", "frames": [3, 3], "x": 480, "y": 200},
      {"symbol": "LockTurnSocket", "frames": [3, 3], "x": 590, "y": 200},
      {"symbol": "LockTurnSocket", "frames": [3, 3], "x": 700, "y": 200},
      {"name": "r1", "symbol": "LockTurnPart", "frames": [3, 3], "x": 150, "y": 200},
      {"name": "r2", "symbol": "LockTurnPart", "frames": [3, 3], "x": 260, "y": 200},
      {"name": "r3", "symbol": "LockTurnPart", "frames": [3, 3], "x": 370, "y": 200},
      {"name": "r4", "symbol": "LockTurnPart", "frames": [3, 3], "x": 480, "y": 200},
      {"name": "r5", "symbol": "LockTurnPart", "frames": [3, 3], "x": 590, "y": 200},
      {"name": "r6", "symbol": "LockTurnPart", "frames": [3, 3], "x": 700, "y": 200}]},
    "BenchStage": {"children": [
      {"name": "pattern", "symbol": "BenchPattern",
       "vars": {"answer": [9, 5, 1, 4, 7], "puzzle": 10, "then": 1}},
      {"name": "rotation", "symbol": "BenchRotation", "visible": false,
       "vars": {"start": [90, 90, -60, -90, 180, 180], "puzzle": 12}}]}
  }
})JSON";

// A stage holding both locks, no level around them (nothing is stored), and a renderer.
struct Locks {
    // Members are destroyed from the last to the first, so the order matters: `renderer` draws
    // through `target.renderer` and has to go before `target` does.
    rt::ClassRegistry classes;
    rt::Library library;
    rt::RecordingSound sound;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 480, 30);
    bench::Target target;
    std::unique_ptr<sdlp::SdlRenderer> renderer;
    std::vector<rt::DrawItem> items;
    std::shared_ptr<rt::MovieClip> root;

    // Builds everything up to a stage ready to draw: classes, then symbols, then the stage's
    // services, then the root clip, and last the renderer on the software target.
    Locks() {
        bench::sdl();
        shell::registerGameClasses(classes);
        const std::string assets = app::GameHost::defaultAssetsDir();
        // The game's own assets are loaded as well as `kLocks`, which places symbols such as
        // LockPatternDot and LockTurnPart without defining them. Validation waits until both are
        // in.
        library.loadDirectory(assets);
        library.loadText("bench_locks.json", kLocks, assets);
        library.validate(&classes);
        library.setClasses(&classes);
        stage->setLibrary(&library);
        // Sound is the one service filled in here, and it records plays instead of sounding them.
        rt::Services s;
        s.sound = &sound;
        stage->setServices(s);
        root = library.create("BenchStage");
        stage->addChild(root);
        renderer = std::make_unique<sdlp::SdlRenderer>(target.renderer, library);
    }
    // A destructor's body runs before its members are destroyed, so the root leaves the stage
    // while the stage, the library and the renderer still exist.
    ~Locks() { stage->removeChild(root.get()); }

    // One whole frame: the stage advances, lists what it shows, and the list is drawn. The
    // read-back makes SDL carry out the drawing it has queued, so that work is timed too. It comes
    // before `present`, after which SDL no longer promises the back buffer's contents.
    void frame() {
        stage->advanceFrame();
        stage->drawList(items);
        renderer->clear(0, 0, 0);
        renderer->draw(items);
        target.readBack();
        renderer->present();
    }
};

// The centre of dot n, from 1 to 9, counted along the rows: dot 6 is in column 5 % 3 = 2 and row 5
// / 3 = 1, so at (500, 200). These must match the places that `kLocks` gives d1 to d9.
rt::Point dot(int n) {
    return {300.0 + 100 * ((n - 1) % 3), 100.0 + 100 * ((n - 1) / 3)};
}

// Times a frame late in a drag. The untimed part presses on dot 1 and moves over the other eight
// in turn, with a frame after each move; the pointer is never released, so the drag lasts through
// the timed loop.
void BM_LinePatternDragFrame(benchmark::State& state) {
    Locks g;
    auto* lock = g.root->childAs<rooms::LinePatternLock>("pattern");
    // In `kLocks` the dots and the drag clip stand on frame 2 alone, so the lock has to be there
    // before the pointer goes down.
    lock->gotoAndStop(2);
    g.stage->pointerDown(dot(1));
    g.frame();
    for (int n = 2; n <= 9; ++n) {
        g.stage->pointerMove(dot(n));
        g.frame();
    }
    // Checked before the timed loop: an error set here keeps the loop from running, so a cheaper
    // frame with fewer segments is never reported as the full one.
    if (lock->segments().size() != 9) state.SkipWithError("the drag did not join every dot");
    // Moves the pointer from 3 left of dot 9 to 3 right of it and starts over: steps 0 to 6 give x
    // = 497 to 503, and step 7 is back at 497.
    int step = 0;
    for (auto _ : state) {
        // The pointer wanders about the last dot: the scan runs, nothing more joins.
        g.stage->pointerMove({dot(9).x + (step++ % 7) - 3, dot(9).y});
        g.frame();
    }
    // Read after the loop, so a segment count other than nine would show that the wandering
    // changed the pattern.
    state.counters["segments"] = static_cast<double>(lock->segments().size());
    state.counters["items"] = static_cast<double>(g.items.size());
}
BENCHMARK(BM_LinePatternDragFrame)->Unit(benchmark::kMicrosecond);

// Times frames while the rotation lock's parts turn, tapping them from r1 to r6 and round again.
void BM_RotationLockTurningFrame(benchmark::State& state) {
    Locks g;
    // `kLocks` puts both locks in the same place with the pattern showing, so the two swap
    // visibility before this one is used.
    g.root->child("pattern")->setVisible(false);
    auto* lock = g.root->childAs<rooms::RotationLock>("rotation");
    lock->setVisible(true);
    // Frame 3 is the one on which `kLocks` places the sockets and the parts r1 to r6.
    lock->gotoAndStop(3);
    int part = 0;
    for (auto _ : state) {
        // A part always turning: the next one is tapped as soon as a turn has ended.
        if (g.stage->tweens().count() == 0) {
            // `part` counts from 0 and the names from 1: part 5 taps r6 and part 6 comes back to
            // r1. The place is taken from the part's present bounds at each tap.
            const rt::Point at = lock->child("r" + std::to_string(part % 6 + 1))->bounds().centre();
            g.stage->pointerDown(at);
            g.stage->pointerUp(at);
            ++part;
        }
        g.frame();
    }
    // Counts the turns started, one for each tap; the last may still be under way when timing
    // stops.
    state.counters["turns"] = part;
}
BENCHMARK(BM_RotationLockTurningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
