/*
 * Moves numeric properties from the value they hold at a tween's first step to a target, by
 * elapsed time and an easing curve. The public starters fill a Tween and pass it to add, which
 * stamps owner and start time; nothing is read or written until step runs. Property tweens work
 * through getter and setter channels, Bezier tweens through a stored object pointer. Tweens step
 * in handle order, so when two drive the same property the newer one wins.
 */
#include "runtime/Tweens.h"

#include <cmath>

#include "runtime/DisplayObject.h"

namespace rt {

// Maps progress to eased progress, clamped to 0 and 1 outside that range. At t = 0.5, QuadOut
// gives 0.75 and SineIn about 0.29.
double applyEase(Ease e, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::QuadOut:
            return -t * (t - 2);
        case Ease::SineIn:
            return 1 - std::cos(t * M_PI / 2);
        // Four parabolas that meet at height 1; each shift centres one on its lowest point, and
        // the added constant is that point's height. At t = 0.5 the second applies: t becomes
        // about -0.045 and the result about 0.766.
        case Ease::BounceOut: {
            if (t < 1 / 2.75) return 7.5625 * t * t;
            if (t < 2 / 2.75) {
                t -= 1.5 / 2.75;
                return 7.5625 * t * t + 0.75;
            }
            if (t < 2.5 / 2.75) {
                t -= 2.25 / 2.75;
                return 7.5625 * t * t + 0.9375;
            }
            t -= 2.625 / 2.75;
            return 7.5625 * t * t + 0.984375;
        }
    }
    return t;
}

namespace {
// The returned function holds a plain reference, so it may run only while the object lives; step
// locks the owner before it calls one.
Tweens::Getter getterOf(DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X:
            return [&o] { return o.x(); };
        case Prop::Y:
            return [&o] { return o.y(); };
        case Prop::Alpha:
            return [&o] { return o.alpha(); };
        case Prop::ScaleX:
            return [&o] { return o.scaleX(); };
        case Prop::ScaleY:
            return [&o] { return o.scaleY(); };
        case Prop::Rotation:
            return [&o] { return o.rotation(); };
    }
    return [] { return 0.0; };
}
Tweens::Setter setterOf(DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X:
            return [&o](double v) { o.setX(v); };
        case Prop::Y:
            return [&o](double v) { o.setY(v); };
        case Prop::Alpha:
            return [&o](double v) { o.setAlpha(v); };
        case Prop::ScaleX:
            return [&o](double v) { o.setScaleX(v); };
        case Prop::ScaleY:
            return [&o](double v) { o.setScaleY(v); };
        case Prop::Rotation:
            return [&o](double v) { o.setRotation(v); };
    }
    return [](double) {};
}
}  // namespace

uint32_t Tweens::add(DisplayObject& owner, Tween t) {
    t.ownerId = owner.id();
    t.owner = owner.weak_from_this();
    // With a clock set, a tween started between frames counts from that moment rather than from
    // the last step.
    t.startUs = clock_ ? *clock_ : nowUs_;
    uint32_t h = next_++;
    tweens_.emplace(h, std::move(t));
    return h;
}

uint32_t Tweens::to(DisplayObject& obj, std::vector<Target> targets, double seconds, Ease ease,
                    Done done) {
    Tween t;
    // Microseconds, rounded to the nearest: 0.02 seconds becomes 20000.
    t.durationUs = static_cast<int64_t>(std::llround(seconds * 1e6));
    t.ease = ease;
    t.done = std::move(done);
    for (const auto& tg : targets) {
        Channel c;
        c.get = getterOf(obj, tg.prop);
        c.set = setterOf(obj, tg.prop);
        c.to = tg.to;
        t.channels.push_back(std::move(c));
    }
    return add(obj, std::move(t));
}

