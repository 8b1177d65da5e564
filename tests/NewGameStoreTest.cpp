// Both levels' new-game state, value for value, against the copies under tests/data: the store as
// constructed and after a reset, its storage name, the keys of its saved record in write order,
// the bytes a save of a new game writes, and the play fixtures' records saved again unchanged.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameWorld.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/LevelStore.h"
#include "level/SavedRecord.h"
#include "runtime/TestServices.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace {

using level::LevelStore;

nlohmann::json fieldsOf(const LevelStore& s) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : s.fields()) out[f.name] = s.get(f.name).toJson();
    return out;
}

nlohmann::json snapshot(int n) {
    LevelStore s(n);
    nlohmann::json out;
    out["storageName"] = s.storageName();
    out["constructed"] = fieldsOf(s);
    // A game played a little, then reset: every field back to its new-game value.
    s.set("TopCount", rt::Value(3));
    s.set("ObjArr", rt::Value(rt::Value::ListData{rt::Value(""), rt::Value(0)}));
    s.reset_fun();
    out["reset"] = fieldsOf(s);
    out["recordKeys"] = level::SavedRecord::keys(n);
    return out;
}

// Level n hosted at its start page on `device`; then `button` tapped ("play_btn" for a new
// game, "loadbtn" to continue) and the game saved at once. The record as the device holds it.
std::string savedAfter(int n, rt::MemoryStoreDevice& device, const char* button) {
    rt::RecordingSound sound;
    rt::FakeApp app;
    rt::NullAds ads;
    app::GameHost host(app::GameHost::defaultAssetsDir(),
                       app::PlatformServices{&sound, &device, &app, &ads, nullptr});
    gametest::resetShellState();
    host.boot();
    host.shell()->gotoAndStop(4);
    shell::MyVar::ntmc = n;
    host.shell()->LoadCompleteFun();
    host.stage().advanceMs(150);
    level::Level& lvl = *host.shell()->currentSWF();
    gametest::tap(host.stage(), *lvl.child(button));
    lvl.saveFun();
    return device.files.at(lvl.store().storageName());
}

std::string newGameRecord(int n) {
    rt::MemoryStoreDevice device;
    return savedAfter(n, device, "play_btn");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// On a difference the actual text is left in the working folder, to compare or to take over.
void expectSameAsCopy(const std::string& name, const std::string& actual) {
    const std::string expected = readFile(std::string(ESCAPE_TEST_DATA) + "/" + name);
    if (expected != actual) std::ofstream(name + ".actual", std::ios::binary) << actual;
    EXPECT_EQ(expected, actual) << name << " differs (actual text in " << name << ".actual)";
}

TEST(NewGameStoreTest, BothLevelsStartAsTheCommittedCopies) {
    for (int n : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(n));
        expectSameAsCopy("new_game_level" + std::to_string(n) + ".json",
                         snapshot(n).dump(1) + "\n");
        expectSameAsCopy("new_game_record_level" + std::to_string(n) + ".json", newGameRecord(n));
    }
}

// Records of the play fixtures continue, and saved again at once they are the same bytes.
TEST(NewGameStoreTest, AFixtureRecordContinuesAndSavesUnchanged) {
    for (const char* fixture : {"level1_wall1_from_record", "strip_scroll"}) {
        SCOPED_TRACE(fixture);
        const std::string bytes = readFile(std::string(ESCAPE_TEST_DATA) + "/../play/" + fixture +
                                           "/store/tovrilka22.json");
        ASSERT_FALSE(bytes.empty());
        rt::MemoryStoreDevice device;
        device.files["tovrilka22"] = bytes;
        EXPECT_EQ(savedAfter(1, device, "loadbtn"), bytes);
    }
}

}  // namespace
