#pragma once

#include <optional>
#include <string>

#include "runtime/MovieClip.h"
#include "runtime/Value.h"

namespace rooms {

class VarSchema;

// The pair of controls that takes an open close-up one level deeper, to an inner view on
// another frame, and back: the opener sends the target to the inner frame and hides the wall
// holder's back button, so only the inner view's own back button leaves it; the closer shows
// the holder's button again and sends the target back to the outer frame, whose scripts derive
// its look from the store anew. A link holds no state and touches no store field.
//
// The link is a clip holding its buttons as children: the opener (`rc`) and the closer
// (`Down_btn`), either or both, armed on each frame of the link they stand on.
//
// Instance values (schema()):
//  - `target`: "parent" (the clip the link stands in, default) or "self" (the link itself).
//  - `inner`: the frame the opener sends the target to; `outer`: the closer's frame.
//  - `armedWhile`: the condition list under which the opener takes taps (none: always).
//    When it fails, `whenNot` says what the link does: "last" (it goes to its own last frame,
//    its done look; the default), "stay" (it stays as it is, unarmed) or "parentFrame" (the
//    clip it stands in goes to frame `notFrame`).
//  - `showBack`: the frame that holds the opener first shows the holder's back button.
//  - `opener`, `closer`: other names of the two buttons.
class InnerViewLink : public rt::MovieClip {
public:
    enum class WhenNot { Last, Stay, ParentFrame };
    struct Config {
        bool self = false;
        int inner = 0;
        int outer = 0;
        rt::Value armedWhile;
        WhenNot whenNot = WhenNot::Last;
        int notFrame = 0;
        bool showBack = false;
        std::string opener, closer;
    };

    void constructed() override;

    static const VarSchema& schema();
    // The instance values, read once.
    const Config& config() const;
    // Whether the opener takes taps.
    bool armed() const;
    void openInner();
    void closeInner();

private:
    void frameShown();
    rt::MovieClip* target();
    rt::MovieClip* parentClip() const;

    mutable std::optional<Config> config_;
};

}  // namespace rooms
