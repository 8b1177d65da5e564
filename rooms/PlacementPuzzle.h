#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"

namespace level {
class Level;
}

namespace rooms {

class VarSchema;

// A close-up that takes a tool and then asks for twelve parts to be set into their slots. Each
// tap on a part sends its picture along a curve into the part's own slot, trailing sparks and a
// fading row of coins; the twelfth arrival solves it and the reward shows. What has flown lives
// only in the clip: every entry to the puzzle's frame starts it afresh.
//
// Frames: 1 the idle look on the wall (`h1`: frame 1 before the tool is used, 2 after); 2 the
// zoom with the tool's spot `mc1` and the covers `d1` (shown) and `d2` (faded in at the use); 3
// the puzzle: the parts `m1` .. `m12`, the slots `r1` .. `r12` (frame 1 empty, 2 filled), the
// flying picture `cal` (frame k + 1 shows part k) and the trail's container `cont`; 4 the
// reward (its pick-up is a child of its own, `pt2`).
//
// Instance values (schema()): `tool` (required, the item used on frame 2), `slot` (required,
// the `PuzzleArr` slot that reads "Done" once solved).
//
// The library symbols `Star3` (a spark, one look a frame) and `Coin` are made at run time.
// Shown to the headless player as the var `count` (flights since the puzzle was entered).
class PlacementPuzzle : public rt::MovieClip {
public:
    static constexpr int kParts = 12;
    static constexpr double kFlightSeconds = 1.5;
    // The point that shapes every flight's curve, in the close-up's space.
    static constexpr double kViaX = 0, kViaY = 20;
    static constexpr double kRestX = 1000;  // where the flying picture waits between flights
    static constexpr int kSolvedWaitMs = 400;

    static const VarSchema& schema();
    struct Config {
        int tool = 0;
        int slot = 0;
    };
    // The instance values, read once.
    const Config& config() const;

    void constructed() override;
    void onRemovedFromStage() override;

    // The flights started since the puzzle's frame was entered.
    int count() const { return count_; }
    // The part of the flight under way, 0 between flights.
    int flying() const { return flying_; }
    // The coins of the trail, oldest first, with their alpha in tenths.
    struct Coin {
        std::shared_ptr<rt::DisplayObject> clip;
        int tenths = 10;
    };
    const std::vector<Coin>& coins() const { return coins_; }

    rt::MovieClip* part(int k) const;
    rt::MovieClip* slotClip(int k) const;

private:
    void idle();
    void enterZoom();
    void useTool();
    void enterPuzzle();
    void fly(int k);
    void arrive(int k);
    void trail();
    void clearTrail();
    void dropFlight();
    void holdInput();
    void releaseInput();
    std::string trailKey() const;

    mutable std::optional<Config> config_;
    int count_ = 0;
    int flying_ = 0;
    std::vector<Coin> coins_;
    // The level whose input this clip switched off and owes it back to.
    std::weak_ptr<rt::DisplayObject> heldLevel_;
};

}  // namespace rooms
