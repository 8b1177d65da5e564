#pragma once

// What the game tests share: the services and the game of one test, taps at a place of the
// stage, the way through the shell's pages to a level, and values in failure messages.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/common/GameHost.h"
#include "level/Level.h"
#include "runtime/DisplayObject.h"
#include "runtime/MovieClip.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "runtime/Value.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace rt {
// Values in failure messages as their JSON.
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << v.debug();
}
}  // namespace rt

namespace gametest {

// The services and the game of one test, hosted on the real clip library; with `withAds` an
// advertising service that records what the game asks of it stands in for none.
struct World {
    explicit World(bool withAds = false)
        : host{app::GameHost::defaultAssetsDir(),
               app::PlatformServices{&sound, &device, &app,
                                     withAds ? static_cast<rt::AdService*>(&recordingAds) : &ads,
                                     nullptr}} {}
    rt::RecordingSound sound;
    rt::MemoryStoreDevice device;
    rt::FakeApp app;
    rt::NullAds ads;
    rt::RecordingAds recordingAds;
    app::GameHost host;
};

// The run's shell state (MyVar) as a new process starts it.
inline void resetShellState() {
    shell::MyVar::ntmc = 0;
    shell::MyVar::monopen = shell::MyVar::monVal = shell::MyVar::onLoaderStart = false;
}

// A press and a release at a point of the stage.
inline void tapAt(rt::Stage& stage, rt::Point p) {
    stage.pointerDown(p);
    stage.pointerUp(p);
}

// A tap at the centre of an object's bounds on the stage.
inline void tap(rt::Stage& stage, const rt::DisplayObject& obj) {
    tapAt(stage, obj.bounds().centre());
}

// A test on a world of its own, taken through the shell's pages as a player would.
class GameFixture : public ::testing::Test {
public:
    // A new world, booted, on a new run's shell state.
    void newWorld(bool withAds = false) {
        resetShellState();
        // The level stores know their local store by address: the world before stays alive
        // until this one is built, so no address comes back.
        auto fresh = std::make_unique<World>(withAds);
        world_ = std::move(fresh);
        world_->host.boot();
    }
    // The title page once the loader is done, then the second page and the level menu.
    void toLevelMenu() {
        for (int i = 0; i < 200 && shell().currentFrame() != 2; ++i) stage().advanceMs(100);
        ASSERT_EQ(shell().currentFrame(), 2);
        tap(shell().child("play_btn"));
        tap(shell().child("next_btns"));
    }
    // From the level menu: level n hosted, on its start page once the shell takes input again.
    void hostLevel(int n) {
        auto* lmc = shell().childAs<rt::MovieClip>("lmc");
        ASSERT_NE(lmc, nullptr);
        tap(lmc->child("m" + std::to_string(n)));
        ASSERT_NE(level(), nullptr);
        stage().advanceMs(150);  // the shell's input comes back after 100 ms
    }

    rt::Stage& stage() { return world_->host.stage(); }
    shell::Ads& shell() { return *world_->host.shell(); }
    level::Level* level() { return shell().currentSWF(); }
    rt::RecordingSound& sound() { return world_->sound; }

    void tap(rt::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        gametest::tap(stage(), *obj);
    }

    std::unique_ptr<World> world_;
};

}  // namespace gametest
