#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/play/Inspector.h"
#include "app/play/PathResolver.h"
#include "app/play/PlayScript.h"
#include "runtime/Geometry.h"

namespace play {

class HeadlessGame;

// Runs play script commands against the game, one after the other. A failing command is
// reported on `out` with its line and the reason, and the run goes on. Between commands the
// clock stands still: only wait, idle and the pointer commands advance it.
class Player {
public:
    static constexpr int64_t kIdleLimitUs = 60'000'000;
    static constexpr int kMaxScrollTaps = 50;
    static constexpr int64_t kMaxWaitMs = 24 * 3600 * 1000;  // one day of game time

    Player(HeadlessGame& game, std::ostream& out);

    // The folder that relative screenshot names are written to ("": the working directory);
    // created when missing.
    void setShotsDir(std::string dir) { shotsDir_ = std::move(dir); }

    void run(const std::vector<ScriptLine>& lines);
    // Passed expectations; failed expectations and other commands that failed.
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    using Words = std::vector<Token>;

    void execute(const ScriptLine& line);

    // --- pointer ---
    void tap(const Words& w);
    void tapxy(const Words& w);
    void press(const Words& w);
    void pressxy(const Words& w);
    void release(const Words& w);
    void move(const Words& w);
    void movexy(const Words& w);
    void scrollto(const Words& w);
    void select(const Words& w);
    void take(const Words& w);
    void tapObject(const rt::DisplayObject& o);
    void tapAt(rt::Point p);
    void pressAt(rt::Point p);
    void moveTo(rt::Point p);
    // The pointer commands' preconditions: a press needs it released, a move or release pressed.
    void checkReleased() const;
    void checkPressed() const;
    void scrollIntoView(const rt::DisplayObject& o);
    // Where a tap on the object lands: the centre of its visible bounds on the stage.
    rt::Point aimAt(const rt::DisplayObject& o) const;
    void checkOnStage(rt::Point p) const;
    // The stage point X Y of words 1 and 2, on the stage.
    rt::Point stagePoint(const Words& w) const;

    // --- clock ---
    void wait(const Words& w);
    void idle(const Words& w);
    void runIdle();
    // Why the game is not idle, "" when it is.
    std::string busy();

    // --- app events ---
    void key(const Words& w);
    void appState(const Words& w);
    void network(const Words& w);
    void ad(const Words& w);

    // --- state ---
    void expect(const ScriptLine& line);
    void expectObject(const Words& w);
    void expectField(const ScriptLine& line);
    void expectReachable(const rt::DisplayObject& o);
    void expectAd(const Words& w);
    void expectOpened(const Words& w);
    void expectApp(const Words& w);
    void print(const Words& w);
    void screenshot(const Words& w);

    PathResolver paths() const;
    rt::DisplayObject& findOne(const std::string& path, PathResolver::Scope scope) const;

    HeadlessGame& game_;
    Inspector inspector_;
    std::ostream& out_;
    std::string shotsDir_;
    int passed_ = 0;
    int failed_ = 0;
    size_t linksExpected_ = 0;  // the opened links that `expect opened` went past
};

}  // namespace play
