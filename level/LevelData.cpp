/*
 * Turns the JSON descriptions of the levels into constant LevelData objects and keeps them in one
 * table for the whole process, keyed by level number. loadDirectory reads the files in number
 * order and hands their text to parse, which checks it key by key through a Reader and reports a
 * fault as rt::LibraryError with the file and the key's path. The lookups by number or class name
 * fill the table from the default directory when it is still empty. Loading another directory
 * replaces the whole table, while descriptions already handed out live on through their shared
 * pointers.
 */
#include "level/LevelData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "level/StoreField.h"
#include "runtime/Library.h"

namespace level {

namespace {

using nlohmann::json;

// Reads one description, keeping the file name and the path of the key for its errors.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Being noreturn lets a function such as value end in a failure without a return. A wall
    // without a label in level1/level.json reads: key "walls[0].label" is missing, after the file
    // name.
    [[noreturn]] void fail(const std::string& key, const std::string& why) const {
        throw rt::LibraryError(file_ + ": key \"" + key + "\" " + why);
    }
    [[noreturn]] void failHolds(const std::string& key, const json& j, const char* want) const {
        // A long value is cut so that a message stays readable: up to 40 characters are shown
        // whole, and a longer text becomes 37 plus three dots, 40 again.
        std::string shown = j.dump();
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        fail(key, "holds " + shown + ", not " + want);
    }

    // An object with only the keys named; each given key is looked up through `at`.
    void onlyKeys(const std::string& path, const json& obj, std::set<std::string> allowed) const {
        if (!obj.is_object()) failHolds(path.empty() ? "(top)" : path, obj, "an object");
        // Refusing unknown keys matters most for the optional ones: a misspelt "locked" would
        // otherwise leave the default in force without a word.
        for (const auto& [k, v] : obj.items())
            if (!allowed.count(k)) fail(join(path, k), "is not a key of the level description");
    }
    // The result refers into obj, so the parsed document must outlive it.
    const json& at(const std::string& path, const json& obj, const char* key) const {
        if (!obj.contains(key)) fail(join(path, key), "is missing");
        return obj.at(key);
    }

    std::string text(const std::string& key, const json& j) const {
        if (!j.is_string()) failHolds(key, j, "a text");
        return j.get<std::string>();
    }
    int whole(const std::string& key, const json& j, int from) const {
        // The type test comes first, so 2.0 is refused although it is whole. The range is compared
        // as long long, so 3000000000 fails here instead of being changed by the cast to int.
        if (!j.is_number_integer() || j.get<long long>() < from || j.get<long long>() > INT32_MAX)
            failHolds(key, j, from == 0 ? "a whole number from 0" : "a whole number from 1");
        return static_cast<int>(j.get<long long>());
    }
    bool flag(const std::string& key, const json& j) const {
        if (!j.is_boolean()) failHolds(key, j, "true or false");
        return j.get<bool>();
    }

    // A store value: a JSON value as the saved record keeps it, or for a 1-based list one of
    // the short forms {"each": V, "count": N}, {"numbers": N}, {"numberTexts": N}: "" and then
    // N times V, 1 .. N, "1" .. "N".
    rt::Value value(const std::string& key, const json& j) const {
        // JSON objects stand for the short list forms. {"each": 0, "count": 3} gives "", 0, 0, 0,
        // a list of length 4 whose elements 1 to 3 carry the data; a count of 0 leaves just the
        // leading "".
        if (j.is_object()) {
            rt::List l{rt::Value("")};
            if (j.contains("each")) {
                onlyKeys(key, j, {"each", "count"});
                const int n = whole(key + ".count", at(key, j, "count"), 0);
                // The repeated element goes through value itself, so it may be a list or another
                // short form.
                const rt::Value each = value(key + ".each", j.at("each"));
                for (int i = 0; i < n; ++i) l.push(each);
            } else if (j.contains("numbers")) {
                onlyKeys(key, j, {"numbers"});
                const int n = whole(key + ".numbers", j.at("numbers"), 0);
                for (int i = 1; i <= n; ++i) l.push(rt::Value(i));
            } else {
                // An object with none of the three form keys also ends here: {} fails because
                // numberTexts is missing, any other key because it is unknown.
                onlyKeys(key, j, {"numberTexts"});
                const int n = whole(key + ".numberTexts", at(key, j, "numberTexts"), 0);
                for (int i = 1; i <= n; ++i) l.push(rt::Value(std::to_string(i)));
            }
            return l.toValue();
        }
        try {
            // The exception is translated here because value alone knows the key path that the
            // message needs.
            return rt::Value::fromJson(j);
        } catch (const std::invalid_argument&) {
            failHolds(key, j, "a value");
        }
    }

