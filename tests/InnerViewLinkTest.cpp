// Inner view links of level 1 on their library symbols: the opener hides the holder's back
// button and goes in, the inner view's own back button comes out, and an opener with nothing
// left behind it takes no taps.

#include <gtest/gtest.h>

#include <string>

#include "RoomHost.h"
#include "rooms/InnerViewLink.h"

namespace {

using level::Value;
using nlohmann::json;
using rooms::InnerViewLink;

// Wall 3's spot 5 opens its two inner views (frames 6 and 7) from its opened look (frame 5);
// wall 7's spot 9 holds a link that goes in and out on its own frames.
roomhost::Hosting hosting() {
    roomhost::Hosting h;
    auto zoom = [](int frames, json children) {
        children.insert(children.begin(),
                        json{{"picture", "dial_zoom_1"}, {"frames", {2, frames}}});
        return json{{"class", "CloseUp"}, {"frames", frames}, {"children", children}};
    };
    auto at = [](const char* name, const char* symbol, int x, int from, int to) {
        return json{
            {"name", name}, {"symbol", symbol}, {"frames", {from, to}}, {"x", x}, {"y", 150}};
    };
    h.symbols["HostCabinet"] = zoom(
        7, json::array({at("link6", "L1W3Link6", 250, 5, 5), at("link7", "L1W3Link7", 450, 5, 5),
                        at("back", "L1W3CabinetBack", 0, 6, 7)}));
    h.symbols["HostNiche"] = zoom(4, json::array({at("link", "L1W7Link", 0, 2, 2)}));
    h.closeUps[{3, 5}] = "HostCabinet";
    h.closeUps[{7, 9}] = "HostNiche";
    return h;
}

class InnerViewLinkTest : public roomhost::RoomHostFixture {
protected:
    void SetUp() override {
        host(1, hosting());
        store().marr(3) = level::List{Value(""), Value(5)};
    }
    // The cabinet of wall 3 on its opened look.
    rt::MovieClip& cabinet() {
        lvl().gotoAndStop(1);
        enter(3);
        tap(spot(5));
        closeUp(5).gotoAndStop(5);
        return closeUp(5);
    }
};

TEST_F(InnerViewLinkTest, AnInnerViewIsLeftByItsOwnBackButtonAndThenTheHoldersClosesTheZoom) {
    rt::MovieClip& c = cabinet();
    EXPECT_TRUE(back().visible());
    tap(*content(5, "link7").child("rc"));
    EXPECT_EQ(c.currentFrame(), 7);
    EXPECT_FALSE(back().visible());

    tap(*content(5, "back").child("Down_btn"));
    EXPECT_EQ(c.currentFrame(), 5);
    EXPECT_TRUE(back().visible());
    EXPECT_EQ(store().TopCount, 5);

    tap(back());
    EXPECT_EQ(store().TopCount, 0);
    EXPECT_EQ(c.currentFrame(), 1);
}

TEST_F(InnerViewLinkTest, AnOpenerTakesTapsOnlyWhileSomethingLiesBehindIt) {
    struct Case {
        const char* link;
        const char* taken;  // terms
        bool armed;
        int linkFrame;  // the link's own frame once shown
    };
    const Case cases[] = {
        {"link6", "[]", true, 1},
        {"link6", R"([["ObjArr",27,0]])", true, 1},
        {"link6", R"([["KNArr",2,0]])", true, 1},
        {"link6", R"([["ObjArr",27,0],["KNArr",2,0]])", false, 2},  // its done look
        {"link7", "[]", true, 1},
        {"link7", R"([["ObjArr",29,0]])", false, 1},  // stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " " + c.taken);
        store().reset_fun();
        store().marr(3) = level::List{Value(""), Value(5)};
        write(c.taken);
        rt::MovieClip& cab = cabinet();
        auto& link = content<InnerViewLink>(5, c.link);
        EXPECT_EQ(link.currentFrame(), c.linkFrame);
        const int inner = link.config().inner;  // the tap ends the link's frame
        if (auto* rc = link.child("rc")) tap(*rc);
        EXPECT_EQ(cab.currentFrame(), c.armed ? inner : 5);
        EXPECT_EQ(back().visible(), !c.armed);
    }
}

TEST_F(InnerViewLinkTest, ALinkOnItsOwnFramesGoesInAndOutAndLeadsOnOnceEmpty) {
    store().marr(7) = level::List{Value(""), Value(9)};
    enter(7);
    tap(spot(9));
    auto& link = content<InnerViewLink>(9, "link");
    tap(*link.child("rc"));
    EXPECT_EQ(link.currentFrame(), 2);
    EXPECT_FALSE(back().visible());
    tap(*link.child("Down_btn"));
    EXPECT_EQ(link.currentFrame(), 1);
    EXPECT_TRUE(back().visible());

    tap(back());
    store().ObjArr.set(44, Value(0));
    tap(spot(9));
    EXPECT_EQ(closeUp(9).currentFrame(), 4);
}

}  // namespace
