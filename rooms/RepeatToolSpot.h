#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// One of a group of sibling spots that all take the same tool. A use writes the spot's own
// flag and yields one counted piece; the tool stays in the inventory, deselected, until the
// last of its uses, in whatever order the spots are done. Every stage is derived from the
// spot's flag each time a frame is entered.
//
// Two forms:
//  - "cut": frame 1 arms `mc1`, the place to cut. The use plays the clip from frame 2 with the
//    level's input off; frame `animEnd` switches input on and the frame after it, the last,
//    stops with the piece `pt2` lying there to be pressed (hidden once taken). After the take
//    the board around the spot (a CutBoard) may fade to its reward.
//  - "screw": frame 1 is the screw's look on its board (the ScrewBoard arms it), frame 2 its
//    own zoom with `mc1` (takes the tool), `d2` (the screw's picture) and `Down_btn` (back to
//    the board), frame 3 the look on the board once it is out. The use hides `d2` and gives the
//    piece at once; the zoom stays open until its back button is pressed.
//
// Instance values (schema()):
//  - `form` (required): "cut" or "screw".
//  - `tool` (required): the tool's item id.
//  - `used` (required): the store terms of the spot's flag once used (["CutArr", 1, 0]); the
//    use writes them, and the spot is done once they hold.
//  - `consumeWhen` (required): the tool is consumed when these conditions hold after the flag
//    was written (the flags of all of the tool's uses); else it stays.
//  - `piece` (required): the counted item yielded.
//  - `pieceTaken` with `animEnd`, in the cut form: the terms of the lying piece's flag once
//    taken (["SilverArr", 1, 0]), and the frame that switches input on.
//  - `retire` with `retireWhen`: spots of the wall retired after the use when the conditions
//    hold (the group's last use).
//
// The lying piece shows its state to the headless player as a pick-up's: `takeItem`, `armed`.
class RepeatToolSpot : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();

    enum class Form { Cut, Screw };
    struct Config {
        Form form = Form::Cut;
        int tool = 0;
        rt::Value used;
        rt::Value consumeWhen;
        int piece = 0;
        rt::Value pieceTaken;
        int animEnd = 0;
        std::vector<int> retire;
        rt::Value retireWhen;
    };
    // The instance values, read once.
    const Config& config() const;

    // Whether the spot's flag says it is used.
    bool done() const;
    // The click on `mc1`: acts only while the tool's icon is selected.
    void use();
    // The press on the cut's lying piece.
    void takePiece();

private:
    void enterFrame(int f);
    void enterCut(int f);
    void enterScrew(int f);
    void armUse();
    void armPiece();
    int lastFrame() const;

    mutable std::optional<Config> config_;
};

}  // namespace rooms
