/*
 * Checks which object the stage picks under the pointer and how presses, moves, releases and
 * clicks travel through the display tree. The fixture builds a small tree of overlapping buttons,
 * and the tests either ask the stage for its target at a point or drive the pointer and collect
 * what the handlers saw. Points are in stage coordinates. The stage owns the tree while the
 * fixture holds raw pointers into it, so these hold only until the tree is rebuilt or a handler
 * removes a clip. Tests that loop over cases therefore restore the flags or rebuild the tree
 * between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Drawable.h"
#include "runtime/MovieClip.h"
#include "runtime/Stage.h"

namespace {

using rt::EventType;
using rt::Point;

// stage
//   root          button with a picture over the whole stage
//     lvl         clip without a drawing of its own
//       a         100x100 button at (100, 100)
//       b         100x100 button at (150, 150), above a
//         inner   20x20 button at (160, 160) on the stage
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Handlers report objects by name, and the stage itself can be one of them. It is named
        // once because build() replaces only its children.
        stage->setName("stage");
        build();
    }
    // The tree anew; the stage owns it alone.
    void build() {
        while (stage->numChildren() > 0) stage->removeChild(stage->childAt(0));
        // As large as the stage, so a tap inside it that nothing else takes lands here; (900, 100)
        // lies outside and finds no target.
        root = box(*stage, "root", {0, 0, 800, 480});
        // Neither a button nor drawn, so it becomes a target only when a test makes it take its
        // children's input.
        lvl = clip(*root, "lvl");
        a = box(*lvl, "a", {100, 100, 100, 100});
        // Added after a and therefore drawn above it. They overlap from (150, 150) to (200, 200):
        // (190, 190) hits b and falls to a once b is out of the way, while (120, 120) lies in a
        // alone and (240, 240) in b alone.
        b = box(*lvl, "b", {150, 150, 100, 100});
        // The position is relative to b: 150 + 10 puts the corner at 160 on the stage, so inner
        // spans 160 to 180 both ways.
        inner = box(*b, "inner", {10, 10, 20, 20});
    }

    // The tree keeps the shared pointer and the caller gets a raw one, which dangles once the clip
    // is removed and released. The cast holds because the child added is the MovieClip made here.
    static rt::MovieClip* clip(rt::DisplayObject& parent, const std::string& name) {
        auto c = std::make_shared<rt::MovieClip>();
        c->setName(name);
        return static_cast<rt::MovieClip*>(parent.addChild(c));
    }
    // A clip at the rectangle's corner showing a picture of its size.
    static rt::MovieClip* look(rt::DisplayObject& parent, const std::string& name, rt::Rect r) {
        rt::MovieClip* c = clip(parent, name);
        c->setPos(r.x, r.y);
        // The picture starts at (0, 0) because the clip's own position already carries the
        // rectangle's corner.
        c->addChild(std::make_shared<rt::Picture>("pic", rt::Rect{0, 0, r.w, r.h}));
        return c;
    }
    // The same as a button: it takes the pointer.
    static rt::MovieClip* box(rt::DisplayObject& parent, const std::string& name, rt::Rect r) {
        rt::MovieClip* c = look(parent, name, r);
        // Button mode on the clip makes it the target for its picture, which is never one itself.
        c->setButtonMode(true);
        return c;
    }

    // Turns a missing target into text, so a table can expect it like any other name.
    std::string targetName(Point p) {
        rt::DisplayObject* t = stage->targetAt(p);
        return t ? t->name() : "(none)";
    }

    // Records the pointer events at their targets as "down:a", "up:b", "click:a", "move:a".
    void recordAtTargets() {
        const std::pair<EventType, const char*> kinds[] = {{EventType::MouseDown, "down"},
                                                           {EventType::MouseUp, "up"},
                                                           {EventType::Click, "click"},
                                                           {EventType::MouseMove, "move"}};
        // The stage is left out: only events aimed at one of these five clips are recorded.
        for (rt::MovieClip* o : {root, lvl, a, b, inner}) {
            for (auto [type, word] : kinds) {
                std::string w = word;
                o->on(type, "record", [this, w](rt::Event& e) {
                    // Events bubble, so the ancestors' handlers run for the same event too.
                    // Keeping only the call at the target gives one entry per event.
                    if (e.currentTarget == e.target) events.push_back(w + ":" + e.target->name());
                });
            }
        }
    }
    // Joins the entries with spaces and empties the list, so the next case starts clean.
    std::string takeEvents() {
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
        events.clear();
        return out;
    }
    // Both halves land on one point, which makes a click as long as the press does not change what
    // lies there.
    void tap(Point p) {
        stage->pointerDown(p);
        stage->pointerUp(p);
    }

    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 480, 30);
    rt::MovieClip* root = nullptr;
    rt::MovieClip* lvl = nullptr;
    rt::MovieClip* a = nullptr;
    rt::MovieClip* b = nullptr;
    rt::MovieClip* inner = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputTest, TapGoesToTheTopmostObjectThatTakesIt) {
    // A picture is never a target: its clip is. An object refusing input for itself hands the
    // tap to its nearest ancestor that takes the pointer (its children still take their own); one
    // refusing it for its children takes their taps itself; one refusing both lets the tap
    // through to whatever lies beneath it.
    struct Case {
        // Names an entry of the setups map below; the empty name leaves the tree as built.
        const char* setup;
        Point p;
        const char* target;
    };
    // The point (170, 170) lies in inner, b and a at once, so it tells the rules apart: inner
    // normally, b when b keeps its children's input, and a when b refuses both. At (240, 240)
    // there is no a beneath b, so the tap goes on to root.
    const Case cases[] = {
        {"", {50, 50}, "root"},
        {"", {120, 120}, "a"},
        {"", {190, 190}, "b"},
        {"", {170, 170}, "inner"},
        {"", {900, 100}, "(none)"},
        {"b hidden", {190, 190}, "a"},
        {"b hidden", {170, 170}, "a"},
        {"b refuses for itself", {240, 240}, "root"},
        {"b refuses for itself", {170, 170}, "inner"},
        {"b refuses for its children", {170, 170}, "b"},
        {"b refuses both", {170, 170}, "a"},
        {"b refuses both", {240, 240}, "root"},
        {"inner refuses for itself", {170, 170}, "b"},
        {"lvl refuses for its children", {120, 120}, "lvl"},
    };
    const std::map<std::string, std::function<void()>> setups = {
        {"", [] {}},
        {"b hidden", [this] { b->setVisible(false); }},
        {"b refuses for itself", [this] { b->setMouseEnabled(false); }},
        {"b refuses for its children", [this] { b->setMouseChildren(false); }},
        {"b refuses both",
         [this] {
             // Both flags together take the whole subtree out, inner included, although inner's
             // own flags still allow input.
             b->setMouseEnabled(false);
             b->setMouseChildren(false);
         }},
        {"inner refuses for itself", [this] { inner->setMouseEnabled(false); }},
        {"lvl refuses for its children", [this] { lvl->setMouseChildren(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + " at (" + std::to_string(c.p.x) + ", " +
                     std::to_string(c.p.y) + ")");
        // These are the clips that the setups change; resetting them lets all cases share one
        // tree.
        for (rt::MovieClip* o : {b, inner, lvl}) {
            o->setVisible(true);
            o->setMouseEnabled(true);
            o->setMouseChildren(true);
        }
        // A setup name missing from the map throws here, so a misspelt case cannot pass as an
        // unchanged tree.
        setups.at(c.setup)();
        EXPECT_EQ(targetName(c.p), c.target);
    }
}

TEST_F(InputTest, ClickOnlyWhenDownAndUpLandOnTheSameObject) {
    recordAtTargets();
    struct Case {
        const char* name;
        // False leaves out the press, so the case consists of a release alone.
        bool down;
        Point from;
        std::vector<Point> moves;
        Point to;
        const char* events;
    };
    // In "child, then its parent" the press lands on inner and the release on b. That b contains
    // inner is not enough for a click. In "out and back" only the two ends count: the move over
    // root in between does not cancel it.
    const Case cases[] = {
        {"same object", true, {120, 120}, {}, {130, 130}, "down:a up:a click:a"},
        {"another object", true, {120, 120}, {}, {240, 240}, "down:a up:b"},
        {"child, then its parent", true, {170, 170}, {}, {240, 240}, "down:inner up:b"},
        {"out and back",
         true,
         {120, 120},
         {{500, 400}},
         {110, 110},
         "down:a move:root up:a click:a"},
        {"no press", false, {}, {}, {120, 120}, "up:a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.down) {
            stage->pointerDown(c.from);
            EXPECT_TRUE(stage->pointerIsDown());
        }
        for (Point m : c.moves) stage->pointerMove(m);
        stage->pointerUp(c.to);
        // Holds without a press as well: a lone release is still delivered to its target, but
        // leaves no pressed state and makes no click.
        EXPECT_FALSE(stage->pointerIsDown());
        EXPECT_EQ(takeEvents(), c.events);
    }
}

TEST_F(InputTest, EventsBubbleUpThroughTheAncestors) {
    std::vector<std::string> seen;
    Point innerLocal;
    // Attaches to the clicked clip and its whole chain of ancestors; a, a sibling of b, is not on
    // the way.
    for (rt::DisplayObject* o : std::vector<rt::DisplayObject*>{stage.get(), root, lvl, b, inner}) {
        o->on(EventType::Click, "bubble", [&](rt::Event& e) {
            seen.push_back(e.currentTarget->name() + "/" + e.target->name());
            // The position is asked for from b's handler but relative to inner, so it must not
            // depend on whose handler is running: (172, 165) less inner's corner at (160, 160)
            // gives (12, 5).
            if (e.currentTarget == b) innerLocal = e.localPos(*inner);
        });
    }
    tap({172, 165});
    EXPECT_EQ(seen, (std::vector<std::string>{"inner/inner", "b/inner", "lvl/inner", "root/inner",
                                              "stage/inner"}));
    EXPECT_DOUBLE_EQ(innerLocal.x, 12);
    EXPECT_DOUBLE_EQ(innerLocal.y, 5);

    seen.clear();
    // Attached to b after "bubble", so b still records its entry before the event is stopped; lvl,
    // root and the stage then hear nothing.
    b->on(EventType::Click, "stop", [](rt::Event& e) { e.stopPropagation(); });
    tap({172, 165});
    EXPECT_EQ(seen, (std::vector<std::string>{"inner/inner", "b/inner"}));
}

TEST_F(InputTest, HandlersAreKeptByEventAndKey) {
    int first = 0, second = 0, down = 0, later = 0, third = 0;
    a->on(EventType::Click, "k", [&](rt::Event&) { ++first; });
    // The key is in use for this event, so this call changes nothing: the first handler stays and
    // is not replaced.
    a->on(EventType::Click, "k", [&](rt::Event&) { ++second; });  // already attached
    // The same key under another event is a separate entry, and it outlives the removal of the
    // click handler below.
    a->on(EventType::MouseDown, "k", [&](rt::Event&) { ++down; });
    tap({120, 120});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(down, 1);

    a->off(EventType::Click, "k");
    // Removing a key that was never attached does nothing.
    a->off(EventType::Click, "never attached");
    EXPECT_FALSE(a->hasHandler(EventType::Click, "k"));
    EXPECT_TRUE(a->hasHandler(EventType::MouseDown, "k"));
    tap({120, 120});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(down, 2);

    // Changes made by a handler apply from the next handler on: a removed one does not run, an
    // added one waits for the next event.
    a->on(EventType::Click, "changer", [&](rt::Event&) {
        a->off(EventType::Click, "later");
        a->on(EventType::Click, "third", [&](rt::Event&) { ++third; });
    });
    a->on(EventType::Click, "later", [&](rt::Event&) { ++later; });
    tap({120, 120});
    EXPECT_EQ(later, 0);
    EXPECT_EQ(third, 0);
    tap({120, 120});
    EXPECT_EQ(third, 1);
}

TEST_F(InputTest, HandlerThatRemovesItsOwnClipOrAnAncestor) {
    struct Case {
        const char* name;
        EventType type;
        // Chooses what goes: false removes the tapped clip a, true removes lvl while inner is the
        // one tapped.
        bool removeAncestor;
        Point p;
    };
    const Case cases[] = {
        {"click removes its clip", EventType::Click, false, {120, 120}},
        {"click removes an ancestor", EventType::Click, true, {170, 170}},
        {"press removes its clip", EventType::MouseDown, false, {120, 120}},
        {"release removes its clip", EventType::MouseUp, false, {120, 120}},
        {"press removes an ancestor", EventType::MouseDown, true, {170, 170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before destroyed part of the tree, so the raw pointers have to be set anew
        // before they are used.
        build();
        // The stage outlives the rebuild and keeps its handlers. Without this, adding "count"
        // again would be ignored and the old handler would run with references to the previous
        // case's ended variables.
        stage->off(EventType::Click, "count");
        rt::DisplayObject* hit = c.removeAncestor ? inner : a;
        rt::DisplayObject* removed = c.removeAncestor ? lvl : a;
        // Weak references let the test see whether the clips were released without keeping them
        // alive.
        std::weak_ptr<rt::DisplayObject> hitRef = hit->weak_from_this();
        std::weak_ptr<rt::DisplayObject> removedRef = removed->weak_from_this();
        int clicksAfterRemoval = 0;
        bool removedOnce = false;
        // Removal drops the tree's ownership while this handler, which belongs to the clip or its
        // descendant, is still running. The stage has to keep the target alive until the handler
        // returns, and let go of it afterwards.
        hit->on(c.type, "remove", [&, removed](rt::Event&) {
            removed->removeFromParent();
            removedOnce = true;
        });
        stage->on(EventType::Click, "count", [&](rt::Event&) {
            // In the click cases the click was already under way when the clip was removed and may
            // still reach the stage, so only clicks after a press or a release are counted.
            if (removedOnce && c.type != EventType::Click) ++clicksAfterRemoval;
        });

        tap(c.p);
        EXPECT_TRUE(removedOnce);
        // Expired right after the tap: neither the event nor the stage's memory of the pressed
        // object may hold on to the clip.
        EXPECT_TRUE(hitRef.expired());
        EXPECT_TRUE(removedRef.expired());
        // Has to come before the second tap below, which is a real click on root and would be
        // counted too.
        EXPECT_EQ(clicksAfterRemoval, 0) << "a click reached the stage after its target left";
        EXPECT_EQ(targetName(c.p), "root");
        tap(c.p);  // the next tap finds what is left
    }
}

TEST_F(InputTest, LevelSwitchBlocksItsSubtreeAndTheLastCallDecides) {
    // The level's way of refusing input: both rules of its container at once.
    struct Case {
        // Each entry sets both flags of lvl, in order; an empty list leaves them as built.
        std::vector<bool> calls;  // true: enable, false: disable
        bool blocked;
    };
    // The flags do not count calls: two disables followed by one enable leave the subtree open.
    const Case cases[] = {
        {{}, false},
        {{false}, true},
        {{false, true}, false},
        {{true, false}, true},
        {{false, false, true}, false},
        {{true, true, false}, true},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (bool on : c.calls) trace += on ? "on " : "off ";
        SCOPED_TRACE(trace);
        for (bool on : c.calls) {
            lvl->setMouseEnabled(on);
            lvl->setMouseChildren(on);
        }
        // When open, these points hit a, inner and b, all inside lvl; when blocked, all three fall
        // through to root's picture.
        for (Point p : {Point{120, 120}, Point{170, 170}, Point{240, 240}}) {
            rt::DisplayObject* t = stage->targetAt(p);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(lvl->contains(t), !c.blocked) << "target " << t->name();
            if (c.blocked) {
                EXPECT_EQ(t, root);
            }
        }
        // Opens the subtree again, so a case that ends blocked does not affect the next.
        lvl->setMouseEnabled(true);
        lvl->setMouseChildren(true);
    }
}

TEST_F(InputTest, OnlyWhatTakesThePointerStopsAPress) {
    // A cover over b, holding a shade clip over a picture: a press on them reaches b unless
    // they take the pointer themselves, and nothing fully transparent takes it. One that takes
    // the pointer takes it for its children's drawing that no child takes.
    struct Case {
        // Names what is changed on the cover and the shade inside it before the one press point is
        // tested.
        const char* setup;
        const char* target;
    };
    const Case cases[] = {
        {"plain", "b"},
        {"cover: click handler", "cover"},
        {"cover: mouse down handler", "cover"},
        {"cover: button", "cover"},
        {"cover: catches the pointer", "cover"},
        {"cover: keeps its children's input", "cover"},
        {"cover and shade: buttons", "shade"},
        {"cover: button, shade keeps its children's input", "shade"},
        {"cover: button at alpha 0", "b"},
        {"shade: button, cover at alpha 0", "b"},
        {"cover: handler removed", "b"},
        {"cover: button refusing input", "b"},
        {"cover: button, shade refusing both", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        // The setups leave modes, handlers and alpha on the cover, so each case gets a new tree.
        build();
        // With root a plain clip, only a, b, inner and what the setup changes take the pointer.
        root->setButtonMode(false);
        // Added last to lvl, so it lies above a and b. It has no drawing of its own: what can be
        // hit in it is the shade's picture.
        rt::MovieClip* cover = clip(*lvl, "cover");
        // Spans 140 to 260 both ways and so covers all of b. The tested point (190, 190) lies in b
        // but outside inner.
        rt::MovieClip* shade = look(*cover, "shade", {140, 140, 120, 120});
        auto handler = [](rt::Event&) {};
        // Built inside the loop because the entries refer to this case's cover and shade.
        const std::map<std::string, std::function<void()>> setups = {
            {"plain", [] {}},
            {"cover: click handler", [&] { cover->on(EventType::Click, "k", handler); }},
            {"cover: mouse down handler", [&] { cover->on(EventType::MouseDown, "k", handler); }},
            {"cover: button", [&] { cover->setButtonMode(true); }},
            {"cover: catches the pointer", [&] { cover->setCatchesPointer(true); }},
            {"cover: keeps its children's input", [&] { cover->setMouseChildren(false); }},
            {"cover and shade: buttons",
             [&] {
                 cover->setButtonMode(true);
                 shade->setButtonMode(true);
             }},
            {"cover: button, shade keeps its children's input",
             [&] {
                 cover->setButtonMode(true);
                 // The shade is no button, but keeping its children's input makes it take its
                 // picture itself, ahead of the cover around it.
                 shade->setMouseChildren(false);
             }},
            {"cover: button at alpha 0",
             [&] {
                 cover->setButtonMode(true);
                 cover->setAlpha(0);
             }},
            {"shade: button, cover at alpha 0",
             [&] {
                 shade->setButtonMode(true);
                 // Alpha 0 on the cover takes the shade out as well, although the shade is a
                 // button with its own alpha untouched.
                 cover->setAlpha(0);
             }},
            {"cover: handler removed",
             [&] {
                 cover->on(EventType::Click, "k", handler);
                 // Once its only handler is gone the cover counts as plain again, and the press
                 // passes through to b.
                 cover->off(EventType::Click, "k");
             }},
            {"cover: button refusing input",
             [&] {
                 cover->setButtonMode(true);
                 cover->setMouseEnabled(false);
             }},
            {"cover: button, shade refusing both",
             [&] {
                 cover->setButtonMode(true);
                 // This takes away the only drawing the cover has, so even as a button it has
                 // nothing left to be hit on.
                 shade->setMouseEnabled(false);
                 shade->setMouseChildren(false);
             }},
        };
        setups.at(c.setup)();
        EXPECT_EQ(targetName({190, 190}), c.target);
    }
}

TEST_F(InputTest, APressThatNothingTakesReachesTheStage) {
    // The stage hears every press; its handlers make no drawing take the pointer.
    root->setButtonMode(false);
    std::vector<std::string> heard;
    stage->on(EventType::MouseDown, "stage", [&](rt::Event& e) {
        // The handler sits on the stage and so hears two kinds of press: those aimed at the stage
        // itself and those bubbling up from a clip. The target tells them apart.
        heard.push_back(e.target == stage.get() ? "stage" : e.target->name());
    });
    tap({50, 50});
    tap({120, 120});
    EXPECT_EQ(heard, (std::vector<std::string>{"stage", "a"}));
    // No object is found at this point even though the stage heard the press: being told of it
    // does not make the stage a target.
    EXPECT_EQ(stage->targetAt({50, 50}), nullptr);
}

}  // namespace
