/*
 * Decides whether the instance values of a placed child suit the keys a room family declares, and
 * reads the same values typed at run time. checkPlaced() finds the levels the child's symbol can
 * stand in, merges the symbol's values with the child's own and passes them to check(), which
 * returns the first problem as text, or "" when there is none. VarReader looks a key up in the
 * same schema and falls back to its default when the value is unset or does not fit. Both paths go
 * through fits() and keyName(), so checking and reading agree on names and shapes.
 */
#include "rooms/VarSchema.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "level/LevelData.h"
#include "rooms/StoreTerms.h"

namespace rooms {

using level::LevelStore;
using rt::Value;

namespace {

// A real without a fraction counts too: 3.0 is whole, 2.5 is not.
bool whole(const Value& v) {
    return v.isInt() || (v.isReal() && std::floor(v.toNumber()) == v.toNumber());
}

// A term is [field, value] or [field, index, value]: ["TopCount", 0] names a scalar, ["HitArr", 4,
// 0] element 4 of a list. The index must be whole and not negative. The value's kind is left to
// termProblem(), which has a store to compare it with.
bool isTerm(const Value& v) {
    if (!v.isList()) return false;
    const auto& t = v.list();
    if (t.size() != 2 && t.size() != 3) return false;
    return t[0].isText() && (t.size() == 2 || (whole(t[1]) && t[1].toInt() >= 0));
}

// An empty list passes, so the list types accept one; a value that is no list fails.
bool allOf(const Value& v, bool (*ok)(const Value&)) {
    return v.isList() && std::all_of(v.list().begin(), v.list().end(), ok);
}

// A nested list of terms may stand where a single term does; termsIn() flattens it again.
bool conditionEntry(const Value& e) {
    return isTerm(e) || allOf(e, isTerm);
}

// The child's name comes first and the rest must form one term: ["lid", "HitArr", 4, 0] leaves
// ["HitArr", 4, 0]. Fewer than three parts cannot hold a name and the shortest term.
bool hideEntry(const Value& e) {
    if (!e.isList() || e.list().size() < 3 || !e.list()[0].isText()) return false;
    return isTerm(Value(Value::ListData(e.list().begin() + 1, e.list().end())));
}

bool spotPair(const Value& e) {
    return e.isList() && e.list().size() == 2 && whole(e.list()[0]) && whole(e.list()[1]);
}

// Whether the value has the shape of its type (store fields aside).
bool fits(const Value& v, VarType type) {
    switch (type) {
        case VarType::Int:
            return whole(v);
        case VarType::Bool:
            return v.isBool();
        case VarType::Text:
            return v.isText();
        case VarType::Ints:
            return whole(v) || allOf(v, whole);
        case VarType::Conditions:
            return isTerm(v) || allOf(v, conditionEntry);
        case VarType::Terms:
            return isTerm(v) || allOf(v, isTerm);
        case VarType::HideList:
            return allOf(v, hideEntry);
        case VarType::SpotPairs:
            return allOf(v, spotPair);
    }
    return false;
}

const char* typeName(VarType type) {
    switch (type) {
        case VarType::Int:
            return "a whole number";
        case VarType::Bool:
            return "true or false";
        case VarType::Text:
            return "a text";
        case VarType::Ints:
            return "a whole number or a list of them";
        case VarType::Conditions:
            return "a condition list of store terms";
        case VarType::Terms:
            return "a store term or a list of them";
        case VarType::HideList:
            return "a list of [child, store term] entries";
        case VarType::SpotPairs:
            return "a list of [wall, spot] pairs";
    }
    return "";
}

// Every store term the value holds.
std::vector<Value> termsIn(const Value& v, VarType type) {
    std::vector<Value> out;
    // A lone term has to be caught before the loop, which would take its field name and value for
    // entries. The loop relies on fits() having accepted the value, since it opens nested lists
    // without testing them.
    if (isTerm(v)) return {v};
    for (const Value& e : v.list()) {
        if (type == VarType::HideList)
            out.push_back(Value(Value::ListData(e.list().begin() + 1, e.list().end())));
        else if (isTerm(e))
            out.push_back(e);
        else
            for (const Value& alt : e.list()) out.push_back(alt);
    }
    return out;
}

// "" when the term fits a field of the store: a scalar term a scalar field of the value's
// kind, an element term a list field.
std::string termProblem(const LevelStore& store, const Value& term) {
    const auto& t = term.list();
    const std::string name = t[0].toText();
    const std::string level = "level " + std::to_string(store.levelNumber()) + "'s store";
    if (!store.field(name)) return "names no field of " + level;
    const Value current = store.get(name);
    // The number of parts tells which kind of field is meant. For an element term only the field
    // is tested, not the kind of the value.
    if (t.size() == 3) return current.isList() ? "" : "names an element of " + name + ", no list";
    if (current.isList()) return "names the list " + name + " without an element";
    const Value& v = t[1];
    // A comparison is tested before the kinds, as its value is not a plain one of the field's
    // kind.
    if (isAtLeast(v)) return current.isNumber() ? "" : "compares " + name + ", no number";
    if ((current.isNumber() && !v.isNumber()) || (current.isBool() && !v.isBool()) ||
        (current.isText() && !v.isText()))
        return "gives " + name + " a value of another kind";
    return "";
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += (out.empty() ? "" : ", ") + t;
    return out;
}

// The reverse of keyOf(): "spot" on stage 2 gives "spot2", while a plain key ignores the stage.
std::string keyName(const VarKey& k, int stage) {
    return k.numbered ? k.name + std::to_string(stage) : k.name;
}

}  // namespace

bool VarKey::storeTerms() const {
    return type == VarType::Conditions || type == VarType::Terms || type == VarType::HideList;
}

VarSchema::VarSchema(std::string family, std::vector<VarKey> keys)
    : family_(std::move(family)), keys_(std::move(keys)) {}

// Looks up the declared name, so a numbered key is found by its stem: "spot" matches, "spot1" does
// not. Names of vars go through keyOf().
const VarKey* VarSchema::key(const std::string& name) const {
    for (const VarKey& k : keys_)
        if (k.name == name) return &k;
    return nullptr;
}

// Writes the stage only when a key is found; on nullptr the caller's variable keeps its value.
const VarKey* VarSchema::keyOf(const std::string& var, int* stage) const {
    for (const VarKey& k : keys_) {
        if (!k.numbered) {
            if (var != k.name) continue;
            if (stage) *stage = 0;
            return &k;
        }
        // The var must be longer than the stem, so there is at least one character to read as
        // digits[0] below.
        if (var.size() <= k.name.size() || var.compare(0, k.name.size(), k.name) != 0) continue;
        const std::string digits = var.substr(k.name.size());
        // No leading zero means one spelling per stage and keeps 0 for plain keys: "spot12" is
        // stage 12, "spot0" and "spot01" match nothing. Four digits at most keep stoi within
        // range.
        if (digits[0] == '0' || digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(), [](char ch) { return std::isdigit(ch); }))
            continue;
        if (stage) *stage = std::stoi(digits);
        return &k;
    }
    return nullptr;
}

