// The level menu while the level-2 dialog waits for an answer, and the page its n1 leads to.

#include <gtest/gtest.h>

#include <memory>

#include "GameWorld.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace {

class LevelMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::MyVar::ntmc = 0;
        world_ = std::make_unique<gametest::World>();
        world_->host.boot();
        for (int i = 0; i < 200 && shell().currentFrame() != 2; ++i) stage().advanceMs(100);
        ASSERT_EQ(shell().currentFrame(), 2);
        gametest::tap(stage(), *shell().child("play_btn"));
        gametest::tap(stage(), *shell().child("next_btns"));
        lmc = shell().childAs<rt::MovieClip>("lmc");
        ASSERT_NE(lmc, nullptr);
    }
    rt::Stage& stage() { return world_->host.stage(); }
    shell::Ads& shell() { return *world_->host.shell(); }
    rt::DisplayObject* button(const char* name) { return lmc->child(name); }

    std::unique_ptr<gametest::World> world_;
    rt::MovieClip* lmc = nullptr;
};

TEST_F(LevelMenuTest, AClickOnLevel1WhileTheDialogWaitsHostsNothing) {
    gametest::tap(stage(), *button("m2"));
    ASSERT_EQ(shell().child("level_ad")->y(), 0);

    // The dialog covers the menu, so the click is sent to the button itself.
    rt::Event click;
    click.type = rt::EventType::Click;
    click.target = click.currentTarget = button("m1");
    button("m1")->runHandlers(click);
    EXPECT_EQ(shell().currentSWF(), nullptr);
    EXPECT_EQ(shell::MyVar::ntmc, 2);

    gametest::tap(stage(), *shell().child("level_ad")->child("levelNo"));
    gametest::tap(stage(), *button("m1"));
    ASSERT_NE(shell().currentSWF(), nullptr);
    EXPECT_EQ(shell().currentSWF()->number(), 1);
}

TEST_F(LevelMenuTest, TheLevelButtonsStayOnThePageThatN1LeadsTo) {
    gametest::tap(stage(), *button("n1"));
    EXPECT_EQ(lmc->currentFrame(), 2);
    ASSERT_NE(button("m1"), nullptr);
    gametest::tap(stage(), *button("m1"));
    ASSERT_NE(shell().currentSWF(), nullptr);
    EXPECT_EQ(shell().currentSWF()->number(), 1);
}

}  // namespace
