// The level menu while the level-2 dialog waits for an answer, and the page its n1 leads to.

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace {

class LevelMenuTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        newWorld();
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        lmc = shell().childAs<rt::MovieClip>("lmc");
        ASSERT_NE(lmc, nullptr);
    }
    rt::DisplayObject* button(const char* name) { return lmc->child(name); }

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
