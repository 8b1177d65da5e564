// The dial locks of both levels, each on its library symbol hosted in its level at its place:
// targets, gate and opening, the extras of the opening tap, the solved look and the reward.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RoomHost.h"
#include "rooms/CodeDial.h"
#include "rooms/ItemPickup.h"

namespace {

using level::Value;
using rooms::CodeDial;
using Form = CodeDial::Form;

struct Member {
    const char* symbol;
    int level, wall, spot;
    Form form;
    std::vector<int> targets;
    const char* gate;   // terms that make the gate hold
    const char* given;  // terms that make the extras' conditions hold ("" none)
    int slot;
    std::vector<std::pair<int, int>> retired;  // (wall, spot) gone at the opening tap
    int removed;                               // item that leaves the inventory then, 0 none
    std::vector<int> reward;                   // items lying in the reward
};

const Member kMembers[] = {
    {"L1W2DialBox",
     1,
     2,
     4,
     Form::Box,
     {2, 1, 2},
     R"([["HitArr",34,0]])",
     "",
     2,
     {{1, 4}},
     0,
     {10, 9}},
    {"L1W3Closeup2",
     1,
     3,
     2,
     Form::CloseUp,
     {7, 6, 9, 10},
     R"([["HitArr",29,0]])",
     R"([["PuzzleArr",4,"Done"]])",
     3,
     {},
     28,
     {13}},
    {"L1W3Closeup3",
     1,
     3,
     3,
     Form::CloseUp,
     {2, 3, 4, 1},
     R"([["HitArr",29,0]])",
     R"([["PuzzleArr",3,"Done"]])",
     4,
     {},
     28,
     {}},
    {"L1W3Closeup4",
     1,
     3,
     4,
     Form::CloseUp,
     {4, 1, 2},
     R"([["clueArr",5,"open"]])",
     R"([["ObjArr",14,0]])",
     5,
     {{3, 3}},
     0,
     {15}},
    {"L1W4DialBox",
     1,
     4,
     4,
     Form::Box,
     {5, 7, 9, 10},
     R"([["HitArr",25,0]])",
     "",
     22,
     {{5, 1}},
     0,
     {16}},
    {"L1W5DrawerLock1",
     1,
     5,
     4,
     Form::Bare,
     {1, 2, 3, 4, 5},
     R"([["openArr",12,"open"]])",
     "",
     7,
     {{5, 5}},
     0,
     {}},
    {"L1W5DrawerLock2",
     1,
     5,
     4,
     Form::Bare,
     {2, 1, 4, 3},
     R"([["HitArr",14,0]])",
     "",
     8,
     {{5, 3}},
     0,
     {}},
    {"L1W6Closeup3",
     1,
     6,
     3,
     Form::CloseUp,
     {8, 3, 5, 7},
     R"([["HitArr",12,0],["HitArr",24,0]])",
     "",
     13,
     {{6, 3}},
     0,
     {}},
    {"L1W7DialLock",
     1,
     7,
     6,
     Form::Staged,
     {4, 2, 5, 1},
     R"([["open10",true]])",
     R"([["ObjArr",52,0]])",
     18,
     {{7, 5}},
     0,
     {49}},
    {"L2W3DialBox",
     2,
     3,
     1,
     Form::Box,
     {7, 2, 5, 4},
     R"([["open5",true]])",
     "",
     1,
     {{2, 1}},
     0,
     {7}},
    {"L2W4DialBox",
     2,
     4,
     3,
     Form::Box,
     {6, 10, 3, 5},
     R"([["openArr",8,"open"],["openArr",9,"open"]])",
     "",
     2,
     {{3, 2}, {7, 2}},
     0,
     {10}},
    {"L2W6DialBox",
     2,
     6,
     1,
     Form::Box,
     {6, 10, 3, 4},
     R"([["PuzzleArr",3,"6034"]])",
     "",
     3,
     {{5, 2}},
     0,
     {12}},
};

int hostFrame(const Member& m) {
    return m.form == Form::Bare ? (m.targets.size() == 5 ? 3 : 4) : 2;
}

// Box and staged members stand in a zoom of their own, the close-up members are the close-up
// itself; the two drawer locks stand on frames 3 and 4 of one close-up (the five-dial lock on
// 3) whose frame 2 holds the two drawers they open.
roomhost::Hosting hostingOf(int level) {
    using nlohmann::json;
    roomhost::Hosting h;
    for (const Member& m : kMembers) {
        if (m.level != level) continue;
        if (m.form == Form::CloseUp) {
            h.closeUps[{m.wall, m.spot}] = m.symbol;
            continue;
        }
        const bool bare = m.form == Form::Bare;
        const std::string name = bare ? "HostDrawers" : std::string("HostZoom") + m.symbol;
        h.closeUps[{m.wall, m.spot}] = name;
        json& zoom = h.symbols[name];
        if (zoom.is_null())
            zoom = {
                {"class", "CloseUp"},
                {"frames", bare ? 4 : 2},
                {"children",
                 json::array({json{{"picture", "dial_zoom_1"}, {"frames", {2, bare ? 4 : 2}}}})}};
        if (bare && zoom["children"].size() == 1)
            for (auto [drawer, symbol, open, slot, lockFrame] :
                 {std::tuple{"drawer1", "L1DrawerLeft", "open3", 7, 3},
                  std::tuple{"drawer2", "L1DrawerRight", "open4", 8, 4}})
                zoom["children"].push_back(
                    {{"name", drawer},
                     {"symbol", symbol},
                     {"frames", {2, 2}},
                     {"x", lockFrame == 3 ? 160 : 460},
                     {"y", 160},
                     {"vars", {{"open", {open, true}}, {"slot", slot}, {"lockFrame", lockFrame}}}});
        const int frame = hostFrame(m);
        zoom["children"].push_back(
            {{"name", "lock"}, {"symbol", m.symbol}, {"frames", {frame, frame}}});
    }
    return h;
}

class CodeDialTest : public roomhost::RoomHostFixture {
protected:
    // Every member of the level hosted at once; the members are listed level by level.
    void hostLevelOf(const Member& m) {
        if (!hosted() || number() != m.level) host(m.level, hostingOf(m.level));
    }