    // The store's fields of this level and their values, each of its field's kind.
    std::map<std::string, rt::Value> fields(const std::string& path, const json& obj,
                                            const std::map<std::string, rt::Value>* of) const {
        if (!obj.is_object()) failHolds(path, obj, "an object");
        std::map<std::string, rt::Value> out;
        for (const auto& [name, j] : obj.items()) {
            const std::string key = join(path, name);
            const StoreField* f = storeField(name);
            // With `of` null the description defines the level's fields, and any known store field
            // will do. With `of` given, for "start", the name must also be among the fields that
            // "store" listed.
            if (!f || (of && !of->count(name)))
                fail(key, of ? "is not a field of the level's store" : "is not a store field");
            rt::Value v = value(key, j);
            // Indexed by the number of the field's kind, so the order must follow FieldKind, and a
            // new kind needs its text at the same position.
            static const char* const kinds[] = {"a whole number", "true or false", "a text",
                                                "a list", "a value"};
            const bool fits = f->kind == FieldKind::Int ? v.isInt() : f->takes(v);
            if (!fits) failHolds(key, j, kinds[static_cast<int>(f->kind)]);
            out[name] = v;
        }
        return out;
    }

    // join("", "class") gives "class", and join("walls[0]", "label") gives "walls[0].label".
    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

private:
    std::string file_;
};

// The table is built on the first call, so it can be used even while other files' static objects
// are being constructed.
std::map<int, std::shared_ptr<const LevelData>>& registry() {
    static std::map<int, std::shared_ptr<const LevelData>> levels;
    return levels;
}

std::string& loadedFrom() {
    static std::string dir;
    return dir;
}

}  // namespace

// Wall 1 is walls[0]. Number 0, which Level::wallNumber gives off the walls, yields nullptr, so
// callers must test the result. The pointer lives as long as this description.
const WallData* LevelData::wall(int wallNumber) const {
    if (wallNumber < 1 || wallNumber > static_cast<int>(walls.size())) return nullptr;
    return &walls[static_cast<size_t>(wallNumber - 1)];
}

const CounterItem* LevelData::counterOf(int id) const {
    for (const auto& c : counters)
        if (c.id == id) return &c;
    return nullptr;
}

// The reverse of counterOf: from the store field to the item that shows it. Level's counter
// refresh relies on nullptr to skip a count that the level does not use.
const CounterItem* LevelData::counterCounting(const std::string& field) const {
    for (const auto& c : counters)
        if (c.count == field) return &c;
    return nullptr;
}

