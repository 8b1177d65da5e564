#pragma once

// A level of the real clip library whose walls host chosen close-ups: the level's own timeline
// (strip, captions, take animation, buttons) with a plain wall view on every wall frame, each
// spot's close-up a plain zoom unless the test gives a symbol for it. Room families are tried
// here on their real library symbols without waiting for the walls that will place them.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/LevelData.h"
#include "rooms/StoreTerms.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Library.h"
#include "runtime/LocalStore.h"
#include "runtime/Stage.h"
#include "runtime/TestServices.h"
#include "shell/GameClasses.h"

namespace roomhost {

using nlohmann::json;

// Close-up symbol names by (wall, spot); further symbols the test defines.
struct Hosting {
    std::map<std::pair<int, int>, std::string> closeUps;
    json symbols = json::object();
};

inline json readJson(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// The library text of the host level "Host<n>" (a copy of the level's own timeline).
inline std::string hostLibrary(int n, const Hosting& hosting) {
    const std::string lib = app::GameHost::defaultAssetsDir() + "/library/";
    const std::string levelName = "Trell" + std::to_string(n);
    json level = readJson(lib + "level" + std::to_string(n) + ".json")["symbols"][levelName];
    json symbols = hosting.symbols;
    symbols["HostSpot"] = {
        {"class", "StillClip"},
        {"frames", 2},
        {"children", json::array({json{{"picture", "dial_box_small_wood"}, {"scaleX", 0.7}}})}};
    symbols["HostPlain"] = {
        {"class", "CloseUp"},
        {"frames", 2},
        {"children", json::array({json{{"picture", "dial_zoom_1"}, {"frames", {2, 2}}}})}};
    const auto& walls = level::LevelData::of(n)->walls;
    for (size_t w = 1; w <= walls.size(); ++w) {
        const std::string tag = std::to_string(n) + "_" + std::to_string(w);
        json views = json::array(), spots = json::array();
        for (int k = 1; k <= walls[w - 1].spots; ++k) {
            auto it = hosting.closeUps.find({static_cast<int>(w), k});
            views.push_back({{"name", "m" + std::to_string(k)},
                             {"symbol", it == hosting.closeUps.end() ? "HostPlain" : it->second}});
            spots.push_back({{"name", "d" + std::to_string(k)},
                             {"symbol", "HostSpot"},
                             {"x", 150 + 56 * (k - 1)},
                             {"y", 320}});
        }
        views.insert(views.end(), spots.begin(), spots.end());
        symbols["HostWall" + tag] = {{"class", "WallView"}, {"children", views}};
        symbols["HostHolder" + tag] = {
            {"class", "WallHolder"},
            {"children",
             json::array(
                 {json{{"name", "dor"},
                       {"symbol", "HostWall" + tag},
                       {"vars", {{"wall", w}, {"spots", walls[w - 1].spots}}}},
                  json{{"name", "Down_btn"}, {"symbol", "BackButton"}, {"x", 732}, {"y", 412}}})}};
    }
    for (json& c : level["children"]) {
        const std::string name = c.value("name", "");
        if (name.rfind("dor", 0) == 0)
            c["symbol"] = "HostHolder" + std::to_string(n) + "_" + name.substr(3);
    }
    symbols["Host" + std::to_string(n)] = level;
    return json{{"symbols", symbols}}.dump();
}

class RoomHostFixture : public ::testing::Test {
protected:
    // Builds the library and a level `n` on a new game, standing on no wall yet.
    void host(int n, const Hosting& hosting) {
        if (level_) stage_->removeChild(level_.get());
        level_.reset();
        stage_.reset();
        number_ = n;
        game_.reset();
        game_ = std::make_unique<roomstage::GameLibrary>(hostLibrary(n, hosting));
        stage_ = roomstage::stageFor(game_->lib, sound_, n);
        store().reset_fun();
        newLevel();
    }
    // A new level object in place of the one shown (as a continued game builds it).
    void newLevel() {
        if (level_) stage_->removeChild(level_.get());
        level_ = game_->lib.createAs<level::Level>("Host" + std::to_string(number_));
        stage_->addChild(level_);
    }
    void TearDown() override {
        if (level_) stage_->removeChild(level_.get());
    }

    level::LevelStore& store() { return level::storeOfLevel(number_); }
    level::Level& lvl() { return *level_; }
    // The level on wall w, from no wall: the level's set-up runs again (as after its start page).
    void enter(int w) {
        if (!level_->isWallFrame(level_->currentFrame())) level_->once = false;
        level_->gotoAndStop(level::Level::kFirstWallFrame + w - 1);
    }
    rooms::WallHolder& holder() { return roomstage::holderOn(lvl()); }
    rooms::WallView& wall() { return *holder().wallView(); }
    rt::DisplayObject& back() { return *holder().child("Down_btn"); }
    rt::MovieClip& spot(int k) { return *wall().spot(k); }
    rt::MovieClip& closeUp(int k) { return *wall().closeUp(k); }
    template <class T = rt::MovieClip>
    T& content(int k, const char* name) {
        return roomstage::contentOf<T>(closeUp(k), name);
    }

    void tap(rt::DisplayObject& o) { gametest::tap(*stage_, o); }
    void select(int id) { tap(*lvl().icon(id)); }
    void hold(const std::vector<int>& ids) { roomstage::hold(lvl(), ids); }
    std::vector<int> order() { return roomstage::order(store()); }
    bool listed(int w, int k) {
        const level::List& l = store().marr(w);
        for (int i = 1; i < l.length(); ++i)
            if (l.get(i) == level::Value(k)) return true;
        return false;
    }
    // Store terms given as JSON text (rooms/StoreTerms.h).
    void write(const char* terms) {
        rooms::writeTerms(store(), rt::Value::fromJson(json::parse(terms)));
    }
    // Long enough for any take, fade or wait to end.
    void settle() { stage_->advanceMs(2000); }

    // Whether a level is hosted, and which.
    bool hosted() const { return level_ != nullptr; }
    int number() const { return number_; }

    int number_ = 1;
    std::unique_ptr<roomstage::GameLibrary> game_;
    rt::RecordingSound sound_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<level::Level> level_;
};

}  // namespace roomhost
