#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/StoreField.h"
#include "runtime/LocalStore.h"
#include "runtime/Value.h"

namespace level {

using rt::List;
using rt::Value;

// One level's game state: which items still lie in the rooms, which tools were used, which
// puzzles are solved, the live spots of each wall, the open close-up, the inventory order and
// the wall the player stands on. It lives for the app's run, apart from the level object, and
// room clips read and write its fields directly. Lists are 1-based with "" at index 0; only
// `array` (the inventory order, newest first) counts from 0. Which fields the level has, their
// new-game values and the storage name come from the level's description (LevelData).
class LevelStore {
public:
    explicit LevelStore(int levelNumber);
    // The fields table points into the store itself.
    LevelStore(const LevelStore&) = delete;
    LevelStore& operator=(const LevelStore&) = delete;

    int levelNumber() const { return level_; }
    const LevelData& data() const { return *data_; }
    // Storage name of the level's saved record.
    const char* storageName() const { return data_->storageName.c_str(); }

    // The first touch: start values, and the saved record opened (one that cannot be continued
    // is set aside, SavedRecord::screen). Later calls change nothing unless the local store is
    // another one (tests).
    void touch(rt::LocalStore& store);
    rt::SharedRecord& record() { return *so; }
    bool touched() const { return so != nullptr; }

    // New-game values; every list becomes a fresh list. Leaves the saved record alone.
    void reset_fun();

    List& marr(int wall);   // MArr1 .. MArr11
    bool* openFlag(int k);  // open2 .. open14, nullptr outside the level's fields

    // Field access by name, for saving and loading and for the headless player.
    using Kind = FieldKind;
    using Field = StoreField;
    // The fields this level keeps, in the order a save writes them.
    const std::vector<Field>& fields() const { return fields_; }
    const Field* field(const std::string& name) const;
    Value get(const std::string& name) const;
    // False when the name is not a field of this level or the value does not fit its kind.
    bool set(const std::string& name, const Value& v);

    // --- fields of both levels ---
    int lastFrame = 0;
    int TopCount = 0;
    bool HitClip = false;
    int total = 0;
    List MArr1, MArr2, MArr3, MArr4, MArr5, MArr6, MArr7, MArr8, MArr9, MArr10, MArr11;
    List array;
    int INVCount = 100;
    List InwArr, ObjArr, HitArr, PuzzleArr, openArr, JoinArr;
    int BlackCount = 0, WhiteCount = 0;
    bool open2 = false, open3 = false, open4 = false, open5 = false, open6 = false, open7 = false,
         open8 = false, open9 = false, open10 = false, open11 = false, open12 = false,
         open13 = false;

    // --- only the levels whose description lists them (level 1; level 2 keeps BlackArr and
    // KNArr as saved-only fields) ---
    int SilverCount = 0;
    List BlackArr, SilverArr, CutArr, ScrewArr, KNArr, closeArr, clueArr, CoinArr;
    bool boardpaper = false, glasspaper = false, open14 = false;

    // --- saved, never read by game logic ---
    int NCount = 0, cnt = 0, ClueCount = 0, CmCount = 0, CmCount2 = 0, PuzCount = 0, ScrewCount = 0,
        Ntotal = 25, down_num = 0;
    bool menu_clicked = false, EntClip = false, ShotClip = false;
    std::string ZoomCount;
    Value ZoomClip = Value::none();
    List hArr1, hArr2, WhiteArr, BlueArr, TshirtArr;

    rt::SharedRecord* so = nullptr;

private:
    void startValues();

    int level_;
    std::shared_ptr<const LevelData> data_;
    uint64_t openedIn_ = 0;  // serial of the local store the record came from
    std::vector<Field> fields_;
};

// The two stores of the app's run.
class MyVar1 {
public:
    static LevelStore& get();
};
class MyVar2 {
public:
    static LevelStore& get();
};
LevelStore& storeOfLevel(int levelNumber);

}  // namespace level
