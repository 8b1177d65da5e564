/*
 * Drives the timers, tweens and frame callbacks of a stage by advancing its clock by hand, so
 * every expectation depends on simulated time and not on the real clock. Callbacks count their
 * runs or record their order in locals captured by reference, and the tests compare these after
 * each advance. The first groups check firing moments, exact end values and changes made from
 * inside a running callback. The lifetime group ties pending work to an owner clip and checks that
 * it goes away when the owner leaves the tree or is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/MovieClip.h"
#include "runtime/Stage.h"

namespace {

// The parent and the caller share ownership of the new clip. A test that keeps the returned
// pointer keeps the clip alive after its removal; one that lets it go leaves the tree as the
// owner.
std::shared_ptr<rt::MovieClip> clipIn(rt::DisplayObject& parent, const std::string& name) {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    parent.addChild(c);
    return c;
}

class ClockTest : public ::testing::Test {
protected:
    // The stage must be declared before the two references, because members are initialised in
    // declaration order and both references are taken from it. GoogleTest builds a new fixture for
    // each test, so no handle or pending callback carries over.
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 480, 30);
    rt::Timers& timers = stage->timers();
    rt::Tweens& tweens = stage->tweens();
};

// --- timers ---

TEST_F(ClockTest, HandlesAreNeverReused) {
    // Holds each handle given out so far, so a failed insert means a repeat. The loop mixes the
    // ways a timer can end: a clear on every third round, and on every seventh an advance of 10
    // ms, long enough for the 5 ms timeouts still pending to run out.
    std::set<uint32_t> seen;
    for (int i = 0; i < 50; ++i) {
        uint32_t h = i % 2 ? timers.setInterval(5, [] {}) : timers.setTimeout(5, [] {});
        EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " came back";
        if (i % 3 == 0) timers.clear(h);
        if (i % 7 == 0) stage->advanceMs(10);
    }
}

TEST_F(ClockTest, ClearingAnUnknownOrFinishedHandleDoesNothing) {
    int once = 0, ticks = 0;
    uint32_t a = timers.setTimeout(10, [&] { ++once; });
    stage->advanceMs(10);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(timers.running(a));

    uint32_t b = timers.setInterval(10, [&] { ++ticks; });
    // Three handles with nothing to stop: one whose timeout has already fired, zero, and a number
    // not given out here. The interval b has to survive them all and tick at 10, 20 and 30 ms.
    timers.clear(a);
    timers.clear(0);
    timers.clear(b + 1000);
    stage->advanceMs(30);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(timers.running(b));
    EXPECT_EQ(once, 1);
}

TEST_F(ClockTest, SameMomentTimersFireInStartOrder) {
    std::vector<std::string> order;
    timers.setTimeout(100, [&] { order.push_back("a"); });
    timers.setInterval(50, [&] { order.push_back("i"); });
    timers.setTimeout(100, [&] { order.push_back("c"); });
    stage->advanceMs(50);
    timers.setTimeout(50, [&] { order.push_back("b"); });  // also due at 100
    stage->advanceMs(50);
    // At 50 ms only the interval fires. At 100 ms all four are due and run in the order they were
    // started: a, i, c, b. The interval keeps its place between a and c although it was rearmed at
    // 50 ms.
    EXPECT_EQ(order, (std::vector<std::string>{"i", "a", "i", "c", "b"}));
}

TEST_F(ClockTest, CallbackMayClearOrRestartItsOwnTimer) {
    int ticks = 0;
    // Captured by reference because the handle is known only after setInterval returns; by the
    // first tick the variable holds it.
    uint32_t self = 0;
    self = timers.setInterval(100, [&] {
        if (++ticks == 3) timers.clear(self);
    });
    int restarts = 0;
    std::set<uint32_t> handles;
    // The function captures itself by reference so that each run can start its successor.
    std::function<void()> again = [&] {
        ++restarts;
        handles.insert(timers.setTimeout(100, again));
    };
    handles.insert(timers.setTimeout(100, again));
    stage->advanceMs(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timers.running(self));
    EXPECT_EQ(restarts, 10);
    // One handle from the first start and one from each of the ten restarts, at 100, 200 and so on
    // up to 1000 ms.
    EXPECT_EQ(handles.size(), 11u);
    EXPECT_EQ(timers.count(), 1);  // the last restart waits
}

TEST_F(ClockTest, TimersFireTheRightNumberOfTimesAtTheirMoments) {
    struct Case {
        bool repeat;
        int64_t periodMs, spanMs, stepMs;
        int fires;
    };
    // The same period appears with large and small steps, since step size must not change the
    // count. A period that does not divide the span rounds down: 1000 / 33 gives 30 firings. A
    // repeat period of 0 counts as 1 ms, hence 100 firings in 100 ms.
    const Case cases[] = {
        {true, 100, 1000, 1000, 10}, {true, 100, 1000, 1, 10},  {true, 100, 999, 7, 9},
        {true, 33, 1000, 1000, 30},  {true, 250, 1000, 33, 4},  {true, 1, 100, 100, 100},
        {true, 0, 100, 100, 100},    {true, 1000, 999, 999, 0}, {false, 100, 1000, 1000, 1},
        {false, 100, 99, 1, 0},      {false, 0, 5, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.repeat ? "interval " : "timeout ") + std::to_string(c.periodMs) +
                     " ms over " + std::to_string(c.spanMs) + " ms in steps of " +
                     std::to_string(c.stepMs));
        auto st = std::make_shared<rt::Stage>(800, 480, 30);
        st->advanceMs(17);  // start off a frame boundary
        const int64_t startUs = st->nowUs();
        const int64_t periodUs = std::max<int64_t>(c.periodMs, 1) * 1000;
        int fires = 0;
        auto cb = [&] {
            ++fires;
            // Inside a callback the clock must read the exact due moment, even when one advance
            // covers the whole span. With a 100 ms period and a single 1000 ms step, the third
            // firing must see start + 300000 us, not the end of the step.
            EXPECT_EQ(st->nowUs(), startUs + fires * periodUs) << "firing " << fires;
        };
        if (c.repeat)
            st->timers().setInterval(c.periodMs, cb);
        else
            st->timers().setTimeout(c.periodMs, cb);
        // The last step is cut to what remains. For 999 ms in steps of 7, 142 steps reach 994 and
        // the last one is 5.
        for (int64_t done = 0; done < c.spanMs; done += c.stepMs)
            st->advanceMs(std::min(c.stepMs, c.spanMs - done));
        EXPECT_EQ(fires, c.fires);
    }
}

// --- tweens ---

TEST_F(ClockTest, TweensLandExactlyOnTargetForEveryEase) {
    enum class Kind { To, Bezier, Custom };
    struct Case {
        const char* name;
        Kind kind;
        rt::Ease ease;
        double seconds;
    };
    const Case cases[] = {
        {"linear", Kind::To, rt::Ease::Linear, 0.5},
        {"quad out", Kind::To, rt::Ease::QuadOut, 0.55},
        {"bounce out", Kind::To, rt::Ease::BounceOut, 0.5},
        {"sine in", Kind::To, rt::Ease::SineIn, 0.7},
        {"bezier linear", Kind::Bezier, rt::Ease::Linear, 0.5},
        {"bezier quad out", Kind::Bezier, rt::Ease::QuadOut, 0.55},
        {"bezier sine in", Kind::Bezier, rt::Ease::SineIn, 0.7},
        {"custom bounce out", Kind::Custom, rt::Ease::BounceOut, 0.5},
        {"zero length", Kind::To, rt::Ease::QuadOut, 0},
    };
    // Compared below with EXPECT_EQ, which allows no rounding error, so the final value has to be
    // the target itself and not a sum that comes close to it.
    const double toX = 123.456, toY = -7.25, toAlpha = 0.3, toRotation = 170.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto st = std::make_shared<rt::Stage>(800, 480, 30);
        auto obj = clipIn(*st, "obj");
        obj->setPos(10, 20);
        // Stands in for a clip property in the custom case: the tween reads its start value of 1
        // through the getter and writes through the setter.
        double custom = 1;
        int done = 0;
        auto onDone = [&] { ++done; };
        switch (c.kind) {
            case Kind::To:
                st->tweens().to(*obj,
                                {{rt::Prop::X, toX},
                                 {rt::Prop::Y, toY},
                                 {rt::Prop::Alpha, toAlpha},
                                 {rt::Prop::Rotation, toRotation}},
                                c.seconds, c.ease, onDone);
                break;
            case Kind::Bezier:
                st->tweens().bezier(*obj, {300, -50}, {toX, toY}, c.seconds, c.ease, onDone);
                break;
            case Kind::Custom:
                st->tweens().custom(
                    *obj, [&] { return custom; }, [&](double v) { custom = v; }, toX, c.seconds,
                    c.ease, onDone);
                break;
        }
        // A zero-length tween has no halfway point, so it skips this check.
        if (c.seconds > 0) {
            st->advanceMs(static_cast<int64_t>(c.seconds * 500));
            double now = c.kind == Kind::Custom ? custom : obj->x();
            double from = c.kind == Kind::Custom ? 1 : 10;
            EXPECT_NE(now, from) << "has not moved halfway";
            EXPECT_NE(now, toX) << "already there halfway";
            EXPECT_EQ(done, 0);
        }
        // Runs well past the end. The extra 40 ms is more than one frame at 30 per second, which
        // also gives the zero-length tween a frame to finish in.
        st->advanceMs(static_cast<int64_t>(c.seconds * 1000) + 40);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(st->tweens().count(), 0);
        if (c.kind == Kind::Custom) {
            EXPECT_EQ(custom, toX);
        } else {
            EXPECT_EQ(obj->x(), toX);
            EXPECT_EQ(obj->y(), toY);
        }
        // Only this kind was given alpha and rotation targets.
        if (c.kind == Kind::To) {
            EXPECT_EQ(obj->alpha(), toAlpha);
            EXPECT_EQ(obj->rotation(), toRotation);
        }
        st->advanceMs(2000);
        EXPECT_EQ(done, 1) << "the completion ran again";
    }
}

TEST_F(ClockTest, CancelledTweensRunNoCompletion) {
    auto a = clipIn(*stage, "a");
    auto b = clipIn(*stage, "b");
    int done = 0;
    uint32_t h = tweens.to(*a, {{rt::Prop::X, 100}}, 1, rt::Ease::Linear, [&] { ++done; });
    tweens.to(*b, {{rt::Prop::X, 100}}, 1, rt::Ease::Linear, [&] { ++done; });
    tweens.to(*b, {{rt::Prop::Y, 100}}, 1, rt::Ease::Linear, [&] { ++done; });
    // Halfway through the one-second tweens, so the positions saved next lie between start and
    // target. A cancelled tween must leave its clip there, neither jumping to the end nor going
    // back.
    stage->advanceMs(500);
    double ax = a->x(), bx = b->x();
    tweens.cancel(h);
    // Drops both tweens of b, X and Y, without needing their handles.
    tweens.cancelOf(*b);
    EXPECT_FALSE(tweens.active(h));
    stage->advanceMs(2000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(a->x(), ax);
    EXPECT_EQ(b->x(), bx);
}

TEST_F(ClockTest, CompletionMayStartTheNextTween) {
    auto a = clipIn(*stage, "a");
    int done = 0;
    // The second tween starts on the same clip and property while the first is still completing,
    // so the first must not write X again or take the new one down with it.
    tweens.to(*a, {{rt::Prop::X, 50}}, 0.2, rt::Ease::QuadOut, [&] {
        ++done;
        tweens.to(*a, {{rt::Prop::X, -20}}, 0.2, rt::Ease::QuadOut, [&] { ++done; });
    });
    stage->advanceMs(1000);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(a->x(), -20);
}

// --- frame callbacks ---

TEST_F(ClockTest, FrameCallbacksAddedAndRemovedFromInsideOne) {
    int a = 0, b = 0, c = 0;
    stage->addFrameCallback("a", [&] {
        ++a;
        if (a == 2) stage->addFrameCallback("b", [&] { ++b; });  // runs from the next frame
        if (a == 3) stage->removeFrameCallback("c");             // c comes later this frame
        if (a == 4) stage->removeFrameCallback("a");
    });
    stage->addFrameCallback("c", [&] { ++c; });
    // Frame by frame: a runs in 1 to 4; c runs in 1 and 2, then is removed in frame 3 before its
    // turn; b is added in frame 2 and runs in 3 to 6.
    for (int i = 0; i < 6; ++i) stage->advanceFrame();
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 2);
    EXPECT_FALSE(stage->hasFrameCallback("a"));
    EXPECT_TRUE(stage->hasFrameCallback("b"));
    EXPECT_FALSE(stage->hasFrameCallback("c"));
}

TEST_F(ClockTest, FrameCallbackMayReplaceItselfUnderItsKey) {
    int oldCalls = 0, newCalls = 0, other = 0;
    stage->addFrameCallback("k", [&] {
        ++oldCalls;
        // The callback removes itself and then still uses its captures to add the replacement, so
        // the running function has to outlive its own entry. The replacement waits for the next
        // frame: one old call, then two new ones.
        stage->removeFrameCallback("k");
        stage->addFrameCallback("k", [&] { ++newCalls; });
    });
    stage->addFrameCallback("k", [&] { ++other; });  // the key is taken: changes nothing
    for (int i = 0; i < 3; ++i) stage->advanceFrame();
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 2);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(stage->hasFrameCallback("k"));
}

// --- lifetimes ---

TEST_F(ClockTest, TweenCompletionThatRemovesItsClip) {
    auto parent = clipIn(*stage, "parent");
    std::weak_ptr<rt::DisplayObject> gone;
    int innerDone = 0, ticks = 0, ticksAtRemoval = -1;
    {
        auto c = clipIn(*parent, "c");
        auto g = clipIn(*c, "g");
        gone = c;
        // A raw pointer, because capturing the shared pointer would make the pending completion an
        // owner of the clip, and the clip could then outlive its removal.
        rt::DisplayObject* raw = c.get();
        tweens.to(*c, {{rt::Prop::X, 10}}, 0.1, rt::Ease::Linear, [&, raw] {
            // Notes how far the grandchild's frame callback had got. The count must not grow
            // afterwards, not even later in the frame of the removal.
            ticksAtRemoval = ticks;
            raw->removeFromParent();
        });
        tweens.to(*g, {{rt::Prop::Y, 10}}, 1, rt::Ease::Linear, [&] { ++innerDone; });
        stage->addFrameCallback(
            "tick", [&] { ++ticks; }, g.get());
    }
    // The local pointers are gone by now, so removal from the parent destroys the clip and its
    // child while the clip's own tween is completing. The child's one-second tween must be dropped
    // unfinished.
    stage->advanceMs(2000);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(innerDone, 0);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_FALSE(stage->hasFrameCallback("tick"));
    EXPECT_GT(ticksAtRemoval, 0);
    EXPECT_EQ(ticks, ticksAtRemoval);
}

TEST_F(ClockTest, ClipTakenOutOfTheTreeDropsWhatIsPendingOnIt) {
    // The owner is the clip itself or a descendant; it leaves by itself or with an ancestor.
    struct Case {
        const char* name;
        bool ownerIsChild;
        bool removeAncestor;
    };
    const Case cases[] = {
        {"clip removed", false, false},
        {"child of the removed clip", true, false},
        {"clip under a removed ancestor", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto st = std::make_shared<rt::Stage>(800, 480, 30);
        // These pointers keep the clips alive through the removal, so what cancels the work is
        // leaving the stage, not destruction.
        auto outer = clipIn(*st, "outer");
        auto clip = clipIn(*outer, "clip");
        auto kid = clipIn(*clip, "kid");
        auto bystander = clipIn(*st, "bystander");
        rt::DisplayObject& owner = c.ownerIsChild ? *kid : *clip;

        int fired = 0, bystanderFired = 0;
        st->timers().setTimeout(
            500, [&] { ++fired; }, &owner);
        st->timers().setInterval(
            100, [&] { ++fired; }, &owner);
        st->tweens().to(owner, {{rt::Prop::X, 100}}, 0.5, rt::Ease::Linear, [&] { ++fired; });
        st->addFrameCallback(
            "cb", [&] { ++fired; }, &owner);
        st->timers().setTimeout(
            500, [&] { ++bystanderFired; }, bystander.get());
        st->tweens().to(*bystander, {{rt::Prop::X, 1}}, 0.5, rt::Ease::Linear,
                        [&] { ++bystanderFired; });
        st->addFrameCallback(
            "other", [&] { ++bystanderFired; }, bystander.get());

        if (c.removeAncestor)
            st->removeChild(outer.get());
        else
            clip->removeFromParent();
        // Twice the longest delay set above, so anything left pending would have fired.
        st->advanceMs(1000);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(st->timers().count(), 0);
        EXPECT_EQ(st->tweens().count(), 0);
        EXPECT_FALSE(st->hasFrameCallback("cb"));
        EXPECT_EQ(bystanderFired, 2 + 30);  // its timeout, its tween, 30 frames

        // Coming back does not revive them.
        if (c.removeAncestor)
            st->addChild(outer);
        else
            outer->addChild(clip);
        // Work dropped on leaving is gone for good, not paused: a second full run after the clip
        // is back on the stage must still count nothing.
        st->advanceMs(1000);
        EXPECT_EQ(fired, 0);
    }
}

TEST_F(ClockTest, OwnerThatDiesOffTheStageTakesItsTimersAlong) {
    int fired = 0;
    {
        // Never added to the stage, so no removal can announce its end. The closing brace destroys
        // it, and that alone has to cancel the timer, the tween and the frame callback.
        auto loose = std::make_shared<rt::MovieClip>();
        timers.setTimeout(
            10, [&] { ++fired; }, loose.get());
        tweens.to(*loose, {{rt::Prop::X, 1}}, 0.01, rt::Ease::Linear, [&] { ++fired; });
        stage->addFrameCallback(
            "loose", [&] { ++fired; }, loose.get());
    }
    stage->advanceMs(100);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timers.count(), 0);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_FALSE(stage->hasFrameCallback("loose"));
}

}  // namespace
