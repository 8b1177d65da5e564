#pragma once

// What the tests that run room clips on a clip library of their own share: the script classes
// of a level of rooms and a stage wired to the run's local store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/StillClip.h"
#include "rooms/RoomClasses.h"
#include "rooms/WallHolder.h"
#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "shell/GameClasses.h"

namespace roomstage {

// The device and local store stay for the whole run: the level stores know them by address.
inline rt::LocalStore& localStore() {
    static rt::MemoryStoreDevice device;
    static rt::LocalStore store(device);
    return store;
}

// The levels' timeline classes, the still clip and the room families.
inline void addClasses(rt::ClassRegistry& classes) {
    level::registerLevelClasses(classes);
    classes.add<level::StillClip>("StillClip");
    rooms::registerRoomClasses(classes);
}

// A stage on the library that plays into `sound` and keeps the level's store in the local store.
inline std::shared_ptr<rt::Stage> stageFor(const rt::Library& lib, rt::SoundService& sound,
                                           int levelNumber = 1) {
    auto stage = std::make_shared<rt::Stage>(800, 480, 30);
    stage->setLibrary(&lib);
    rt::Services s;
    s.sound = &sound;
    s.store = &localStore();
    stage->setServices(s);
    level::storeOfLevel(levelNumber).touch(localStore());
    return stage;
}

// The game's whole library and script classes with a library file of the test's own (`host`),
// checked as the game checks its own.
struct GameLibrary {
    explicit GameLibrary(const std::string& host) {
        shell::registerGameClasses(classes);
        lib.loadDirectory(app::GameHost::defaultAssetsDir());
        lib.loadText("host.json", host, "");
        lib.validate(&classes);
        lib.setClasses(&classes);
    }
    rt::ClassRegistry classes;
    rt::Library lib;
};

// The player holds these items, newest first, laid onto the strip.
inline void hold(level::Level& lvl, const std::vector<int>& ids) {
    lvl.store().array = level::List{};
    for (int id : ids) lvl.store().array.push(level::Value(id));
    lvl.loopFun();
}

// A library symbol placed as a named child of `parent` at x, y.
inline std::shared_ptr<rt::DisplayObject> place(const rt::Library& lib, rt::DisplayObject& parent,
                                                const char* symbol, const char* name, double x,
                                                double y) {
    auto c = lib.create(symbol);
    c->setName(name);
    c->setPos(x, y);
    parent.addChild(c);
    return c;
}

// The one line the library's check at load gives for a library of this one file, "" when it
// loads.
inline std::string loadFault(const char* fileName, const std::string& text) {
    rt::ClassRegistry classes;
    rooms::registerRoomClasses(classes);
    rt::Library lib;
    lib.loadText(fileName, text, "");
    try {
        lib.validate(&classes);
    } catch (const rt::LibraryError& e) {
        return e.what();
    }
    return "";
}

// The holder of the wall the level stands on.
inline rooms::WallHolder& holderOn(level::Level& lvl) {
    auto* h = lvl.childAs<rooms::WallHolder>("dor" + std::to_string(lvl.wallNumber()));
    EXPECT_NE(h, nullptr);
    return *h;
}

// The content clip `name` standing in an open close-up.
template <class T = rt::MovieClip>
T& contentOf(rt::MovieClip& closeUp, const char* name) {
    auto* c = closeUp.childAs<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
}

// The inventory order, newest first.
inline std::vector<int> order(const level::LevelStore& store) {
    std::vector<int> out;
    for (const auto& v : store.array.items()) out.push_back(v.toInt());
    return out;
}

}  // namespace roomstage
