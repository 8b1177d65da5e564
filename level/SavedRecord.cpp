#include "level/SavedRecord.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "level/Level.h"
#include "runtime/Stage.h"

namespace level {

namespace {

// What a key's value must be to fit the level.
enum class Fit {
    Whole,           // a whole number in the 32-bit range
    Count,           // timerunss, score: a whole number from 0 that years of play stay under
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
    LevelsOwn,       // total, InwArr: exactly the level's new-game value
};

struct Entry {
    const char* key;
    Fit fit;
    // Level keys: the field a save writes from and a continue reads into (nullptr: none).
    Value (*get)(Level&) = nullptr;
    void (*set)(Level&, const Value&) = nullptr;
    // Store keys: written from and read into the store field of the same name.
    bool store = false;
    bool live = false;  // stands for a live object: written as none, never read back
    bool levelOneOnly = false;
    int wall = 0;  // Spots
};

Value none(Level&) {
    return Value::none();
}
List listOf(const Value& v) {
    return List(v.list());
}

// The level's part of a save, in write order. `lastFrame` is the store's.
const std::vector<Entry>& levelKeys() {
    static const std::vector<Entry> keys = {
        {"clueArr", Fit::List, [](Level& l) { return l.clueArr.toValue(); },
         [](Level& l, const Value& v) { l.clueArr = listOf(v); }},
        {"lastFrame", Fit::WallFrame, [](Level& l) { return Value(l.store().lastFrame); },
         [](Level& l, const Value& v) { l.store().lastFrame = v.toInt(); }},
        {"timeCnt", Fit::Number, [](Level& l) { return Value(l.timeCnt); },
         [](Level& l, const Value& v) { l.timeCnt = v.toNumber(); }},
        {"gameStatus", Fit::Bool, [](Level& l) { return Value(l.gameStatus); },
         [](Level& l, const Value& v) { l.gameStatus = v.toBool(); }},
        {"bgSndObj", Fit::Anything, none, nullptr, false, true},
        {"gid", Fit::Anything, none, nullptr, false, true},
        {"cleartimer", Fit::Anything, none},
        {"backArray", Fit::List, [](Level& l) { return l.backArray.toValue(); },
         [](Level& l, const Value& v) { l.backArray = listOf(v); }},
        {"sizingMc", Fit::Anything, none},
        {"dummymovieclip", Fit::Anything, none},
        {"min", Fit::TextOrNone,
         [](Level& l) { return l.clockShown ? Value(l.min) : Value::none(); },
         [](Level& l, const Value& v) { l.min = v.isText() ? v.toText() : ""; }},
        {"sec", Fit::TextOrNone,
         [](Level& l) { return l.clockShown ? Value(l.sec) : Value::none(); },
         [](Level& l, const Value& v) { l.sec = v.isText() ? v.toText() : ""; }},
        {"ksk", Fit::Whole, [](Level& l) { return Value(l.ksk); },
         [](Level& l, const Value& v) { l.ksk = v.toInt(); }},
        {"objectTaken", Fit::Whole, [](Level& l) { return Value(l.objectTaken); },
         [](Level& l, const Value& v) { l.objectTaken = v.toInt(); }},
        {"timerunss", Fit::Count, [](Level& l) { return Value(l.timerunss); },
         [](Level& l, const Value& v) { l.timerunss = v.toInt(); }},
        {"subSoundObj", Fit::Anything, none, nullptr, false, true},
        {"score", Fit::Count, [](Level& l) { return Value(l.score); },
         [](Level& l, const Value& v) { l.score = v.toInt(); }},
        {"anothermov", Fit::Anything, none, nullptr, false, true},
        {"ans", Fit::ItemOrZero, [](Level& l) { return Value(l.ans); },
         [](Level& l, const Value& v) { l.ans = v.toInt(); }},
        {"pFrame", Fit::TextOrNone, [](Level& l) { return l.pFrame; },
         [](Level& l, const Value& v) { l.pFrame = v; }},
        {"gesec", Fit::Whole, [](Level& l) { return Value(l.gesec); },
         [](Level& l, const Value& v) { l.gesec = v.toInt(); }},
        {"puzzlearry", Fit::List, [](Level& l) { return l.puzzlearry.toValue(); },
         [](Level& l, const Value& v) { l.puzzlearry = listOf(v); }},
        {"arr", Fit::List, [](Level& l) { return l.arr.toValue(); },
         [](Level& l, const Value& v) { l.arr = listOf(v); }},
        {"arr", Fit::List, [](Level& l) { return l.dummyarry.toValue(); },
         [](Level& l, const Value& v) { l.dummyarry = listOf(v); }},
        {"sub", Fit::Whole, [](Level& l) { return Value(l.sub); },
         [](Level& l, const Value& v) { l.sub = v.toInt(); }},
        {"mm", Fit::Whole, [](Level& l) { return Value(l.mm); },
         [](Level& l, const Value& v) { l.mm = v.toInt(); }},
        {"array", Fit::List, [](Level& l) { return l.array.toValue(); },
         [](Level& l, const Value& v) { l.array = listOf(v); }},
    };
    return keys;
}

Entry storeKey(const char* key, Fit fit, bool levelOneOnly = false, int wall = 0) {
    Entry e{key, fit};
    e.store = true;
    e.levelOneOnly = levelOneOnly;
    e.wall = wall;
    return e;
}

// The store's part of a save, in write order.
const std::vector<Entry>& storeKeys() {
    static const std::vector<Entry> keys = [] {
        std::vector<Entry> k;
        auto add = [&](const char* key, Fit fit, bool one = false) {
            k.push_back(storeKey(key, fit, one));
        };
        add("lastFrame", Fit::WallFrame);
        add("TopCount", Fit::OpenSpot);
        add("ZoomCount", Fit::Text);
        for (const char* key : {"NCount", "cnt", "ClueCount"}) add(key, Fit::Whole);
        for (const char* key : {"menu_clicked", "HitClip", "EntClip", "ShotClip"})
            add(key, Fit::Bool);
        add("total", Fit::LevelsOwn);
        Entry zoom = storeKey("ZoomClip", Fit::Anything);
        zoom.live = true;
        k.push_back(zoom);
        const char* marr[] = {"MArr1", "MArr2", "MArr3", "MArr4",  "MArr5", "MArr6",
                              "MArr7", "MArr8", "MArr9", "MArr10", "MArr11"};
        for (int w = 1; w <= 7; ++w) k.push_back(storeKey(marr[w - 1], Fit::Spots, false, w));
        // Lists of walls that have no wall view: nothing reads them.
        for (int w = 8; w <= 11; ++w) add(marr[w - 1], Fit::List);
        add("hArr1", Fit::List);
        add("hArr2", Fit::List);
        for (const char* key : {"CmCount", "CmCount2", "PuzCount"}) add(key, Fit::Whole);
        add("PuzzleArr", Fit::Texts);
        for (const char* key : {"ObjArr", "HitArr", "BlackArr", "WhiteArr", "BlueArr"})
            add(key, Fit::Flags);
        for (const char* key : {"ScrewArr", "CutArr", "SilverArr"}) add(key, Fit::Flags, true);
        add("KNArr", Fit::Flags);
        add("InwArr", Fit::LevelsOwn);
        add("TshirtArr", Fit::Flags);
        add("openArr", Fit::Texts);
        add("closeArr", Fit::Texts, true);
        add("clueArr", Fit::Texts, true);
        add("JoinArr", Fit::TextsOrNumbers);
        add("array", Fit::Items);
        add("Ntotal", Fit::Whole);
        add("down_num", Fit::Whole);
        add("CoinArr", Fit::Flags, true);
        add("INVCount", Fit::LevelsOwn);
        for (const char* key : {"BlackCount", "WhiteCount"}) add(key, Fit::Whole);
        add("SilverCount", Fit::Whole, true);
        add("ScrewCount", Fit::Whole);
        for (const char* key : {"open2", "open3", "open4", "open5", "open6", "open7", "open8",
                                "open9", "open10", "open11", "open12", "open13"})
            add(key, Fit::Bool);
        for (const char* key : {"open14", "boardpaper", "glasspaper"}) add(key, Fit::Bool, true);
        return k;
    }();
    return keys;
}

// Every write of a save of this level, in order.
std::vector<const Entry*> writeOrder(int levelNumber) {
    std::vector<const Entry*> out;
    for (const auto& e : levelKeys()) out.push_back(&e);
    for (const auto& e : storeKeys())
        if (!e.levelOneOnly || levelNumber == 1) out.push_back(&e);
    return out;
}

// Each key once, in first-write order, with the entry of its last write (whose value the
// record keeps).
std::vector<std::pair<std::string, const Entry*>> distinctKeys(int levelNumber) {
    std::vector<std::pair<std::string, const Entry*>> out;
    for (const Entry* e : writeOrder(levelNumber)) {
        bool seen = false;
        for (auto& [key, last] : out)
            if (key == e->key) {
                last = e;
                seen = true;
            }
        if (!seen) out.emplace_back(e->key, e);
    }
    return out;
}

// Spots of each wall view ("d1" .. "dN"); level 2's eighth view has none.
int spotsOfWall(int levelNumber, int wall) {
    static const int one[] = {10, 6, 5, 4, 5, 6, 9};
    static const int two[] = {5, 3, 3, 4, 2, 3, 3, 0};
    if (levelNumber == 1) return wall >= 1 && wall <= 7 ? one[wall - 1] : 0;
    return wall >= 1 && wall <= 8 ? two[wall - 1] : 0;
}

bool isWhole(const Value& v) {
    if (!v.isNumber()) return false;
    double d = v.toNumber();
    return std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX;
}

std::string shown(const Value& v) {
    if (v.isUnset()) return "an unset element";
    std::string s = v.debug();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

std::string range(int from, int to) {
    return "(" + std::to_string(from) + " to " + std::to_string(to) + ")";
}

// "" when the element at index i of a list fits, else the reason.
using ElementFit = std::string (*)(const Value&);
std::string numberElement(const Value& v) {
    return v.isNumber() ? "" : "not a number";
}
std::string textElement(const Value& v) {
    return v.isText() ? "" : "not a text";
}
std::string textOrNumberElement(const Value& v) {
    return v.isText() || v.isNumber() ? "" : "not a text or a number";
}

// Fixed-size lists: at least the new-game length (a write past the end extends a list, and
// reading past it would give unset), every element from index 1 of the list's kind; elements
// past the new-game length may be unset.
std::string fitsSized(const Value& v, const Value& fresh, ElementFit element) {
    const auto& l = v.list();
    const size_t need = fresh.list().size();
    if (l.size() < need)
        return "holds a list of " + std::to_string(l.size()) + ", not of at least " +
               std::to_string(need);
    for (size_t i = 1; i < l.size(); ++i) {
        if (i >= need && l[i].isUnset()) continue;
        if (std::string why = element(l[i]); !why.empty())
            return "holds " + shown(l[i]) + ", " + why;
    }
    return "";
}

// "" when the value fits its key, else what the record holds and why it does not fit.
std::string fits(const Entry& e, const Value& v, const rt::SharedRecord& rec,
                 const LevelStore& fresh) {
    const int n = fresh.levelNumber();
    auto holds = [&](const std::string& why) { return "holds " + shown(v) + ", " + why; };
    switch (e.fit) {
        case Fit::Whole:
            return isWhole(v) ? "" : holds("not a whole number");
        case Fit::Count:
            // Seven points a second for years of play; the clock step adds without overflow.
            return isWhole(v) && v.toInt() >= 0 && v.toInt() <= 700000000
                       ? ""
                       : holds("not a count from 0 to 700000000");
        case Fit::Number:
            return v.isNumber() ? "" : holds("not a number");
        case Fit::Bool:
            return v.isBool() ? "" : holds("not true or false");
        case Fit::Text:
            return v.isText() ? "" : holds("not a text");
        case Fit::TextOrNone:
            return v.isText() || v.isNone() ? "" : holds("not a text or none");
        case Fit::Anything:
            return "";
        case Fit::List:
            return v.isList() ? "" : holds("not a list");
        case Fit::WallFrame:
            if (!isWhole(v) || v.toInt() < Level::kFirstWallFrame ||
                v.toInt() > Level::lastWallFrame(n))
                return holds("not a wall frame " +
                             range(Level::kFirstWallFrame, Level::lastWallFrame(n)));
            return "";
        case Fit::OpenSpot: {
            // Checked after lastFrame, which names the wall.
            int wall = rec.get("lastFrame").toInt() - Level::kFirstWallFrame + 1;
            if (!isWhole(v) || v.toInt() < 0 || v.toInt() > spotsOfWall(n, wall))
                return holds("not 0 or a spot of wall " + std::to_string(wall));
            return "";
        }
        case Fit::ItemOrZero:
            if (!isWhole(v) || v.toInt() < 0 || v.toInt() > fresh.total)
                return holds("not 0 or an item id " + range(1, fresh.total));
            return "";
        case Fit::Items: {
            if (!v.isList()) return holds("not a list");
            std::vector<bool> seen(static_cast<size_t>(fresh.total) + 1, false);
            for (const Value& id : v.list()) {
                if (!isWhole(id) || id.toInt() < 1 || id.toInt() > fresh.total)
                    return "holds " + shown(id) + ", not an item id " + range(1, fresh.total);
                if (seen[static_cast<size_t>(id.toInt())])
                    return "holds item " + shown(id) + " twice";
                seen[static_cast<size_t>(id.toInt())] = true;
            }
            return "";
        }
        case Fit::Spots: {
            if (!v.isList()) return holds("not a list");
            const auto& l = v.list();
            const int spots = spotsOfWall(n, e.wall);
            for (size_t i = 1; i < l.size(); ++i)
                if (!isWhole(l[i]) || l[i].toInt() < 1 || l[i].toInt() > spots)
                    return "holds " + shown(l[i]) + ", not a spot of wall " +
                           std::to_string(e.wall);
            return "";
        }
        case Fit::Flags:
        case Fit::Texts:
        case Fit::TextsOrNumbers: {
            if (!v.isList()) return holds("not a list");
            ElementFit element = e.fit == Fit::Flags   ? numberElement
                                 : e.fit == Fit::Texts ? textElement
                                                       : textOrNumberElement;
            return fitsSized(v, fresh.get(e.key), element);
        }
        case Fit::LevelsOwn: {
            Value own = fresh.get(e.key);
            if (!own.isList()) return isWhole(v) && v == own ? "" : holds("not " + shown(own));
            if (!v.isList()) return holds("not a list");
            const auto& l = v.list();
            const auto& o = own.list();
            if (l.size() != o.size())
                return "holds a list of " + std::to_string(l.size()) + ", not of " +
                       std::to_string(o.size());
            for (size_t i = 0; i < l.size(); ++i)
                if (!(l[i] == o[i]))
                    return "holds " + shown(l[i]) + " at index " + std::to_string(i) +
                           ", not the level's " + shown(o[i]);
            return "";
        }
    }
    return "";
}

rt::SharedRecord* recordOf(Level& level) {
    LevelStore& st = level.store();
    if (rt::Stage* stage = level.stage(); stage && stage->services().store)
        st.touch(*stage->services().store);
    return st.touched() ? &st.record() : nullptr;
}

// SavedRecord::check against a store of the level with its new-game values.
std::string checkForLevel(const rt::SharedRecord& rec, int levelNumber) {
    LevelStore fresh(levelNumber);
    fresh.reset_fun();
    return SavedRecord::check(rec, fresh);
}

// One line: control characters escaped, the length bounded.
std::string oneLine(const std::string& text) {
    std::string out;
    for (unsigned char ch : text.substr(0, 400)) {
        if (ch < 0x20 || ch == 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", ch);
            out += esc;
        } else {
            out += static_cast<char>(ch);
        }
    }
    if (text.size() > 400) out += "...";
    return out;
}

}  // namespace

std::vector<std::string> SavedRecord::keys(int levelNumber) {
    std::vector<std::string> out;
    for (const auto& [key, last] : distinctKeys(levelNumber)) out.push_back(key);
    return out;
}

void SavedRecord::save(Level& level) {
    if (!level.once) return;
    rt::SharedRecord* rec = recordOf(level);
    if (!rec) return;
    LevelStore& st = level.store();
    // The record holds exactly the keys of a save.
    rec->data().clear();
    for (const Entry* e : writeOrder(level.number())) {
        if (e->live)
            rec->set(e->key, Value::none());
        else if (e->store)
            rec->set(e->key, st.get(e->key));
        else
            rec->set(e->key, e->get(level));
    }
    // A failed flush shows nothing to the player; the device reports it.
    rec->flush();
}

void SavedRecord::load(Level& level) {
    // `once` is not a key of the record: the wall reached runs the game's set-up again.
    level.once = false;
    rt::SharedRecord* rec = recordOf(level);
    if (!rec) return;
    if (!checkForLevel(*rec, level.number()).empty()) return;
    LevelStore& st = level.store();
    for (const Entry* e : writeOrder(level.number()))
        if (!e->store && e->set) e->set(level, rec->get(e->key));
    for (const Entry* e : writeOrder(level.number()))
        if (e->store && !e->live) st.set(e->key, rec->get(e->key));
    level.clockShown = rec->get("min").isText() && rec->get("sec").isText();
}

std::string SavedRecord::check(const rt::SharedRecord& rec, const LevelStore& fresh) {
    const auto keys = distinctKeys(fresh.levelNumber());
    std::vector<std::string> missing;
    for (const auto& [key, last] : keys)
        if (!rec.has(key)) missing.push_back(key);
    if (missing.size() == 1) return "key \"" + missing[0] + "\" is missing";
    if (missing.size() > 1)
        return "the record lacks " + std::to_string(missing.size()) + " of its " +
               std::to_string(keys.size()) + " keys (\"" + missing[0] + "\", \"" + missing[1] +
               "\", ...)";
    // In first-write order, so lastFrame, which names the wall that TopCount is measured
    // against, is checked before it.
    for (const auto& [key, last] : keys)
        if (std::string why = fits(*last, rec.get(key), rec, fresh); !why.empty())
            return "key \"" + key + "\" " + why;
    // A close-up counts as open only with its number: no spot would ever open again.
    if (rec.get("HitClip").toBool() && rec.get("TopCount").toInt() == 0)
        return "key \"HitClip\" holds true while no close-up is open (\"TopCount\" 0)";
    return "";
}

bool SavedRecord::offersContinue(Level& level) {
    rt::SharedRecord* rec = recordOf(level);
    if (!rec || rec->size() == 0) return false;
    return checkForLevel(*rec, level.number()).empty();
}

void SavedRecord::screen(rt::SharedRecord& rec, rt::StoreDevice& device, int levelNumber) {
    std::string why = rec.loadError();  // the store has already kept the file
    if (why.empty()) {
        if (rec.size() == 0) return;
        why = checkForLevel(rec, levelNumber);
        if (why.empty()) return;
        std::string kept = device.quarantine(rec.name());
        why += kept.empty() ? " (the file could not be kept)" : " (kept as " + kept + ")";
        rec.data().clear();
    }
    std::fprintf(stderr, "escape: saved game \"%s\" set aside: %s\n", oneLine(rec.name()).c_str(),
                 oneLine(why).c_str());
}

}  // namespace level
