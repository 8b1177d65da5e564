#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelStore.h"
#include "runtime/DisplayObject.h"
#include "runtime/Library.h"
#include "runtime/Value.h"

namespace rooms {

// The instance values (`vars`) a room family reads, declared once: the library's check at
// load refuses what the family would not understand, and the family reads its typed values
// through the same declaration, so a default is stated in one place.

enum class VarType {
    Int,         // a whole number
    Bool,        // true or false
    Text,        // a text, one of `allowed` when that is given
    Ints,        // a whole number or a list of them (spots, item ids)
    Conditions,  // a condition list of store terms (StoreTerms.h)
    Terms,       // a list of store terms to write
    HideList,    // a list of [child, term...] entries (StateView)
    SpotPairs,   // a list of [wall, spot] pairs
};

struct VarKey {
    VarKey(std::string keyName, VarType keyType, bool isRequired = false, rt::Value byDefault = {})
        : name(std::move(keyName)),
          type(keyType),
          required(isRequired),
          def(std::move(byDefault)) {}

    std::string name;  // of a numbered key, the stem: "spot" stands for spot1, spot2, ...
    VarType type = VarType::Int;
    bool numbered = false;
    // A plain key must be given; a numbered key on every stage that has any key.
    bool required = false;
    rt::Value def;                     // unset: none, or one the family works out
    std::vector<std::string> allowed;  // Text: the only values it may hold
    std::vector<std::string> needs;    // keys that must be given with it (same stage)
    int multipleOf = 0;                // Int, Ints: every number a whole multiple of it

    // Whether the key holds terms that name fields of the level's store.
    bool storeTerms() const;
};

// A numbered key (`name`1, `name`2, ...): one value per stage.
inline VarKey stagedKey(const char* name, VarType type, rt::Value def = {}) {
    VarKey k(name, type, false, std::move(def));
    k.numbered = true;
    return k;
}

// The stage of a family's stages (each with its `frame`) that stands on frame f, nullptr if none.
template <class Stage>
const Stage* stageOn(const std::vector<Stage>& stages, int f) {
    for (const Stage& st : stages)
        if (st.frame == f) return &st;
    return nullptr;
}

// The first of `names` that the symbol places no child of, "" when it places them all.
std::string missingChild(const rt::Symbol& symbol, std::initializer_list<const char*> names);

// Names of an enum's values as the library spells them.
template <class E>
using EnumNames = std::vector<std::pair<const char*, E>>;

template <class E>
std::vector<std::string> namesOf(const EnumNames<E>& names) {
    std::vector<std::string> out;
    for (const auto& [text, e] : names) out.push_back(text);
    return out;
}

class VarSchema {
public:
    VarSchema(std::string family, std::vector<VarKey> keys);

    const std::string& family() const { return family_; }
    const std::vector<VarKey>& keys() const { return keys_; }
    // The key a var's name stands for, with its stage (0 for a plain key); nullptr if none.
    const VarKey* keyOf(const std::string& var, int* stage = nullptr) const;
    const VarKey* key(const std::string& name) const;

    // "" when the vars suit the family, else why not. Terms must name fields of every store
    // given (the levels the instance stands in).
    std::string check(const std::map<std::string, rt::Value>& vars,
                      const std::vector<const level::LevelStore*>& stores) const;
    // The check of a placed child in the library (ClassRegistry::VarsCheck).
    std::string checkPlaced(const rt::PlacedChild& placed) const;

private:
    std::string family_;
    std::vector<VarKey> keys_;
};

// The levels a symbol belongs to: the one its file says (level1*.json, level2*.json), else
// those of the symbols that place it, up to the level timelines themselves (the classes the
// level descriptions name: Trell1, Trell2).
// Empty when nothing tells.
std::vector<int> levelsOfSymbol(const rt::Library& library, const rt::Symbol& symbol);

// Typed reading of an object's vars by its family's schema. A var that is not given (or, in
// an object the library did not check, not of its type) reads as the schema's default.
class VarReader {
public:
    VarReader(const VarSchema& schema, const rt::DisplayObject& object)
        : schema_(schema), object_(object) {}

    bool has(const std::string& key, int stage = 0) const;
    int integer(const std::string& key, int stage = 0) const;
    bool flag(const std::string& key, int stage = 0) const;
    std::string text(const std::string& key, int stage = 0) const;
    std::vector<int> ints(const std::string& key, int stage = 0) const;
    // Conditions, terms and lists as they stand (unset when not given).
    rt::Value raw(const std::string& key, int stage = 0) const;
    template <class E>
    E choice(const std::string& key, const EnumNames<E>& names, int stage = 0) const {
        const std::string t = text(key, stage);
        for (const auto& [name, e] : names)
            if (t == name) return e;
        return names.front().second;
    }
    // The stages given: every N for which some numbered key N is set, in order.
    std::vector<int> stages() const;

private:
    rt::Value value(const std::string& key, int stage) const;

    const VarSchema& schema_;
    const rt::DisplayObject& object_;
};

}  // namespace rooms
