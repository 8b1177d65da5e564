/*
 * Runs one level as a clip whose frames are a start page, the walls and a final page, each with a
 * script added by the constructor. Entering a wall notes its frame in the store and the saved
 * record and sets the labels that the two side arrows go to. The first wall of a game also does
 * the set-up shared by all walls, guarded by `once` until a reset clears it. The shell, the
 * services and the named children may be missing, so they are tested before use.
 */
#include "level/Level.h"

#include <climits>

#include "level/SavedRecord.h"
#include "level/ShellApi.h"
#include "runtime/Drawable.h"

namespace level {

namespace {
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

// Climbs to the ancestor just below the root of the display tree and gives it if it is a shell,
// else null. An object with no parent is tested itself.
ShellApi* shellOf(const rt::DisplayObject& obj) {
    const rt::DisplayObject* o = &obj;
    while (o->parent() && o->parent()->parent()) o = o->parent();
    return dynamic_cast<ShellApi*>(const_cast<rt::DisplayObject*>(o));
}

// The search starts at the object itself, so a level is its own answer; null when no level
// encloses it.
Level* levelOf(const rt::DisplayObject& obj) {
    for (const rt::DisplayObject* o = &obj; o; o = o->parent())
        if (auto* lvl = dynamic_cast<const Level*>(o)) return const_cast<Level*>(lvl);
    return nullptr;
}

Level::Level(int number) : number_(number), store_(storeOfLevel(number)) {
    // Hosted, the level covers the shell's pages: a tap on it never reaches them.
    setCatchesPointer(true);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kStartFrame, [this] { startPage(); });
    // `f` is captured by value, so each wall's script keeps its own frame number after the loop
    // has moved on.
    for (int f = kFirstWallFrame; f <= lastWallFrame(); ++f)
        addFrameScript(f, [this, f] { wallFrame(f); });
    addFrameScript(finalFrame(), [this] { finalPage(); });
}

Level::~Level() = default;

void registerLevelClasses(rt::ClassRegistry& classes) {
    for (int n = 1; n <= LevelData::count(); ++n)
        classes.add(LevelData::of(n)->className, [n] { return std::make_shared<Level>(n); });
}

// Off the stage this gives one empty set shared by every level, so callers test each service for
// null and must not write into it.
rt::Services& Level::services() {
    static rt::Services none;
    rt::Stage* st = stage();
    return st ? st->services() : none;
}

// Opens the store on first use if a store service is there, so callers need not have passed
// through the start page.
rt::SharedRecord& Level::record() {
    if (!store_.touched() && services().store) store_.touch(*services().store);
    return store_.record();
}

// Walls count from 1, the first wall frame being wall 1; 0 means that the present frame is no
// wall.
int Level::wallNumber() const {
    return isWallFrame(currentFrame()) ? currentFrame() - kFirstWallFrame + 1 : 0;
}

rt::MovieClip* Level::clip(const std::string& name) const {
    return childAs<rt::MovieClip>(name);
}

// --- start page, walls, final page ---

void Level::startPage() {
    stop();
    once = false;
    score = 0;
    timerunss = 0;
    Rstr = Tstr = "";
    zm = 0;
    gametimeStart = gametimePause = gameStatus = false;
    timeCnt = 0;
    timeback = timedeactive = false;
    mutStart = bg_mut = ef_mut = false;
    ksk = 0;
    resetvaribl();

    // The store is touched before the test for a saved game below, which decides what the load
    // button shows.
    if (services().store) store_.touch(*services().store);
    if (auto* play = child("play_btn")) play->setVisible(true);
    // Continue only from a record that holds a whole saved game (one left after a game that
    // was never saved holds lastFrame alone).
    if (auto* load = clip("loadbtn")) load->gotoAndStop(SavedRecord::offersContinue(*this) ? 1 : 2);
    if (ShellApi* sh = shellOf(*this)) sh->ListenerFun();
}

void Level::showArrowsForWall() {
    auto* right = child("Right_btn");
    auto* left = child("Left_btn");
    const WallData* w = data().wall(wallNumber());
    if (!right || !left || !w) return;
    // Such a wall shows both arrows at once, without regard to its targets or to `TopCount`.
    if (w->arrowsOverCloseUp) {
        right->setVisible(true);
        left->setVisible(true);
        return;
    }
    // While `TopCount` is not zero, both arrows stay as they are.
    if (store_.TopCount != 0) return;
    bool rightShown = !w->right.empty();
    // The condition can only hide an arrow that has a target, never show one that has none. It
    // holds when the named list's item at `index` equals the given value; a list name that the
    // store does not know hides the arrow.
    if (const auto& c = w->rightWhen; c && rightShown) {
        const StoreField* f = store_.field(c->list);
        rightShown = f && rt::List(f->read(store_).list()).get(c->index) == c->equals;
    }
    right->setVisible(rightShown);
    left->setVisible(!w->left.empty());
}

void Level::wallFrame(int f) {
    stop();
    showArrowsForWall();
    for (const char* name : {"Right_btn", "Left_btn"}) {
        if (auto* b = child(name)) {
            b->setButtonMode(true);
        }
    }
    if (auto* r = child("Right_btn"))
        r->on(rt::EventType::MouseDown, "Right_btnFun", [this](rt::Event&) { Right_btnFun(); });
    if (auto* l = child("Left_btn"))
        l->on(rt::EventType::MouseDown, "Left_btnFun", [this](rt::Event&) { Left_btnFun(); });

    // A target the wall does not name stays as it was.
    if (const WallData* w = data().wall(f - kFirstWallFrame + 1)) {
        if (!w->left.empty()) Tstr = w->left;
        if (!w->right.empty()) Rstr = w->right;
    }

    std::string label = frameLabel();
    // On "f1" `ZoomCount` keeps the label of the wall before.
    if (label != "f1") store_.ZoomCount = label;
    // The frame goes to two places: the store for the running game, and the record, where `GoFun`
    // reads it back.
    store_.lastFrame = f;
    record().set("lastFrame", Value(f));
    coomonfunscalls();
}

void Level::finalPage() {
    stop();
    EnabledFunc();
    if (ShellApi* sh = shellOf(*this)) sh->setLevelCompletbg(true);
    auto* again = child("again_btn");
    if (again) again->setTabEnabled(false);
    // The total has to be written before `resetvaribl` below sets the score to 0.
    if (auto* total = childAs<rt::TextField>("total_txt")) total->setText(std::to_string(score));
    resetvaribl();
    store_.reset_fun();
    // This clears the record, so a finished game does not stay behind as a saved one.
    FinResetFun();
    if (ShellApi* sh = shellOf(*this)) sh->ListenerFun();
    again = child("again_btn");
    if (again) {
        again->setButtonMode(true);
        // Going back to the start page runs its script, which sets the level's state afresh.
        again->on(rt::EventType::MouseDown, "againFun", [this](rt::Event&) {
            gametimeStart = false;
            gotoAndStop("playpage");
        });
    }
}

// --- operations ---

void Level::startFun() {
    playSound("Button");
    // Clears `once` too, so the next wall entered does the shared set-up for the new game.
    resetvaribl();
    store_.reset_fun();
    // The earlier saved game is dropped at this point, not at the next save.
    record().clear();
}

void Level::GoFun() {
    gotoAndStop(record().get("lastFrame").toInt());
}

void Level::loadFun() {
    SavedRecord::load(*this);
}

void Level::saveFun() {
    SavedRecord::save(*this);
}

void Level::BgonFun() {
    // Starts the music without looking at `bg_mut`; a caller that respects the setting tests it
    // first, as `coomonfunscalls` does.
    if (services().sound) bgSndObj = services().sound->play("bgSound", INT_MAX);
}

void Level::playSound(const std::string& name) {
    // `ef_mut` silences effects alone, since the music goes to the sound service directly.
    if (ef_mut || !services().sound) return;
    subSoundObj = services().sound->play(name, 0);
}

void Level::DisabledFunc() {
    // The level keeps the taps on its children to itself, where nothing acts on them, so
    // they never reach the level menu that the level covers.
    setMouseEnabled(true);
    setMouseChildren(false);
}

void Level::EnabledFunc() {
    setMouseEnabled(true);
    setMouseChildren(true);
}

void Level::resetvaribl() {
    once = false;
    score = 0;
    timerunss = 0;
    ans = 0;
    objectTaken = gesec = sub = mm = 0;
    backArray = array = puzzlearry = arr = dummyarry = List{};
    // Unlike the lists above, this one starts with one item, an empty text, so its length is 1
    // after a reset.
    clueArr = List{Value("")};
}

void Level::FinResetFun() {
    gametimeStart = false;
    record().clear();
    // The timer belongs to the stage, so it can be cleared only while the level is on one.
    if (rt::Stage* st = stage()) st->timers().clear(tInt);
    gameStatus = true;
    if (services().sound) services().sound->stopAll();
}

// The shared set-up of a game, called on each wall but done once: later walls return at the first
// line, so a change of wall neither restarts the music nor builds the inventory again.
void Level::coomonfunscalls() {
    if (once) return;
    EnabledFunc();
    for (const char* name : {"BlackTween", "BlackTween1"})
        if (auto* c = child(name)) c->setVisible(false);
    once = true;
    if (services().sound) {
        // A new music object for this game; it plays only while music is on.
        bgSndObj = 0;
        if (!bg_mut) {
            // Everything playing is stopped first, so that two copies of the music never overlap.
            services().sound->stopAll();
            bgSndObj = services().sound->play("bgSound", INT_MAX);
        }
    }
    for (const char* name : {"Right_btn", "Left_btn", "Down_btn", "pannals"}) {
        if (auto* c = child(name)) {
            c->setButtonMode(true);
            c->setTabEnabled(false);
        }
    }
    if (auto* r = child("Right_btn"))
        r->on(rt::EventType::MouseDown, "Right_btnFun", [this](rt::Event&) { Right_btnFun(); });
    if (auto* l = child("Left_btn"))
        l->on(rt::EventType::MouseDown, "Left_btnFun", [this](rt::Event&) { Left_btnFun(); });
    if (auto* d = child("Down_btn"))
        d->on(rt::EventType::MouseDown, "Down_btnFun", [this](rt::Event&) { Down_btnFun(); });
    if (auto* caption = clip("ntxt")) caption->gotoAndStop("end");
    inventrys();
    if (store_.array.length() > 0) loopFun();
    StextFun();
    BtextFun();
    WtextFun();
}

void Level::Right_btnFun() {
    if (auto* caption = clip("ntxt")) caption->gotoAndStop("end");
    clearSelection();
    playSound("Button");
    gotoAndStop(Rstr);
}

void Level::Left_btnFun() {
    playSound("Button");
    gotoAndStop(Tstr);
}

void Level::Down_btnFun() {
    playSound("Button");
}

// One tick of the game clock. At 125 ticks the text is 125 / 60 = 2 and 125 % 60 = 5, padded to
// "02:05"; at the ceiling the count stays put.
void Level::gametimer() {
    if (timerunss < kClockCeiling) ++timerunss;
    min = twoDigits(timerunss / 60);
    sec = twoDigits(timerunss % 60);
    clockShown = true;
    // The room left is compared before adding, so the score stops exactly at the ceiling and never
    // passes it.
    score = score < kClockCeiling - kScorePerTick ? score + kScorePerTick : kClockCeiling;
    if (auto* t = clip("tmt"))
        if (auto* txt = t->childAs<rt::TextField>("timer_txt")) txt->setText(min + ":" + sec);
}

// The inventory strip, the selection and the inspection panel are in LevelInventory.cpp.

}  // namespace level
