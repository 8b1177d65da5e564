// A level's saved record: the keys a save writes, the types its values keep through the device,
// a continue from it, and records that cannot be continued.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "app/common/GameHost.h"
#include "level/Level.h"
#include "level/SavedRecord.h"
#include "platform/sdl/FileStoreDevice.h"
#include "runtime/TestServices.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace {

namespace fs = std::filesystem;
using level::SavedRecord;
using rt::List;
using rt::Value;
using Data = std::map<std::string, Value>;

// Any number other than 1 gets the second name, so callers have to pass 1 or 2. The tests use the
// result as the key into the memory device's `files`.
const char* storageName(int n) {
    return n == 1 ? "tovrilka22" : "tovrilka4";
}

// One run of the app on a store device.
class Game {
public:
    explicit Game(rt::StoreDevice& device)
        : host_(app::GameHost::defaultAssetsDir(),
                app::PlatformServices{&sound_, &device, &app_, &ads_, nullptr}) {
        // Shell state such as `MyVar::ntmc` is static and outlives a Game, so it is reset before
        // boot. Otherwise a second run in the same test would start from what the first one left
        // behind.
        gametest::resetShellState();
        host_.boot();
    }

    rt::Stage& stage() { return host_.stage(); }
    shell::Ads& shell() { return *host_.shell(); }
    // Dereferences the hosted level, so `host` or `newGame` has to come first.
    level::Level& level() { return *shell().currentSWF(); }

    // The level menu, then level n hosted at its start page.
    level::Level& host(int n) {
        shell().gotoAndStop(4);
        // `LoadCompleteFun` takes no argument; the level number reaches it through this static,
        // which therefore has to be set before the call.
        shell::MyVar::ntmc = n;
        shell().LoadCompleteFun();
        stage().advanceMs(150);  // the shell's input comes back after 100 ms
        return level();
    }
    // A new game of level n, standing on its first wall.
    level::Level& newGame(int n) {
        // `host` also waits until input is accepted again, so the tap on the start page is not
        // lost.
        host(n);
        tap("play_btn");
        return level();
    }
    // Returns void because `ASSERT_NE` needs that. A missing child ends this function alone; the
    // calling test runs on with the failure recorded.
    void tap(const char* levelChild) {
        rt::DisplayObject* obj = level().child(levelChild);
        ASSERT_NE(obj, nullptr) << levelChild;
        gametest::tap(stage(), *obj);
    }
    // The tests read frame 1 of this button as "a continue is offered" and frame 2 as "none".
    int continueFrame() { return level().clip("loadbtn")->currentFrame(); }

private:
    rt::RecordingSound sound_;
    rt::FakeApp app_;
    rt::NullAds ads_;
    // Declared last because it is built with the addresses of the three members above: they exist
    // before it does and are destroyed after it.
    app::GameHost host_;
};

// The record a save of a new game of level n writes, as the device holds it.
std::string savedBytes(int n) {
    rt::MemoryStoreDevice device;
    Game game(device);
    game.newGame(n).saveFun();
    // Read while the game is still running, so the save must have reached the device by the time
    // `saveFun` returns. `at` throws if nothing was written under that name.
    return device.files.at(storageName(n));
}

