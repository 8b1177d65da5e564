/*
 * Pins down when two script values count as equal, and how lists index, grow and search under
 * those same rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Value.h"

namespace {

using rt::List;
using rt::Value;

TEST(ValueTest, EqualityFollowsTheGamesRules) {
    struct Case {
        Value a, b;
        bool equal;
    };
    // Whole and fractional numbers compare by amount, but text never equals a number. None equals
    // none, while a default value equals nothing, not even another default. Lists compare item by
    // item under these rules.
    const Case cases[] = {
        {Value(0), Value(0.0), true},
        {Value(7), Value(7.0), true},
        {Value(2.5), Value(2.5), true},
        {Value("0"), Value(0), false},
        {Value("6034"), Value(6034), false},
        {Value(6034.0), Value("6034"), false},
        {Value("a"), Value("a"), true},
        {Value("a"), Value("A"), false},
        {Value::none(), Value::none(), true},
        {Value::none(), Value(), false},
        {Value(), Value(), false},
        {Value(), Value(0), false},
        {Value(true), Value(true), true},
        {Value(false), Value(true), false},
        {List{1, "2"}.toValue(), List{1.0, "2"}.toValue(), true},
        {List{1, "2"}.toValue(), List{1, 2}.toValue(), false},
        {List{1}.toValue(), List{1, 1}.toValue(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.debug() + " vs " + c.b.debug());
        EXPECT_EQ(c.a == c.b, c.equal);
        // Equality must not depend on which side a value stands.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(ValueTest, ListsCountFromOneAndReadUnsetPastTheirEnd) {
    List l = List::oneBased(3, Value(1));
    // Three items plus the filler text at index 0.
    EXPECT_EQ(l.length(), 4);
    EXPECT_EQ(l.get(0), Value(""));
    EXPECT_EQ(l.get(3), Value(1));
    EXPECT_TRUE(l.get(4).isUnset());
    EXPECT_TRUE(l.get(-1).isUnset());
    EXPECT_FALSE(l.get(4) == l.get(5));

    // Writing past the end leaves unset holes; the list still equals its copy.
    l.set(6, Value("x"));
    EXPECT_EQ(l.length(), 7);
    EXPECT_TRUE(l.get(5).isUnset());
    // The holes at 4 and 5 do not spoil this, though two unset values compared directly are
    // unequal.
    EXPECT_EQ(l, List(l.items()));

    // Looking up by value keeps texts and numbers apart.
    List ids{Value(""), Value(8), Value("11"), Value(11.0)};
    // Skips the text "11" at index 2 and matches 11.0.
    EXPECT_EQ(ids.indexOf(Value(11)), 3);
    EXPECT_EQ(ids.indexOf(Value("8")), -1);
    // The search starts at index 2, past the 8 at index 1.
    EXPECT_EQ(ids.indexOf(Value(8), 2), -1);
}

}  // namespace
