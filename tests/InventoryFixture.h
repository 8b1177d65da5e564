#pragma once

// A new game of a level, hosted by the shell on the real clip library, with the inventory
// strip at hand: the fixture of the inventory and selection tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "level/Level.h"
#include "runtime/Drawable.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace inventorytest {

using gametest::World;

class InventoryFixture : public ::testing::Test {
public:
    // Long enough for a take (about 1.6 s) to end on the frame clock.
    static constexpr int kTakeMs = 2000;

    void SetUp() override { startGame(1); }

    // A new world and a new game of the level on its first wall.
    void startGame(int number) {
        shell::MyVar::ntmc = 0;
        shell::MyVar::monopen = shell::MyVar::monVal = shell::MyVar::onLoaderStart = false;
        // The level stores know their local store by address: the world before stays alive
        // until this one is built, so no address comes back.
        auto fresh = std::make_unique<World>();
        world_ = std::move(fresh);
        world_->host.boot();
        for (int i = 0; i < 200 && shell().currentFrame() != 2; ++i) stage().advanceMs(100);
        ASSERT_EQ(shell().currentFrame(), 2);
        tap(shell().child("play_btn"));
        tap(shell().child("next_btns"));
        auto* lmc = shell().childAs<rt::MovieClip>("lmc");
        ASSERT_NE(lmc, nullptr);
        shell().LevelAdShow2 = true;  // level 2 unlocked
        tap(lmc->child("m" + std::to_string(number)));
        ASSERT_NE(level(), nullptr);
        stage().advanceMs(150);  // the shell's input comes back after 100 ms
        tap(level()->child("play_btn"));
        ASSERT_EQ(level()->currentLabel(), "main");
        ASSERT_TRUE(level()->inputOn());
    }

    rt::Stage& stage() { return world_->host.stage(); }
    shell::Ads& shell() { return *world_->host.shell(); }
    level::Level* level() { return shell().currentSWF(); }
    level::LevelStore& store() { return level()->store(); }
    rt::RecordingSound& sound() { return world_->sound; }

    rt::MovieClip* icon(int id) { return level()->icon(id); }
    rt::MovieClip* slot(int k) { return level()->slot(k); }
    rt::MovieClip* content() { return level()->stripContent(); }
    rt::MovieClip* caption() { return level()->clip("ntxt"); }
    rt::MovieClip* panel() { return level()->clip("panel"); }
    rt::DisplayObject* strip(const char* name) { return level()->clip("pannals")->child(name); }

    void tap(rt::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        gametest::tap(stage(), *obj);
    }

    // The player holds these items, newest first, laid onto the strip.
    void hold(const std::vector<int>& ids) {
        for (int id = 1; id <= store().total; ++id) icon(id)->setX(level::Level::kParkX);
        store().array = level::List{};
        for (int id : ids) store().array.push(level::Value(id));
        level()->loopFun();
    }

    std::vector<int> order() {
        std::vector<int> out;
        for (const auto& v : store().array.items()) out.push_back(v.toInt());
        return out;
    }

    // Every id of the order stands on its slot.
    void expectLaidOut() {
        const auto ids = order();
        for (size_t k = 0; k < ids.size(); ++k) {
            auto* ic = icon(ids[k]);
            auto* s = slot(static_cast<int>(k));
            ASSERT_NE(ic, nullptr) << "icon " << ids[k];
            ASSERT_NE(s, nullptr) << "slot " << k;
            EXPECT_EQ(ic->x(), s->x()) << "icon " << ids[k] << " on slot " << k;
            EXPECT_EQ(ic->y(), s->y()) << "icon " << ids[k] << " on slot " << k;
        }
    }

    // The icon showing frame 2, 0 when none does.
    int selected() {
        int found = 0;
        for (int id = 1; id <= store().total; ++id)
            if (icon(id)->currentFrame() == 2) {
                EXPECT_EQ(found, 0) << "two icons selected";
                found = id;
            }
        return found;
    }

    // The slots showing frame 2.
    std::vector<int> highlighted() {
        std::vector<int> out;
        for (int k = 0; slot(k); ++k)
            if (slot(k)->currentFrame() == 2) out.push_back(k);
        return out;
    }

    bool captionShown(int id) { return caption()->currentFrame() == id; }
    bool noCaption() { return caption()->frameLabel() == "end"; }

    std::string counterText(int id) {
        auto* t = icon(id)->childAs<rt::TextField>("gtxt");
        return t && t->visible() ? t->text() : "<hidden>";
    }

    std::unique_ptr<World> world_;
};

}  // namespace inventorytest
