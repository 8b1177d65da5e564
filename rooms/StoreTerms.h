#pragma once

#include "level/LevelStore.h"
#include "runtime/Value.h"

namespace rooms {

// Room clips name the store fields they test and write in their instance data, as terms:
//
//   ["ObjArr", 3, 0]          element 3 of the list ObjArr, and the value 0
//   ["open8", true]           the scalar field open8, and true
//
// A condition list holds entries that must all hold. An entry is a term, which holds when the
// field equals the value (by the store's rules: 0 never equals a text, unset equals nothing),
// or a list of terms, which holds when any of them does:
//
//   [[["HitArr", 35, 0], ["HitArr", 36, 0]], ["boardpaper", true]]
//
// In a condition a term's value may be a comparison, which holds when the number stored is at
// least n (a comparison is never written):
//
//   ["WhiteCount", ["atLeast", 6]]
//
// Writing a term gives the field (or the element) its value; a list element past the end
// extends the list. A term naming no field of the store holds never and writes nothing; the
// library's check at load (VarSchema.h) refuses such a term in a family's instance values.

// A comparison in place of a term's value.
bool isAtLeast(const rt::Value& value);

bool termHolds(const level::LevelStore& store, const rt::Value& term);
// True for an empty or unset list; a single term stands for a list of one.
bool allHold(const level::LevelStore& store, const rt::Value& conditions);
// A non-empty condition list that holds.
bool givenAndHolds(const level::LevelStore& store, const rt::Value& conditions);
void writeTerm(level::LevelStore& store, const rt::Value& term);
void writeTerms(level::LevelStore& store, const rt::Value& terms);

}  // namespace rooms
