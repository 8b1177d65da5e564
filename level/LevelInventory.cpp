// The level's inventory: the strip of icons laid onto slots in the store's order, the take
// animations, consuming and removing items, the counter icons of level 1, the selection with
// its caption, and the opening of the inspection panel.

#include <optional>
#include <string>

#include "level/Level.h"
#include "runtime/ButtonArm.h"
#include "runtime/Drawable.h"
#include "runtime/Stage.h"

namespace level {

namespace {

using rt::Ease;
using rt::Prop;

// The take animation: the picture grows in the middle of the screen over its backdrop, then
// flies to the top of the strip.
constexpr double kCentreX = 390;
constexpr double kCentreY = 200;
constexpr double kStripX = 40;
constexpr double kStripY = 90;
// Where a new icon waits in `content` until the layout puts it onto its slot.
constexpr double kNewIconY = 74.2;

// One key serves both for arming and for disarming: allremovedfuns finds the handler that
// inventrys installed by this name, so the two must keep using the same constant.
const char* const kTapKey = "pannalscontentclicks";

bool isCounterItem(const Level& level, int id) {
    return level.data().counterOf(id) != nullptr;
}

// The item id of the icon "md" + id.
int iconId(const rt::DisplayObject& icon) {
    // "md26" gives 26. A name of two characters or fewer gives 0, which matches no item, since ids
    // start at 1.
    const std::string& n = icon.name();
    return n.size() > 2 ? Value(n.substr(2)).toInt() : 0;
}

void setScale(rt::DisplayObject& o, double s) {
    o.setScaleX(s);
    o.setScaleY(s);
}

// What the take animation moves: the stage, the item's picture and its backdrop.
struct TakeClips {
    rt::Stage* stage;
    rt::MovieClip* pic;
    rt::MovieClip* back;
};

// The take's clips; none when the level is off the stage or lacks either clip, and the take
// then ends at once.
std::optional<TakeClips> takeClips(const Level& level) {
    TakeClips t{level.stage(), level.clip("called"), level.clip("drops")};
    if (!t.stage || !t.pic || !t.back) return std::nullopt;
    return t;
}

}  // namespace

// --- the strip ---

rt::MovieClip* Level::stripContent() const {
    // The strip is looked up by name on each call and not kept, so icon and slot follow the clips
    // the level has now and give nullptr when the frame has no strip.
    auto* strip = clip("pannals");
    return strip ? strip->childAs<rt::MovieClip>("content") : nullptr;
}

rt::MovieClip* Level::icon(int id) const {
    auto* c = stripContent();
    return c ? c->childAs<rt::MovieClip>("md" + std::to_string(id)) : nullptr;
}

rt::MovieClip* Level::slot(int k) const {
    auto* c = stripContent();
    return c ? c->childAs<rt::MovieClip>("nn" + std::to_string(k)) : nullptr;
}

bool Level::hasRoomForItem() const {
    // With INVCount at 8, an order of eight ids still passes and can grow to nine; nine ids fail
    // the test.
    return store_.array.length() <= store_.INVCount;
}

void Level::inventrys() {
    for (int id = 1; id <= store_.total; ++id) {
        auto* ic = icon(id);
        if (!ic) continue;
        ic->var("id") = Value(id);
        rt::armButton(*ic, rt::EventType::MouseDown, kTapKey, [this](rt::Event& e) {
            if (auto* tapped = dynamic_cast<rt::MovieClip*>(e.currentTarget))
                pannalscontentclicks(*tapped);
        });
    }
}

// Position k of the order belongs to slot "nn" + k, counted from 0: the order 26, 17 puts md26 on
// nn0 and md17 on nn1. Icons outside the order are not moved, so whoever removes an id has to park
// its icon.
void Level::loopFun() {
    if (store_.array.length() == 0) return;
    for (int k = 0; k < store_.array.length(); ++k) {
        auto* ic = icon(store_.array.get(k).toInt());
        auto* s = slot(k);
        if (ic && s) ic->setPos(s->x(), s->y());
    }
}

// A count of 0 resets the icons and leaves the slots alone. The default covers the present order,
// so slots vacated by a removal are not reached; removeFromOrder resets those itself.
void Level::clearSelection(int slotCount) {
    for (int id = 1; id <= store_.total; ++id)
        if (auto* ic = icon(id)) ic->gotoAndStop(1);
    int n = slotCount < 0 ? store_.array.length() : slotCount;
    for (int k = 0; k < n; ++k)
        if (auto* s = slot(k)) s->gotoAndStop(1);
}

void Level::removeFromOrder(int id) {
    List& order = store_.array;
    const int before = order.length();
    int first = -1;
    // Walking backwards keeps the indexes still to be visited valid after a removal, and `first`
    // ends as the lowest one removed. Taking 9 out of 5, 9, 7 gives first = 1 and before = 3, so
    // slots 1 and 2 are reset.
    for (int k = before - 1; k >= 0; --k) {
        if (order.get(k) == Value(id)) {
            order.removeAt(k);
            first = k;
        }
    }
    if (first < 0) return;
    for (int k = first; k < before; ++k)
        if (auto* s = slot(k)) s->gotoAndStop(1);
}

// --- taking items ---

void Level::subtakeInv(int id) {
    DisabledFunc();
    playSound("object");
    store_.array.insertFront(Value(id));
    clearSelection();
    if (auto* ic = icon(id)) ic->setY(kNewIconY);

    const auto take = takeClips(*this);
    if (!take) {
        finishTake(id, isCounterItem(*this, id));
        return;
    }
    auto [st, pic, back] = *take;
    pic->setAlpha(1);
    pic->setVisible(true);
    pic->gotoAndStop(id);
    // The pointer is converted to the level's own coordinates, in which the picture is placed, so
    // the picture grows out of the spot that was tapped.
    rt::Point at = globalToLocal(st->pointer());
    pic->setPos(at.x, at.y);
    setScale(*pic, 0);
    back->setPos(kCentreX, kCentreY);
    back->setAlpha(0);
    setScale(*back, 1.2);

    rt::Tweens& tw = st->tweens();
    // The strip scrolls back to its top, where the new icon lands.
    if (auto* content = stripContent()) tw.to(*content, {{Prop::Y, 0}}, 0.2);
    // Both tweens below end in this callback. The first raises zm to 1 and returns; the second
    // reaches 2, resets it and goes on. zm must be 0 when a take begins, or the flight would start
    // too early.
    auto shown = [this, id] {
        if (++zm < 2) return;
        zm = 0;
        flyToStrip(id);
    };
    tw.to(*back, {{Prop::Alpha, 0.7}}, 0.3, Ease::QuadOut, shown);
    tw.to(*pic,
          {{Prop::X, kCentreX}, {Prop::Y, kCentreY}, {Prop::ScaleX, 1.5}, {Prop::ScaleY, 1.5}}, 0.3,
          Ease::QuadOut, shown);
}

void Level::flyToStrip(int id) {
    const auto take = takeClips(*this);
    if (!take) {
        finishTake(id, isCounterItem(*this, id));
        return;
    }
    auto [st, pic, back] = *take;
    back->setPos(pic->x(), pic->y());
    setScale(*back, 1.2);
    st->tweens().to(*back, {{Prop::Alpha, 1}, {Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, 0.3,
                    Ease::BounceOut, [this, id] {
                        if (rt::Stage* s = stage())
                            s->timers().setTimeout(
                                100, [this, id] { dropIntoStrip(id); }, this);
                    });
}

void Level::dropIntoStrip(int id) {
    if (auto* back = clip("drops")) back->setX(kParkX);
    DisabledFunc();
    const bool counter = isCounterItem(*this, id);
    auto* pic = clip("called");
    rt::Stage* st = stage();
    if (!pic || !st) {
        finishTake(id, counter);
        return;
    }
    st->tweens().to(
        *pic, {{Prop::X, kStripX}, {Prop::Y, kStripY}, {Prop::ScaleX, 0.4}, {Prop::ScaleY, 0.4}},
        0.4, Ease::SineIn, [this, id, counter] { finishTake(id, counter); });
}

// The pulse is two tweens of 0.4 seconds, from scale 1 to 1.8 and back. finishTake is told to grow
// the icon of `id`, because this item need not be first in the order.
void Level::subtakeInv1(int id) {
    DisabledFunc();
    playSound("object");
    clearSelection();
    rt::Stage* st = stage();
    auto* pic = clip("called");
    if (auto* back = clip("drops")) back->setPos(kCentreX, kCentreY);
    if (!st || !pic) {
        finishTake(id, true);
        return;
    }
    pic->setAlpha(1);
    pic->setVisible(true);
    pic->gotoAndStop(id);
    pic->setPos(kCentreX, kCentreY);
    setScale(*pic, 1);
    st->tweens().to(*pic, {{Prop::ScaleX, 1.8}, {Prop::ScaleY, 1.8}}, 0.4, Ease::QuadOut,
                    [this, id] {
                        auto* p = clip("called");
                        rt::Stage* s = stage();
                        if (!p || !s) {
                            finishTake(id, true);
                            return;
                        }
                        s->tweens().to(*p, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, 0.4,
                                       Ease::QuadOut, [this, id] { finishTake(id, true); });
                    });
}

void Level::finishTake(int id, bool counterGrowth) {
    if (auto* pic = clip("called")) {
        pic->setX(kParkX);
        setScale(*pic, 1);
    }
    if (auto* back = clip("drops")) back->setX(kParkX);
    // The counters come before the layout, since a count of 0 takes its item out of the order.
    // loopFun is still needed after them, as a count above 0 lays nothing out.
    BtextFun();
    WtextFun();
    StextFun();
    loopFun();

    rt::MovieClip* grown = nullptr;
    // A counted item is found by its id; another new item was put at the front by subtakeInv, so
    // element 0 is the one to grow.
    if (counterGrowth)
        grown = icon(id);
    else if (store_.array.length() > 0)
        grown = icon(store_.array.get(0).toInt());
    rt::Stage* st = stage();
    // With nothing to animate, no tween would end and call EnabledFunc, so the input is turned on
    // here.
    if (!grown || !st) {
        EnabledFunc();
        return;
    }
    setScale(*grown, counterGrowth ? 0.4 : 0.8);
    st->tweens().to(*grown, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, 0.5,
                    counterGrowth ? Ease::QuadOut : Ease::BounceOut, [this] { EnabledFunc(); });
}

void Level::artFun(int id) {
    store_.array.insertFront(Value(id));
}

// --- items leaving ---

void Level::coomonremo() {
    playSound("Button");
    // Nothing to consume before the first tap on an icon (or after the strip was made anew).
    auto ic = std::dynamic_pointer_cast<rt::MovieClip>(anothermov.lock());
    if (!ic) return;
    auto* caption = clip("ntxt");
    ic->gotoAndStop(1);
    if (auto* pic = clip("called")) pic->setX(kParkX);
    if (caption) caption->gotoAndStop("end");
    // The id has to leave the order before loopFun so that the later icons close the gap. loopFun
    // does not touch the removed icon, which is why it is parked by hand.
    removeFromOrder(iconId(*ic));
    ic->setX(kParkX);
    loopFun();
    clearSelection();
}

// The remaining icons keep their places, with a gap, until the next loopFun.
void Level::PanelSpliceFun(int id) {
    if (auto* ic = icon(id)) ic->setX(kParkX);
    removeFromOrder(id);
    clearSelection();
}

void Level::MarrSpliceFun40(const Value& value, List& list) {
    // Backwards, so a removal does not shift elements still to be tested: "", 3, 5, 3 without 3
    // becomes "", 5. A list of length 0 or 1 is left as it is.
    for (int i = list.length() - 1; i >= 1; --i)
        if (list.get(i) == value) list.removeAt(i);
}

// --- counter icons ---

void Level::refreshCounter(int id, int count) {
    auto* ic = icon(id);
    // At 0 the icon leaves the strip and the others move up. Repeating this for an id already gone
    // removes nothing and merely lays the icons out again.
    if (count <= 0) {
        if (ic) ic->setX(kParkX);
        removeFromOrder(id);
        loopFun();
    }
    if (!ic) return;
    if (auto* txt = ic->childAs<rt::TextField>("gtxt")) {
        txt->setVisible(true);
        txt->setText(std::to_string(count));
    }
}

void Level::refreshCounterOf(const char* countField) {
    if (const CounterItem* c = data().counterCounting(countField))
        refreshCounter(c->id, store_.get(countField).toInt());
}

void Level::BtextFun() {
    refreshCounterOf("BlackCount");
}

void Level::WtextFun() {
    refreshCounterOf("WhiteCount");
}

void Level::StextFun() {
    refreshCounterOf("SilverCount");
}

// --- selection ---

void Level::pannalscontentclicks(rt::MovieClip& ic) {
    playSound("Button");
    const int id = iconId(ic);
    ans = id;
    // A weak reference, so the selection does not keep an icon alive once the strip has dropped
    // it; coomonremo locks it before use.
    anothermov = ic.weak_from_this();
    ic.setAlpha(1);

    auto* caption = clip("ntxt");
    const List& order = store_.array;
    auto markSlots = [&](int frame) {
        for (int k = 0; k < order.length(); ++k)
            if (order.get(k) == Value(id))
                if (auto* s = slot(k)) s->gotoAndStop(frame);
    };
    // Frame 2 is the selected look, so this is the second tap on the same icon. Its own slots are
    // reset by markSlots, and clearSelection(0) then has just the icons to do.
    if (ic.currentFrame() == 2) {
        ic.gotoAndStop(1);
        if (caption) caption->gotoAndStop("end");
        markSlots(1);
        clearSelection(0);
    } else {
        // The old selection is cleared first; the other way round, the new marks would be wiped at
        // once.
        clearSelection();
        ic.gotoAndStop(2);
        if (caption) caption->gotoAndStop(id);
        markSlots(2);
    }

    // An inspectable item opens its page while the panel is closed; its icon stays idle.
    if (auto* pnl = clip("panel")) {
        // Entry i belongs to panel frame i + 1, because frame 1 is the closed panel: an item at
        // index 3 opens frame 4. Once a page is open the frame is no longer 1, so a later equal
        // entry changes nothing. This runs after a deselecting tap too.
        const List& pages = store_.InwArr;
        for (int i = 1; i < pages.length(); ++i) {
            if (pages.get(i) == Value(id) && pnl->currentFrame() == 1) {
                ic.gotoAndStop(1);
                pnl->gotoAndStop(i + 1);
            }
        }
    }
    BtextFun();
    WtextFun();
    StextFun();
}

void Level::panMdFun() {
    clearSelection();
}

void Level::allremovedfuns() {
    // Clears the timer held in gid and no other, then undoes for each icon what inventrys set up;
    // calling inventrys again arms them anew.
    if (rt::Stage* st = stage()) st->timers().clear(gid);
    for (int id = 1; id <= store_.total; ++id) {
        if (auto* ic = icon(id)) {
            ic->setButtonMode(false);
            ic->off(rt::EventType::MouseDown, kTapKey);
        }
    }
}

}  // namespace level