// Works in three passes: every var by itself, then required keys, then keys that need others. The
// later passes count on the first having refused unknown names.
std::string VarSchema::check(const std::map<std::string, Value>& vars,
                             const std::vector<const LevelStore*>& stores) const {
    std::set<int> stages;
    for (const auto& [name, v] : vars) {
        int stage = 0;
        const VarKey* k = keyOf(name, &stage);
        const std::string var = "var \"" + name + "\"";
        if (!k) return var + " is not one that " + family_ + " reads";
        if (!fits(v, k->type)) return var + " must be " + typeName(k->type);
        // An empty `allowed` list puts no limit on the value.
        if (!k->allowed.empty() &&
            std::find(k->allowed.begin(), k->allowed.end(), v.toText()) == k->allowed.end())
            return var + ": \"" + v.toText() + "\" is not one of " + joined(k->allowed);
        if (k->multipleOf > 0) {
            // A single number is wrapped so that both shapes share the loop. With a multiple of
            // 10, 20 passes and 25 is refused, since 25 % 10 is 5.
            const auto numbers = v.isList() ? v.list() : Value::ListData{v};
            for (const Value& n : numbers)
                if (n.toInt() % k->multipleOf != 0)
                    return var + ": " + std::to_string(n.toInt()) + " is not a multiple of " +
                           std::to_string(k->multipleOf);
        }
        if (k->storeTerms()) {
            for (const Value& term : termsIn(v, k->type)) {
                // Only a Conditions key may hold a comparison; for the other term types it is
                // refused before any store is consulted.
                if (k->type != VarType::Conditions && isAtLeast(term.list().back()))
                    return var + ": the term " + term.toJson().dump() +
                           " compares, it cannot be written";
                // A clip shown in several levels must have terms that fit each of their stores, so
                // one mismatch refuses it.
                for (const LevelStore* s : stores) {
                    std::string why = termProblem(*s, term);
                    if (!why.empty()) return var + ": the term " + term.toJson().dump() + " " + why;
                }
            }
        }
        // One numbered var is enough to make its stage exist, which then demands the required
        // numbered keys of that stage.
        if (k->numbered) stages.insert(stage);
    }
    auto given = [&](const VarKey& k, int stage) { return vars.count(keyName(k, stage)) > 0; };
    for (const VarKey& k : keys_) {
        if (!k.required) continue;
        if (!k.numbered && !given(k, 0)) return "var \"" + k.name + "\" is missing";
        for (int stage : stages)
            if (k.numbered && !given(k, stage))
                return "var \"" + keyName(k, stage) + "\" is missing (stage " +
                       std::to_string(stage) + " has other vars)";
    }
    for (const auto& [name, v] : vars) {
        int stage = 0;
        const VarKey* k = keyOf(name, &stage);
        // The key pointer cannot be null here because the first pass returned on names without a
        // key. A numbered key is looked for on the same stage: a var on stage 3 needs its partner
        // on stage 3.
        for (const std::string& needed : k->needs) {
            const VarKey* n = key(needed);
            if (n && !given(*n, n->numbered ? stage : 0))
                return "var \"" + name + "\" needs \"" + keyName(*n, stage) + "\" with it";
        }
    }
    return "";
}

