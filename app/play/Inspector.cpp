#include "app/play/Inspector.h"

#include <charconv>

#include "app/play/CommandError.h"
#include "app/play/FieldTable.h"
#include "app/play/HeadlessGame.h"
#include "level/Level.h"
#include "runtime/Drawable.h"
#include "runtime/Library.h"
#include "runtime/MovieClip.h"
#include "shell/Ads.h"

namespace play {

namespace {

struct FieldSpec {
    std::string owner;
    std::string name;
    bool indexed = false;
    int index = 0;
};

FieldSpec parseSpec(const std::string& spec) {
    FieldSpec out;
    size_t dot = spec.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size())
        throw CommandError("expected OWNER.FIELD, got \"" + spec + "\"");
    out.owner = spec.substr(0, dot);
    out.name = spec.substr(dot + 1);
    if (!out.name.empty() && out.name.back() == ']') {
        size_t open = out.name.rfind('[');
        if (open == std::string::npos || open == 0)
            throw CommandError("malformed index in \"" + spec + "\"");
        const std::string digits = out.name.substr(open + 1, out.name.size() - open - 2);
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out.index);
        if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() ||
            out.index < 0)
            throw CommandError("malformed index in \"" + spec + "\"");
        out.indexed = true;
        out.name = out.name.substr(0, open);
    }
    if (!Inspector::isOwner(out.owner))
        throw CommandError("unknown owner \"" + out.owner +
                           "\" (expected store, level, shell or record)");
    return out;
}

level::Level& hostedLevel(HeadlessGame& game) {
    level::Level* lvl = game.level();
    if (!lvl) throw CommandError("no level is hosted");
    return *lvl;
}

}  // namespace

bool Inspector::isOwner(const std::string& word) {
    return word == "store" || word == "level" || word == "shell" || word == "record";
}

FieldTable Inspector::table(const std::string& owner) const {
    if (owner == "store") return FieldTable::ofStore(hostedLevel(game_).store());
    if (owner == "level") return FieldTable::ofLevel(hostedLevel(game_));
    shell::Ads* sh = game_.shell();
    if (!sh) throw CommandError("the game has not booted");
    return FieldTable::ofShell(*sh);
}

rt::Value Inspector::field(const std::string& specText) const {
    FieldSpec spec = parseSpec(specText);
    rt::Value v;
    if (spec.owner == "record") {
        v = hostedLevel(game_).record().get(spec.name);
    } else {
        FieldTable t = table(spec.owner);
        const FieldTable::Getter* get = t.find(spec.name);
        if (!get) throw CommandError(spec.owner + " has no field \"" + spec.name + "\"");
        v = (*get)();
    }
    if (!spec.indexed) return v;
    if (!v.isList())
        throw CommandError(spec.owner + "." + spec.name + " is not a list: " + v.debug());
    const auto& items = v.list();
    if (static_cast<size_t>(spec.index) >= items.size()) return {};
    return items[static_cast<size_t>(spec.index)];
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
        const rt::Library* lib = o.stage() ? o.stage()->library() : nullptr;
        const rt::Symbol* sym = lib ? lib->symbol(mc->symbolName()) : nullptr;
        if (sym && !sym->className.empty()) out["class"] = sym->className;
        out["frame"] = mc->currentFrame();
        out["totalFrames"] = mc->totalFrames();
        out["label"] = mc->currentLabel();
    } else if (auto* pic = dynamic_cast<const rt::Picture*>(&o)) {
        out["kind"] = "picture";
        out["picture"] = pic->pictureId();
    } else if (dynamic_cast<const rt::TextField*>(&o)) {
        out["kind"] = "text";
    } else {
        out["kind"] = "object";
    }
    out["x"] = o.x();
    out["y"] = o.y();
    out["visible"] = o.visible();
    out["alpha"] = o.alpha();
    if (auto* txt = dynamic_cast<const rt::TextField*>(&o)) out["text"] = txt->text();
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& c : o.children()) kids.push_back(c->name());
    out["children"] = kids;
    return out;
}

}  // namespace play