uint32_t Tweens::bezier(DisplayObject& obj, Point control, Point end, double seconds, Ease ease,
                        Done done) {
    Tween t;
    t.durationUs = static_cast<int64_t>(std::llround(seconds * 1e6));
    t.ease = ease;
    t.done = std::move(done);
    t.path = true;
    t.p1 = control;
    t.p2 = end;
    t.pathObj = &obj;
    return add(obj, std::move(t));
}

// An empty `get` makes the tween start from 0, but `set` must be callable. Whatever the two
// capture has to live as long as the owner, the only object step checks.
uint32_t Tweens::custom(DisplayObject& owner, Getter get, Setter set, double to, double seconds,
                        Ease ease, Done done) {
    Tween t;
    t.durationUs = static_cast<int64_t>(std::llround(seconds * 1e6));
    t.ease = ease;
    t.done = std::move(done);
    Channel c;
    c.get = std::move(get);
    c.set = std::move(set);
    c.to = to;
    t.channels.push_back(std::move(c));
    return add(owner, std::move(t));
}

void Tweens::cancel(uint32_t handle) {
    tweens_.erase(handle);
}

void Tweens::cancelOf(const DisplayObject& obj) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->second.ownerId == obj.id())
            it = tweens_.erase(it);
        else
            ++it;
    }
}

void Tweens::step(int64_t nowUs) {
    nowUs_ = nowUs;
    std::vector<uint32_t> handles;
    handles.reserve(tweens_.size());
    // Works from a copy of the handles, because a completion may start or cancel tweens. Those
    // started meanwhile wait for the next step.
    for (const auto& [h, t] : tweens_) handles.push_back(h);
    for (uint32_t h : handles) {
        auto it = tweens_.find(h);
        if (it == tweens_.end()) continue;  // ended by an earlier completion
        Tween& t = it->second;
        auto owner = t.owner.lock();
        if (!owner) {
            tweens_.erase(it);
            continue;
        }
        if (t.path && !t.channels.size()) {
            // Start point is where the object stands at the first step.
            t.p0 = {t.pathObj->x(), t.pathObj->y()};
            // The marker only makes the channel list non-empty, so the start point is taken once;
            // its empty setter is never called on the path branch.
            Channel marker;
            marker.started = true;
            t.channels.push_back(marker);
        }
        for (auto& c : t.channels) {
            if (!c.started) {
                c.from = c.get ? c.get() : 0;
                c.started = true;
            }
        }
        // A duration of 0 or less finishes at the first step, which also avoids dividing by zero.
        double raw = t.durationUs <= 0 ? 1.0
                                       : static_cast<double>(nowUs - t.startUs) /
                                             static_cast<double>(t.durationUs);
        bool finished = raw >= 1.0;
        double k = finished ? 1.0 : applyEase(t.ease, raw);
        if (t.path) {
            double u = 1 - k;
            if (finished) {
                t.pathObj->setPos(t.p2.x, t.p2.y);
            } else {
                // Quadratic Bezier weights: at k = 0.5 they are 0.25, 0.5 and 0.25, so x values 0,
                // 100 and 200 give 100.
                t.pathObj->setPos(u * u * t.p0.x + 2 * u * k * t.p1.x + k * k * t.p2.x,
                                  u * u * t.p0.y + 2 * u * k * t.p1.y + k * k * t.p2.y);
            }
        } else {
            for (auto& c : t.channels) c.set(finished ? c.to : c.from + (c.to - c.from) * k);
        }
        if (finished) {
            // Taken out and the tween erased first, so the completion finds this handle inactive
            // and can start a new tween on the same object.
            Done done = std::move(t.done);
            tweens_.erase(it);
            if (done) done();
        }
    }
}

// Compares stored ids, so it also works for objects already gone. No completions run.
void Tweens::dropOwners(const std::set<uint64_t>& ownerIds) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (ownerIds.count(it->second.ownerId))
            it = tweens_.erase(it);
        else
            ++it;
    }
}

}  // namespace rt
