/*
 * Builds small display trees on an 800 by 480 stage and checks the geometry and ownership rules
 * that drawing and input rest on: rotation range, bounds between spaces, hit tests, masks and
 * reparenting. Two helpers hang clips and pictures under a parent, which then owns them, while the
 * tests keep raw pointers. Those pointers are good only as long as the object stays in the tree. A
 * fake pixel source supplies the one picture with transparent parts, and the fixture hands it to
 * the stage before a test builds anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/Drawable.h"
#include "runtime/MovieClip.h"
#include "runtime/Stage.h"

namespace {

using rt::Point;
using rt::Rect;

// The parent takes over the only lasting reference, so the returned pointer dies with the clip's
// place in the tree. Position is in the parent's space.
rt::MovieClip* clipIn(rt::DisplayObject& parent, const std::string& name, double x = 0,
                      double y = 0) {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    c->setPos(x, y);
    return static_cast<rt::MovieClip*>(parent.addChild(c));
}

// The rectangle is in the parent's own space, before the parent's scale and rotation.
rt::Picture* pictureIn(rt::DisplayObject& parent, const std::string& id, Rect r) {
    return static_cast<rt::Picture*>(parent.addChild(std::make_shared<rt::Picture>(id, r)));
}

// Compares with a tolerance because a turn of 90 degrees goes through sine and cosine and need not
// give exact numbers.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.w, want.w, 1e-9);
    EXPECT_NEAR(got.h, want.h, 1e-9);
}

// The picture "half" is opaque on its left half only.
class HalfOpaque : public rt::PixelSource {
public:
    // Null means there is no mask for that id; the hit tests below expect such a picture to count
    // as solid over its whole rectangle.
    const rt::AlphaMask* mask(const std::string& id) override {
        return id == "half" ? &half_ : nullptr;
    }

private:
    // Two columns and one row: alpha 255 on the left, 0 on the right. Stretched over a picture 10
    // wide, x from 0 to 5 is opaque.
    rt::AlphaMask half_{2, 1, {255, 0}};
};

class DisplayTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Services s;
        s.pixels = &pixels;
        stage->setServices(s);
    }

    // The stage gets a plain pointer to this member. It is declared before the stage so that it is
    // destroyed after it.
    HalfOpaque pixels;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 480, 30);
};

TEST_F(DisplayTreeTest, RotationReadsWithinMinus180To180) {
    // Whole turns are dropped and the half turn keeps the sign of the input: 540 gives 180, -540
    // gives -180. For 1e6, 2777 turns are 999720, which leaves 280, and that reads as -80.
    const std::pair<double, double> cases[] = {
        {0, 0},      {90, 90},  {180, 180},      {-180, -180}, {180 + 30, -150},
        {-210, 150}, {359, -1}, {540, 180},      {-540, -180}, {360, 0},
        {-360, 0},   {720, 0},  {190.5, -169.5}, {1e6, -80},
    };
    auto obj = std::make_shared<rt::MovieClip>();
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        obj->setRotation(in);
        EXPECT_DOUBLE_EQ(obj->rotation(), out);
    }
}

TEST_F(DisplayTreeTest, BoundsInAnotherObjectsSpace) {
    // a: at (100, 50), scaled 2, holding a 10x20 picture, a 5x5 clip q at (10, 0) and a mask
    // (masks do not count). b: at (10, 10), turned 90 degrees clockwise.
    auto* a = clipIn(*stage, "a", 100, 50);
    a->setScaleX(2);
    a->setScaleY(2);
    pictureIn(*a, "p", {0, 0, 10, 20});
    auto* q = clipIn(*a, "q", 10, 0);
    pictureIn(*q, "p", {0, 0, 5, 5});
    // If masks counted, this one would swell the bounds to 1000 by 1000.
    pictureIn(*a, "p", {0, 0, 1000, 1000})->setIsMask(true);
    auto* b = clipIn(*stage, "b", 10, 10);
    b->setRotation(90);

    struct Case {
        const char* name;
        const rt::DisplayObject* obj;
        const rt::DisplayObject* space;
        bool qShown;
        Rect want;
    };
    // In its own space a spans 15 by 20, since q reaches from 10 to 15. Scaled by 2 and moved,
    // that is x 100 to 130 and y 50 to 90 on the stage. Seen from b, a stage point becomes (y -
    // 10, 10 - x), so x runs from 40 to 80 and y from -120 to -90. Without q the width is 10, or
    // 20 on the stage.
    const Case cases[] = {
        {"a on the stage", a, nullptr, true, {100, 50, 30, 40}},
        {"a in its own space", a, a, true, {0, 0, 15, 20}},
        {"a in the turned b", a, b, true, {40, -120, 40, 30}},
        {"q in a", q, a, true, {10, 0, 5, 5}},
        {"a on the stage, q hidden", a, nullptr, false, {100, 50, 20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tree, so visibility is set anew for each.
        q->setVisible(c.qShown);
        expectRect(c.obj->bounds(c.space), c.want);
    }
}

TEST_F(DisplayTreeTest, HitTestPointByShapeOrByBox) {
    // Two solid pictures far apart, and the half-opaque one in a clip stretched twice as wide.
    auto* k = clipIn(*stage, "k");
    auto* left = pictureIn(*k, "solid", {0, 0, 10, 10});
    pictureIn(*k, "solid", {90, 0, 10, 10});
    auto* wide = clipIn(*k, "wide", 200, 0);
    wide->setScaleX(2);
    pictureIn(*wide, "half", {0, 0, 10, 10});

    struct Case {
        Point p;
        bool box, shape;
    };
    // The box of k runs from 0 to 220, gaps included, so 50 and 150 hit by box only. In the
    // stretched clip, 205 is local 2.5 on the opaque half and 215 is local 7.5 on the transparent
    // half.
    const Case cases[] = {
        {{5, 5}, true, true},    {{50, 5}, true, false},   {{95, 5}, true, true},
        {{150, 5}, true, false}, {{205, 5}, true, true},   {{215, 5}, true, false},
        {{5, 50}, false, false}, {{221, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y));
        EXPECT_EQ(k->hitTestPoint(c.p, false), c.box);
        EXPECT_EQ(k->hitTestPoint(c.p, true), c.shape);
    }
    // A hidden child counts for neither test: the box now starts at 90, so x 5 lies outside it.
    left->setVisible(false);
    EXPECT_FALSE(k->hitTestPoint({5, 5}, true));
    EXPECT_FALSE(k->hitTestPoint({5, 5}, false));
}

TEST_F(DisplayTreeTest, MaskClipsTapsAndDrawingOfEverythingUnderIt) {
    // root covers the stage; v at (100, 100) holds content with a 100x100 button, above it a
    // 50x50 mask, and above the mask an arrow that the mask leaves alone.
    auto* root = clipIn(*stage, "root");
    pictureIn(*root, "bg", {0, 0, 800, 480});
    auto* v = clipIn(*root, "v", 100, 100);
    auto* content = clipIn(*v, "content");
    auto* button = clipIn(*content, "button");
    auto* face = pictureIn(*button, "face", {0, 0, 100, 100});
    // Its place in the child order matters: added after content and before the arrow, it clips the
    // first and not the second.
    pictureIn(*v, "mask", {0, 0, 50, 50})->setIsMask(true);
    auto* arrow = clipIn(*v, "arrow", 60, 0);
    auto* arrowFace = pictureIn(*arrow, "arrowface", {0, 0, 20, 20});
    for (rt::MovieClip* o : {root, button, arrow}) o->setButtonMode(true);

    // The button's face reaches to 200, but the mask ends at 150, so (175, 175) falls through to
    // root. At (170, 110) the arrow answers, though the unclipped button would lie there too.
    const std::pair<Point, const char*> taps[] = {
        {{125, 125}, "button"}, {{149, 101}, "button"}, {{175, 175}, "root"},
        {{125, 175}, "root"},   {{99, 99}, "root"},     {{170, 110}, "arrow"},
    };
    for (auto [p, want] : taps) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        rt::DisplayObject* t = stage->targetAt(p);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), want);
    }

    expectRect(button->visibleStageBounds(), {100, 100, 50, 50});
    int drawn = 0;
    for (const rt::DrawItem& d : stage->drawList()) {
        if (d.picture == face) {
            ++drawn;
            ASSERT_TRUE(d.clip.has_value());
            expectRect(*d.clip, {100, 100, 50, 50});
        }
        if (d.picture == arrowFace) {
            EXPECT_FALSE(d.clip.has_value()) << "the arrow was clipped";
        }
        EXPECT_NE(d.picture ? d.picture->pictureId() : "", "mask") << "a mask was drawn";
    }
    // Shows that the loop really met the button's face; without this count the clip checks could
    // pass on an empty list.
    EXPECT_EQ(drawn, 1);
    expectRect(arrow->visibleStageBounds(), {160, 100, 20, 20});
}

TEST_F(DisplayTreeTest, TreeRefusesCyclesAndMovesChildrenBetweenParents) {
    auto* p1 = clipIn(*stage, "p1");
    auto* p2 = clipIn(*stage, "p2");
    auto* kid = clipIn(*p1, "kid");
    auto* grandkid = clipIn(*kid, "grandkid");

    // A refused addChild returns null and leaves the tree as it was, both for a clip under itself
    // and for a clip under its own descendant.
    EXPECT_EQ(kid->addChild(kid->shared_from_this()), nullptr);
    EXPECT_EQ(grandkid->addChild(p1->shared_from_this()), nullptr);
    EXPECT_EQ(p1->parent(), stage.get());
    EXPECT_EQ(grandkid->numChildren(), 0);

    // Adding a clip that already has a parent moves it: p1 loses it, and its subtree comes along
    // and still finds the stage.
    EXPECT_EQ(p2->addChild(kid->shared_from_this()), kid);
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(kid->parent(), p2);
    EXPECT_EQ(grandkid->stage(), stage.get());
    // Counts steps upwards: 1 is kid, 2 is p2. Going past the root gives null.
    EXPECT_EQ(grandkid->ancestor(2), p2);
    EXPECT_EQ(grandkid->ancestor(9), nullptr);

    // Indexes out of range are clamped: -3 becomes the bottom and 99 the top, with kid left
    // between them.
    auto* front =
        static_cast<rt::MovieClip*>(p2->addChildAt(std::make_shared<rt::MovieClip>(), -3));
    auto* back = static_cast<rt::MovieClip*>(p2->addChildAt(std::make_shared<rt::MovieClip>(), 99));
    EXPECT_EQ(p2->childIndex(front), 0);
    EXPECT_EQ(p2->childIndex(kid), 1);
    EXPECT_EQ(p2->childIndex(back), 2);
    p2->raiseToTop(kid);
    EXPECT_EQ(p2->childIndex(kid), 2);

    std::weak_ptr<rt::DisplayObject> gone = kid->weak_from_this();
    // The returned reference is the last one and ends with this statement, so kid is destroyed
    // here, and neither kid nor grandkid may be used afterwards.
    EXPECT_EQ(p2->removeChild(kid).get(), kid);
    EXPECT_TRUE(gone.expired());
    // p1 is a child of the stage and not of p2, so nothing is removed and null comes back.
    EXPECT_EQ(p2->removeChild(p1), nullptr);
}

}  // namespace
