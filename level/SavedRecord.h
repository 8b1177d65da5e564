#pragma once

#include <string>
#include <vector>

#include "level/LevelStore.h"
#include "runtime/LocalStore.h"
#include "runtime/Services.h"

namespace level {

class Level;

// A level's saved record: the level's whole state under its storage name, one key per field of
// the level object and of its state store (91 keys in level 1, 82 in level 2). A save writes
// every key and flushes; a continue reads them back. A record that does not hold the whole state
// in values that fit the level counts as no record: it offers no continue, and one found on the
// device is set aside beside the store.
class SavedRecord {
public:
    // The record's keys in the order a save first writes them.
    static std::vector<std::string> keys(int levelNumber);

    // Writes every key in the save's order (a key written twice keeps its second value) and
    // flushes; does nothing unless the walls of the current game were entered (`once`).
    static void save(Level& level);
    // Reads the record back: the level's keys (lastFrame among them, the store's), then the
    // store's. Values that stand for live objects of a run (music, sounds, the tick handle, the
    // last tapped icon, the zoom clip) are never taken into use. `once` is never saved, so it
    // reads back as false. A record that fails check() is not read.
    static void load(Level& level);

    // Why the record cannot be continued, "" when it can: every key is there and every value has
    // its field's type and fits the level (the clock and score at most Level::kClockCeiling,
    // `TopCount` above 0 exactly while `HitClip` is true). `fresh` is a store of the record's level
    // just reset (reset_fun); list lengths, item ids, `total` and `InwArr` are measured against it.
    static std::string check(const rt::SharedRecord& rec, const LevelStore& fresh);

    // Whether the start page offers a continue: the level's record passes check().
    static bool offersContinue(Level& level);

    // Runs once when a level's record has been opened from the device: a record that could not
    // be read, or that fails check(), is kept on the device under a new name, emptied in memory
    // and reported on one line of standard error.
    static void screen(rt::SharedRecord& rec, rt::StoreDevice& device, int levelNumber);
};

}  // namespace level
