#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/Value.h"

namespace level {

class LevelStore;

// What a saved value must be to fit the level.
enum class Fit {
    Whole,           // a whole number in the 32-bit range
    Count,           // timerunss, score: a whole number from 0 to the clock's ceiling
    Number,          // any number
    Bool,            // true or false
    Text,            // a text
    TextOrNone,      // a text, or none (the clock before its first step)
    Anything,        // a live object of the run, never read back
    List,            // a list of any elements
    WallFrame,       // lastFrame: a frame of one of the level's walls
    OpenSpot,        // TopCount: 0 or a spot of the saved wall
    ItemOrZero,      // ans: 0 or an item id
    Items,           // the inventory order: item ids, counted from index 0
    Spots,           // MArr1 .. MArr7: spot numbers of `wall` after the "" at index 0
    Flags,           // numbers after index 0, at least as long as the new-game list
    Texts,           // texts after index 0, at least as long as the new-game list
    TextsOrNumbers,  // JoinArr: "close"/"open" or the number 0 a switch stores
    LevelsOwn,       // total, InwArr, INVCount: exactly the level's new-game value
};

enum class FieldKind { Int, Bool, Text, ListField, Any };

// One field of the state store: its name, the member it lives in, how the saved record checks
// it. The new-game value of each level comes from the level's description.
struct StoreField {
    using Member = std::variant<int LevelStore::*, bool LevelStore::*, std::string LevelStore::*,
                                rt::List LevelStore::*, rt::Value LevelStore::*>;

    template <class T>
    StoreField(const char* n, T LevelStore::*m, Fit f, int w = 0)
        : name(n), kind(kindOf<T>()), member(m), fit(f), wall(w) {}

    const char* name;
    FieldKind kind;
    Member member;
    Fit fit;
    int wall = 0;  // Spots: the wall whose spots the list holds

    // A live object of the run (the zoom clip): saved as none, never read back.
    bool live() const { return fit == Fit::Anything; }

    // The member in `s` when it is of type T, else nullptr.
    template <class T>
    T* in(LevelStore& s) const {
        auto* m = std::get_if<T LevelStore::*>(&member);
        return m ? &(s.**m) : nullptr;
    }
    template <class T>
    const T* in(const LevelStore& s) const {
        auto* m = std::get_if<T LevelStore::*>(&member);
        return m ? &(s.**m) : nullptr;
    }

    rt::Value read(const LevelStore& s) const;
    // False, and nothing written, when the value is not of the field's kind.
    bool write(LevelStore& s, const rt::Value& v) const;
    bool takes(const rt::Value& v) const;

private:
    template <class T>
    static constexpr FieldKind kindOf() {
        if constexpr (std::is_same_v<T, int>) return FieldKind::Int;
        if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
        if constexpr (std::is_same_v<T, std::string>) return FieldKind::Text;
        if constexpr (std::is_same_v<T, rt::List>) return FieldKind::ListField;
        return FieldKind::Any;
    }
};

// Every field of the store, in the order a save writes them.
const std::vector<StoreField>& storeFields();
// nullptr when no store has a field of that name.
const StoreField* storeField(const std::string& name);

}  // namespace level
