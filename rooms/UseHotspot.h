#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// A clip whose frames are stages, each with a spot that takes a selected inventory item as a
// tool (or a plain tap). The use writes its flag in the store, consumes the tool unless it
// stays, fades covers with the level's input off and moves on to the next frame. Entering a
// stage whose flag is written goes straight on to its after-use frame, so the clip always
// lands on the first stage not yet done.
//
// A stage on frame f is given by instance values with the suffix f (stage 1: `spot1`, ...);
// schema() declares them:
//  - `spot`f (required): the tappable child (a click).
//  - `tool`f: the tool's item id, or a list of ids that each do (tested in order); none: a
//    plain tap.
//  - `set`f: the terms written at the use (StoreTerms.h). A single tool without them writes
//    `HitArr`[tool] = 0; with several tools the used one's `HitArr` flag is written as well.
//  - `usedWhen`f: the entry test (default: the terms the use writes; for a single tool
//    without `set`f, `HitArr`[tool] = 0).
//  - `next`f: the frame after the use (default f + 1); `after`f: the frame that entry goes to
//    once used (default `next`f, or the frame after the animation's end).
//  - `keep`f: the tool stays in the inventory, deselected (icon, slot and caption);
//    `consumeWhen`f: it is consumed only when these conditions hold after the flag was written.
//  - `extra`f: a further condition of the use.
//  - `fade`f: "immediate" (default: the next frame at once, no input block), "coverIn" and
//    "coverOut" (`cover`f, default d2, to alpha 1 or 0 over 0.3 s), "swap" (d1 out over 0.2 s,
//    d2 in over 0.3 s), "page" (d1 out over 0.2 s, the step ends at 0.3 s), "coverReset" (d1 to
//    its frame 1, then out over 0.3 s), "twoCoversIn" (d3 in over 0.2 s, d1 in over 0.3 s),
//    "animation" (plays from `playFrom`f, default 2; frame `animEnd`f switches input on and
//    the frame after it stops) and "coverThenAnimation" (`cover`f in over 0.3 s, then the same).
//    Covers that fade in stand at alpha 0 on entry.
//  - `hideIcon`f: the tool's icon is transparent from the use until the animation's end.
//  - `remove`f: items that leave the inventory at the use besides the tool (an item the tool
//    was used with); the icons are laid out again at once.
//  - `retire`f, `add`f: spots of the wall retired and brought to life by the use (switches);
//    `retireWhen`f: the retire happens only when these conditions hold after the use.
//
// A close-up that holds its use spot itself rests on frame 1 without a stage there, as a
// `CloseUp` does: `done` (a condition list) sends that idle frame to its after-look `doneFrame`
// (default the last frame) once the store says the task is done.
class UseHotspot : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();

    enum class Fade {
        Immediate,
        CoverIn,
        CoverOut,
        Swap,
        Page,
        CoverReset,
        TwoCoversIn,
        Animation,
        CoverThenAnimation,
    };
    struct StageDef {
        int frame = 0;
        std::string spot;
        std::vector<int> tools;
        rt::Value set;
        rt::Value usedWhen;
        int next = 0;
        int after = 0;
        bool keep = false;
        rt::Value consumeWhen;
        rt::Value extra;
        Fade fade = Fade::Immediate;
        std::string cover;
        int playFrom = 2;
        int animEnd = 0;
        bool hideIcon = false;
        std::vector<int> retire, add;
        rt::Value retireWhen;
        std::vector<int> remove;
    };
    // The stage on frame f, nullptr if the clip has none there.
    const StageDef* stageAt(int f) const;

    // The click on the spot of the stage on frame f.
    void use(int f);

private:
    // The idle frame of a close-up that holds its stages: on to the after-look once done.
    void idle();
    // The stages, read from the instance values once.
    const std::vector<StageDef>& stages() const;
    void enterFrame(int f);
    void enterStage(const StageDef& st);
    void fadeAndGo(const StageDef& st);
    void finishStep(int next);

    mutable std::optional<std::vector<StageDef>> stages_;
};

}  // namespace rooms
