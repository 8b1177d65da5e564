#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// A use spot whose reward is a new item put straight into the inventory: a tap on the spot with
// the tool selected records the use and gives the item. The item has no `ObjArr` entry; the
// spot's flag stands for it, so it is never given twice. Like a use spot, its frames are stages:
// entering a stage whose flag is written goes straight on to the stage's after-use frame.
//
// A stage on frame f is given by instance values with the suffix f (schema()):
//  - `spot`f, `tool`f, `give`f (required): the tapped child (a click), the tool's item id and
//    the item given.
//  - `set`f: the terms written at the use (default `HitArr`[tool] = 0); they are the entry test.
//  - `keep`f: the tool stays in the inventory, deselected; otherwise it is consumed.
//  - `hide`f: a child hidden at the use, and whenever the stage is entered used.
//  - `retire`f: spots of the wall retired at the use (the zoom stays open).
//  - `arrive`f: how the item enters the strip: "flyIn" (default: from the tap point, with the
//    level's input off until it lands) or "animation" (the clip plays from `playFrom`f, default
//    2: that frame switches input off and puts the item first in the order, frame `animEnd`f
//    switches input on and lays the icons out, and the frame after it is where the clip rests).
//  - `next`f: the frame after a fly-in use (default f + 1; 0: the clip stays where it is);
//    `after`f: the frame that entry goes to once used (default `next`f, or the animation's
//    resting frame).
class ItemSwapSpot : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();

    enum class Arrive { FlyIn, Animation };
    struct StageDef {
        int frame = 0;
        std::string spot;
        int tool = 0;
        int give = 0;
        rt::Value set;
        bool keep = false;
        std::string hide;
        std::vector<int> retire;
        Arrive arrive = Arrive::FlyIn;
        int playFrom = 2;
        int animEnd = 0;
        int next = 0;
        int after = 0;
    };
    // The stage on frame f, nullptr if the clip has none there.
    const StageDef* stageAt(int f) const;

    // The click on the spot of the stage on frame f.
    void use(int f);

private:
    const std::vector<StageDef>& stages() const;
    void enterFrame(int f);
    void enterStage(const StageDef& st);
    void hide(const StageDef& st);

    mutable std::optional<std::vector<StageDef>> stages_;
};

}  // namespace rooms
