#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Library.h"
#include "runtime/MovieClip.h"

namespace rooms {

class VarSchema;

// A close-up whose deeper view holds a board of 20 points in 4 columns and 5 rows (numbered row
// by row from the top left) with eight sticks between neighbouring points. Two tools open the
// board; then the player selects a stick by one of its ends (the other end is the pivot) and
// taps a free point next to the pivot to swing the stick there. When the board shows the
// target layout the puzzle's slot reads "Done" and the close-up shows its reward.
//
// Frames: 1 the idle look (`h1`, frame 2 once solved); 2 the zoom with the entry `nc`; 3 and 4
// the use spots `mc1` and `mc2` of the two tools; 5 the board; 6 unused; 7 the reward `pt2`
// (an ItemPickup with its own item and retire rule). Frames 3 to 5 have their own `Down_btn`
// back to the zoom, while the holder's `Down_btn` is hidden; frame 7 shows it again.
//
// The board: receivers `r1` .. `r20` (taking no input) over the points and cells `m1` .. `m20`
// (tapped with a click). Cell k's frame tells the stick it holds: 1 to point k - 3, 2 to k - 4,
// 3 to k + 1, 4 none, 5 to k - 5, so a stick is held by its lower end, or its left end when it
// lies level. A stick's part `dd` holds its ends: the handles `s1` (at k) and `s2` (the far
// end), the glows `g1`, `g2` (frame 2 lit) and the end areas `rr1`, `rr2` that occupy the
// receivers beneath them. The probe `ball` follows a tap to tell which handle it reached.
//
// Instance values (schema(), all required): `tools` (the two tool ids, used on frames 3 and
// 4), `slot` (its `PuzzleArr` slot), `start` and `target` (the 20 cell frames of the layout
// laid out at every entry to the board and of the one that solves it).
class StickSwingPuzzle : public rt::MovieClip {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr int kPoints = kColumns * kRows;
    static constexpr int kEmpty = 4;
    static constexpr int kBoardFrame = 5;
    static constexpr int kRewardFrame = 7;

    // The eight directions, in the order of the neighbour tables.
    enum class Dir { Right, Left, Up, Down, UpRight, UpLeft, DownRight, DownLeft };
    // Point k's neighbour that way; k itself where the grid ends.
    static int neighbour(int k, Dir d);
    // The point the stick of cell k reaches on `frame`; 0 when it holds none or would leave
    // the grid.
    static int farEnd(int k, int frame);
    // What a swing about `pivot` to the empty point `tapped` draws: the cell and its frame.
    struct Draw {
        int cell = 0;
        int frame = 0;
    };
    static std::optional<Draw> swingRule(int pivot, int tapped);
    // "" when the 20 frames lay out sticks that stay on the grid and share no point.
    static std::string layoutProblem(const std::vector<int>& frames);

    static const VarSchema& schema();
    // The library's check: the schema and both layouts.
    static std::string checkPlaced(const rt::PlacedChild& placed);
    struct Config {
        std::vector<int> tools;
        int slot = 0;
        std::vector<int> start;
        std::vector<int> target;
    };
    // The instance values, read once.
    const Config& config() const;

    void constructed() override;

    rt::MovieClip* cell(int k) const;
    rt::MovieClip* receiver(int k) const;
    // The cell of the selected stick and the pivot; 0 while nothing is selected.
    int selectedCell() const { return bcm1_; }
    int pivot() const { return temp_; }

private:
    void idle();
    void zoom();
    void toolStage(int frame, size_t tool, const char* spot);
    void board();
    void reward();
    void armOwnBack();

    void MainFun();
    void hitcheckFun();
    void tapCell(int k, rt::Event& e);
    void selectEnd(int k);
    void cancelSelection();
    void mov_fun(int tapped);
    void solve();

    rt::MovieClip* part(const std::string& name) const;

    mutable std::optional<Config> config_;
    // The selection: the stick's cell, the lit glow of the tapped end, the pivot.
    int bcm1_ = 0;
    std::weak_ptr<rt::MovieClip> secondclip_;
    int temp_ = 0;
    bool s1_hit = false;
    bool s2_hit = false;
};

}  // namespace rooms
