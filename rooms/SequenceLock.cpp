#include "rooms/SequenceLock.h"

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/StoreTerms.h"
#include "rooms/WallView.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

void SequenceLock::constructed() {
    for (int f = 1; f <= totalFrames(); ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (f == 1) closedLook();
            if (f == 2) partsLook();
        });
    }
}

bool SequenceLock::solved() const {
    level::LevelStore* s = storeOf(*this);
    return s && s->PuzzleArr.get(intVar(*this, "slot")) == Value("Done");
}

int SequenceLock::thenFrame() const {
    return intVar(*this, "then", totalFrames());
}

rt::MovieClip* SequenceLock::part(int i) const {
    return childAs<rt::MovieClip>("m" + std::to_string(i));
}

void SequenceLock::closedLook() {
    if (solved()) {
        gotoAndStop(thenFrame());
        return;
    }
    if (auto* rc = child("rc")) {
        arm(*rc, rt::EventType::Click, "rc", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(false);
            gotoAndStop(2);
        });
    }
}

void SequenceLock::partsLook() {
    if (auto* own = child("Down_btn")) {
        arm(*own, rt::EventType::Click, "lockBack", [this](rt::Event&) {
            if (auto* back = holderBackButton(*this)) back->setVisible(true);
            gotoAndStop(1);
        });
    }
    str_.clear();
    str1_ = textVar(*this, "answer");
    if (solved()) {
        gotoAndStop(thenFrame());
        return;
    }
    const int parts = intVar(*this, "parts");
    for (int i = 1; i <= parts; ++i) {
        rt::MovieClip* p = part(i);
        if (!p) continue;
        p->gotoAndStop(1);
        arm(*p, rt::EventType::Click, "part", [this, p](rt::Event&) { tapPart(*p); });
    }
}

void SequenceLock::tapPart(rt::MovieClip& p) {
    if (p.parent() != this || currentFrame() != 2) return;
    str_ += p.name();
    if (!boolVar(*this, "repeatable")) {
        disarm(p, rt::EventType::Click, "part");
        p.gotoAndStop(2);
    } else if (boolVar(*this, "pressPlay")) {
        p.gotoAndPlay(2);
    } else if (int ms = intVar(*this, "pressMs"); ms > 0 && stage()) {
        p.gotoAndStop(2);
        const bool blocks = boolVar(*this, "pressBlocks");
        level::Level* lvl = level::levelOf(*this);
        if (blocks && lvl) lvl->DisabledFunc();
        auto weak = std::weak_ptr<rt::DisplayObject>(p.shared_from_this());
        stage()->timers().setTimeout(
            ms,
            [weak, blocks, lvl] {
                if (auto q = std::dynamic_pointer_cast<rt::MovieClip>(weak.lock()))
                    q->gotoAndStop(1);
                if (blocks && lvl) lvl->EnabledFunc();
            },
            this);
    }
    level::LevelStore* s = storeOf(*this);
    if (s && str_ == str1_ && allHold(*s, getVar("gate"))) success();
}

void SequenceLock::success() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    level::LevelStore& s = lvl->store();
    for (int i = 1; i <= intVar(*this, "parts"); ++i)
        if (rt::MovieClip* p = part(i)) disarm(*p, rt::EventType::Click, "part");
    s.PuzzleArr.set(intVar(*this, "slot"), Value("Done"));
    lvl->DisabledFunc();
    if (WallView* wall = wallViewOf(*this))
        for (int k : intsVar(*this, "retire")) wall->arrSpliceFun(k);
    const Value others = getVar("retireOther");
    for (const Value& pair : others.list()) {
        const auto& wk = pair.list();
        if (wk.size() == 2) lvl->MarrSpliceFun40(wk[1], s.marr(wk[0].toInt()));
    }
    onSolved();
    const int delay = intVar(*this, "delay", 200);
    if (rt::Stage* stg = stage())
        stg->timers().setTimeout(
            delay, [this] { opened(); }, this);
    else
        opened();
}

void SequenceLock::opened() {
    level::Level* lvl = level::levelOf(*this);
    if (boolVar(*this, "showBack", true))
        if (auto* back = holderBackButton(*this)) back->setVisible(true);
    if (lvl) lvl->EnabledFunc();
    if (boolVar(*this, "closeFirst"))
        if (WallView* wall = wallViewOf(*this)) wall->endFun1();
    if (int f = intVar(*this, "thenParent")) {
        if (auto* p = dynamic_cast<rt::MovieClip*>(parent())) p->gotoAndStop(f);
        return;
    }
    gotoAndStop(thenFrame());
}

}  // namespace rooms
