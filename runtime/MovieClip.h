#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {

class Library;
struct Symbol;

// A timeline clip.
//
// Frame contract:
//  - Entering a frame first removes the children whose span does not cover the new frame and
//    creates the ones that stand on the new frame but not on the one left; children on both
//    keep their state. Then the frame's script runs, then the first-frame scripts of the
//    children created on the way (in display order, each followed by its own new children).
//    A child that a script has already sent elsewhere, or that has left the clip, is skipped.
//    So a parent's frame script sees its new children (they exist as soon as a go-to returns)
//    and may change them before their own scripts run.
//  - Sending a clip to the frame it shows runs nothing and re-creates nothing.
//  - A label the timeline lacks (or "") leaves the clip where it is.
//  - A playing clip advances one frame per tick of the stage and runs every frame's script on
//    its way; past the last frame it goes on at frame 1.
//  - A clip created by a script runs its first-frame script when it first joins the stage,
//    unless a go-to has already moved it.
class MovieClip : public DisplayObject {
public:
    MovieClip();
    ~MovieClip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const { return totalFrames_; }
    // The label of the current frame, or of the nearest labelled frame before it; "" if none.
    std::string currentLabel() const;
    // The label standing exactly on the current frame, "" if none.
    std::string frameLabel() const;
    int frameOfLabel(const std::string& label) const;  // 0 when missing
    const std::string& symbolName() const;

    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void nextFrame();  // stays on the last frame
    void prevFrame();  // stays on frame 1
    bool isPlaying() const { return playing_; }

    // Binds a script to a frame (frame numbers from 1). A later call for the same frame
    // replaces the script.
    void addFrameScript(int frame, std::function<void()> script);

    // Called once the clip's first-frame children exist, before any of its scripts runs.
    virtual void constructed() {}

    // Advances a playing clip by one frame; called by the stage's frame tick.
    void tick();

    void onAddedToStage() override;

    // Wiring by the library.
    void attachSymbol(const Library* lib, const Symbol* sym);
    // A child made by its parent's timeline: its first script runs in the parent's pass, not
    // when it joins the stage.
    void markTimelineChild() { timelineChild_ = true; }

private:
    void gotoFrame(int frame, bool play);
    void buildFrame(int oldFrame, int newFrame);
    void applyAnimatedPlacements();
    void runFrameScripts();
    void runPendingInit();

    const Library* lib_ = nullptr;
    const Symbol* sym_ = nullptr;
    int frame_ = 1;
    int totalFrames_ = 1;
    bool playing_ = true;
    bool pendingInit_ = true;
    std::map<int, std::function<void()>> scripts_;
    // Children created since this clip last ran its scripts, waiting for their first script.
    std::vector<std::weak_ptr<MovieClip>> pendingChildren_;
    bool timelineChild_ = false;
    // The child each placement of the symbol made, while the timeline stands in its span.
    std::map<int, std::weak_ptr<DisplayObject>> placed_;
};

}  // namespace rt