    // A new game with every spot of every wall live, the member's wall shown.
    void fresh(const Member& m) {
        store().reset_fun();
        for (int w = 1; w <= static_cast<int>(lvl().data().walls.size()); ++w) {
            level::List l{Value("")};
            for (int k = 1; k <= lvl().data().walls[w - 1].spots; ++k) l.push(Value(k));
            store().marr(w) = l;
        }
        lvl().gotoAndStop(1);
        enter(m.wall);
    }

    // Opens the member's spot and goes to its dials, as a player does where the lock has an
    // opener; the drawer's own opener and the first stage are stood in for.
    CodeDial& toDials(const Member& m) {
        tap(spot(m.spot));
        EXPECT_EQ(store().TopCount, m.spot);
        CodeDial* d = nullptr;
        switch (m.form) {
            case Form::CloseUp:
                d = dynamic_cast<CodeDial*>(&closeUp(m.spot));
                break;
            case Form::Bare:
                closeUp(m.spot).gotoAndStop(hostFrame(m));
                d = &content<CodeDial>(m.spot, "lock");
                break;
            case Form::Box:
            case Form::Staged:
                d = &content<CodeDial>(m.spot, "lock");
                break;
        }
        EXPECT_NE(d, nullptr);
        if (m.form == Form::Staged) d->gotoAndStop(2);
        if (d->child("rc")) {
            EXPECT_EQ(d->currentFrame(), d->closedFrame());
            tap(*d->child("rc"));
            EXPECT_FALSE(back().visible());
        }
        EXPECT_EQ(d->currentFrame(), d->dialFrame());
        return *d;
    }

    // Taps dial i (from 1) until it shows its target, counting from where it stands.
    void dialTo(CodeDial& d, int i, int target) {
        rt::MovieClip* dial = d.dial(i);
        ASSERT_NE(dial, nullptr) << "d" << i;
        while (dial->currentFrame() < target) tap(*dial);
        ASSERT_EQ(dial->currentFrame(), target) << "d" << i;
    }
    void enterCode(CodeDial& d, const Member& m) {
        for (size_t i = 0; i < m.targets.size(); ++i)
            dialTo(d, static_cast<int>(i) + 1, m.targets[i]);
    }
    bool done(const Member& m) { return store().PuzzleArr.get(m.slot) == Value("Done"); }

    static rooms::ItemPickup* pickupOf(rt::DisplayObject& o, int id) {
        if (auto* p = dynamic_cast<rooms::ItemPickup*>(&o); p && p->item() == id) return p;
        for (const auto& c : o.children())
            if (auto* p = pickupOf(*c, id)) return p;
        return nullptr;
    }
    std::vector<int> offered(rt::DisplayObject& o) {
        std::vector<int> out;
        if (auto* p = dynamic_cast<rooms::ItemPickup*>(&o); p && p->shown() && p->armed())
            out.push_back(p->item());
        for (const auto& c : o.children())
            for (int id : offered(*c)) out.push_back(id);
        return out;
    }
};

TEST_F(CodeDialTest, EveryMemberOpensAtItsCodeWithItsGateAndRunsItsExtras) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.symbol);
        hostLevelOf(m);
        fresh(m);
        write(m.gate);
        if (*m.given) write(m.given);
        hold({m.removed ? m.removed : 1, 2});
        CodeDial& d = toDials(m);
        EXPECT_EQ(d.config().targets, m.targets);
        EXPECT_EQ(d.config().slot, m.slot);

        // Every dial but the last one that needs a tap onto its target: nothing opens yet.
        size_t opener = m.targets.size() - 1;
        while (m.targets[opener] == 1) --opener;
        for (size_t i = 0; i < m.targets.size(); ++i)
            if (i != opener) dialTo(d, static_cast<int>(i) + 1, m.targets[i]);
        rt::MovieClip& last = *d.dial(static_cast<int>(opener) + 1);
        while (last.currentFrame() + 1 < m.targets[opener]) tap(last);
        EXPECT_FALSE(done(m));
        sound_.plays.clear();
        tap(last);

        // The opening tap.
        ASSERT_TRUE(done(m));
        ASSERT_EQ(sound_.plays.size(), 1u);
        EXPECT_EQ(sound_.plays[0].name, "click");
        EXPECT_FALSE(lvl().inputOn());
        for (auto [w, k] : m.retired) EXPECT_FALSE(listed(w, k)) << "wall " << w << " spot " << k;
        if (m.removed) {
            EXPECT_EQ(order(), std::vector<int>{2});
        }
        EXPECT_FALSE(last.hasHandler(rt::EventType::Click, "dial"));

        settle();
        if (m.form == Form::Bare) {
            // The drawer it locks opens on the close-up's frame 2 and turns input on.
            EXPECT_EQ(closeUp(m.spot).currentFrame(), 2);
            EXPECT_TRUE(lvl().inputOn());
            const char* drawer = hostFrame(m) == 3 ? "drawer1" : "drawer2";
            EXPECT_EQ(content(m.spot, drawer).currentFrame(), 3);
        } else {
            EXPECT_TRUE(lvl().inputOn());
            EXPECT_EQ(d.currentFrame(), d.rewardFrame());
            EXPECT_EQ(offered(d), m.reward);
            if (m.form != Form::Staged) {
                EXPECT_TRUE(back().visible());
            }
        }
    }
}

