/*
 * Sends clips to different frames and compares what follows with worked-out expectations: the
 * order of frame scripts, the children on display and the properties they hold. A fixture gives
 * every test its own library, script log and stage. Scripts append to the log while a clip joins
 * the stage, a go-to runs or the stage advances. Taking the log also empties it, so tests take it
 * once to discard the setup calls and again to see what a single step caused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "runtime/Stage.h"
#include "tests/TestClips.h"

namespace {

using testclips::TestLibrary;

// Root spans five frames; its children stand on different parts of it (display order as listed).
constexpr const char* kLibrary = R"({
  "pictures": { "box": { "w": 10, "h": 10, "svg": "<rect width='10' height='10'/>" } },
  "symbols": {
    "Root": { "class": "Rec", "frames": 5, "labels": { "start": 1, "mid": 3, "last": 5 },
      "children": [
        { "name": "stay", "symbol": "Kid" },
        { "name": "early", "symbol": "Kid", "frames": [1, 2] },
        { "name": "late", "symbol": "Nest", "frames": [3, 5], "x": 7 },
        { "name": "top", "symbol": "Kid", "frames": [3, 4] },
        { "name": "pic", "picture": "box", "frames": [2, 4] }
      ] },
    "Kid": { "class": "Rec", "frames": 3 },
    "Nest": { "class": "Rec", "frames": 2, "children": [ { "name": "inner", "symbol": "Kid" } ] },
    "Reel": { "class": "Rec", "frames": 4,
      "children": [ { "name": "spin", "symbol": "Spin", "frames": [2, 4] } ] },
    "Spin": { "class": "Rec", "frames": 3 },
    "Still": { "class": "Rec" },
    "Slide": { "frames": 9, "children": [
        { "name": "glide", "picture": "box", "motion": true,
          "keys": [ { "frame": 1, "x": 0 }, { "frame": 5, "x": 100, "alpha": 0.5 },
                    { "frame": 9, "y": 40 } ] },
        { "name": "jump", "picture": "box",
          "keys": [ { "frame": 1, "x": 0 }, { "frame": 5, "x": 100 } ] }
      ] }
  }
})";

// The library is declared before the stage and so is destroyed after it; clips still on the stage
// hold a reference to the library's log.
class TimelineTest : public ::testing::Test {
protected:
    // A new instance of the symbol, named `name`, on the stage (its first frame has run).
    std::shared_ptr<rt::MovieClip> enter(const std::string& symbol, const std::string& name) {
        auto mc = t.lib.create(symbol);
        // The name has to be set before the clip joins the stage, because joining runs frame 1 and
        // the log key is built from the name at that moment. Set later, the first entry would read
        // "Root@1" instead of "root@1".
        mc->setName(name);
        stage->addChild(mc);
        return mc;
    }
    // Names of the clip's children in display order.
    static std::string childNames(const rt::DisplayObject& o) {
        std::string out;
        for (const auto& c : o.children()) out += (out.empty() ? "" : " ") + c->name();
        return out;
    }

    TestLibrary t{kLibrary};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 480, 30);
};

TEST_F(TimelineTest, JoiningTheStageRunsFrameOneThenTheNewChildren) {
    auto root = enter("Root", "root");
    EXPECT_EQ(t.log.take(), "root@1 stay@1 early@1");
    EXPECT_EQ(childNames(*root), "stay early");
}

TEST_F(TimelineTest, EnteringAFrameRunsItsScriptAndCreatesWhatIsNewThere) {
    struct Case {
        int from, to;
        const char* log;       // scripts run by the go-to
        const char* children;  // the root's children right after it returns
    };
    // Only children absent from the starting frame run their frame 1. Going 2 -> 5 creates late,
    // whose span 3-5 covers frame 5, but never top, whose span 3-4 is jumped over. Going 4 -> 2
    // builds early anew and keeps pic, which stands on both frames. As a picture, pic shows up
    // among the children but never in the log.
    const Case cases[] = {
        {1, 2, "root@2", "stay early pic"},
        {1, 3, "root@3 late@1 inner@1 top@1", "stay late top pic"},
        {3, 4, "root@4", "stay late top pic"},
        {4, 2, "root@2 early@1", "stay early pic"},
        {5, 3, "root@3 top@1", "stay late top pic"},
        {2, 5, "root@5 late@1 inner@1", "stay late"},
        {5, 1, "root@1 early@1", "stay early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        while (stage->numChildren() > 0) stage->removeChild(stage->childAt(0));
        auto root = enter("Root", "root");
        root->gotoAndStop(c.from);
        // Drops the calls made by entering and by reaching the starting frame, leaving just those
        // of the move under test.
        t.log.take();
        root->gotoAndStop(c.to);
        EXPECT_EQ(root->currentFrame(), c.to);
        EXPECT_EQ(t.log.take(), c.log);
        EXPECT_EQ(childNames(*root), c.children);
    }
}

TEST_F(TimelineTest, ChildrenOnBothFramesKeepTheirState) {
    auto root = enter("Root", "root");
    auto* stay = root->childAs<rt::MovieClip>("stay");
    stay->var("n") = 3;
    stay->setX(42);
    stay->gotoAndStop(2);
    root->gotoAndStop(3);
    auto* late = root->childAs<rt::MovieClip>("late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->x(), 7);
    // Differs from the 7 given by the library, so the later check shows that moving between frames
    // 3 and 5 does not put the placed position back.
    late->setX(99);
    late->var("seen") = "yes";
    root->gotoAndStop(5);
    root->gotoAndStop(4);

    // Compares addresses: the child must be the same object, not a rebuilt one with equal values.
    EXPECT_EQ(root->child("stay"), stay);
    EXPECT_EQ(stay->getVar("n"), rt::Value(3));
    EXPECT_EQ(stay->x(), 42);
    EXPECT_EQ(stay->currentFrame(), 2);
    EXPECT_EQ(root->child("late"), late);
    EXPECT_EQ(late->x(), 99);
    EXPECT_EQ(late->getVar("seen"), rt::Value("yes"));

    // Leaving the span drops the child; coming back makes a fresh one.
    std::weak_ptr<rt::DisplayObject> oldLate = late->weak_from_this();
    // Frame 2 lies outside the span 3-5, so the root lets go of its child and the raw pointer
    // dangles until it is looked up again below. The weak pointer can tell that the object is
    // really gone without keeping it alive.
    root->gotoAndStop(2);
    EXPECT_EQ(root->child("late"), nullptr);
    EXPECT_TRUE(oldLate.expired());
    root->gotoAndStop(3);
    late = root->childAs<rt::MovieClip>("late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->x(), 7);
    EXPECT_TRUE(late->getVar("seen").isUnset());
}

TEST_F(TimelineTest, GoingToTheShownFrameRunsNothing) {
    auto root = enter("Root", "root");
    root->gotoAndStop(3);
    auto* late = root->child("late");
    auto* inner = late->child("inner");
    t.log.take();
    root->gotoAndStop(3);
    root->gotoAndPlay(3);
    // "mid" labels frame 3, the frame already shown, so going by label has to be as quiet as going
    // by number.
    root->gotoAndStop("mid");
    EXPECT_EQ(t.log.take(), "");
    EXPECT_EQ(root->child("late"), late);
    EXPECT_EQ(late->child("inner"), inner);
}

TEST_F(TimelineTest, LabelsTheTimelineLacksLeaveTheClipWhereItIs) {
    auto root = enter("Root", "root");
    root->gotoAndStop(2);
    t.log.take();
    // An empty label must not match the unlabelled frame 2, and "MID" must not match "mid", since
    // case counts.
    for (const char* label : {"", "nope", "MID"}) {
        SCOPED_TRACE(label);
        root->gotoAndStop(label);
        root->gotoAndPlay(label);
        EXPECT_EQ(root->currentFrame(), 2);
        EXPECT_EQ(t.log.take(), "");
    }
    root->gotoAndStop("mid");
    EXPECT_EQ(root->currentFrame(), 3);
    root->gotoAndStop(4);
    // Frame 4 has no label of its own: the current label is the nearest one at or before it, "mid"
    // on frame 3, while the frame label looks at frame 4 alone.
    EXPECT_EQ(root->currentLabel(), "mid");
    EXPECT_EQ(root->frameLabel(), "");
}

TEST_F(TimelineTest, NextFrameStopsAtTheLastAndPrevFrameAtTheFirst) {
    auto root = enter("Root", "root");
    root->gotoAndPlay(4);
    t.log.take();
    root->nextFrame();
    EXPECT_EQ(root->currentFrame(), 5);
    // The clip was playing when it left frame 4, so stepping by hand also stops it.
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(t.log.take(), "root@5");
    root->nextFrame();
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_EQ(t.log.take(), "");

    root->gotoAndStop(1);
    t.log.take();
    root->prevFrame();
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(t.log.take(), "");
}

TEST_F(TimelineTest, ParentScriptRunsFirstAndMayChangeItsNewChildren) {
    // As documented: the parent's frame script sees its new children before their own scripts
    // run, and those run in display order, each followed by its own new children.
    auto root = enter("Root", "root");
    rt::Value lateSaw;
    bool innerExisted = false;
    // The hook runs inside the root's script, just after its key is logged. It refers to locals of
    // this test, so it must not be called once the test body has ended.
    t.log.hooks["root@3"] = [&](rt::MovieClip& r) {
        auto* late = r.child("late");
        ASSERT_NE(late, nullptr);
        innerExisted = late->child("inner") != nullptr;
        late->var("fromParent") = 5;
    };
    t.log.hooks["late@1"] = [&](rt::MovieClip& l) { lateSaw = l.getVar("fromParent"); };
    t.log.take();
    root->gotoAndStop(3);
    EXPECT_EQ(t.log.take(), "root@3 late@1 inner@1 top@1");
    EXPECT_TRUE(innerExisted);
    EXPECT_EQ(lateSaw, rt::Value(5));
}

TEST_F(TimelineTest, NewChildrenSentElsewhereOrRemovedByTheParentAreSkipped) {
    auto root = enter("Root", "root");
    rt::ObjPtr taken;  // keeps the removed child alive
    t.log.hooks["root@3"] = [&](rt::MovieClip& r) {
        // The go-to runs top's frame 2 script at once, within the hook, and the frame 1 script
        // that was still due is dropped: top@2 is logged, top@1 is not.
        r.childAs<rt::MovieClip>("top")->gotoAndStop(2);
        // Removing late also silences its inner clip. Since the object stays alive, it is the
        // removal, not destruction, that keeps both scripts from running.
        taken = r.removeChild(r.child("late"));
    };
    t.log.take();
    root->gotoAndStop(3);
    EXPECT_EQ(t.log.take(), "root@3 top@2");
    EXPECT_EQ(childNames(*root), "stay top pic");
}

TEST_F(TimelineTest, PlayingClipRunsEveryFrameAndWrapsToFrameOne) {
    auto reel = enter("Reel", "reel");
    auto still = enter("Still", "still");
    EXPECT_EQ(t.log.take(), "reel@1 still@1");
    // A child created on a frame runs its first frame there and advances from the next tick.
    const char* perFrame[] = {
        "reel@2 spin@1", "reel@3 spin@2", "reel@4 spin@3",
        "reel@1",  // past the last frame; spin has left its span
        "reel@2 spin@1", "reel@3 spin@2",
    };
    for (const char* expected : perFrame) {
        stage->advanceFrame();
        EXPECT_EQ(t.log.take(), expected) << "stage frame " << stage->frameCount();
    }
    // A long advance runs each frame in turn, none skipped.
    int last = reel->currentFrame();
    // At 30 frames a second, 1000 ms makes 30 stage frames and so 30 reel calls.
    stage->advanceMs(1000);
    std::istringstream calls(t.log.take());
    int reelCalls = 0;
    for (std::string call; calls >> call;) {
        ASSERT_NE(call.rfind("still@", 0), 0u) << "a one-frame clip reran its script";
        if (call.rfind("reel@", 0) != 0) continue;
        int f = std::stoi(call.substr(5));
        // Expects the next of four frames with wrap-around: after 3 comes 3 % 4 + 1 = 4, after 4
        // comes 4 % 4 + 1 = 1.
        EXPECT_EQ(f, last % 4 + 1);
        last = f;
        ++reelCalls;
    }
    EXPECT_EQ(reelCalls, 30);
}

TEST_F(TimelineTest, ScriptCreatedClipRunsFrameOneWhenItFirstJoinsTheStage) {
    auto plain = t.lib.create("Kid");
    plain->setName("plain");
    auto moved = t.lib.create("Kid");
    moved->setName("moved");
    // A go-to runs its script even off the stage. Having run a frame already, this clip does not
    // run frame 1 on joining later.
    moved->gotoAndStop(2);
    EXPECT_EQ(t.log.take(), "moved@2");

    auto holder = std::make_shared<rt::MovieClip>();
    holder->addChild(plain);
    holder->addChild(moved);
    EXPECT_EQ(t.log.take(), "") << "nothing runs off the stage";
    stage->addChild(holder);
    EXPECT_EQ(t.log.take(), "plain@1");

    stage->removeChild(holder.get());
    // Joining a second time runs nothing, as plain has had its first frame.
    stage->addChild(holder);
    EXPECT_EQ(t.log.take(), "");
}

TEST_F(TimelineTest, KeyedChildrenFollowTheirKeys) {
    auto slide = t.lib.create("Slide");
    stage->addChild(slide);
    struct Case {
        int frame;
        double glideX, glideY, glideAlpha, jumpX;
    };
    // With motion, glide moves evenly between keys: frame 3 is halfway from 1 to 5, so x is 50 and
    // alpha 0.75. The key at 9 gives only y, so x and alpha hold at 100 and 0.5 while y reaches 20
    // at frame 7. Without motion, jump keeps 0 until frame 5. The last case goes backwards from 9
    // to 2, a quarter of the way: x 25, alpha 0.875.
    const Case cases[] = {
        {1, 0, 0, 1, 0},        {3, 50, 0, 0.75, 0},    {5, 100, 0, 0.5, 100},
        {7, 100, 20, 0.5, 100}, {9, 100, 40, 0.5, 100}, {2, 25, 0, 0.875, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        slide->gotoAndStop(c.frame);
        auto* glide = slide->child("glide");
        auto* jump = slide->child("jump");
        EXPECT_DOUBLE_EQ(glide->x(), c.glideX);
        EXPECT_DOUBLE_EQ(glide->y(), c.glideY);
        EXPECT_DOUBLE_EQ(glide->alpha(), c.glideAlpha);
        EXPECT_DOUBLE_EQ(jump->x(), c.jumpX);
    }
}

}  // namespace
