/*
 * Keeps one level's state in plain members and reaches them by name through a table cut down to
 * the fields its description lists. Values go in as two layers, new-game ones first, start ones
 * over them. record() needs an earlier touch(), which sets the pointer it follows.
 */
#include "level/LevelStore.h"

#include <map>

#include "level/SavedRecord.h"

namespace level {

LevelStore::LevelStore(int levelNumber) : level_(levelNumber), data_(LevelData::of(levelNumber)) {
    // Keeping only names found in newGame means the at() in reset_fun cannot throw.
    for (const StoreField& f : storeFields())
        if (data_->newGame.count(f.name)) fields_.push_back(f);
    startValues();
}

void LevelStore::touch(rt::LocalStore& store) {
    if (openedIn_ == store.serial()) return;
    openedIn_ = store.serial();
    startValues();
    so = &store.open(storageName());
    SavedRecord::screen(*so, store.device(), level_);
}

void LevelStore::startValues() {
    reset_fun();
    // Runs after reset_fun, so a name in both maps ends with its start value.
    for (const auto& [name, v] : data_->start) field(name)->write(*this, v);
}

void LevelStore::reset_fun() {
    // The description's values were checked against the fields' kinds when it was read.
    for (const StoreField& f : fields_) f.write(*this, data_->newGame.at(f.name));
}

List& LevelStore::marr(int wall) {
    List* all[] = {&MArr1, &MArr2, &MArr3, &MArr4,  &MArr5, &MArr6,
                   &MArr7, &MArr8, &MArr9, &MArr10, &MArr11};
    // Walls outside 1 to 11 share MArr11, so writing through such a result changes wall 11's list.
    if (wall < 1 || wall > 11) return MArr11;
    return *all[wall - 1];
}

bool* LevelStore::openFlag(int k) {
    bool* all[] = {&open2, &open3,  &open4,  &open5,  &open6,  &open7, &open8,
                   &open9, &open10, &open11, &open12, &open13, &open14};
    // 14 maps to index 12, yet gives nullptr on a level without an open14 field.
    if (k < 2 || k > 14 || !field("open" + std::to_string(k))) return nullptr;
    return all[k - 2];
}

const LevelStore::Field* LevelStore::field(const std::string& name) const {
    for (const auto& f : fields_)
        if (name == f.name) return &f;
    return nullptr;
}

Value LevelStore::get(const std::string& name) const {
    const Field* f = field(name);
    return f ? f->read(*this) : Value();
}

bool LevelStore::set(const std::string& name, const Value& v) {
    const Field* f = field(name);
    return f && f->write(*this, v);
}

LevelStore& storeOfLevel(int levelNumber) {
    // Created on first use and kept for the app's run, like the levels' static stores.
    static std::map<int, std::unique_ptr<LevelStore>> stores;
    // A new number gets a null entry here, filled just below.
    auto& s = stores[levelNumber];
    if (!s) s = std::make_unique<LevelStore>(levelNumber);
    return *s;
}

LevelStore& MyVar1::get() {
    return storeOfLevel(1);
}

LevelStore& MyVar2::get() {
    return storeOfLevel(2);
}

}  // namespace level
