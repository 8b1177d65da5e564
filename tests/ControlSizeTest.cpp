// Controls sized for a finger: every control a player taps is at least 48 stage pixels on its
// shorter side, and no two controls of one page overlap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InventoryFixture.h"

namespace {

constexpr double kMinSide = 48;

// One page's controls by path from a root ("pannals.Up_Arr").
struct Page {
    const char* what;
    std::vector<const char*> controls;
};

rt::DisplayObject* find(rt::DisplayObject* root, const std::string& path) {
    rt::DisplayObject* at = root;
    size_t from = 0;
    while (at && from <= path.size()) {
        size_t dot = path.find('.', from);
        std::string name =
            path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        at = at->child(name);
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return at;
}

class ControlSizeTest : public inventorytest::InventoryFixture {
protected:
    void SetUp() override {}

    void expectFingerSized(rt::DisplayObject* root, const Page& page) {
        std::vector<std::pair<const char*, rt::Rect>> seen;
        for (const char* path : page.controls) {
            rt::DisplayObject* obj = find(root, path);
            ASSERT_NE(obj, nullptr) << page.what << ": " << path;
            rt::Rect b = obj->bounds();
            EXPECT_GE(std::min(b.w, b.h), kMinSide)
                << page.what << ": " << path << " is " << b.w << " x " << b.h;
            for (const auto& [other, ob] : seen)
                EXPECT_FALSE(b.intersects(ob))
                    << page.what << ": " << path << " overlaps " << other;
            seen.emplace_back(path, b);
        }
    }
};

TEST_F(ControlSizeTest, ShellPages) {
    newWorld();
    for (int i = 0; i < 200 && shell().currentFrame() != 2; ++i) stage().advanceMs(100);
    ASSERT_EQ(shell().currentFrame(), 2);
    expectFingerSized(&shell(), {"title page", {"play_btn", "more_btn", "rateBtn", "privacy_btn"}});
    tap(shell().child("play_btn"));
    expectFingerSized(&shell(),
                      {"second page", {"next_btns", "more_btn", "rateBtn", "privacy_btn"}});
    tap(shell().child("next_btns"));
    ASSERT_EQ(shell().currentLabel(), "main");
    const Page pages[] = {
        {"level menu", {"lmc.m1", "lmc.m2", "lmc.n1"}},
        {"level 2 dialog", {"level_ad.levelYes", "level_ad.levelNo"}},
        {"home dialog", {"HomeMc.hmeyes_Btn", "HomeMc.hmeno_Btn"}},
        {"exit dialog", {"ext_level.exYes", "ext_level.exNo"}},
        {"sound panel", {"mute_bg.bg_snd", "mute_bg.e_snd", "mute_bg.cls", "mute_bg.rateBtn"}},
        {"offline popup", {"popUp.okBtn"}},
    };
    for (const Page& page : pages) expectFingerSized(&shell(), page);
}

TEST_F(ControlSizeTest, LevelPages) {
    for (int n : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(n));
        newWorld();
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        shell().LevelAdShow2 = true;
        ASSERT_NO_FATAL_FAILURE(hostLevel(n));
        expectFingerSized(level(), {"start page",
                                    {"play_btn", "loadbtn", "nxtset", "more_btn", "rateBtn",
                                     "mute_btn", "walk_btn"}});
        tap(level()->child("play_btn"));
        ASSERT_EQ(level()->currentLabel(), "main");
        // The inspection panel's close button stands on the panel's pages, not on its blank frame.
        level()->clip("panel")->gotoAndStop(2);
        // Everything the wall frame can show at once, hidden or not: Back shows beside the
        // arrows' places while a close-up is open, the panel over the wall.
        expectFingerSized(level(), {"wall",
                                    {"Left_btn", "Right_btn", "Down_btn", "hm_btn", "mute_btn",
                                     "walk_btn", "more_btn", "pannals.Up_Arr", "pannals.Down_Arr",
                                     "dor1.Down_btn", "panel.close_btn"}});
    }
}

}  // namespace
