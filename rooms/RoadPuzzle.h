#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

// A board of 48 cells "m1" .. "m48" on which the player lays road pieces dealt by a dispenser
// `star`; a toy `car` enters at `m1` once that cell holds a fitting piece and drives on by
// itself, cell by cell, while the road ahead lets it. The car reaching `m40` solves the board.
// Laid pieces stay; the board keeps nothing between visits (its enclosing box creates it anew).
//
// Children: the cells (frames 1 to 6 a piece of that kind, frame 7 empty, each with a sensor
// `ss`), the car (frames 1 to 4 its looks, sensor `ss`), the dispenser `star` and the previews
// `r1` .. `r5` (frame = the kind they show), the skip button `del_but` (frame 1 idle, 2 pressed).
//
// Kinds: 1 left-right, 2 top-bottom, 3 left-bottom, 4 right-bottom, 5 left-top, 6 right-top.
//
// Instance values (schema()): `slot` (the `PuzzleArr` slot that reads "Done" once solved),
// `deal` (the kinds dealt first, in order) and `dealAfter` (the kinds dealt after them, over and
// over), `retire` with `retireWhen` (spots of the wall retired at the solve when the conditions
// hold), `thenParent` (the frame the enclosing box goes to once solved).
class VarSchema;

class RoadPuzzle : public rt::MovieClip {
public:
    static constexpr int kCells = 48;
    static constexpr int kEntry = 1;
    static constexpr int kGoal = 40;
    static constexpr int kEmptyFrame = 7;
    static constexpr int kPreviews = 5;
    enum class Dir { Right, Up, Down, Left };

    struct Config {
        int slot = 0;
        std::vector<int> deal;
        std::vector<int> dealAfter;
        std::vector<int> retire;
        rt::Value retireWhen;
        int thenParent = 0;
    };
    static const VarSchema& schema();
    // The instance values, read once.
    const Config& config() const;

    ~RoadPuzzle() override;
    void constructed() override;
    void onRemovedFromStage() override;

    // The cell the board's tables name beside cell n in direction d; 0 for none. A cell that
    // names itself has nowhere to go that way (the car's own cell is always visited).
    static int neighbour(int cell, Dir d);

    // The kind dealt at position p (from 1) of this board's deal; 0 when nothing is dealt.
    int kindAt(int position) const;
    // The position of the piece on offer.
    int dealt() const { return dealt_; }
    bool armed() const { return armed_; }
    bool carOnBoard() const { return carOnBoard_; }
    bool solved() const { return solved_; }
    bool visited(int cell) const;
    // The kind laid on cell n, 0 while it is empty.
    int kindOn(int cell) const;
    rt::MovieClip* cell(int n) const;

private:
    void setUp();
    void pressDispenser();
    void sendDispenserHomeOnRelease();
    void tapCell(int n);
    void everyFrame();
    void pressSkip();
    void advanceDeal();
    void slidePreviews();
    void slideEnded();
    void checkCar();
    void arrive();
    void moveFrom(int c);
    bool qualifies(int target, std::initializer_list<int> kinds) const;
    void driveTo(int target, int look);
    void solve();
    void setLook(int look);

    // Release handlers on the whole stage; they leave with the board.
    void onStageRelease(const std::string& key, rt::Handler h);
    void offStageRelease(const std::string& key);
    std::string stageKey(const std::string& key) const;

    rt::MovieClip* part(const std::string& name) const;

    mutable std::optional<Config> config_;
    std::array<bool, kCells + 1> visited_{};
    int dealt_ = 1;
    int tapped_ = 0;  // the cell tapped last, waiting to be served
    bool armed_ = false;
    bool carOnBoard_ = false;
    bool solved_ = false;
    uint32_t carTween_ = 0;
    std::array<rt::Point, kPreviews + 1> previewHome_{};
    rt::Point starHome_;
    std::weak_ptr<rt::DisplayObject> stageRef_;
    std::vector<std::string> stageKeys_;
};

}  // namespace rooms
