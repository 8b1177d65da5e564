#include "level/LevelStore.h"

#include <cstring>

#include "level/SavedRecord.h"

namespace level {

namespace {
List ones(int n) {
    return List::oneBased(n, Value(1));
}
List texts(int n, const char* t) {
    return List::oneBased(n, Value(t));
}
List numbered(int n) {
    List l{Value("")};
    for (int i = 1; i <= n; ++i) l.push(Value(i));
    return l;
}
List numberTexts(int n) {
    List l{Value("")};
    for (int i = 1; i <= n; ++i) l.push(Value(std::to_string(i)));
    return l;
}
List listOf(std::initializer_list<int> ids) {
    List l{Value("")};
    for (int id : ids) l.push(Value(id));
    return l;
}
}  // namespace

LevelStore::LevelStore(int levelNumber) : level_(levelNumber) {
    buildFields();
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
    if (level_ == 1) PuzzleArr = numberTexts(24);
}

void LevelStore::reset_fun() {
    const bool one = level_ == 1;
    lastFrame = 0;
    TopCount = 0;
    HitClip = false;
    total = one ? 58 : 32;
    if (one) {
        MArr1 = numbered(10);
        MArr2 = listOf({2});
        MArr3 = listOf({1});
        MArr4 = numbered(4);
        MArr5 = numbered(5);
        MArr6 = numbered(6);
        MArr7 = numbered(9);
    } else {
        MArr1 = numbered(5);
        MArr2 = numbered(3);
        MArr3 = numbered(3);
        MArr4 = numbered(4);
        MArr5 = listOf({1});
        MArr6 = numbered(3);
        MArr7 = numbered(3);
    }
    MArr8 = numbered(7);
    MArr9 = numbered(3);
    MArr10 = numbered(3);
    MArr11 = List{Value("")};
    array = List{};
    INVCount = 100;
    InwArr = one ? listOf({8, 11, 28, 22, 23, 57, 1, 30, 2, 41, 40, 44, 49, 48, 53, 4, 3, 55})
                 : listOf({14, 4, 19, 8, 10, 24, 23, 27, 6});
    ObjArr = ones(120);
    HitArr = ones(60);
    if (one) {
        PuzzleArr = List{Value("")};
        for (const char* t :
             {"CORNER", "101",    "6589", "1230",     "GUN", "4689", "animals", "Arrow",
              "Button", "Line",   "Book", "Rotation", "AB",  "1111", "Car",     "Wheel",
              "DOOR",   "SILVER", "234",  "11",       "33",  "ff"})
            PuzzleArr.push(Value(t));
    } else {
        PuzzleArr = numberTexts(19);
    }
    openArr = texts(one ? 13 : 9, "close");
    JoinArr = texts(one ? 4 : 2, "close");
    BlackCount = 0;
    WhiteCount = 0;
    SilverCount = 0;
    open2 = open3 = open4 = open5 = open6 = open7 = open8 = open9 = open10 = open11 = open12 =
        open13 = open14 = false;
    BlackArr = ones(one ? 16 : 8);
    SilverArr = ones(12);
    CutArr = ones(12);
    ScrewArr = ones(12);
    KNArr = ones(one ? 12 : 6);
    closeArr = texts(6, "close");
    clueArr = texts(8, "close");
    CoinArr = ones(2);
    boardpaper = glasspaper = false;
    NCount = cnt = ClueCount = CmCount = CmCount2 = PuzCount = ScrewCount = down_num = 0;
    Ntotal = 25;
    menu_clicked = EntClip = ShotClip = false;
    ZoomCount = "";
    ZoomClip = Value::none();
    hArr1 = List{Value("")};
    hArr2 = List{Value("")};
    WhiteArr = ones(one ? 16 : 8);
    BlueArr = ones(one ? 12 : 4);
    TshirtArr = ones(4);
}

List& LevelStore::marr(int wall) {
    List* all[] = {&MArr1, &MArr2, &MArr3, &MArr4,  &MArr5, &MArr6,
                   &MArr7, &MArr8, &MArr9, &MArr10, &MArr11};
    if (wall < 1 || wall > 11) return MArr11;
    return *all[wall - 1];
}

bool* LevelStore::openFlag(int k) {
    bool* all[] = {&open2, &open3,  &open4,  &open5,  &open6,  &open7, &open8,
                   &open9, &open10, &open11, &open12, &open13, &open14};
    if (k < 2 || k > 14 || (k == 14 && level_ != 1)) return nullptr;
    return all[k - 2];
}

void LevelStore::buildFields() {
    const bool one = level_ == 1;
    auto add = [&](const char* n, Kind k, void* p) { fields_.push_back({n, k, p}); };
    add("lastFrame", Kind::Int, &lastFrame);
    add("TopCount", Kind::Int, &TopCount);
    add("HitClip", Kind::Bool, &HitClip);
    add("total", Kind::Int, &total);
    const char* marrNames[] = {"MArr1", "MArr2", "MArr3", "MArr4",  "MArr5", "MArr6",
                               "MArr7", "MArr8", "MArr9", "MArr10", "MArr11"};
    for (int w = 1; w <= 11; ++w) add(marrNames[w - 1], Kind::ListField, &marr(w));
    add("array", Kind::ListField, &array);
    add("INVCount", Kind::Int, &INVCount);
    add("InwArr", Kind::ListField, &InwArr);
    add("ObjArr", Kind::ListField, &ObjArr);
    add("HitArr", Kind::ListField, &HitArr);
    add("PuzzleArr", Kind::ListField, &PuzzleArr);
    add("openArr", Kind::ListField, &openArr);
    add("JoinArr", Kind::ListField, &JoinArr);
    add("BlackCount", Kind::Int, &BlackCount);
    add("WhiteCount", Kind::Int, &WhiteCount);
    const char* openNames[] = {"open2", "open3",  "open4",  "open5",  "open6",  "open7", "open8",
                               "open9", "open10", "open11", "open12", "open13", "open14"};
    for (int k = 2; k <= (one ? 14 : 13); ++k) add(openNames[k - 2], Kind::Bool, openFlag(k));
    add("BlackArr", Kind::ListField, &BlackArr);
    add("KNArr", Kind::ListField, &KNArr);
    if (one) {
        add("SilverCount", Kind::Int, &SilverCount);
        add("SilverArr", Kind::ListField, &SilverArr);
        add("CutArr", Kind::ListField, &CutArr);
        add("ScrewArr", Kind::ListField, &ScrewArr);
        add("closeArr", Kind::ListField, &closeArr);
        add("clueArr", Kind::ListField, &clueArr);
        add("CoinArr", Kind::ListField, &CoinArr);
        add("boardpaper", Kind::Bool, &boardpaper);
        add("glasspaper", Kind::Bool, &glasspaper);
    }
    add("NCount", Kind::Int, &NCount);
    add("cnt", Kind::Int, &cnt);
    add("ClueCount", Kind::Int, &ClueCount);
    add("CmCount", Kind::Int, &CmCount);
    add("CmCount2", Kind::Int, &CmCount2);
    add("PuzCount", Kind::Int, &PuzCount);
    add("ScrewCount", Kind::Int, &ScrewCount);
    add("Ntotal", Kind::Int, &Ntotal);
    add("down_num", Kind::Int, &down_num);
    add("menu_clicked", Kind::Bool, &menu_clicked);
    add("EntClip", Kind::Bool, &EntClip);
    add("ShotClip", Kind::Bool, &ShotClip);
    add("ZoomCount", Kind::Text, &ZoomCount);
    add("ZoomClip", Kind::Any, &ZoomClip);
    add("hArr1", Kind::ListField, &hArr1);
    add("hArr2", Kind::ListField, &hArr2);
    add("WhiteArr", Kind::ListField, &WhiteArr);
    add("BlueArr", Kind::ListField, &BlueArr);
    add("TshirtArr", Kind::ListField, &TshirtArr);
}

const LevelStore::Field* LevelStore::field(const std::string& name) const {
    for (const auto& f : fields_)
        if (name == f.name) return &f;
    return nullptr;
}

Value LevelStore::get(const std::string& name) const {
    const Field* f = field(name);
    if (!f) return {};
    switch (f->kind) {
        case Kind::Int:
            return Value(*static_cast<int*>(f->ptr));
        case Kind::Bool:
            return Value(*static_cast<bool*>(f->ptr));
        case Kind::Text:
            return Value(*static_cast<std::string*>(f->ptr));
        case Kind::ListField:
            return static_cast<List*>(f->ptr)->toValue();
        case Kind::Any:
            return *static_cast<Value*>(f->ptr);
    }
    return {};
}

bool LevelStore::set(const std::string& name, const Value& v) {
    const Field* f = field(name);
    if (!f) return false;
    switch (f->kind) {
        case Kind::Int:
            if (!v.isNumber()) return false;
            *static_cast<int*>(f->ptr) = v.toInt();
            return true;
        case Kind::Bool:
            if (!v.isBool()) return false;
            *static_cast<bool*>(f->ptr) = v.toBool();
            return true;
        case Kind::Text:
            if (!v.isText()) return false;
            *static_cast<std::string*>(f->ptr) = v.toText();
            return true;
        case Kind::ListField:
            if (!v.isList()) return false;
            *static_cast<List*>(f->ptr) = List(v.list());
            return true;
        case Kind::Any:
            *static_cast<Value*>(f->ptr) = v;
            return true;
    }
    return false;
}

LevelStore& MyVar1::get() {
    static LevelStore s(1);
    return s;
}

LevelStore& MyVar2::get() {
    static LevelStore s(2);
    return s;
}

LevelStore& storeOfLevel(int levelNumber) {
    return levelNumber == 2 ? MyVar2::get() : MyVar1::get();
}

}  // namespace level
