#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/DisplayObject.h"
#include "runtime/Value.h"

namespace play {

class HeadlessGame;
class FieldTable;

// Reads the game's state for `expect` and `print`: the fields of the hosted level's store, of
// the level, of the shell and of the level's saved record, and descriptions of display objects.
// Failures throw CommandError.
class Inspector {
public:
    explicit Inspector(HeadlessGame& game) : game_(game) {}

    // store, level, shell or record.
    static bool isOwner(const std::string& word);
    // The value that `OWNER.FIELD` or `OWNER.FIELD[index]` names; an index past the end of a
    // list reads unset. An unknown field fails, except in the record, where a key never
    // written reads unset.
    rt::Value field(const std::string& ref) const;
    // Every field of an owner, name to value.
    nlohmann::json dump(const std::string& owner) const;
    // Name, kind, frame, label, position, visibility, alpha, text and the children's names.
    nlohmann::json describe(const rt::DisplayObject& o) const;

private:
    FieldTable table(const std::string& owner) const;

    HeadlessGame& game_;
};

}  // namespace play
