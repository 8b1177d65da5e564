/*
 * Values are saved through a LocalStore on an in-memory device and judged by what a second
 * LocalStore reads from the same device, so the check covers the stored bytes and not the first
 * store's memory. Between the two, the device's files map is inspected directly, and is filled by
 * hand with unreadable bytes for the failure cases. The usual path is open, set, flush, then open
 * again from a new store; without the flush the device keeps its old copy. Decoding is also called
 * on its own, to find the exact nesting depth it accepts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/LocalStore.h"
#include "runtime/TestServices.h"
#include "runtime/Value.h"

namespace {

using rt::List;
using rt::Value;

// Every kind of value the game saves; debug() shows the kind (2 and 2.0 differ there).
std::vector<std::pair<std::string, Value>> everyKind() {
    // Setting index 4 on a list of two leaves indexes 2 and 3 never assigned, and those gaps have
    // to come back too.
    List holed{Value(""), Value(1)};
    holed.set(4, Value("end"));
    // The names double as record keys, so they must differ: a repeated one would overwrite its
    // twin and the size check would fail.
    return {
        {"int", Value(58)},
        {"zero", Value(0)},
        {"negative", Value(-7)},
        {"largest", Value(2147483647)},
        {"number", Value(0.25)},
        {"whole number", Value(2.0)},
        {"number zero", Value(0.0)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"text", Value("CORNER")},
        {"digits", Value("6034")},
        {"text zero", Value("0")},
        {"empty text", Value("")},
        {"accents", Value("\xc3\xa9t\xc3\xa9 \"quoted\"")},
        {"none", Value::none()},
        {"mixed list",
         List{Value(""), Value(8), Value("11"), Value(2.5), Value(true), Value::none()}.toValue()},
        {"nested list", List{Value(""), List{Value(1), Value("1")}.toValue()}.toValue()},
        {"empty list", List{}.toValue()},
        {"list with holes", holed.toValue()},
    };
}

TEST(LocalStoreTest, EveryValueKindSurvivesAFlushAndAReopen) {
    rt::MemoryStoreDevice device;
    {
        rt::LocalStore store(device);
        rt::SharedRecord& rec = store.open("save");
        for (const auto& [key, v] : everyKind()) rec.set(key, v);
        ASSERT_TRUE(rec.flush());
    }
    rt::LocalStore again(device);
    rt::SharedRecord& rec = again.open("save");
    EXPECT_EQ(rec.loadError(), "");
    EXPECT_EQ(rec.size(), static_cast<int>(everyKind().size()));
    for (const auto& [key, v] : everyKind()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(rec.has(key));
        // Compared through debug() so that a whole number read back as an int would fail.
        EXPECT_EQ(rec.get(key).debug(), v.debug());
    }
    EXPECT_TRUE(rec.get("zero").isInt());
    EXPECT_TRUE(rec.get("number zero").isReal());
    EXPECT_TRUE(rec.get("digits").isText());
    // Text that looks like a number must not have turned into one: the text 6034 and the int 6034
    // are unequal.
    EXPECT_NE(rec.get("digits"), Value(6034));
}

TEST(LocalStoreTest, DeviceCopyChangesOnlyByFlushOrClear) {
    rt::MemoryStoreDevice device;
    rt::LocalStore store(device);
    rt::SharedRecord& rec = store.open("save");
    EXPECT_EQ(rec.size(), 0);
    EXPECT_EQ(rec.loadError(), "");
    EXPECT_TRUE(rec.get("missing").isUnset());

    rec.set("a", Value(1));
    EXPECT_TRUE(device.files.empty());
    ASSERT_TRUE(rec.flush());
    // A copy of the bytes, so that later changes on the device would show against it.
    const std::string flushed = device.files.at("save");
    rec.set("a", Value(2));
    rec.set("b", Value("x"));
    EXPECT_EQ(device.files.at("save"), flushed);
    {
        rt::LocalStore other(device);
        rt::SharedRecord& seen = other.open("save");
        EXPECT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.get("a"), Value(1));
    }
    EXPECT_EQ(&store.open("save"), &rec) << "a second open gives the same record";

    device.failWrites = true;
    // The record now holds a=2 and b, which differ from the flushed bytes, so a write that got
    // through would be seen on the next line.
    EXPECT_FALSE(rec.flush());
    EXPECT_EQ(device.files.at("save"), flushed);
    device.failWrites = false;

    // No flush follows: clear() itself takes the file off the device.
    rec.clear();
    EXPECT_EQ(rec.size(), 0);
    EXPECT_EQ(device.files.count("save"), 0u);
    rt::LocalStore after(device);
    EXPECT_EQ(after.open("save").size(), 0);
}

// A record whose value under "a" is `lists` lists, one inside the other.
std::string nestedRecord(int lists) {
    // Two lists give {"a": [[1]]} as the data.
    return R"({"format": "escape-record", "version": 1, "data": {"a": )" +
           std::string(static_cast<size_t>(lists), '[') + "1" +
           std::string(static_cast<size_t>(lists), ']') + "}}";
}

TEST(LocalStoreTest, NestingUpToTheLimitReads) {
    // The record's object and its data object take two of the levels.
    const int lists = rt::SharedRecord::kMaxDepth - 2;
    auto data = rt::SharedRecord::decode(nestedRecord(lists));
    Value v = data.at("a");
    for (int i = 0; i < lists; ++i) {
        ASSERT_EQ(v.list().size(), 1u) << "level " << i;
        // The element is copied out first, because it belongs to the list inside v that the
        // assignment replaces.
        Value inner = v.list().front();
        v = inner;
    }
    EXPECT_EQ(v, Value(1));
    EXPECT_THROW(rt::SharedRecord::decode(nestedRecord(lists + 1)), std::runtime_error);
}

TEST(LocalStoreTest, UnreadableRecordIsKeptAsideAndTheRecordStartsEmpty) {
    // The binary case passes its length because its first byte is zero, where a plain C string
    // would end.
    const std::pair<const char*, std::string> cases[] = {
        {"nested far too deep", nestedRecord(200000)},
        {"not JSON", "{\"format\": \"escape-record\", "},
        {"empty file", ""},
        {"binary", std::string("\x00\xff\x10", 3)},
        {"a list", "[1, 2]"},
        {"another format", R"({"format": "other", "version": 1, "data": {}})"},
        {"no format", R"({"version": 1, "data": {"a": 1}})"},
        {"unknown version", R"({"format": "escape-record", "version": 2, "data": {}})"},
        {"no data", R"({"format": "escape-record", "version": 1})"},
        {"data not an object", R"({"format": "escape-record", "version": 1, "data": [1]})"},
        {"unreadable value",
         R"({"format": "escape-record", "version": 1, "data": {"a": 1, "b": {"x": 1}}})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        rt::MemoryStoreDevice device;
        device.files["save"] = bytes;
        rt::LocalStore store(device);
        rt::SharedRecord& rec = store.open("save");
        // In the last case "a" is readable and only "b" is not; a size of 0 shows that nothing is
        // loaded in part.
        EXPECT_EQ(rec.size(), 0);
        EXPECT_NE(rec.loadError(), "");
        EXPECT_NE(rec.loadError().find("save.broken-1"), std::string::npos) << rec.loadError();
        // The bytes are moved, not copied: the old name is free and the whole content stands under
        // the new one.
        EXPECT_EQ(device.files.count("save"), 0u);
        ASSERT_EQ(device.files.count("save.broken-1"), 1u);
        EXPECT_EQ(device.files.at("save.broken-1"), bytes);

        // The record works from there on.
        rec.set("a", Value(3));
        ASSERT_TRUE(rec.flush());
        rt::LocalStore again(device);
        EXPECT_EQ(again.open("save").get("a"), Value(3));
        EXPECT_EQ(again.open("save").loadError(), "");
    }
}

}  // namespace
