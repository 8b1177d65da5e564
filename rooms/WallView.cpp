/*
 * Runs the spots and close-ups of one wall from the store's live list. A tap goes through m_fun1()
 * to open(), which sets `TopCount` and `HitClip` to block further taps, raises the close-up and
 * zooms it. close() undoes this and ends in MoveFun1(), which rebuilds the spots from the list and
 * reopens the close-up if `TopCount` still names one.
 */
#include "rooms/WallView.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/VarSchema.h"

namespace rooms {

using rt::Value;

WallView::WallView() {
    addFrameScript(1, [this] {
        stop();
        MoveFun1();
    });
}

const VarSchema& WallView::schema() {
    static const VarSchema s("WallView", {{"wall", VarType::Int},
                                          {"spots", VarType::Int},
                                          {"retireOpenOnly", VarType::Bool},
                                          {"addWithoutRefresh", VarType::Bool}});
    return s;
}

// Cached at the first call, so instance values must be set before then; later changes are not
// seen.
const WallView::Config& WallView::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    return config_.emplace(Config{r.integer("wall"), r.integer("spots"), r.flag("retireOpenOnly"),
                                  r.flag("addWithoutRefresh")});
}

int WallView::wallNumber() const {
    if (int w = config().wall) return w;
    level::Level* lvl = level::levelOf(*this);
    return lvl ? lvl->wallNumber() : 0;
}

int WallView::spotCount() const {
    if (int n = config().spots) return n;
    // Counting stops at the first gap: with d1, d2 and d4 placed the result is 2.
    int n = 0;
    while (child("d" + std::to_string(n + 1))) ++n;
    return n;
}

rt::MovieClip* WallView::spot(int k) const {
    return childAs<rt::MovieClip>("d" + std::to_string(k));
}

rt::MovieClip* WallView::closeUp(int k) const {
    return childAs<rt::MovieClip>("m" + std::to_string(k));
}

void WallView::showArrows(bool shown) {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    if (!shown) {
        for (const char* name : {"Right_btn", "Left_btn"})
            if (auto* b = lvl->child(name)) b->setVisible(false);
        return;
    }
    // Which arrows come back depends on the wall, so the level decides.
    lvl->showArrowsForWall();
}

void WallView::MoveFun1() {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    const int n = spotCount();
    for (int k = 1; k <= n; ++k) {
        if (auto* d = spot(k)) {
            d->var("num") = Value(k);
            d->gotoAndStop(2);
        }
    }
    // A copy: opening a close-up runs its content's scripts, which may change the list.
    const rt::List live = s->marr(wallNumber());
    // Starts at 1, so element 0 is never taken for a spot: a list of 0, 3, 1 brings spots 3 and 1
    // to life.
    for (int i = 1; i < live.length(); ++i) {
        const int k = live.get(i).toInt();
        rt::MovieClip* d = spot(k);
        if (!d) continue;
        d->gotoAndStop(1);
        arm(*d, rt::EventType::Click, "m_fun1", [this](rt::Event& e) { m_fun1(e); });
        d->var("num") = Value(k);
        rt::MovieClip* m = closeUp(k);
        // The open close-up stands raised, so its index now is not its resting place and must not
        // replace `ind`.
        if (m && mclip() != m) m->var("ind") = Value(childIndex(m));
        if (m && s->TopCount >= 1 && s->TopCount == k) open(k, *d);
    }
}

void WallView::m_fun1(rt::Event& e) {
    level::LevelStore* s = storeOf(*this);
    // `HitClip` stays set while a close-up is open, which keeps a second one from opening.
    if (!s || s->HitClip) return;
    auto* d = dynamic_cast<rt::MovieClip*>(e.currentTarget);
    if (!d) return;
    const int k = d->getVar("num").toInt();
    if (!closeUp(k)) return;
    s->TopCount = k;
    open(k, *d);
}

void WallView::open(int k, rt::MovieClip& spotClip) {
    level::LevelStore* s = storeOf(*this);
    rt::MovieClip* m = closeUp(k);
    if (!s || !m) return;
    // On a reopening the clip is already raised; recording its index again would lose the place
    // close() returns it to.
    if (mclip() != m) {
        m->var("ind") = Value(childIndex(m));
        mclip_ = std::static_pointer_cast<rt::MovieClip>(m->shared_from_this());
    }
    spotClip.gotoAndStop(2);
    // Open, the close-up covers the wall's spots; resting, its look on the wall takes no taps.
    m->setCatchesPointer(true);
    s->HitClip = true;
    showArrows(false);
    if (auto* back = holderBackButton(*this)) back->setVisible(true);
    setFun();
}

void WallView::setFun() {
    auto m = mclip_.lock();
    // The close-up may have been destroyed or moved to another parent since it was opened.
    if (!m || m->parent() != this) return;
    raiseToTop(m.get());
    m->gotoAndStop(2);
}

void WallView::endFun() {
    close(true);
}
void WallView::endFun1() {
    close(false);
}

void WallView::close(bool resetFrames) {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    // Must be cleared before MoveFun1() below, which would otherwise open the close-up again.
    s->TopCount = 0;
    s->down_num = 0;
    showArrows(true);
    if (auto* back = holderBackButton(*this)) back->setVisible(false);
    if (resetFrames) {
        for (int k = 1; k <= spotCount(); ++k)
            if (auto* m = closeUp(k)) m->gotoAndStop(1);
    }
    if (auto m = mclip_.lock()) m->setCatchesPointer(false);
    if (auto m = mclip_.lock(); m && m->parent() == this) {
        Value ind = m->getVar("ind");
        if (ind.isNumber()) setChildIndex(m.get(), ind.toInt());
    }
    // Forgotten before the refresh, so that MoveFun1() records this clip's index like the others.
    mclip_.reset();
    s->HitClip = false;
    MoveFun1();
}

void WallView::arrSpliceFun(int k) {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    level::LevelStore& s = lvl->store();
    // With `retireOpenOnly`, retiring spot 5 while `TopCount` is 3 leaves it at 3; without it,
    // `TopCount` drops to 0.
    if (!config().retireOpenOnly || s.TopCount == k) s.TopCount = 0;
    s.down_num = 0;
    s.HitClip = false;
    // A reference, unlike the copy in MoveFun1(), because the store's own list has to shrink.
    rt::List& live = s.marr(wallNumber());
    const int listed = live.length();
    // Every element equal to k goes, also a spot listed twice.
    lvl->MarrSpliceFun40(Value(k), live);
    // An unchanged length means k was not listed, so there is no tap to disarm.
    if (live.length() != listed)
        if (auto* d = spot(k)) disarm(*d, rt::EventType::Click, "m_fun1");
}

void WallView::addObjFun(int k) {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    // Does not look for k first, so adding it twice lists it twice.
    s->marr(wallNumber()).push(Value(k));
    if (!config().addWithoutRefresh) MoveFun1();
}

}  // namespace rooms