TEST_F(CodeDialTest, TheCodeOpensNothingWithoutTheGateAndMustBeEnteredAgainOnceItHolds) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.symbol);
        hostLevelOf(m);
        fresh(m);
        CodeDial& d = toDials(m);
        enterCode(d, m);
        EXPECT_FALSE(done(m));
        EXPECT_TRUE(lvl().inputOn());

        // Once the gate holds, the next tap moves a dial off its target, unless that dial is
        // on its last face, where it stays: then that tap opens the lock.
        write(m.gate);
        int onLastFace = 0;
        for (size_t i = 0; i < m.targets.size(); ++i)
            if (m.targets[i] == d.dial(static_cast<int>(i) + 1)->totalFrames())
                onLastFace = static_cast<int>(i) + 1;
        if (onLastFace) {
            tap(*d.dial(onLastFace));
            EXPECT_EQ(d.dial(onLastFace)->currentFrame(), m.targets[onLastFace - 1]);
            EXPECT_TRUE(done(m));
            settle();
            lvl().EnabledFunc();
            continue;
        }
        tap(*d.dial(1));
        EXPECT_FALSE(done(m));
        if (m.form == Form::Bare || m.form == Form::Staged) continue;  // no way out of its own

        // The lock's own back button: the closed look, the holder's button again; entering
        // anew starts every dial on its first face.
        tap(*d.child("Down_btn"));
        EXPECT_EQ(d.currentFrame(), d.closedFrame());
        EXPECT_TRUE(back().visible());
        tap(*d.child("rc"));
        for (int i = 1; i <= static_cast<int>(m.targets.size()); ++i)
            EXPECT_EQ(d.dial(i)->currentFrame(), 1);
        enterCode(d, m);
        EXPECT_TRUE(done(m));
        settle();
    }
}

TEST_F(CodeDialTest, ADialStaysOnItsLastFace) {
    const Member& m = kMembers[0];
    hostLevelOf(m);
    fresh(m);
    CodeDial& d = toDials(m);
    rt::MovieClip& dial = *d.dial(1);
    sound_.plays.clear();
    for (int i = 0; i < 12; ++i) tap(dial);
    EXPECT_EQ(dial.currentFrame(), dial.totalFrames());
    EXPECT_EQ(sound_.plays.size(), 12u);
}

TEST_F(CodeDialTest, ASolvedLockReopensOnItsRewardWithTakenItemsHidden) {
    for (const Member& m : kMembers) {
        if (m.form == Form::Bare || m.reward.empty()) continue;
        SCOPED_TRACE(m.symbol);
        hostLevelOf(m);
        fresh(m);
        write(m.gate);
        CodeDial& d = toDials(m);
        enterCode(d, m);
        settle();
        const int first = m.reward.front();
        rooms::ItemPickup* pick = pickupOf(d, first);
        ASSERT_NE(pick, nullptr);
        tap(*pick);
        settle();
        EXPECT_EQ(store().ObjArr.get(first), Value(0));

        // Shown again (here as a continued game shows its open close-up): the reward at once,
        // without the fade, the taken item gone.
        store().marr(m.wall).push(Value(m.spot));
        store().TopCount = m.spot;
        lvl().gotoAndStop(1);
        enter(m.wall);
        CodeDial* again = m.form == Form::CloseUp ? dynamic_cast<CodeDial*>(&closeUp(m.spot))
                                                  : &content<CodeDial>(m.spot, "lock");
        ASSERT_NE(again, nullptr);
        if (m.form == Form::Staged) again->gotoAndStop(2);
        EXPECT_EQ(again->currentFrame(), again->rewardFrame());
        EXPECT_TRUE(lvl().inputOn());
        std::vector<int> rest(m.reward.begin() + 1, m.reward.end());
        EXPECT_EQ(offered(*again), rest);
    }
}

}  // namespace
