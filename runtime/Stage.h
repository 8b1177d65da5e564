#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"
#include "runtime/Drawable.h"
#include "runtime/Services.h"
#include "runtime/Shape.h"
#include "runtime/Timers.h"
#include "runtime/Tweens.h"

namespace rt {

class Library;

// One item of a rendered frame, in stage coordinates.
struct DrawItem {
    enum class Kind { Picture, Text, Shape } kind = Kind::Picture;
    const Picture* picture = nullptr;
    const TextField* text = nullptr;
    const Shape* shape = nullptr;
    Matrix toStage;
    double alpha = 1;
    std::optional<Rect> clip;  // stage-space clip rectangle from enclosing masks
};

// The root of the display tree, and the one clock of the app: frames (at `fps`), timers and
// tweens all advance when the host calls advance(). Nothing here reads the real time.
class Stage : public DisplayObject {
public:
    Stage(int width, int height, int fps = 30);
    ~Stage() override;

    int width() const { return width_; }
    int height() const { return height_; }
    int fps() const { return fps_; }

    Services& services() { return services_; }
    void setServices(Services s) { services_ = s; }
    const Library* library() const { return library_; }
    void setLibrary(const Library* lib) { library_ = lib; }

    // --- clock ---
    int64_t nowUs() const { return nowUs_; }
    int64_t nowMs() const { return nowUs_ / 1000; }
    uint64_t frameCount() const { return frames_; }
    // Advances the clock, running timers and frames in time order.
    void advanceMs(int64_t ms) { advanceUs(ms * 1000); }
    void advanceUs(int64_t us);
    // Advances to the next frame boundary and runs it.
    void advanceFrame();
    int64_t frameDurationUs() const;

    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }

    // Per-frame callbacks, run after the playing clips have advanced. May be added and removed
    // at any time, also from inside one; an owner ends its callbacks when it leaves the stage.
    void addFrameCallback(const std::string& key, std::function<void()> cb,
                          const DisplayObject* owner = nullptr);
    void removeFrameCallback(const std::string& key);
    bool hasFrameCallback(const std::string& key) const;

    // --- input ---
    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    bool pointerIsDown() const { return pressed_; }
    Point pointer() const { return pointer_; }
    // The object that takes a press at p: the topmost that takes the pointer
    // (DisplayObject::takesPointer) over drawing of its own or of its children that is not fully
    // transparent; nullptr when the press reaches nothing (then only the stage hears it).
    DisplayObject* targetAt(Point p);

    // --- application events (activation, keys, network) ---
    void dispatchApp(EventType type, Key key = Key::None);

    // --- drawing ---
    // What a frame draws, back to front. Pictures wholly off the stage or outside their clip
    // make no item.
    std::vector<DrawItem> drawList() const;
    // The same into `out`, reusing its storage.
    void drawList(std::vector<DrawItem>& out) const;

    // --- random numbers, uniform in [0, 1) ---
    void seed(uint32_t s) { rng_.seed(s); }
    double random();

    // Called by the tree when a subtree leaves the stage.
    void subtreeLeft(DisplayObject& root);

private:
    void runFrame();
    void dispatch(EventType type, DisplayObject* target, Point p);
    DisplayObject* hit(DisplayObject* obj, Point p, const std::optional<Rect>& clip, bool& hitAny);
    void collect(const DisplayObject* obj, const Matrix& m, double alpha,
                 const std::optional<Rect>& clip, std::vector<DrawItem>& out) const;

    int width_, height_, fps_;
    Services services_;
    const Library* library_ = nullptr;
    int64_t nowUs_ = 0;
    uint64_t frames_ = 0;
    Timers timers_;
    Tweens tweens_;
    struct FrameCb {
        std::string key;
        std::function<void()> cb;
        bool owned = false;
        uint64_t ownerId = 0;
        std::weak_ptr<const DisplayObject> owner;
        bool removed = false;
    };
    std::vector<std::shared_ptr<FrameCb>> frameCbs_;
    bool pressed_ = false;
    Point pointer_;
    std::weak_ptr<DisplayObject> downTarget_;
    std::mt19937 rng_{12345};
    // The clips of the children of the objects being collected, one run of entries a level.
    mutable std::vector<std::optional<Rect>> clipScratch_;
};

}  // namespace rt
