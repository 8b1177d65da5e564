#pragma once

#include <memory>
#include <optional>

#include "runtime/Event.h"
#include "runtime/MovieClip.h"

namespace rooms {

// One wall of a room: spots "d1" .. "dN" (frame 1 live, frame 2 dead) and their close-ups
// "m1" .. "mN" (frame 1 idle, frame 2 zoomed). The live spots are the store's list of the wall;
// `TopCount` names the open close-up, so a wall shown again (or a continued game) opens it
// again. Nothing but the store survives the view.
//
// Instance values (schema()): `wall` (the wall's number, default the level's), `spots` (N,
// default the number of spots d1, d2, ... placed), `retireOpenOnly` (retiring a spot clears
// `TopCount` only when it is the open one), `addWithoutRefresh` (added spots go live at the next
// refresh).
class VarSchema;

class WallView : public rt::MovieClip {
public:
    WallView();

    static const VarSchema& schema();
    struct Config {
        int wall = 0;   // 0: the level's
        int spots = 0;  // 0: as many as are placed
        bool retireOpenOnly = false;
        bool addWithoutRefresh = false;
    };
    // The instance values, read once.
    const Config& config() const;

    // Refresh: every spot dead, the listed ones live and armed; reopens the close-up that
    // `TopCount` names.
    void MoveFun1();
    // A tap on a live spot opens its close-up unless one is open.
    void m_fun1(rt::Event& e);
    // Raises the open close-up above everything of the view and zooms it (frame 2).
    void setFun();
    // Closes the open close-up: every close-up back to frame 1, the zoom back to its place.
    void endFun();
    // The same, leaving every close-up on the frame it shows (before a door leaves the wall).
    void endFun1();
    // Retires spot k: out of the live list, disarmed; an open zoom stays open.
    void arrSpliceFun(int k);
    // Brings spot k to life.
    void addObjFun(int k);

    int wallNumber() const;
    int spotCount() const;
    rt::MovieClip* spot(int k) const;
    rt::MovieClip* closeUp(int k) const;
    // The open close-up, nullptr when none.
    rt::MovieClip* mclip() const { return mclip_.lock().get(); }

private:
    void open(int k, rt::MovieClip& spotClip);
    void close(bool resetFrames);
    void showArrows(bool shown);

    // The open close-up, whose `ind` holds where it stood before it was raised; refreshes
    // while it is open leave that index alone.
    std::weak_ptr<rt::MovieClip> mclip_;
    mutable std::optional<Config> config_;
};

}  // namespace rooms
