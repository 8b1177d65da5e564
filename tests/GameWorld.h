#pragma once

// What the game tests share: the services and the game of one test, taps at a place of the
// stage, and values in failure messages.

#include <gtest/gtest.h>

#include <ostream>

#include "app/common/GameHost.h"
#include "runtime/DisplayObject.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "runtime/Value.h"

namespace rt {
// Values in failure messages as their JSON.
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << v.debug();
}
}  // namespace rt

namespace gametest {

// The services and the game of one test, hosted on the real clip library.
struct World {
    rt::RecordingSound sound;
    rt::MemoryStoreDevice device;
    rt::FakeApp app;
    rt::NullAds ads;
    app::GameHost host{app::GameHost::defaultAssetsDir(),
                       app::PlatformServices{&sound, &device, &app, &ads, nullptr}};
};

// A press and a release at a point of the stage.
inline void tapAt(rt::Stage& stage, rt::Point p) {
    stage.pointerDown(p);
    stage.pointerUp(p);
}

// A tap at the centre of an object's bounds on the stage.
inline void tap(rt::Stage& stage, const rt::DisplayObject& obj) {
    tapAt(stage, obj.bounds().centre());
}

}  // namespace gametest
