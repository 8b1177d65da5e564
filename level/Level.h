#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/LevelStore.h"
#include "runtime/Library.h"
#include "runtime/MovieClip.h"
#include "runtime/Stage.h"

namespace level {

// A level's timeline: an empty frame 1, the start page ("playpage"), a spare frame, the walls
// ("main", "f1" .. "f6", level 2 also "f7") and the final page ("finalpages"). The levels
// (Trell1, Trell2) are twins that differ only by their description (LevelData): the class
// name, the store, the walls with the rules of their arrows, and the counted items.
class Level : public rt::MovieClip {
public:
    static constexpr int kStartFrame = 2;
    static constexpr int kFirstWallFrame = 4;

    explicit Level(int number);
    ~Level() override;

    // The largest clock (`timerunss`) and `score` a saved game may hold: the clock step stops
    // both there, so a game at the ceiling still saves.
    static constexpr int kClockCeiling = 700000000;

    int number() const { return number_; }
    LevelStore& store() { return store_; }
    const LevelData& data() const { return store_.data(); }
    rt::SharedRecord& record();
    static int lastWallFrame(const LevelData& d) {
        return kFirstWallFrame + static_cast<int>(d.walls.size()) - 1;
    }
    static int lastWallFrame(int number) { return lastWallFrame(*LevelData::of(number)); }
    int lastWallFrame() const { return lastWallFrame(data()); }
    int finalFrame() const { return lastWallFrame() + 1; }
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
    // The clock step of the shell's game tick: a second more of play, and its points.
    static constexpr int kScorePerTick = 7;
    void gametimer();
    // Shows or hides Right and Left as the shown wall's rules say, for a wall with no
    // close-up open (the wall frames, and the wall views when a close-up closes).
    void showArrowsForWall();

    // --- inventory strip (LevelInventory.cpp) ---
    // Where icons that left the inventory, and the take animation's clips, are parked.
    static constexpr double kParkX = -500;
    // The strip scrolls by pages of this many pixels while `content`'s y stays above the limit
    // (Up_Arr) or below 0 (Down_Arr).
    static constexpr double kScrollStep = 341;
    static constexpr double kScrollLimit = -3500;

    void inventrys();  // arms the icons
    void loopFun();    // lays the icons onto their slots
    // Takes item `id` into the inventory, first in the order, with the fly-in animation; the
    // level's input is off until the new icon has grown into its slot.
    void subtakeInv(int id);
    // One more counted piece of item `id`, whose icon is already in the strip: a pulse in the
    // middle of the screen; the order does not change.
    void subtakeInv1(int id);
    // Puts `id` first in the order: no sound, no animation, no layout.
    void artFun(int id);
    // Consumes the icon tapped last (`anothermov`).
    void coomonremo();
    // Removes item `id` from the inventory without laying the icons out again.
    void PanelSpliceFun(int id);
    // Removes every element equal to `value` from a 1-based wall list (element 0 untouched).
    void MarrSpliceFun40(const Value& value, List& list);
    // Counter icons (level 1: black 17, white 26, silver 47; level 2 has none): each refreshes
    // the icon of the item counted in BlackCount, WhiteCount or SilverCount, when the level has
    // one.
    void StextFun();
    void BtextFun();
    void WtextFun();
    // The capacity test of a pick-up: an item may be taken while the order holds at most
    // `INVCount` ids.
    bool hasRoomForItem() const;
    rt::MovieClip* stripContent() const;
    rt::MovieClip* icon(int id) const;
    rt::MovieClip* slot(int k) const;

    // --- selection, captions, inspection panel (LevelInventory.cpp) ---
    // The tap on an icon (press down): selects or deselects it, shows its caption and opens
    // its inspection page.
    void pannalscontentclicks(rt::MovieClip& icon);
    // Nothing selected: every icon and every slot of the order back to frame 1.
    void panMdFun();
    // The end of a level: stops the game tick and disarms every icon.
    void allremovedfuns();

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
    int bgSndObj = 0;     // channel of the music, 0 when none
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
    // Every icon to frame 1, and slots 0 .. slotCount - 1 (-1: the order's length).
    void clearSelection(int slotCount = -1);
    // Takes every `id` out of the order; when one left, the slots it shifted or vacated go back
    // to frame 1, so no highlight stays behind on another icon or an empty slot.
    void removeFromOrder(int id);
    void refreshCounter(int id, int count);
    // The icon of the counted item whose count `countField` holds, when the level has one.
    void refreshCounterOf(const char* countField);
    // The end of both take animations: park the clips, refresh the counters, lay out, grow the
    // new icon, input on.
    void finishTake(int id, bool counterGrowth);
    // The backdrop settles under the grown picture; a moment later dropIntoStrip flies the
    // picture to the top of the strip.
    void flyToStrip(int id);
    void dropIntoStrip(int id);

    int number_;
    LevelStore& store_;
};

// The level that `obj` stands in (itself included), nullptr when none.
Level* levelOf(const rt::DisplayObject& obj);

// Binds the class that each level description names (Trell1, Trell2, ...) to a Level of that
// number. Throws rt::LibraryError when the descriptions do not read.
void registerLevelClasses(rt::ClassRegistry& classes);

}  // namespace level