// A directory of its own for a file store, removed afterwards.
class TempDir {
public:
    // The process id keeps test processes running side by side apart, and the counter separates
    // directories within one process. Removing the path first clears what an earlier process with
    // the same id may have left. The directory itself is not created here.
    TempDir() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("escape-saved-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
    }
    ~TempDir() {
        // The overload taking an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

TEST(SavedRecordTest, ASaveWritesEveryKeyOfTheLevel) {
    // Expected key count and the label of a late view for each level; the two levels save
    // different sets of keys.
    const struct {
        int level;
        size_t keys;
        const char* lastView;
    } cases[] = {{1, 91, "f6"}, {2, 82, "f7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        rt::MemoryStoreDevice device;
        Game game(device);
        level::Level& lvl = game.newGame(c.level);
        lvl.gotoAndStop(c.lastView);
        lvl.store().array = List{Value(3), Value(1)};
        // The 5 is a marker: if a save took this list instead of `dummyarry`, the check of "arr"
        // below would find [5] rather than [].
        lvl.arr = List{Value(5)};  // a save keeps `dummyarry` under "arr"
        lvl.saveFun();

        auto keys = SavedRecord::keys(c.level);
        EXPECT_EQ(keys.size(), c.keys);
        // Decodes the bytes on the device rather than asking the record in memory, so the check
        // covers what was really written.
        Data onDevice = rt::SharedRecord::decode(device.files.at(storageName(c.level)));
        EXPECT_EQ(onDevice.size(), c.keys);
        // Together with the equal sizes above, finding each expected key means that the device
        // holds no extra ones.
        for (const auto& k : keys) EXPECT_EQ(onDevice.count(k), 1u) << k;
        EXPECT_EQ(lvl.record().size(), static_cast<int>(c.keys));
        EXPECT_EQ(onDevice.at("array").debug(), "[3,1]");
        EXPECT_EQ(onDevice.at("arr").debug(), "[]");
        // Level 1 saves the list of its store under this key, level 2 the one of the level object.
        EXPECT_EQ(onDevice.at("clueArr").debug(), c.level == 1
                                                      ? lvl.store().clueArr.toValue().debug()
                                                      : lvl.clueArr.toValue().debug());
        // The set-up flag is not part of a record, so a continued game starts without it and has
        // to run its set-up itself.
        EXPECT_FALSE(onDevice.count("once"));
        EXPECT_TRUE(SavedRecord::offersContinue(lvl));  // the level's own save fits it
    }
}

TEST(SavedRecordTest, EveryValueKeepsItsTypeThroughTheDevice) {
    rt::MemoryStoreDevice device;
    Data written;
    {
        Game game(device);
        level::Level& lvl = game.newGame(1);
        level::LevelStore& st = lvl.store();
        st.JoinArr.set(1, Value(0));
        // Text made of digits, which must not come back as a number. The 0 set just above is the
        // opposite case: a number in a list whose element 2 is text.
        st.PuzzleArr.set(3, Value("6034"));
        st.openArr.set(17, Value("open"));  // past the end: unset elements between
        st.open5 = true;
        // A whole number in a field of type double; the check further down expects it back as a
        // real, not as an int.
        lvl.timeCnt = 417;
        lvl.saveFun();
        EXPECT_TRUE(lvl.record().get("min").isNone());  // no clock step yet
        EXPECT_TRUE(lvl.record().get("sec").isNone());

        // One second makes one clock step, after which "min" and "sec" exist as the texts "00" and
        // "01". The second save then has values for both.
        game.stage().advanceMs(1000);
        lvl.saveFun();
        // Copied out because the game and its record end with this block, while the comparison
        // below runs on a new store reading the same device.
        written = lvl.record().data();
    }
    rt::LocalStore again(device);
    rt::SharedRecord& back = again.open(storageName(1));
    EXPECT_EQ(back.loadError(), "");
    ASSERT_EQ(back.size(), 91);
    // `debug()` puts text in quotes, so a text that came back as a number would show up here. Real
    // and int are told apart by the explicit checks that follow.
    for (const auto& [key, v] : written) EXPECT_EQ(back.get(key).debug(), v.debug()) << key;
    EXPECT_TRUE(back.get("timeCnt").isReal());
    EXPECT_TRUE(back.get("score").isInt());
    EXPECT_EQ(back.get("min").debug(), "\"00\"");
    EXPECT_EQ(back.get("sec").debug(), "\"01\"");

    // Read back into a new run: the kinds arrive in the store.
    Game game(device);
    level::Level& lvl = game.host(1);
    ASSERT_EQ(game.continueFrame(), 1);
    game.tap("loadbtn");
    const level::LevelStore& st = lvl.store();
    EXPECT_TRUE(st.JoinArr.get(1).isInt());
    EXPECT_EQ(st.JoinArr.get(1), Value(0));
    EXPECT_TRUE(st.JoinArr.get(2).isText());
    EXPECT_TRUE(st.PuzzleArr.get(3).isText());
    EXPECT_EQ(st.PuzzleArr.get(3).toText(), "6034");
    EXPECT_TRUE(st.openArr.get(16).isUnset());
    EXPECT_EQ(st.openArr.get(17), Value("open"));
    EXPECT_TRUE(st.open5);
    EXPECT_EQ(st.ZoomClip.debug(), "null");
    EXPECT_TRUE(lvl.clockShown);
}

// A continue restores the wall, the open close-up, the strip, the clock and the score, through
// the memory device and through files read by a new process.
TEST(SavedRecordTest, AContinueRestoresTheGame) {
    // The same story runs on both devices. With files, the second run gets a new
    // `FileStoreDevice`, so what it knows can come only from the folder.
    for (bool files : {false, true}) {
        SCOPED_TRACE(files ? "file store" : "memory store");
        TempDir dir;
        rt::MemoryStoreDevice memory;
        std::unique_ptr<sdlp::FileStoreDevice> file;
        // The device of one run of the app: the same memory, or the same folder read anew.
        auto device = [&]() -> rt::StoreDevice& {
            if (!files) return memory;
            // The assignment destroys the previous device, so the game using it must be gone by
            // then; the inner block below sees to that. The pointer lives outside the lambda so
            // that the device outlasts the call.
            file = std::make_unique<sdlp::FileStoreDevice>(dir.str());
            return *file;
        };
        struct Saved {
            int frame, topCount, timerunss, score;
            double timeCnt;
            std::string min, sec;
            List array;
        } saved{};
        {
            Game game(device());
            level::Level& lvl = game.newGame(1);
            lvl.gotoAndStop("f2");
            level::LevelStore& st = lvl.store();
            // An open close-up is stored as a number and a flag that must agree: a record with one
            // and not the other is refused, as the table of unfit records below shows.
            st.TopCount = 2;
            st.HitClip = true;
            st.array = List{Value(12), Value(5), Value(1)};
            // Held items have 0 in `ObjArr`. Item 2, left at 1 here, is changed after the save to
            // show that later play is not restored.
            for (int id : {12, 5, 1}) st.ObjArr.set(id, Value(0));
            game.stage().advanceMs(61000);
            ASSERT_TRUE(lvl.clockShown);
            // Filled by position in the order of the struct's members; swapping two of the ints
            // would still compile.
            saved = {lvl.currentFrame(), st.TopCount, lvl.timerunss, lvl.score,
                     lvl.timeCnt,        lvl.min,     lvl.sec,       st.array};
            lvl.saveFun();
            // Play on without saving: nothing of it reaches the device.
            lvl.score += 100;
            st.ObjArr.set(2, Value(0));
        }
        Game game(device());
        level::Level& lvl = game.host(1);
        ASSERT_EQ(game.continueFrame(), 1);
        game.tap("loadbtn");
        const level::LevelStore& st = lvl.store();
        EXPECT_EQ(lvl.currentFrame(), saved.frame);
        EXPECT_EQ(lvl.currentLabel(), "f2");
        EXPECT_EQ(st.TopCount, saved.topCount);
        EXPECT_TRUE(st.HitClip);
        EXPECT_EQ(st.array, saved.array);
        EXPECT_EQ(lvl.array, saved.array);
        EXPECT_EQ(st.ObjArr.get(5), Value(0));
        EXPECT_EQ(st.ObjArr.get(2), Value(1));
        EXPECT_EQ(lvl.timerunss, saved.timerunss);
        EXPECT_EQ(lvl.min, saved.min);
        EXPECT_EQ(lvl.sec, saved.sec);
        EXPECT_EQ(lvl.score, saved.score);
        EXPECT_EQ(lvl.timeCnt, saved.timeCnt);
        EXPECT_TRUE(lvl.once);  // the wall reached ran the game's set-up
    }
}

TEST(SavedRecordTest, ASaveBeforeTheFirstWallKeepsTheEarlierRecord) {
    rt::MemoryStoreDevice device;
    device.files[storageName(1)] = savedBytes(1);
    const std::string before = device.files[storageName(1)];
    Game game(device);
    level::Level& lvl = game.host(1);
    // Counted after the level is hosted, so that writes made while starting up do not matter and
    // the difference is due to the save alone.
    const int writes = device.writes;
    const Data inMemory = lvl.record().data();
    lvl.saveFun();
    EXPECT_EQ(device.writes, writes);
    EXPECT_EQ(device.files[storageName(1)], before);
    EXPECT_EQ(lvl.record().size(), static_cast<int>(inMemory.size()));
    EXPECT_EQ(game.continueFrame(), 1);
}

// A game left without a save (the level's "levels" button) leaves lastFrame alone in the
// record in memory: no continue, and nothing on the device to set aside.
TEST(SavedRecordTest, AGameNeverSavedOffersNoContinue) {
    rt::MemoryStoreDevice device;
    Game game(device);
    level::Level& lvl = game.newGame(1);
    // Reaching the first wall has put one key into the record in memory without a save.
    ASSERT_EQ(lvl.record().size(), 1);
    // Going back to the start page looks at the record again. One holding a lone key in memory
    // must pass silently, whereas the same record on the device is reported and set aside.
    testing::internal::CaptureStderr();
    lvl.gotoAndStop("playpage");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(game.continueFrame(), 2);
    // With no continue offered the button does nothing, so the level stays on its start page.
    game.tap("loadbtn");
    EXPECT_EQ(lvl.currentLabel(), "playpage");
    EXPECT_TRUE(device.files.empty());
}

// A clock and score at the ceiling the check accepts stay there, so the game saves on and its
// record continues again; one step past the ceiling is refused.
TEST(SavedRecordTest, ClockAndScoreStopAtTheCeilingAndStillSave) {
    const int top = level::Level::kClockCeiling;
    const Data good = rt::SharedRecord::decode(savedBytes(1));
    // A tick adds 1 to the clock and 7 to the score, so 59 and 700 become 62 and 721. From ten
    // below the ceiling the score goes 699999990, 699999997, then 700000000 instead of 700000004,
    // and stays there.
    const struct {
        const char* what;
        int timerunss, score;
        int timerunssAfter, scoreAfter;  // after three ticks
    } cases[] = {
        {"both at the ceiling", top, top, top, top},
        {"clock one below", top - 1, 0, top, 21},
        {"score a step below", 0, top - 10, 3, top},
        {"well below", 59, 700, 62, 721},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::MemoryStoreDevice device;
        Data d = good;
        d["timerunss"] = Value(c.timerunss);
        d["score"] = Value(c.score);
        device.files["tovrilka22"] = rt::SharedRecord::encode(d);
        {
            Game game(device);
            level::Level& lvl = game.host(1);
            ASSERT_EQ(game.continueFrame(), 1);
            game.tap("loadbtn");
            // Checked before time advances: the three ticks counted below must start from exactly
            // the loaded value.
            ASSERT_EQ(lvl.timerunss, c.timerunss);
            game.stage().advanceMs(3000);
            EXPECT_EQ(lvl.timerunss, c.timerunssAfter);
            EXPECT_EQ(lvl.score, c.scoreAfter);
            lvl.saveFun();
        }
        // Capturing starts before the game is built, so a complaint about the record made at any
        // point up to hosting the level is caught.
        testing::internal::CaptureStderr();
        Game game(device);
        level::Level& lvl = game.host(1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(game.continueFrame(), 1);
        game.tap("loadbtn");
        EXPECT_EQ(lvl.timerunss, c.timerunssAfter);
        EXPECT_EQ(lvl.score, c.scoreAfter);
    }
    for (const char* key : {"timerunss", "score"}) {
        Data d = good;
        d[key] = Value(top + 1);
        rt::MemoryStoreDevice device;
        // The record is filled in memory and handed straight to `check`, with a freshly reset
        // store to compare against; no game runs here.
        rt::SharedRecord rec(device, "tovrilka22");
        rec.data() = d;
        level::LevelStore fresh(1);
        fresh.reset_fun();
        EXPECT_EQ(
            SavedRecord::check(rec, fresh),
            "key \"" + std::string(key) + "\" holds 700000001, not a count from 0 to 700000000");
    }
}

// Records on the device that cannot be continued: no continue, the file kept under a new name,
// one line on standard error, and a new game runs.
TEST(SavedRecordTest, ARecordThatDoesNotFitIsSetAside) {
    const Data good1 = rt::SharedRecord::decode(savedBytes(1));
    const std::string good2 = savedBytes(2);
    // Both helpers work on a copy of the good record, so each case breaks just what it names and
    // the cases do not affect one another.
    auto with = [&](std::initializer_list<std::pair<const char*, Value>> changes) {
        Data d = good1;
        for (const auto& [k, v] : changes) d[k] = v;
        return rt::SharedRecord::encode(d);
    };
    auto without = [&](const char* key) {
        Data d = good1;
        d.erase(key);
        return rt::SharedRecord::encode(d);
    };
    // The list has 51 elements because index 0 is there besides the 50 values; the expected
    // message counts it too.
    List shortObjArr = List::oneBased(50, Value(1));
    List otherInwArr = List(good1.at("InwArr").list());
    otherInwArr.set(1, Value(9));
    // Each `says` is a part of the reported line. The overflowing score is one below the int
    // maximum, so a single step of 7 would pass it. Wall frames start at 4, which makes
    // `lastFrame` 6 wall 3. Level 2's 82 keys all occur among level 1's 91, hence 9 lacking.
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"missing key", without("MArr3"), "key \"MArr3\" is missing"},
        {"wrong type", with({{"ksk", Value("12")}}),
         "key \"ksk\" holds \"12\", not a whole number"},
        {"score the clock step would overflow", with({{"score", Value(2147483646)}}),
         "key \"score\" holds 2147483646, not a count from 0 to 700000000"},
        {"item held twice", with({{"array", Value(Value::ListData{Value(5), Value(5)})}}),
         "key \"array\" holds item 5 twice"},
        {"other capacity", with({{"INVCount", Value(-1)}}), "key \"INVCount\" holds -1, not 100"},
        {"open flag without a close-up", with({{"HitClip", Value(true)}, {"TopCount", Value(0)}}),
         "key \"HitClip\" holds true while no close-up is open (\"TopCount\" 0)"},
        {"close-up number without the open flag",
         with({{"HitClip", Value(false)}, {"TopCount", Value(3)}}),
         "key \"TopCount\" holds 3 while no close-up is open (\"HitClip\" false)"},
        {"item id out of range", with({{"array", Value(Value::ListData{Value(5), Value(59)})}}),
         "key \"array\" holds 59, not an item id (1 to 58)"},
        {"spot out of range", with({{"MArr3", Value(Value::ListData{Value(""), Value(11)})}}),
         "key \"MArr3\" holds 11, not a spot of wall 3"},
        {"close-up the wall lacks", with({{"lastFrame", Value(6)}, {"TopCount", Value(6)}}),
         "key \"TopCount\" holds 6, not 0 or a spot of wall 3"},
        {"list too short", with({{"ObjArr", shortObjArr.toValue()}}),
         "key \"ObjArr\" holds a list of 51, not of at least 121"},
        {"wrong total", with({{"total", Value(57)}}), "key \"total\" holds 57, not 58"},
        {"wrong InwArr", with({{"InwArr", otherInwArr.toValue()}}),
         "key \"InwArr\" holds 9 at index 1, not the level's 8"},
        {"lastFrame only", rt::SharedRecord::encode({{"lastFrame", Value(5)}}),
         "the record lacks 90 of its 91 keys"},
        {"lastFrame 3", with({{"lastFrame", Value(3)}}),
         "key \"lastFrame\" holds 3, not a wall frame (4 to 10)"},
        {"the other level's record", good2, "the record lacks 9 of its 91 keys"},
        {"not JSON", "{\"format\": \"escape-record\", \"da", "not valid JSON"},
        {"another program's file", "{\"format\": \"notes\", \"data\": {}}",
         "not a saved record of this game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::MemoryStoreDevice device;
        device.files["tovrilka22"] = c.bytes;
        testing::internal::CaptureStderr();
        Game game(device);
        level::Level& lvl = game.host(1);
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(err.rfind("escape: saved game \"tovrilka22\" set aside: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("(kept as tovrilka22.broken-1)\n"), std::string::npos) << err;
        // The first line break must be the last character. Empty output would also satisfy this
        // comparison, so it relies on the prefix check above.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
        EXPECT_EQ(device.files.count("tovrilka22"), 0u);
        // The bytes must be kept unchanged, even where they could not be parsed. The suffix is 1
        // in each case because each has a new device.
        EXPECT_EQ(device.files["tovrilka22.broken-1"], c.bytes);
        EXPECT_EQ(lvl.record().size(), 0);
        EXPECT_EQ(game.continueFrame(), 2);

        game.tap("loadbtn");
        EXPECT_EQ(lvl.currentLabel(), "playpage");
        game.tap("play_btn");
        EXPECT_EQ(lvl.currentLabel(), "main");
        // The new game saves under the original name, now free again, and the copy set aside must
        // survive that save.
        lvl.saveFun();
        EXPECT_TRUE(SavedRecord::offersContinue(lvl));
        EXPECT_EQ(device.files["tovrilka22.broken-1"], c.bytes);
    }
}

}  // namespace
