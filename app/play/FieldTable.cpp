/*
 * Builds tables that pair a field's name with a closure that reads it, for the level, the shell
 * and the store. The closures hold raw pointers and read at the time of the call, so a table shows
 * current values but must not be used after the object it was made from is gone. find() hands out
 * one getter, and toJson() runs them all.
 */
#include "app/play/FieldTable.h"

#include <cstdint>
#include <memory>

#include "level/Level.h"
#include "level/LevelData.h"
#include "level/LevelStore.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace play {

namespace {

// Values up to 2147483647 stay ints. A larger one, such as 3000000000, does not fit an int and
// goes out as a double, which holds any 32-bit value exactly.
rt::Value handle(uint32_t h) {
    if (h <= static_cast<uint32_t>(INT32_MAX)) return rt::Value(static_cast<int>(h));
    return rt::Value(static_cast<double>(h));
}

// An object a field refers to, by its instance name; none when it is gone.
rt::Value nameOf(const std::weak_ptr<rt::DisplayObject>& w) {
    // The lock keeps the object alive while its name is read.
    auto o = w.lock();
    return o ? rt::Value(o->name()) : rt::Value::none();
}

}  // namespace

// A linear search in the order of adding, so the first of two equal names wins. The pointer leads
// into fields_: a later add() or the end of the table invalidates it.
const FieldTable::Getter* FieldTable::find(const std::string& name) const {
    for (const auto& [n, get] : fields_)
        if (n == name) return &get;
    return nullptr;
}

nlohmann::json FieldTable::toJson() const {
    // Made an object explicitly, so an empty table gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [n, get] : fields_) out[n] = get().toJson();
    return out;
}

FieldTable FieldTable::ofLevel(level::Level& lvl) {
    FieldTable t;
    level::Level* l = &lvl;
    t.add("ZoomCount", [l] { return rt::Value(l->store().ZoomCount); });
    t.add("lastFrame", [l] { return rt::Value(l->store().lastFrame); });
    t.add("once", &l->once);
    t.add("score", &l->score);
    t.add("timerunss", &l->timerunss);
    t.add("min", &l->min);
    t.add("sec", &l->sec);
    t.add("clockShown", &l->clockShown);
    t.add("Rstr", &l->Rstr);
    t.add("Tstr", &l->Tstr);
    t.add("zm", &l->zm);
    t.add("gametimeStart", &l->gametimeStart);
    t.add("gametimePause", &l->gametimePause);
    t.add("gameStatus", &l->gameStatus);
    t.add("timeCnt", &l->timeCnt);
    t.add("timeback", &l->timeback);
    t.add("timedeactive", &l->timedeactive);
    t.add("mutStart", &l->mutStart);
    t.add("bg_mut", &l->bg_mut);
    t.add("ef_mut", &l->ef_mut);
    t.add("gid", [l] { return handle(l->gid); });
    t.add("tInt", [l] { return handle(l->tInt); });
    t.add("bgSndObj", &l->bgSndObj);
    t.add("subSoundObj", &l->subSoundObj);
    t.add("anothermov", [l] { return nameOf(l->anothermov); });
    t.add("ans", &l->ans);
    t.add("ksk", &l->ksk);
    t.add("objectTaken", &l->objectTaken);
    t.add("gesec", &l->gesec);
    t.add("sub", &l->sub);
    t.add("mm", &l->mm);
    t.add("pFrame", [l] { return l->pFrame; });
    t.add("backArray", &l->backArray);
    t.add("array", &l->array);
    t.add("puzzlearry", &l->puzzlearry);
    t.add("arr", &l->arr);
    t.add("dummyarry", &l->dummyarry);
    t.add("clueArr", &l->clueArr);
    return t;
}

FieldTable FieldTable::ofShell(const shell::Ads& ads) {
    FieldTable t;
    const shell::Ads* a = &ads;
    t.add("currentSWF", [a] {
        level::Level* l = a->currentSWF();
        return l ? rt::Value(l->number()) : rt::Value::none();
    });
    t.add("tmc", [a] { return nameOf(a->tmc); });
    t.add("LevelAdShow2", &a->LevelAdShow2);
    t.add("LevelCompletbg", &a->LevelCompletbg);
    t.add("gametimeStart", &a->gametimeStart);
    t.add("gameInterPause", &a->gameInterPause);
    t.add("timedeactive", &a->timedeactive);
    t.add("ExitAdShow", &a->ExitAdShow);
    t.add("isBackground", &a->isBackground);
    t.add("addisposed", &a->addisposed);
    t.add("LevelAdShow", &a->LevelAdShow);
    t.add("hasWifi", &a->hasWifi);
    t.add("popUpDelay", [a] { return handle(a->popUpDelay); });
    // Numbers start at 1 and index the vector directly, so its slot 0 has no field.
    for (int n = 1; n <= level::LevelData::count(); ++n)
        t.add("my_VIDEO_ID" + std::to_string(n), [a, n] {
            // The size is checked at each read: with 3 entries, numbers 1 and 2 give a value and 3
            // gives none.
            return n < static_cast<int>(a->my_VIDEO_ID.size()) ? rt::Value(a->my_VIDEO_ID[n])
                                                               : rt::Value::none();
        });
    // These are static variables, so they are read without going through `ads`.
    t.add("ntmc", &shell::MyVar::ntmc);
    t.add("monopen", &shell::MyVar::monopen);
    t.add("monVal", &shell::MyVar::monVal);
    t.add("onLoaderStart", &shell::MyVar::onLoaderStart);
    return t;
}

FieldTable FieldTable::ofStore(const level::LevelStore& store) {
    FieldTable t;
    const level::LevelStore* s = &store;
    for (const auto& f : store.fields()) {
        // The closure needs its own copy of the name, because it runs long after the loop variable
        // is gone.
        std::string name = f.name;
        t.add(name, [s, name] { return s->get(name); });
    }
    return t;
}

}  // namespace play
