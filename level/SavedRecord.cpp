#include "level/SavedRecord.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "level/Level.h"
#include "runtime/Stage.h"

namespace level {

namespace {

// A key of the level's part of a save.
struct Entry {
    const char* key;
    Fit fit;
    // The field a save writes from and a continue reads into (nullptr: none).
    Value (*get)(Level&) = nullptr;
    void (*set)(Level&, const Value&) = nullptr;
    bool live = false;  // stands for a live object: written as none, never read back
};

// One write of a save: a key of the level's part or a field of the store.
struct Write {
    const char* key;
    Fit fit;
    const Entry* level = nullptr;
    const StoreField* store = nullptr;
    int wall() const { return store ? store->wall : 0; }
    bool live() const { return store ? store->live() : level->live; }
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
        {"bgSndObj", Fit::Anything, none, nullptr, true},
        {"gid", Fit::Anything, none, nullptr, true},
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
        {"subSoundObj", Fit::Anything, none, nullptr, true},
        {"score", Fit::Count, [](Level& l) { return Value(l.score); },
         [](Level& l, const Value& v) { l.score = v.toInt(); }},
        {"anothermov", Fit::Anything, none, nullptr, true},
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

// Every write of a save of this level, in order: the level's part, then the store's fields.
std::vector<Write> writeOrder(const LevelStore& store) {
    std::vector<Write> out;
    for (const auto& e : levelKeys()) out.push_back({e.key, e.fit, &e, nullptr});
    for (const auto& f : store.fields()) out.push_back({f.name, f.fit, nullptr, &f});
    return out;
}

// Each key once, in first-write order, with its last write (whose value the record keeps).
std::vector<Write> distinctKeys(const LevelStore& store) {
    std::vector<Write> out;
    for (const Write& w : writeOrder(store)) {
        bool seen = false;
        for (Write& last : out)
            if (std::string_view(last.key) == w.key) {
                last = w;
                seen = true;
            }
        if (!seen) out.push_back(w);
    }
    return out;
}

int spotsOfWall(const LevelStore& fresh, int wall) {
    const WallData* w = fresh.data().wall(wall);
    return w ? w->spots : 0;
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
std::string fits(const Write& e, const Value& v, const rt::SharedRecord& rec,
                 const LevelStore& fresh) {
    const int lastWall = Level::lastWallFrame(fresh.data());
    auto holds = [&](const std::string& why) { return "holds " + shown(v) + ", " + why; };
    switch (e.fit) {
        case Fit::Whole:
            return isWhole(v) ? "" : holds("not a whole number");
        case Fit::Count:
            // Seven points a second for years of play; the clock step adds without overflow.
            return isWhole(v) && v.toInt() >= 0 && v.toInt() <= Level::kClockCeiling
                       ? ""
                       : holds("not a count from 0 to " + std::to_string(Level::kClockCeiling));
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
            if (!isWhole(v) || v.toInt() < Level::kFirstWallFrame || v.toInt() > lastWall)
                return holds("not a wall frame " + range(Level::kFirstWallFrame, lastWall));
            return "";
        case Fit::OpenSpot: {
            // Checked after lastFrame, which names the wall.
            int wall = rec.get("lastFrame").toInt() - Level::kFirstWallFrame + 1;
            if (!isWhole(v) || v.toInt() < 0 || v.toInt() > spotsOfWall(fresh, wall))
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
            const int spots = spotsOfWall(fresh, e.wall());
            for (size_t i = 1; i < l.size(); ++i)
                if (!isWhole(l[i]) || l[i].toInt() < 1 || l[i].toInt() > spots)
                    return "holds " + shown(l[i]) + ", not a spot of wall " +
                           std::to_string(e.wall());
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
    for (const Write& w : distinctKeys(LevelStore(levelNumber))) out.push_back(w.key);
    return out;
}

void SavedRecord::save(Level& level) {
    if (!level.once) return;
    rt::SharedRecord* rec = recordOf(level);
    if (!rec) return;
    LevelStore& st = level.store();
    // The record holds exactly the keys of a save.
    rec->data().clear();
    for (const Write& w : writeOrder(st)) {
        if (w.live())
            rec->set(w.key, Value::none());
        else if (w.store)
            rec->set(w.key, w.store->read(st));
        else
            rec->set(w.key, w.level->get(level));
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
    const auto writes = writeOrder(st);
    for (const Write& w : writes)
        if (w.level && w.level->set) w.level->set(level, rec->get(w.key));
    for (const Write& w : writes)
        if (w.store && !w.live()) w.store->write(st, rec->get(w.key));
    level.clockShown = rec->get("min").isText() && rec->get("sec").isText();
}

std::string SavedRecord::check(const rt::SharedRecord& rec, const LevelStore& fresh) {
    const auto keys = distinctKeys(fresh);
    std::vector<std::string> missing;
    for (const Write& w : keys)
        if (!rec.has(w.key)) missing.push_back(w.key);
    if (missing.size() == 1) return "key \"" + missing[0] + "\" is missing";
    if (missing.size() > 1)
        return "the record lacks " + std::to_string(missing.size()) + " of its " +
               std::to_string(keys.size()) + " keys (\"" + missing[0] + "\", \"" + missing[1] +
               "\", ...)";
    // In first-write order, so lastFrame, which names the wall that TopCount is measured
    // against, is checked before it.
    for (const Write& w : keys)
        if (std::string why = fits(w, rec.get(w.key), rec, fresh); !why.empty())
            return "key \"" + std::string(w.key) + "\" " + why;
    // A close-up counts as open exactly when it has a number: with HitClip alone no spot would
    // ever open again, and a number without HitClip names a close-up that is not open.
    const bool open = rec.get("HitClip").toBool();
    const int topCount = rec.get("TopCount").toInt();
    if (open && topCount == 0)
        return "key \"HitClip\" holds true while no close-up is open (\"TopCount\" 0)";
    if (!open && topCount > 0)
        return "key \"TopCount\" holds " + std::to_string(topCount) +
               " while no close-up is open (\"HitClip\" false)";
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
