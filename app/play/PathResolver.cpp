/*
 * Resolves a dotted path by walking the display tree one segment at a time. candidates() holds the
 * objects matched so far and replaces them, for each segment, with their matching children or
 * descendants. find() filters the result by scope, and findOne() insists on a single match or
 * words the reason. pathOf() goes the other way, from an object up to a readable path. The tree is
 * searched afresh on each call, and the pointers returned do not own their objects.
 */
#include "app/play/PathResolver.h"

#include <set>
#include <stdexcept>

namespace play {

namespace {

// Depth first, each parent ahead of its own children; `o` itself is not added.
void addDescendants(rt::DisplayObject* o, std::vector<rt::DisplayObject*>& out) {
    for (const auto& c : o->children()) {
        out.push_back(c.get());
        addDescendants(c.get(), out);
    }
}

std::string count(size_t n, bool shown) {
    std::string what = shown ? " visible object" : " object";
    return std::to_string(n) + what + (n == 1 ? " matches" : "s match");
}

}  // namespace

// The result has at least one segment, since an empty path throws; callers rely on that when they
// read element 0. `a..b` and `a.` throw as well.
std::vector<std::string> PathResolver::segments(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        std::string seg = path.substr(start, dot == std::string::npos ? dot : dot - start);
        if (seg.empty()) throw std::invalid_argument("empty name in the path \"" + path + "\"");
        out.push_back(seg);
        if (dot == std::string::npos) return out;
        start = dot + 1;
    }
}

std::vector<rt::DisplayObject*> PathResolver::candidates(const std::string& path) const {
    std::vector<std::string> segs = segments(path);
    std::vector<rt::DisplayObject*> current;
    size_t first = 0;
    // `level` is reserved as a first segment: alone it yields the level itself, because the loop
    // below then has nothing to do. A child of the main timeline with that name is not found by
    // it.
    if (segs[0] == "level") {
        if (level_) current.push_back(const_cast<rt::DisplayObject*>(level_));
        first = 1;
    } else if (main_) {
        current.push_back(const_cast<rt::DisplayObject*>(main_));
    }
    for (size_t i = first; i < segs.size() && !current.empty(); ++i) {
        const std::string& seg = segs[i];
        std::vector<rt::DisplayObject*> next;
        // With `**` an object can be reached by several routes. In a chain a > b > c under the
        // main timeline, `**.**` meets c from both a and b, but keeps it once.
        std::set<const rt::DisplayObject*> seen;
        auto keep = [&](rt::DisplayObject* o) {
            if (seen.insert(o).second) next.push_back(o);
        };
        for (rt::DisplayObject* o : current) {
            if (seg == "**") {
                std::vector<rt::DisplayObject*> all;
                addDescendants(o, all);
                for (auto* d : all) keep(d);
                continue;
            }
            for (const auto& c : o->children())
                if (seg == "*" || c->name() == seg) keep(c.get());
        }
        current = std::move(next);
    }
    return current;
}

std::vector<rt::DisplayObject*> PathResolver::find(const std::string& path, Scope scope) const {
    std::vector<rt::DisplayObject*> out;
    for (rt::DisplayObject* o : candidates(path)) {
        // Without a stage the object is off the display list and counts in neither scope.
        if (!o->stage()) continue;
        if (scope == Scope::Shown && !o->shown()) continue;
        out.push_back(o);
    }
    return out;
}

rt::DisplayObject* PathResolver::findOne(const std::string& path, Scope scope,
                                         std::string& why) const {
    std::vector<rt::DisplayObject*> found = find(path, scope);
    if (found.size() == 1) return found[0];
    const bool shown = scope == Scope::Shown;
    if (found.size() > 1) {
        why = count(found.size(), shown);
        return nullptr;
    }
    if (segments(path)[0] == "level" && !level_) {
        why = "no level is hosted";
    } else if (shown) {
        // No shown object matched, so whatever this wider search finds is hidden.
        size_t hidden = find(path, Scope::All).size();
        why = "no visible object matches";
        if (hidden > 0) why += " (" + std::to_string(hidden) + " hidden)";
    } else {
        why = "no object matches";
    }
    return nullptr;
}

std::string PathResolver::pathOf(const rt::DisplayObject& o) const {
    std::vector<std::string> names;
    // Climbs from the object towards the root, stopping at the level or just below the main
    // timeline. Names are gathered innermost first, such as c, a, level, and joined backwards into
    // `level.a.c`.
    for (const rt::DisplayObject* p = &o; p && p != main_; p = p->parent()) {
        if (p == level_) {
            names.push_back("level");
            break;
        }
        names.push_back(p->name().empty() ? "?" : p->name());
    }
    // Nothing was gathered because the walk began at main_ itself.
    if (names.empty()) return "the main timeline";
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : ".") + *it;
    return out;
}

}  // namespace play
