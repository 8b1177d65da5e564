#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {

class DisplayObject;

enum class Ease { Linear, QuadOut, BounceOut, SineIn };
double applyEase(Ease e, double t);

enum class Prop { X, Y, Alpha, ScaleX, ScaleY, Rotation };

// Tweens of numeric properties on the virtual clock. Each tween belongs to its target object:
// it ends when the target leaves the stage or dies. Tweens advance on the stage's frames and
// always end exactly on their target values; the completion runs after the last step.
class Tweens {
public:
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;
    using Done = std::function<void()>;

    struct Target {
        Prop prop;
        double to;
    };

    uint32_t to(DisplayObject& obj, std::vector<Target> targets, double seconds,
                Ease ease = Ease::QuadOut, Done done = {});
    // A path through a quadratic Bezier curve from the object's position over `control` to
    // `end`.
    uint32_t bezier(DisplayObject& obj, Point control, Point end, double seconds,
                    Ease ease = Ease::QuadOut, Done done = {});
    // Any numeric property.
    uint32_t custom(DisplayObject& owner, Getter get, Setter set, double to, double seconds,
                    Ease ease = Ease::QuadOut, Done done = {});

    void cancel(uint32_t handle);
    // Ends every tween of the object (without completions).
    void cancelOf(const DisplayObject& obj);
    bool active(uint32_t handle) const { return tweens_.count(handle) > 0; }
    int count() const { return static_cast<int>(tweens_.size()); }

    void step(int64_t nowUs);
    // The clock that new tweens start from.
    void setClock(const int64_t* clockUs) { clock_ = clockUs; }
    void dropOwners(const std::set<uint64_t>& ownerIds);

private:
    struct Channel {
        Setter set;
        double from = 0;
        double to = 0;
        Getter get;  // read at the first step
        bool started = false;
    };
    struct Tween {
        uint64_t ownerId = 0;
        std::weak_ptr<const DisplayObject> owner;
        int64_t startUs = -1;
        int64_t durationUs = 0;
        Ease ease = Ease::QuadOut;
        std::vector<Channel> channels;
        // Bezier path
        bool path = false;
        Point p0, p1, p2;
        DisplayObject* pathObj = nullptr;
        Done done;
    };
    uint32_t add(DisplayObject& owner, Tween t);

    int64_t nowUs_ = 0;
    const int64_t* clock_ = nullptr;
    uint32_t next_ = 1;
    std::map<uint32_t, Tween> tweens_;
};

}  // namespace rt
