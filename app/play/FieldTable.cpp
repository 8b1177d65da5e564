#include "app/play/FieldTable.h"

#include <cstdint>
#include <memory>

#include "level/Level.h"
#include "level/LevelStore.h"
#include "shell/Ads.h"
#include "shell/MyVar.h"

namespace play {

namespace {

rt::Value handle(uint32_t h) {
    if (h <= static_cast<uint32_t>(INT32_MAX)) return rt::Value(static_cast<int>(h));
    return rt::Value(static_cast<double>(h));
}

// An object a field refers to, by its instance name; none when it is gone.
rt::Value nameOf(const std::weak_ptr<rt::DisplayObject>& w) {
    auto o = w.lock();
    return o ? rt::Value(o->name()) : rt::Value::none();
}

}  // namespace

const FieldTable::Getter* FieldTable::find(const std::string& name) const {
    for (const auto& [n, get] : fields_)
        if (n == name) return &get;
    return nullptr;
}

nlohmann::json FieldTable::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [n, get] : fields_) out[n] = get().toJson();
    return out;
}

FieldTable FieldTable::ofLevel(level::Level& lvl) {
    FieldTable t;
    level::Level* l = &lvl;
    auto integer = [&](const char* name, const int* p) {
        t.add(name, [p] { return rt::Value(*p); });
    };
    auto boolean = [&](const char* name, const bool* p) {
        t.add(name, [p] { return rt::Value(*p); });
    };
    auto text = [&](const char* name, const std::string* p) {
        t.add(name, [p] { return rt::Value(*p); });
    };
    auto list = [&](const char* name, const rt::List* p) {
        t.add(name, [p] { return p->toValue(); });
    };
    t.add("ZoomCount", [l] { return rt::Value(l->store().ZoomCount); });
    t.add("lastFrame", [l] { return rt::Value(l->store().lastFrame); });
    boolean("once", &l->once);
    integer("score", &l->score);
    integer("timerunss", &l->timerunss);
    text("min", &l->min);
    text("sec", &l->sec);
    boolean("clockShown", &l->clockShown);
    text("Rstr", &l->Rstr);
    text("Tstr", &l->Tstr);
    integer("zm", &l->zm);
    boolean("gametimeStart", &l->gametimeStart);
    boolean("gametimePause", &l->gametimePause);
    boolean("gameStatus", &l->gameStatus);
    t.add("timeCnt", [l] { return rt::Value(l->timeCnt); });
    boolean("timeback", &l->timeback);
    boolean("timedeactive", &l->timedeactive);
    boolean("mutStart", &l->mutStart);
    boolean("bg_mut", &l->bg_mut);
    boolean("ef_mut", &l->ef_mut);
    t.add("gid", [l] { return handle(l->gid); });
    t.add("tInt", [l] { return handle(l->tInt); });
    integer("bgSndObj", &l->bgSndObj);
    integer("subSoundObj", &l->subSoundObj);
    t.add("anothermov", [l] { return nameOf(l->anothermov); });
    integer("ans", &l->ans);
    integer("ksk", &l->ksk);
    integer("objectTaken", &l->objectTaken);
    integer("gesec", &l->gesec);
    integer("sub", &l->sub);
    integer("mm", &l->mm);
    t.add("pFrame", [l] { return l->pFrame; });
    list("backArray", &l->backArray);
    list("array", &l->array);
    list("puzzlearry", &l->puzzlearry);
    list("arr", &l->arr);
    list("dummyarry", &l->dummyarry);
    list("clueArr", &l->clueArr);
    return t;
}

FieldTable FieldTable::ofShell(const shell::Ads& ads) {
    FieldTable t;
    const shell::Ads* a = &ads;
    auto boolean = [&](const char* name, const bool* p) {
        t.add(name, [p] { return rt::Value(*p); });
    };
    t.add("currentSWF", [a] {
        level::Level* l = a->currentSWF();
        return l ? rt::Value(l->number()) : rt::Value::none();
    });
    t.add("tmc", [a] { return nameOf(a->tmc); });
    boolean("LevelAdShow2", &a->LevelAdShow2);
    boolean("LevelCompletbg", &a->LevelCompletbg);
    boolean("gametimeStart", &a->gametimeStart);
    boolean("gameInterPause", &a->gameInterPause);
    boolean("timedeactive", &a->timedeactive);
    boolean("ExitAdShow", &a->ExitAdShow);
    boolean("isBackground", &a->isBackground);
    boolean("addisposed", &a->addisposed);
    boolean("LevelAdShow", &a->LevelAdShow);
    boolean("hasWifi", &a->hasWifi);
    t.add("popUpDelay", [a] { return handle(a->popUpDelay); });
    t.add("my_VIDEO_ID1", [a] { return rt::Value(a->my_VIDEO_ID1); });
    t.add("my_VIDEO_ID2", [a] { return rt::Value(a->my_VIDEO_ID2); });
    t.add("ntmc", [] { return rt::Value(shell::MyVar::ntmc); });
    t.add("monopen", [] { return rt::Value(shell::MyVar::monopen); });
    t.add("monVal", [] { return rt::Value(shell::MyVar::monVal); });
    t.add("onLoaderStart", [] { return rt::Value(shell::MyVar::onLoaderStart); });
    return t;
}

FieldTable FieldTable::ofStore(const level::LevelStore& store) {
    FieldTable t;
    const level::LevelStore* s = &store;
    for (const auto& f : store.fields()) {
        std::string name = f.name;
        t.add(name, [s, name] { return s->get(name); });
    }
    return t;
}

}  // namespace play
