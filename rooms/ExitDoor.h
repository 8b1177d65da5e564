#pragma once

#include <optional>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// The door of a level's last wall that ends the level: it plays the escape with the level's
// input off, starts the shell's completion overlay on its stop frame, and, shown again in a
// game whose finished mark is saved, sends the level straight to its final page from its last
// frame (input on, the icons disarmed, the clock stopped). It keeps no state of its own: each
// frame it enters derives the stage from the store.
//
// Two forms (`form`):
//  - "handle": the close-up of a spot whose own children take the tools and the handle.
//    Frame 1 is the look on the wall and frame 2 the zoom, where `mc1` takes `zoomTool`: the
//    spot `spot` leaves the wall's live list, the door opens (frames 3 to "a2" - 1; input on
//    again on "a2" - 2) and rests open in the zoom. Once `zoomTool` is used the wall look is
//    "a2", where `mc2` takes `wallTool` while the cover `d2` fades in, then "a3", where a tap
//    on the handle `tc` writes `finished`, stops the level's countdown, marks the game over
//    and plays the escape from "a4".
//  - "played": a clip of the wall view that another clip plays from frame 2; frame 2 closes
//    the open close-up (the wall's endFun1) and hides Left and Right. Its finished mark is
//    written by whatever plays it.
//
// Instance values (schema()): `form` (required), `finished` (required: the finished mark, a
// store term or a list of them, all of which hold once the level is finished), `stopFrame`
// (required), `lastFrame` (default the last frame), and for "handle" `zoomTool`, `wallTool`
// and `spot`, which go together. A tool's use writes `HitArr`[tool] = 0.
class ExitDoor : public rt::MovieClip {
public:
    void constructed() override;

    static const VarSchema& schema();
    enum class Form { Handle, Played };
    struct Config {
        Form form = Form::Handle;
        rt::Value finished;
        int stopFrame = 0;
        int lastFrame = 0;
        int zoomTool = 0, wallTool = 0, spot = 0;
    };
    // The instance values, read once.
    const Config& config() const;

    // The frames of the handle form's stages.
    static constexpr int kZoomFrame = 2;
    int wallToolFrame() const { return frameOfLabel("a2"); }
    int handleFrame() const { return frameOfLabel("a3"); }
    int escapeFrame() const { return frameOfLabel("a4"); }

    bool finished() const;
    // The taps of the handle form: the tool on the zoom, the tool on the wall look, the handle.
    void useZoomTool();
    void useWallTool();
    void pullHandle();

private:
    void enterFrame(int f);
    void enterWallTool();
    void enterHandle();
    void startPlaying();
    void leaveToFinalPage();
    // The escape's light floods over the wall's other clips.
    void standInFront();
    // The tool's icon shows selected; the use then writes its flag, deselects and consumes it.
    bool consumeSelected(int tool);

    mutable std::optional<Config> config_;
};

}  // namespace rooms
