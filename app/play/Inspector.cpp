/*
 * Turns a textual reference into a value, and an owner or display object into JSON. field() parses
 * the reference, builds a fresh table for the owner and calls one getter; dump() runs the whole
 * table. The record has no table: both read it straight from the level. Since nothing is kept
 * between calls, each answer reflects the state at that moment.
 */
#include "app/play/Inspector.h"

#include <cmath>

#include "app/play/CommandError.h"
#include "app/play/FieldTable.h"
#include "app/play/HeadlessGame.h"
#include "app/play/ReadNumber.h"
#include "level/Level.h"
#include "runtime/Drawable.h"
#include "runtime/Library.h"
#include "runtime/MovieClip.h"
#include "shell/Ads.h"

namespace play {

namespace {

// A parsed reference; `index` has a meaning only when `indexed` is set.
struct FieldRef {
    std::string owner;
    std::string name;
    bool indexed = false;
    int index = 0;
};

FieldRef parseFieldRef(const std::string& ref) {
    FieldRef out;
    // The split is at the first dot, so later dots stay in the field name: `record.a.b` asks the
    // record for `a.b`.
    size_t dot = ref.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == ref.size())
        throw CommandError("expected OWNER.FIELD, got \"" + ref + "\"");
    out.owner = ref.substr(0, dot);
    out.name = ref.substr(dot + 1);
    if (!out.name.empty() && out.name.back() == ']') {
        size_t open = out.name.rfind('[');
        if (open == std::string::npos || open == 0)
            throw CommandError("malformed index in \"" + ref + "\"");
        // For `level.arr[2]` the name is `arr[2]`, 6 characters with the bracket at 3, so 6 - 3 -
        // 2 = 1 digit is taken and the name is then cut to `arr`.
        const std::string digits = out.name.substr(open + 1, out.name.size() - open - 2);
        if (!readNumber(digits, out.index) || out.index < 0)
            throw CommandError("malformed index in \"" + ref + "\"");
        out.indexed = true;
        out.name = out.name.substr(0, open);
    }
    if (!Inspector::isOwner(out.owner))
        throw CommandError("unknown owner \"" + out.owner +
                           "\" (expected store, level, shell or record)");
    return out;
}

// Looks the level up anew on each call, since the game may have replaced or removed it since the
// last one.
level::Level& hostedLevel(HeadlessGame& game) {
    level::Level* lvl = game.level();
    if (!lvl) throw CommandError("no level is hosted");
    return *lvl;
}

}  // namespace

bool Inspector::isOwner(const std::string& word) {
    return word == "store" || word == "level" || word == "shell" || word == "record";
}

// Any word other than store or level is read as the shell, so callers must deal with `record`
// before coming here.
FieldTable Inspector::table(const std::string& owner) const {
    if (owner == "store") return FieldTable::ofStore(hostedLevel(game_).store());
    if (owner == "level") return FieldTable::ofLevel(hostedLevel(game_));
    shell::Ads* sh = game_.shell();
    if (!sh) throw CommandError("the game has not booted");
    return FieldTable::ofShell(*sh);
}

rt::Value Inspector::field(const std::string& refText) const {
    FieldRef ref = parseFieldRef(refText);
    rt::Value v;
    if (ref.owner == "record") {
        v = hostedLevel(game_).record().get(ref.name);
    } else {
        // The table needs a name of its own here: find() returns a pointer into it, which must
        // stay valid until the getter has run.
        FieldTable t = table(ref.owner);
        const FieldTable::Getter* get = t.find(ref.name);
        if (!get) throw CommandError(ref.owner + " has no field \"" + ref.name + "\"");
        v = (*get)();
    }
    if (!ref.indexed) return v;
    if (!v.isList())
        throw CommandError(ref.owner + "." + ref.name + " is not a list: " + v.debug());
    const auto& items = v.list();
    if (static_cast<size_t>(ref.index) >= items.size()) return {};
    // The cast cannot wrap, as parseFieldRef() refuses negative indexes.
    return items[static_cast<size_t>(ref.index)];
}

nlohmann::json Inspector::dump(const std::string& owner) const {
    if (owner == "record") {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, v] : hostedLevel(game_).record().data()) out[key] = v.toJson();
        return out;
    }
    return table(owner).toJson();
}

nlohmann::json Inspector::describe(const rt::DisplayObject& o) const {
    nlohmann::json out;
    out["name"] = o.name();
    if (auto* mc = dynamic_cast<const rt::MovieClip*>(&o)) {
        out["kind"] = "clip";
        out["symbol"] = mc->symbolName();
        // The library is reached through the stage, so a clip that is off the stage is described
        // without its class.
        const rt::Library* lib = o.stage() ? o.stage()->library() : nullptr;
        const rt::Symbol* sym = lib ? lib->symbol(mc->symbolName()) : nullptr;
        if (sym && !sym->className.empty()) out["class"] = sym->className;
        out["frame"] = mc->currentFrame();
        out["totalFrames"] = mc->totalFrames();
        out["label"] = mc->currentLabel();
    } else if (auto* pic = dynamic_cast<const rt::Picture*>(&o)) {
        out["kind"] = "picture";
        out["picture"] = pic->pictureId();
    } else if (auto* txt = dynamic_cast<const rt::TextField*>(&o)) {
        out["kind"] = "text";
        out["text"] = txt->text();
    } else {
        out["kind"] = "object";
    }
    out["x"] = o.x();
    out["y"] = o.y();
    out["visible"] = o.visible();
    out["alpha"] = o.alpha();
    const rt::Rect b = o.visibleStageBounds();
    // Rounds to three decimals, so that tiny floating-point differences do not show: 12.34567
    // becomes 12346 / 1000 = 12.346.
    auto px = [](double v) { return std::round(v * 1000) / 1000; };
    out["bounds"] = {px(b.x), px(b.y), px(b.w), px(b.h)};
    // An explicit array, so that an object without children shows [] and not null.
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& c : o.children()) kids.push_back(c->name());
    out["children"] = kids;
    return out;
}

}  // namespace play
