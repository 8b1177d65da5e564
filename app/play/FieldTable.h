#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Value.h"

namespace level {
class Level;
class LevelStore;
}  // namespace level
namespace shell {
class Ads;
}

namespace play {

// Named, read-only fields of one part of the game, as the headless player reads them for
// `expect field` and `print`. The tables of the level and of the shell are written here, in one
// place; the store's comes from its own field list.
class FieldTable {
public:
    using Getter = std::function<rt::Value()>;

    void add(std::string name, Getter get) {
        fields_.emplace_back(std::move(name), std::move(get));
    }
    // A field that reads the variable at `p` (a flag, a number or a text) as it is then.
    template <class T>
    void add(std::string name, const T* p) {
        add(std::move(name), [p] { return rt::Value(*p); });
    }
    // A field that reads the list at `p` as it is then.
    void add(std::string name, const rt::List* p) {
        add(std::move(name), [p] { return p->toValue(); });
    }
    // nullptr when the table has no such field.
    const Getter* find(const std::string& name) const;
    // Every field, name to value.
    nlohmann::json toJson() const;

    // The level object: its public fields, and the store's ZoomCount and lastFrame.
    static FieldTable ofLevel(level::Level& lvl);
    // The shell: the public fields of the main timeline and the run's shell state (MyVar).
    static FieldTable ofShell(const shell::Ads& ads);
    // A level's state store, by its own field list.
    static FieldTable ofStore(const level::LevelStore& store);

private:
    std::vector<std::pair<std::string, Getter>> fields_;
};

}  // namespace play
