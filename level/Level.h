#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/LevelStore.h"
#include "runtime/MovieClip.h"
#include "runtime/Stage.h"

namespace level {

// A level's timeline: an empty frame 1, the start page ("playpage"), a spare frame, the walls
// ("main", "f1" .. "f6", level 2 also "f7") and the final page ("finalpages"). Trell1 and
// Trell2 are twins; the differences are the store, the frame of the final page and the rules of
// the arrows on a few walls.
class Level : public rt::MovieClip {
public:
    static constexpr int kStartFrame = 2;
    static constexpr int kFirstWallFrame = 4;

    explicit Level(int number);
    ~Level() override;

    int number() const { return number_; }
    LevelStore& store() { return store_; }
    rt::SharedRecord& record();
    int lastWallFrame() const { return number_ == 1 ? 10 : 11; }
    int finalFrame() const { return number_ == 1 ? 11 : 12; }
    bool isWallFrame(int f) const { return f >= kFirstWallFrame && f <= lastWallFrame(); }
    // 1-based wall number of the shown frame, 0 when not on a wall.
    int wallNumber() const;

    // --- operations ---
    void startFun();
    void GoFun();
    void loadFun();
    void saveFun();
    void BgonFun();
    void playSound(const std::string& name);
    void DisabledFunc();
    void EnabledFunc();
    bool inputOn() const { return mouseEnabled() && mouseChildren(); }
    void resetvaribl();
    void FinResetFun();
    void coomonfunscalls();
    void Right_btnFun();
    void Left_btnFun();
    void Down_btnFun();
    // The clock step of the shell's game tick.
    void gametimer();
    // Shows or hides Right and Left as the shown wall's rules say, for a wall with no
    // close-up open (the wall frames, and the wall views when a close-up closes).
    void showArrowsForWall();

    // --- inventory strip ---
    void inventrys();  // arms the icons
    void loopFun();    // lays the icons onto their slots
    void StextFun();   // counter icons of level 1
    void BtextFun();
    void WtextFun();
    rt::MovieClip* stripContent() const;
    rt::MovieClip* icon(int id) const;
    rt::MovieClip* slot(int k) const;

    // A named child of the level as a clip, nullptr when the frame lacks it.
    rt::MovieClip* clip(const std::string& name) const;

    // --- fields ---
    bool once = false;
    int score = 0;
    int timerunss = 0;
    std::string min, sec;
    bool clockShown = false;  // min and sec hold a value (none before the first clock step)
    std::string Rstr, Tstr;
    int zm = 0;
    bool gametimeStart = false;
    bool gametimePause = false;
    bool gameStatus = false;
    double timeCnt = 0;
    bool timeback = false;
    bool timedeactive = false;
    bool mutStart = false;
    bool bg_mut = false;
    bool ef_mut = false;
    uint32_t gid = 0;
    uint32_t tInt = 0;
    int bgSndObj = 0;    // channel of the music, 0 when none
    int subSoundObj = 0;  // channel of the last effect
    std::weak_ptr<rt::DisplayObject> anothermov;
    int ans = 0;
    // Kept only for the saved record.
    int ksk = 0, objectTaken = 0, gesec = 0, sub = 0, mm = 0;
    Value pFrame = Value::none();
    List backArray, array, puzzlearry, arr, dummyarry, clueArr{Value("")};

protected:
    void startPage();
    void wallFrame(int frame);
    void finalPage();
    rt::Services& services();

private:
    int number_;
    LevelStore& store_;
};

class Trell1 : public Level {
public:
    Trell1() : Level(1) {}
};

class Trell2 : public Level {
public:
    Trell2() : Level(2) {}
};

}  // namespace level
