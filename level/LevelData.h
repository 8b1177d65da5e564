#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Value.h"

namespace level {

// A condition on one element of a store list: `list`[`index`] equals `equals`.
struct ElementIs {
    std::string list;
    int index = 0;
    rt::Value equals;
};

// One wall of a level's timeline and the rules of its arrows. An arrow shows while no close-up
// is open (unless `arrowsOverCloseUp`) and only when it has a target; Right also only while
// `rightWhen` holds, when given. A wall entered sets the targets it names and keeps the others.
struct WallData {
    std::string label;
    int spots = 0;      // spots "d1" .. "dN" of its wall view (0: none)
    std::string left;   // target of Left, "" for none
    std::string right;  // target of Right, "" for none
    std::optional<ElementIs> rightWhen;
    bool arrowsOverCloseUp = false;  // both arrows show, whatever is open
};

// An item whose icon shows how many pieces of it are held, in the store field `count`.
struct CounterItem {
    int id = 0;
    std::string count;
};

// The facts of one level, read from its description (levels/levelN/level.json): the script
// class of its timeline, how the level menu offers it, its walkthrough link, the walls, the
// counted items, the storage name of the saved record and the state store's fields with their
// new-game values. A store field the description does not list is not a field of the level.
struct LevelData {
    int number = 0;
    std::string file;
    std::string className;    // the script class of the level's timeline in the clip library
    bool locked = false;      // the menu shows it locked until the player agrees to a video
    std::string walkthrough;  // the link of the level's walkthrough video
    std::string storageName;
    std::vector<WallData> walls;  // from the first wall frame on
    std::vector<CounterItem> counters;
    std::map<std::string, rt::Value> newGame;  // store field -> value given by a reset
    std::map<std::string, rt::Value> start;    // values the first touch gives instead

    const WallData* wall(int wallNumber) const;  // 1-based; nullptr outside
    const CounterItem* counterOf(int id) const;
    const CounterItem* counterCounting(const std::string& field) const;

    // Reads the description of level `number`; throws rt::LibraryError "file: why", naming the
    // key.
    static LevelData parse(const std::string& file, const std::string& text, int number);

    // Reads levelN/level.json of `dir` for every level N present (at least level 1). Loading the
    // directory already loaded does nothing. Throws rt::LibraryError.
    static void loadDirectory(const std::string& dir);
    // The description of level n; the default directory is read on first use when none was
    // loaded. Throws rt::LibraryError for a level that has none.
    static std::shared_ptr<const LevelData> of(int n);
    // How many levels there are (levels 1 .. count()), read as `of` reads them.
    static int count();
    // The number of the level whose timeline has script class `className`, 0 when none.
    static int numberOfClass(const std::string& className);
    static std::string defaultDirectory();
};

}  // namespace level
