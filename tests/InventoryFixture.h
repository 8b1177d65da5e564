#pragma once

// A new game of a level, hosted by the shell on the real clip library, with the inventory
// strip at hand: the fixture of the inventory and selection tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "RoomStage.h"
#include "level/Level.h"
#include "rooms/ItemPickup.h"
#include "rooms/WallHolder.h"
#include "rooms/WallView.h"
#include "runtime/Drawable.h"

namespace inventorytest {

class InventoryFixture : public gametest::GameFixture {
public:
    // Long enough for a take (about 1.6 s) to end on the frame clock.
    static constexpr int kTakeMs = 2000;

    void SetUp() override { startGame(1); }

    // A new world and a new game of the level on its first wall.
    void startGame(int number) {
        newWorld();
        ASSERT_NO_FATAL_FAILURE(toLevelMenu());
        shell().LevelAdShow2 = true;  // level 2 unlocked
        ASSERT_NO_FATAL_FAILURE(hostLevel(number));
        tap(level()->child("play_btn"));
        ASSERT_EQ(level()->currentLabel(), "main");
        ASSERT_TRUE(level()->inputOn());
    }

    level::LevelStore& store() { return level()->store(); }

    rt::MovieClip* icon(int id) { return level()->icon(id); }
    rt::MovieClip* slot(int k) { return level()->slot(k); }
    rt::MovieClip* content() { return level()->stripContent(); }
    rt::MovieClip* caption() { return level()->clip("ntxt"); }
    rt::MovieClip* panel() { return level()->clip("panel"); }
    rt::DisplayObject* strip(const char* name) { return level()->clip("pannals")->child(name); }

    // The player holds these items, newest first, laid onto the strip.
    void hold(const std::vector<int>& ids) {
        for (int id = 1; id <= store().total; ++id) icon(id)->setX(level::Level::kParkX);
        store().array = level::List{};
        for (int id : ids) store().array.push(level::Value(id));
        level()->loopFun();
    }

    std::vector<int> order() {
        std::vector<int> out;
        for (const auto& v : store().array.items()) out.push_back(v.toInt());
        return out;
    }

    // Every id of the order stands on its slot.
    void expectLaidOut() {
        const auto ids = order();
        for (size_t k = 0; k < ids.size(); ++k) {
            auto* ic = icon(ids[k]);
            auto* s = slot(static_cast<int>(k));
            ASSERT_NE(ic, nullptr) << "icon " << ids[k];
            ASSERT_NE(s, nullptr) << "slot " << k;
            EXPECT_EQ(ic->x(), s->x()) << "icon " << ids[k] << " on slot " << k;
            EXPECT_EQ(ic->y(), s->y()) << "icon " << ids[k] << " on slot " << k;
        }
    }

    // The icon showing frame 2, 0 when none does.
    int selected() {
        int found = 0;
        for (int id = 1; id <= store().total; ++id)
            if (icon(id)->currentFrame() == 2) {
                EXPECT_EQ(found, 0) << "two icons selected";
                found = id;
            }
        return found;
    }

    // The slots showing frame 2.
    std::vector<int> highlighted() {
        std::vector<int> out;
        for (int k = 0; slot(k); ++k)
            if (slot(k)->currentFrame() == 2) out.push_back(k);
        return out;
    }

    // The pick-up of item id ready to be taken in what `in` shows (the last one met, depth
    // first), nullptr when none is.
    static rooms::ItemPickup* readyPickup(rt::DisplayObject& in, int id) {
        rooms::ItemPickup* found = nullptr;
        std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
            if (auto* p = dynamic_cast<rooms::ItemPickup*>(&o);
                p && p->item() == id && p->shown() && p->armed())
                found = p;
            for (const auto& c : o.children()) walk(*c);
        };
        walk(in);
        return found;
    }

    // Places a library symbol as a named child at x, y of the view being built.
    using Place = std::function<std::shared_ptr<rt::DisplayObject>(
        const char* symbol, const char* name, double x, double y)>;
    // The level's last wall shown with a view of the test's own in place of the wall's: `fill`
    // sets the view up and places its clips before the view stands in the holder.
    void showOwnLastWall(const std::function<void(rooms::WallView&, const Place&)>& fill) {
        level()->gotoAndStop("f6");
        ASSERT_EQ(level()->currentLabel(), "f6");
        auto* holder = level()->childAs<rooms::WallHolder>("dor7");
        ASSERT_NE(holder, nullptr);
        holder->removeChild(holder->child("dor"));
        auto wall = std::make_shared<rooms::WallView>();
        wall->setName("dor");
        const Place place = [&](const char* symbol, const char* name, double x, double y) {
            return roomstage::place(world_->host.library(), *wall, symbol, name, x, y);
        };
        fill(*wall, place);
        holder->addChildAt(wall, 0);
    }

    bool captionShown(int id) { return caption()->currentFrame() == id; }
    bool noCaption() { return caption()->frameLabel() == "end"; }

    std::string counterText(int id) {
        auto* t = icon(id)->childAs<rt::TextField>("gtxt");
        return t && t->visible() ? t->text() : "<hidden>";
    }
};

}  // namespace inventorytest
