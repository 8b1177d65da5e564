/*
 * Checks the store that holds one level's game fields: its new-game values, its reset, its tie to
 * a saved record, and access to fields by name. A store is built from a level number, which
 * decides the fields it has and their start values. The fields can be reached both as members and
 * through get() and set(), and both ways must lead to the same data. touch() ties the store to a
 * LocalStore and opens the record that record() then returns, so it has to come first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "level/LevelStore.h"
#include "runtime/TestServices.h"

namespace {

using level::LevelStore;
using rt::List;
using rt::Value;

// Slot 0 holds an empty text because the items are addressed from 1: numbered(3) gives "", 1, 2,
// 3, a list of length 4.
List numbered(int n) {
    List l{Value("")};
    for (int i = 1; i <= n; ++i) l.push(Value(i));
    return l;
}

// The fields point into their store: a copy would write into the original.
static_assert(!std::is_copy_constructible_v<LevelStore>);
static_assert(!std::is_copy_assignable_v<LevelStore>);

TEST(LevelStoreTest, NewGameValues) {
    struct Case {
        int level;
        const char* field;
        Value want;
    };
    const Case cases[] = {
        {1, "total", Value(58)},
        {2, "total", Value(32)},
        {1, "INVCount", Value(100)},
        {2, "Ntotal", Value(25)},
        {1, "lastFrame", Value(0)},
        {1, "HitClip", Value(false)},
        {2, "open13", Value(false)},
        {1, "ZoomCount", Value("")},
        {1, "ZoomClip", Value::none()},
        {1, "array", List{}.toValue()},
        {1, "MArr1", numbered(10).toValue()},
        {2, "MArr1", numbered(5).toValue()},
        {1, "MArr2", List{Value(""), Value(2)}.toValue()},
        {2, "MArr5", List{Value(""), Value(1)}.toValue()},
        {1, "MArr11", List{Value("")}.toValue()},
        {1, "ObjArr", List::oneBased(120, Value(1)).toValue()},
        {2, "HitArr", List::oneBased(60, Value(1)).toValue()},
        {1, "openArr", List::oneBased(13, Value("close")).toValue()},
        {2, "openArr", List::oneBased(9, Value("close")).toValue()},
        {2, "JoinArr", List::oneBased(2, Value("close")).toValue()},
        {1, "BlackArr", List::oneBased(16, Value(1)).toValue()},
        {2, "KNArr", List::oneBased(6, Value(1)).toValue()},
        {2, "InwArr", List{Value(""), 14, 4, 19, 8, 10, 24, 23, 27, 6}.toValue()},
    };
    LevelStore one(1), two(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " " + c.field);
        LevelStore& s = c.level == 1 ? one : two;
        // debug() writes a text in quotes, so the comparison also sees the kinds of the items
        // inside a list.
        EXPECT_EQ(s.get(c.field).debug(), c.want.debug());
    }
}

TEST(LevelStoreTest, PuzzleAnswersStartAsTexts) {
    LevelStore one(1);
    // Length 25 is the empty slot 0 plus 24 answers; for level 2 it is 20, with 19 answers.
    ASSERT_EQ(one.PuzzleArr.length(), 25);
    EXPECT_EQ(one.PuzzleArr.get(0), Value(""));
    for (int i = 1; i <= 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(one.PuzzleArr.get(i).isText());
        EXPECT_EQ(one.PuzzleArr.get(i), Value(std::to_string(i)));
    }
    LevelStore two(2);
    EXPECT_EQ(two.PuzzleArr.length(), 20);
    EXPECT_EQ(two.PuzzleArr.get(19).debug(), "\"19\"");
}

TEST(LevelStoreTest, StorageNames) {
    EXPECT_STREQ(LevelStore(1).storageName(), "tovrilka22");
    EXPECT_STREQ(LevelStore(2).storageName(), "tovrilka4");
}

// The fields are changed in three ways, an item overwritten, a list lengthened and a number set,
// and a reset has to undo them all. The record is separate data: its total stays 5 while the field
// returns to 32.
TEST(LevelStoreTest, ResetGivesFreshListsAndLeavesTheRecordAlone) {
    rt::MemoryStoreDevice device;
    rt::LocalStore store(device);
    LevelStore s(2);
    s.touch(store);
    s.record().set("total", Value(5));
    s.MArr1.set(2, Value(0));
    s.ObjArr.push(Value(9));
    s.total = 3;
    s.reset_fun();
    EXPECT_EQ(s.get("MArr1").debug(), numbered(5).toValue().debug());
    // Slot 0 plus 120 items; the pushed item would have made it 122.
    EXPECT_EQ(s.ObjArr.length(), 121);
    EXPECT_EQ(s.total, 32);
    EXPECT_EQ(s.record().get("total"), Value(5));
}

TEST(LevelStoreTest, TouchOpensTheRecordOncePerStore) {
    rt::MemoryStoreDevice device;
    rt::LocalStore first(device), second(device);
    LevelStore s(1);
    EXPECT_FALSE(s.touched());
    s.touch(first);
    // Comparing addresses shows that open() hands out one and the same record for a name, not an
    // equal copy.
    EXPECT_EQ(&s.record(), &first.open("tovrilka22"));
    s.total = 7;
    // Touching the same store again must leave the game in progress alone, so total stays 7. The
    // touch with another store below starts the fields over, back to 58.
    s.touch(first);
    EXPECT_EQ(s.total, 7);
    s.touch(second);
    EXPECT_EQ(s.total, 58);
    EXPECT_EQ(&s.record(), &second.open("tovrilka22"));

    // A new store where a gone one stood is another store. (GCC's optimiser wrongly thinks
    // the re-emplaced store's map may be read uninitialised.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    std::optional<rt::LocalStore> place;
    // An optional keeps its object inside itself, so the second emplace puts the new store at the
    // address of the destroyed one. Recognising a store by address alone would take it for the old
    // one and leave total at 7.
    place.emplace(device);
    s.touch(*place);
    s.total = 7;
    place.reset();
    place.emplace(device);
    s.touch(*place);
    EXPECT_EQ(s.total, 58);
    EXPECT_EQ(&s.record(), &place->open("tovrilka22"));
#pragma GCC diagnostic pop
}

TEST(LevelStoreTest, SetByNameRefusesWrongKindsAndUnknownNames) {
    struct Case {
        int level;
        const char* field;
        Value v;
        bool taken;
    };
    // A value is taken only if its kind fits the field: 4.0 passes as a whole number, "5" and true
    // don't. ZoomClip takes both a text and a number. The level counts too, as open14 is known to
    // level 1 but not to level 2, and names must match exactly, so "total " with a trailing blank
    // is refused.
    const Case cases[] = {
        {1, "total", Value(5), true},
        {1, "total", Value(4.0), true},
        {1, "total", Value("5"), false},
        {1, "total", Value(true), false},
        {1, "total", Value(), false},
        {1, "HitClip", Value(true), true},
        {1, "HitClip", Value(1), false},
        {1, "ZoomCount", Value("x3"), true},
        {1, "ZoomCount", Value(3), false},
        {1, "MArr3", List{Value(""), Value(4)}.toValue(), true},
        {1, "MArr3", Value("1,4"), false},
        {1, "ZoomClip", Value("door"), true},
        {1, "ZoomClip", Value(4), true},
        {1, "open14", Value(true), true},
        {2, "open14", Value(true), false},
        {2, "SilverCount", Value(1), false},
        {2, "BlackArr", List{Value("")}.toValue(), true},
        {1, "nope", Value(1), false},
        {1, "", Value(1), false},
        {1, "total ", Value(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " " + c.field + " = " +
                     c.v.debug());
        // A new store for each case keeps an accepted value from reaching the next one. Reading an
        // unknown name gives an unset value, so the before-and-after comparison works for "nope"
        // as well.
        LevelStore s(c.level);
        const std::string before = s.get(c.field).debug();
        EXPECT_EQ(s.set(c.field, c.v), c.taken);
        if (c.taken) {
            EXPECT_EQ(s.get(c.field), c.v);
        } else {
            EXPECT_EQ(s.get(c.field).debug(), before);
        }
    }
    LevelStore s(1);
    ASSERT_TRUE(s.set("total", Value(12)));
    EXPECT_EQ(s.total, 12);
    ASSERT_TRUE(s.set("open14", Value(true)));
    EXPECT_TRUE(s.open14);
    // openFlag() returns the address of the member itself, or null if the level has no such flag,
    // so callers have to test it.
    EXPECT_EQ(s.openFlag(14), &s.open14);
    EXPECT_EQ(LevelStore(2).openFlag(14), nullptr);
    EXPECT_TRUE(s.get("nope").isUnset());
}

TEST(LevelStoreTest, FieldNamesAreUniqueAndResolve) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        LevelStore s(level);
        std::set<std::string> names;
        for (const auto& f : s.fields()) {
            // insert() reports false for a name already seen. With two fields of one name, a
            // lookup could reach only one of them.
            EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";
            // Addresses are compared because field() must return the very entry of fields(), not a
            // copy.
            EXPECT_EQ(s.field(f.name), &f);
        }
    }
}

}  // namespace
