// Reading a level's description: the shipped ones load, a faulty one is refused with the file and
// the key named, and a further level needs only its description.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/Level.h"
#include "level/LevelData.h"
#include "runtime/Library.h"

namespace {

namespace fs = std::filesystem;
using level::LevelData;
using nlohmann::json;

// Reads the file anew on each call, so a test may change the document it gets without touching
// what another case works on. If the file can't be opened, json::parse meets an empty stream and
// throws, so a wrong folder ends the test instead of handing back an empty document.
json shipped(int n) {
    std::ifstream in(LevelData::defaultDirectory() + "/level" + std::to_string(n) + "/level.json");
    return json::parse(in);
}

TEST(LevelDataTest, TheShippedDescriptionsHoldTheirLevels) {
    const LevelData& one = *LevelData::of(1);
    const LevelData& two = *LevelData::of(2);
    EXPECT_EQ(one.walls.size(), 7u);
    EXPECT_EQ(two.walls.size(), 8u);
    // An empty text on a wall's arrow means that side leads nowhere. Level 1 ends that way, while
    // the last wall of level 2 leads left to "main".
    EXPECT_TRUE(one.walls.back().right.empty());
    EXPECT_EQ(two.walls.back().left, "main");
    // wall() counts from 1 and the JSON list from 0, so wall(6) is the entry the fault table below
    // changes as walls[5]. The assertion stops the test before an absent gate is dereferenced.
    ASSERT_TRUE(two.wall(6)->rightWhen);
    EXPECT_EQ(two.wall(6)->rightWhen->list, "HitArr");
    EXPECT_EQ(two.wall(6)->rightWhen->index, 31);
    ASSERT_EQ(one.counters.size(), 3u);
    EXPECT_TRUE(two.counters.empty());
    // newGame holds just the fields that the level's store has, which is why a start value for
    // open14 is refused for level 2 further down.
    EXPECT_EQ(one.newGame.count("open14"), 1u);
    EXPECT_EQ(two.newGame.count("open14"), 0u);
}

// Each case damages a shipped description in one place, so the refusal can be traced to that
// change alone.
TEST(LevelDataTest, AFaultyDescriptionIsRefusedNamingFileAndKey) {
    const struct {
        const char* what;
        // Picks the shipped description to damage and is also the level number handed to parse().
        // It matters where a rule depends on the level, such as open14, which level 2 lacks.
        int level;
        // Edits the document in place. Assigning through [] adds a key that isn't there yet, which
        // is how "wallz" and "rigth" get in.
        std::function<void(json&)> change;
        // Pieces that must all occur in the message. The first is the quoted path of the key, with
        // list positions counted from 0.
        std::vector<const char*> says;
    } cases[] = {
        {"unknown key",
         1,
         [](json& d) { d["wallz"] = json::array(); },
         {"\"wallz\"", "is not a key"}},
        {"unknown wall key",
         1,
         [](json& d) { d["walls"][2]["rigth"] = "f3"; },
         {"\"walls[2].rigth\"", "is not a key"}},
        {"missing class", 1, [](json& d) { d.erase("class"); }, {"\"class\"", "is missing"}},
        {"lock not true or false",
         2,
         [](json& d) { d["locked"] = "yes"; },
         {"\"locked\"", "not true or false"}},
        {"storage name not a text",
         1,
         [](json& d) { d["storageName"] = 22; },
         {"\"storageName\"", "holds 22, not a text"}},
        {"spots not a number",
         2,
         [](json& d) { d["walls"][1]["spots"] = "3"; },
         {"\"walls[1].spots\"", "not a whole number"}},
        {"missing wall label",
         1,
         [](json& d) { d["walls"][0].erase("label"); },
         {"\"walls[0].label\"", "is missing"}},
        {"arrow to no wall",
         1,
         [](json& d) { d["walls"][0]["right"] = "f9"; },
         {"\"walls[0].right\"", "\"f9\""}},
        {"gate on a number field",
         2,
         [](json& d) { d["walls"][5]["rightWhen"]["list"] = "total"; },
         {"\"walls[5].rightWhen.list\"", "a list of the level's store"}},
        {"unknown store field",
         1,
         [](json& d) { d["store"]["Objarr"] = json::array(); },
         {"\"store.Objarr\"", "is not a store field"}},
        {"number field given a text",
         1,
         [](json& d) { d["store"]["total"] = "58"; },
         {"\"store.total\"", "not a whole number"}},
        {"flag given a number",
         2,
         [](json& d) { d["store"]["HitClip"] = 0; },
         {"\"store.HitClip\"", "not true or false"}},
        {"list given a number",
         1,
         [](json& d) { d["store"]["MArr2"] = 2; },
         {"\"store.MArr2\"", "not a list"}},
        {"short list form with a bad count",
         1,
         [](json& d) {
             // Pairs that start with a text make a JSON object, so the list gives way to the short
             // form {"each": 1, "count": -1}.
             d["store"]["ObjArr"] = {{"each", 1}, {"count", -1}};
         },
         {"\"store.ObjArr.count\"", "whole number from 0"}},
        {"start value of a field the level lacks",
         2,
         [](json& d) {
             // The double braces matter: they make the object {"open14": true}, while single ones
             // would make a list of two items.
             d["start"] = {{"open14", true}};
         },
         {"\"start.open14\"", "not a field of the level's store"}},
        {"field the level needs",
         1,
         [](json& d) { d["store"].erase("total"); },
         {"\"store.total\"", "is missing"}},
        {"counted item past the last id",
         1,
         [](json& d) { d["counters"][0]["item"] = 59; },
         {"\"counters[0].item\"", "not an item id"}},
        {"count in a list field",
         1,
         [](json& d) { d["counters"][1]["count"] = "ObjArr"; },
         {"\"counters[1].count\"", "a number field"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json d = shipped(c.level);
        c.change(d);
        try {
            // The first argument only labels the messages; the description itself comes from the
            // dumped text.
            LevelData::parse("levelX/level.json", d.dump(), c.level);
            // Reached only if parse() accepts the damaged text. The failure is recorded and the
            // loop goes on with the next case.
            ADD_FAILURE() << "accepted";
        } catch (const rt::LibraryError& e) {
            const std::string msg = e.what();
            // rfind with start position 0 can match only at the very beginning, so the message has
            // to open with the file's name.
            EXPECT_EQ(msg.rfind("levelX/level.json: ", 0), 0u) << msg;
            for (const char* s : c.says) EXPECT_NE(msg.find(s), std::string::npos) << msg;
        }
    }
    // Text that breaks off and isn't JSON must also arrive as a LibraryError, not as the JSON
    // library's own exception.
    EXPECT_THROW(LevelData::parse("levelX/level.json", "{\"walls\": [", 1), rt::LibraryError);
}

// A third level is one description more: it is found beside the others, its class is bound to
// a level of its number, and a class that another level already names is refused.
TEST(LevelDataTest, AThirdLevelIsFoundAndItsClassBound) {
    // The process id keeps test runs that go on side by side out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("escape-levels-" + std::to_string(::getpid()));
    // The loaded levels are shared by the whole process, so the shipped ones are read back however
    // the test ends, even when a fatal assertion returns early. Passing an error code to
    // remove_all keeps a file system error from being thrown out of the destructor.
    struct Restore {
        fs::path root;
        ~Restore() {
            LevelData::loadDirectory(LevelData::defaultDirectory());
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    } restore{root};
    auto write = [&](const std::string& set, int n, const json& d) {
        fs::create_directories(root / set / ("level" + std::to_string(n)));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadDirectory() reads it.
        std::ofstream(root / set / ("level" + std::to_string(n)) / "level.json") << d.dump();
    };
    // Built from level 2, which is where the locked flag checked below comes from. Class and
    // storage name are replaced so that they differ from those of the first two levels.
    json third = shipped(2);
    third["class"] = "Trell3";
    third["storageName"] = "tovrilka3";
    for (const char* set : {"good", "twice"}) {
        write(set, 1, shipped(1));
        write(set, 2, shipped(2));
    }
    write("good", 3, third);
    third["class"] = "Trell1";
    write("twice", 3, third);

    LevelData::loadDirectory((root / "good").string());
    EXPECT_EQ(LevelData::count(), 3);
    EXPECT_EQ(LevelData::numberOfClass("Trell3"), 3);
    EXPECT_TRUE(LevelData::of(3)->locked);
    // Filled after the folder is loaded, since the class names to bind come from the descriptions
    // read.
    rt::ClassRegistry classes;
    level::registerLevelClasses(classes);
    for (int n : {1, 2, 3}) {
        auto made =
            std::dynamic_pointer_cast<level::Level>(classes.make("Trell" + std::to_string(n)));
        ASSERT_NE(made, nullptr) << n;
        EXPECT_EQ(made->number(), n);
    }
    EXPECT_EQ(level::storeOfLevel(3).data().storageName, "tovrilka3");

    try {
        LevelData::loadDirectory((root / "twice").string());
        ADD_FAILURE() << "accepted";
    } catch (const rt::LibraryError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("level3/level.json: key \"class\" holds \"Trell1\""), std::string::npos)
            << msg;
        EXPECT_NE(msg.find("level 1"), std::string::npos) << msg;
    }
    EXPECT_EQ(LevelData::count(), 3) << "a refused folder leaves the levels read before";
}

}  // namespace