std::string VarSchema::checkPlaced(const rt::PlacedChild& placed) const {
    std::vector<const LevelStore*> stores;
    std::vector<int> levels = levelsOfSymbol(placed.library, placed.owner);
    if (levels.empty()) levels = {1, 2};  // a clip either level may show
    for (int n : levels) stores.push_back(&level::storeOfLevel(n));
    // The values the child starts with: its symbol's, then its own in their place.
    std::map<std::string, rt::Value> vars = placed.symbol.vars;
    // Overwrites entry by entry, so symbol values the child does not repeat stay and are checked
    // with it.
    for (const auto& [key, value] : placed.child.vars) vars[key] = value;
    return check(vars, stores);
}

namespace {

// The number N of a name "<stem>N", followed by nothing or by one of `after`; 0 when it is not.
int numberAfter(const std::string& name, const std::string& stem, const std::string& after) {
    // With the stem "level" and the endings "._", "level1.json" and "level12_hall.json" give 1 and
    // 12, while "levels.json" and "level1b.json" give 0.
    if (name.compare(0, stem.size(), stem) != 0) return 0;
    size_t end = stem.size();
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    // Rejects a stem without digits, and more than three digits, which also keeps stoi in range.
    if (end == stem.size() || end - stem.size() > 3) return 0;
    if (end < name.size() && after.find(name[end]) == std::string::npos) return 0;
    return std::stoi(name.substr(stem.size(), end - stem.size()));
}

// Climbs from the symbol to the symbols that place it until a level number turns up on each path.
// A clip placed by rooms of both levels therefore collects both numbers.
void collectLevels(const rt::Library& library, const rt::Symbol& symbol,
                   std::set<std::string>& seen, std::set<int>& levels) {
    // A symbol already visited ends the climb, so shared owners are walked once and a placement
    // cycle cannot recurse forever.
    if (!seen.insert(symbol.name).second) return;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string file = symbol.file.substr(symbol.file.find_last_of('/') + 1);
    int n = numberAfter(file, "level", "._");
    if (!n && !symbol.className.empty()) n = level::LevelData::numberOfClass(symbol.className);
    if (n) {
        // A symbol with a number settles its path; its own owners are not asked.
        levels.insert(n);
        return;
    }
    for (const auto& [name, owner] : library.symbols())
        for (const rt::Placement& p : owner.placements)
            if (p.kind == rt::Placement::Kind::Clip && p.symbol == symbol.name)
                collectLevels(library, owner, seen, levels);
}

}  // namespace

// The set makes the result ascending and free of duplicates.
std::vector<int> levelsOfSymbol(const rt::Library& library, const rt::Symbol& symbol) {
    std::set<std::string> seen;
    std::set<int> levels;
    collectLevels(library, symbol, seen, levels);
    return {levels.begin(), levels.end()};
}

// --- reading ---

Value VarReader::value(const std::string& key, int stage) const {
    const VarKey* k = schema_.key(key);
    if (!k) return {};
    Value v = object_.getVar(keyName(*k, stage));
    // A value of the wrong shape reads like one not given, so callers get the default or an unset
    // value.
    return !v.isUnset() && fits(v, k->type) ? v : k->def;
}

// Tells a usable given value from a default, which value() does not.
bool VarReader::has(const std::string& key, int stage) const {
    const VarKey* k = schema_.key(key);
    if (!k) return false;
    Value v = object_.getVar(keyName(*k, stage));
    return !v.isUnset() && fits(v, k->type);
}

int VarReader::integer(const std::string& key, int stage) const {
    return value(key, stage).toInt();
}

bool VarReader::flag(const std::string& key, int stage) const {
    return value(key, stage).toBool();
}

std::string VarReader::text(const std::string& key, int stage) const {
    Value v = value(key, stage);
    // A key without a default yields an unset value, which becomes "" here.
    return v.isText() ? v.toText() : "";
}

// A single number comes back as a list of one, and an unset value as an empty list.
std::vector<int> VarReader::ints(const std::string& key, int stage) const {
    Value v = value(key, stage);
    if (v.isNumber()) return {v.toInt()};
    std::vector<int> out;
    for (const Value& e : v.isList() ? v.list() : Value::ListData{}) out.push_back(e.toInt());
    return out;
}

Value VarReader::raw(const std::string& key, int stage) const {
    return value(key, stage);
}

std::vector<int> VarReader::stages() const {
    std::set<int> out;
    // Goes by names alone: a var of the wrong shape still makes its stage count.
    for (const auto& [name, v] : object_.vars()) {
        int stage = 0;
        const VarKey* k = schema_.keyOf(name, &stage);
        if (k && k->numbered) out.insert(stage);
    }
    return {out.begin(), out.end()};
}

// Looks at the symbol's own placements only, not inside the children, and reports the first name
// missing in the order given.
std::string missingChild(const rt::Symbol& symbol, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        bool found = false;
        for (const rt::Placement& p : symbol.placements) found = found || p.name == name;
        if (!found) return name;
    }
    return "";
}

}  // namespace rooms
