/*
 * Keeps the table that ties each stored field's name to its LevelStore member, and moves values
 * between that member and rt::Value. A caller finds an entry with storeField() or walks
 * storeFields(), then calls read() or write() on it with a store. Both visit the member pointer
 * held in the entry, so the C++ type of the member picks the conversion. write() asks takes()
 * first, which looks only at the kind of the value; `fit` and `wall` are carried as data and not
 * tested here.
 */
#include "level/StoreField.h"

#include "level/LevelStore.h"

namespace level {

namespace {

using S = LevelStore;

// T is deduced from the member pointer and also sets the entry's FieldKind, so a row cannot name a
// kind that disagrees with its member. `wall` is passed only with Fit::Spots.
template <class T>
StoreField field(const char* name, T S::*m, Fit fit, int wall = 0) {
    return StoreField(name, m, fit, wall);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid. Moving a row changes the save order, and a member without a row cannot be found by name.
const std::vector<StoreField>& storeFields() {
    static const std::vector<StoreField> all = {
        field("lastFrame", &S::lastFrame, Fit::WallFrame),
        field("TopCount", &S::TopCount, Fit::OpenSpot),
        field("ZoomCount", &S::ZoomCount, Fit::Text),
        field("NCount", &S::NCount, Fit::Whole),
        field("cnt", &S::cnt, Fit::Whole),
        field("ClueCount", &S::ClueCount, Fit::Whole),
        field("menu_clicked", &S::menu_clicked, Fit::Bool),
        field("HitClip", &S::HitClip, Fit::Bool),
        field("EntClip", &S::EntClip, Fit::Bool),
        field("ShotClip", &S::ShotClip, Fit::Bool),
        field("total", &S::total, Fit::LevelsOwn),
        field("ZoomClip", &S::ZoomClip, Fit::Anything),
        field("MArr1", &S::MArr1, Fit::Spots, 1),
        field("MArr2", &S::MArr2, Fit::Spots, 2),
        field("MArr3", &S::MArr3, Fit::Spots, 3),
        field("MArr4", &S::MArr4, Fit::Spots, 4),
        field("MArr5", &S::MArr5, Fit::Spots, 5),
        field("MArr6", &S::MArr6, Fit::Spots, 6),
        field("MArr7", &S::MArr7, Fit::Spots, 7),
        // Lists of walls that have no wall view: nothing reads them.
        field("MArr8", &S::MArr8, Fit::List),
        field("MArr9", &S::MArr9, Fit::List),
        field("MArr10", &S::MArr10, Fit::List),
        field("MArr11", &S::MArr11, Fit::List),
        field("hArr1", &S::hArr1, Fit::List),
        field("hArr2", &S::hArr2, Fit::List),
        field("CmCount", &S::CmCount, Fit::Whole),
        field("CmCount2", &S::CmCount2, Fit::Whole),
        field("PuzCount", &S::PuzCount, Fit::Whole),
        field("PuzzleArr", &S::PuzzleArr, Fit::Texts),
        field("ObjArr", &S::ObjArr, Fit::Flags),
        field("HitArr", &S::HitArr, Fit::Flags),
        field("BlackArr", &S::BlackArr, Fit::Flags),
        field("WhiteArr", &S::WhiteArr, Fit::Flags),
        field("BlueArr", &S::BlueArr, Fit::Flags),
        field("ScrewArr", &S::ScrewArr, Fit::Flags),
        field("CutArr", &S::CutArr, Fit::Flags),
        field("SilverArr", &S::SilverArr, Fit::Flags),
        field("KNArr", &S::KNArr, Fit::Flags),
        field("InwArr", &S::InwArr, Fit::LevelsOwn),
        field("TshirtArr", &S::TshirtArr, Fit::Flags),
        field("openArr", &S::openArr, Fit::Texts),
        field("closeArr", &S::closeArr, Fit::Texts),
        field("clueArr", &S::clueArr, Fit::Texts),
        field("JoinArr", &S::JoinArr, Fit::TextsOrNumbers),
        field("array", &S::array, Fit::Items),
        field("Ntotal", &S::Ntotal, Fit::Whole),
        field("down_num", &S::down_num, Fit::Whole),
        field("CoinArr", &S::CoinArr, Fit::Flags),
        field("INVCount", &S::INVCount, Fit::LevelsOwn),
        field("BlackCount", &S::BlackCount, Fit::Whole),
        field("WhiteCount", &S::WhiteCount, Fit::Whole),
        field("SilverCount", &S::SilverCount, Fit::Whole),
        field("ScrewCount", &S::ScrewCount, Fit::Whole),
        field("open2", &S::open2, Fit::Bool),
        field("open3", &S::open3, Fit::Bool),
        field("open4", &S::open4, Fit::Bool),
        field("open5", &S::open5, Fit::Bool),
        field("open6", &S::open6, Fit::Bool),
        field("open7", &S::open7, Fit::Bool),
        field("open8", &S::open8, Fit::Bool),
        field("open9", &S::open9, Fit::Bool),
        field("open10", &S::open10, Fit::Bool),
        field("open11", &S::open11, Fit::Bool),
        field("open12", &S::open12, Fit::Bool),
        field("open13", &S::open13, Fit::Bool),
        field("open14", &S::open14, Fit::Bool),
        field("boardpaper", &S::boardpaper, Fit::Bool),
        field("glasspaper", &S::glasspaper, Fit::Bool),
    };
    return all;
}

// Compares characters, not pointers, because `name` is a std::string. The result points into the
// static table, so the caller does not own it.
const StoreField* storeField(const std::string& name) {
    for (const auto& f : storeFields())
        if (name == f.name) return &f;
    return nullptr;
}

rt::Value StoreField::read(const LevelStore& s) const {
    return std::visit(
        [&](auto m) -> rt::Value {
            // `m` is a pointer to member, and the lambda is compiled once for each type the
            // variant can hold.
            const auto& v = s.*m;
            using T = std::decay_t<decltype(v)>;
            // decay_t has removed the const and the reference from T. Without that, the test would
            // not match rt::List and lists would miss toValue().
            if constexpr (std::is_same_v<T, rt::List>)
                return v.toValue();
            else
                return rt::Value(v);
        },
        member);
}

// Tests the kind alone: a number passes for an Int field whatever its size, and limits such as
// those of Fit::OpenSpot have to be checked elsewhere.
bool StoreField::takes(const rt::Value& v) const {
    switch (kind) {
        case FieldKind::Int:
            return v.isNumber();
        case FieldKind::Bool:
            return v.isBool();
        case FieldKind::Text:
            return v.isText();
        case FieldKind::ListField:
            return v.isList();
        case FieldKind::Any:
            return true;
    }
    // Reached only when `kind` holds none of the enumerators.
    return false;
}

// For the int member behind `TopCount`, the number 3 is stored, while the text "open" returns
// false and leaves the old value in place. live() is not asked, so a caller that must not restore
// a live field has to skip it.
bool StoreField::write(LevelStore& s, const rt::Value& v) const {
    if (!takes(v)) return false;
    std::visit(
        [&](auto m) {
            auto& dst = s.*m;
            using T = std::decay_t<decltype(dst)>;
            // Chosen at compile time, so each member type gets only its own assignment. takes()
            // has already matched the kind by then.
            if constexpr (std::is_same_v<T, int>)
                dst = v.toInt();
            else if constexpr (std::is_same_v<T, bool>)
                dst = v.toBool();
            else if constexpr (std::is_same_v<T, std::string>)
                dst = v.toText();
            else if constexpr (std::is_same_v<T, rt::List>)
                dst = rt::List(v.list());
            else
                dst = v;
        },
        member);
    return true;
}

}  // namespace level