// The order of the steps matters: "store" is read before "start", the walls and the counters,
// because those are checked against the fields it defines.
LevelData LevelData::parse(const std::string& file, const std::string& text, int number) {
    Reader r(file);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw rt::LibraryError(file + ": not valid JSON (" + e.what() + ")");
    }
    r.onlyKeys(
        "", doc,
        {"class", "locked", "walkthrough", "storageName", "walls", "counters", "store", "start"});

    LevelData d;
    d.number = number;
    d.file = file;
    d.className = r.text("class", r.at("", doc, "class"));
    if (d.className.empty()) r.fail("class", "is empty");
    if (doc.contains("locked")) d.locked = r.flag("locked", doc.at("locked"));
    d.walkthrough = r.text("walkthrough", r.at("", doc, "walkthrough"));
    d.storageName = r.text("storageName", r.at("", doc, "storageName"));
    if (d.storageName.empty()) r.fail("storageName", "is empty");

    d.newGame = r.fields("store", r.at("", doc, "store"), nullptr);
    // `total` is read further down with at(), which would throw std::out_of_range instead of a
    // LibraryError if this test did not come first.
    for (const char* needed : {"lastFrame", "TopCount", "HitClip", "total", "array"})
        if (!d.newGame.count(needed)) r.fail(std::string("store.") + needed, "is missing");
    if (doc.contains("start")) d.start = r.fields("start", doc.at("start"), &d.newGame);

    const json& walls = r.at("", doc, "walls");
    // At least one wall is required: with none, Level::lastWallFrame would give 4 + 0 - 1 = 3, a
    // frame before the first wall.
    if (!walls.is_array() || walls.empty()) r.failHolds("walls", walls, "a list of walls");
    for (size_t i = 0; i < walls.size(); ++i) {
        const std::string path = "walls[" + std::to_string(i) + "]";
        const json& w = walls[i];
        r.onlyKeys(path, w, {"label", "spots", "left", "right", "rightWhen", "arrowsOverCloseUp"});
        WallData wd;
        wd.label = r.text(path + ".label", r.at(path, w, "label"));
        wd.spots = r.whole(path + ".spots", r.at(path, w, "spots"), 0);
        if (w.contains("left")) wd.left = r.text(path + ".left", w.at("left"));
        if (w.contains("right")) wd.right = r.text(path + ".right", w.at("right"));
        if (w.contains("arrowsOverCloseUp"))
            wd.arrowsOverCloseUp = r.flag(path + ".arrowsOverCloseUp", w.at("arrowsOverCloseUp"));
        if (w.contains("rightWhen")) {
            const std::string p = path + ".rightWhen";
            const json& c = w.at("rightWhen");
            r.onlyKeys(p, c, {"list", "index", "equals"});
            ElementIs cond;
            cond.list = r.text(p + ".list", r.at(p, c, "list"));
            const StoreField* f = storeField(cond.list);
            // The condition has to name a field of the list kind that this level's store holds,
            // since it is about one element of that list.
            if (!f || f->kind != FieldKind::ListField || !d.newGame.count(cond.list))
                r.failHolds(p + ".list", c.at("list"), "a list of the level's store");
            cond.index = r.whole(p + ".index", r.at(p, c, "index"), 0);
            cond.equals = r.value(p + ".equals", r.at(p, c, "equals"));
            wd.rightWhen = cond;
        }
        // Labels must be unique because the arrows name their targets by label.
        for (const auto& earlier : d.walls)
            if (earlier.label == wd.label) r.fail(path + ".label", "names a wall twice");
        d.walls.push_back(wd);
    }
    // Targets are checked in a second pass, when every label is known, because a wall may lead to
    // one listed after it.
    for (size_t i = 0; i < d.walls.size(); ++i)
        for (const char* side : {"left", "right"}) {
            const std::string& to = side[0] == 'l' ? d.walls[i].left : d.walls[i].right;
            if (to.empty()) continue;
            bool found = false;
            for (const auto& w : d.walls) found = found || w.label == to;
            if (!found)
                r.fail("walls[" + std::to_string(i) + "]." + side,
                       "holds \"" + to + "\", not the label of a wall");
        }

    const int total = d.newGame.at("total").toInt();
    if (doc.contains("counters")) {
        const json& cs = doc.at("counters");
        if (!cs.is_array()) r.failHolds("counters", cs, "a list of counted items");
        for (size_t i = 0; i < cs.size(); ++i) {
            const std::string path = "counters[" + std::to_string(i) + "]";
            r.onlyKeys(path, cs[i], {"item", "count"});
            CounterItem c;
            c.id = r.whole(path + ".item", r.at(path, cs[i], "item"), 1);
            // Icons are looked up for ids 1 to `total`, so with a total of 30 a counter for item
            // 31 is refused.
            if (c.id > total) r.failHolds(path + ".item", cs[i].at("item"), "an item id");
            c.count = r.text(path + ".count", r.at(path, cs[i], "count"));
            const StoreField* f = storeField(c.count);
            if (!f || f->kind != FieldKind::Int || !d.newGame.count(c.count))
                r.failHolds(path + ".count", cs[i].at("count"), "a number field of the store");
            d.counters.push_back(c);
        }
    }
    return d;
}

void LevelData::loadDirectory(const std::string& dir) {
    // The names are compared as text: "levels" and "./levels" count as different directories, and
    // the second is read again.
    if (!registry().empty() && loadedFrom() == dir) return;
    std::map<int, std::shared_ptr<const LevelData>> levels;
    // Reading ends at the first number without a file: with levels 1, 2 and 4 present, 4 is not
    // loaded. The numbers in the table therefore run from 1 without gaps, which count() relies on.
    for (int n = 1;; ++n) {
        const std::string file = dir + "/level" + std::to_string(n) + "/level.json";
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            if (n == 1) throw rt::LibraryError(file + ": cannot be read");
            break;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto d = std::make_shared<const LevelData>(parse(file, text.str(), n));
        // Two levels may not share a class, because numberOfClass must lead from a class name to
        // one level.
        for (const auto& [m, earlier] : levels)
            if (earlier->className == d->className)
                throw rt::LibraryError(file + ": key \"class\" holds \"" + d->className +
                                       "\", the class of level " + std::to_string(m));
        levels[n] = std::move(d);
    }
    // The shared table is replaced after the last file has been read, so an exception on the way
    // leaves the earlier levels in place.
    registry() = std::move(levels);
    loadedFrom() = dir;
}

std::shared_ptr<const LevelData> LevelData::of(int n) {
    if (registry().empty()) loadDirectory(defaultDirectory());
    auto it = registry().find(n);
    if (it == registry().end())
        throw rt::LibraryError("level " + std::to_string(n) + " has no description");
    return it->second;
}

int LevelData::count() {
    if (registry().empty()) loadDirectory(defaultDirectory());
    return static_cast<int>(registry().size());
}

int LevelData::numberOfClass(const std::string& className) {
    if (registry().empty()) loadDirectory(defaultDirectory());
    for (const auto& [n, d] : registry())
        if (d->className == className) return n;
    return 0;
}

// The build can fix the directory through the macro; without it, "levels" is relative and depends
// on the working directory of the process.
std::string LevelData::defaultDirectory() {
#ifdef ESCAPE_LEVELS_DIR
    return ESCAPE_LEVELS_DIR;
#else
    return "levels";
#endif
}

}  // namespace level
