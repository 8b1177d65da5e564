/*
 * Leads a clip through four frames: idle, tool use, the flights of the parts, and the reward.
 * Stored values choose how far an entry may skip ahead, so a used tool or a solved puzzle is not
 * asked for again. A flight hides its part, holds the level's input, runs a tween with a per-frame
 * trail, and ends in arrive(), which gives the input back and counts towards the solve. Entering
 * any of these frames first calls dropFlight, which clears whatever an interrupted flight or fade
 * left behind.
 */
#include "rooms/PlacementPuzzle.h"

#include <algorithm>
#include <cmath>

#include "level/Level.h"
#include "rooms/RoomLinks.h"
#include "rooms/VarSchema.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace rooms {

using rt::Value;

namespace {

constexpr int kIdleFrame = 1, kZoomFrame = 2, kPuzzleFrame = 3, kRewardFrame = 4;
constexpr double kCoverOutSeconds = 0.2, kCoverInSeconds = 0.3;
constexpr double kSparkSeconds = 0.3;
// A coin starts at 1 (in tenths of alpha) and loses a tenth each pass; at two tenths it goes.
constexpr int kCoinTenths = 10, kCoinGoneTenths = 2;
constexpr double kCoinScale = 0.8, kCoinShrink = 0.03, kCoinTurn = 1;

// A number random in [a, b).
double between(rt::Stage& stg, double a, double b) {
    return a + stg.random() * (b - a);
}

}  // namespace

const VarSchema& PlacementPuzzle::schema() {
    static const VarSchema s("PlacementPuzzle",
                             {{"tool", VarType::Int, true}, {"slot", VarType::Int, true}});
    return s;
}

const PlacementPuzzle::Config& PlacementPuzzle::config() const {
    if (config_) return *config_;
    const VarReader r(schema(), *this);
    return config_.emplace(Config{r.integer("tool"), r.integer("slot")});
}

void PlacementPuzzle::constructed() {
    addFrameScript(kIdleFrame, [this] {
        stop();
        dropFlight();
        idle();
    });
    addFrameScript(kZoomFrame, [this] {
        stop();
        dropFlight();
        enterZoom();
    });
    addFrameScript(kPuzzleFrame, [this] { enterPuzzle(); });
    addFrameScript(kRewardFrame, [this] {
        stop();
        dropFlight();
    });
}

void PlacementPuzzle::onRemovedFromStage() {
    dropFlight();
}

void PlacementPuzzle::dropFlight() {
    // A flight or a fade cut short (the clip left, or sent to another look) gives the level its
    // input back; its tweens and sparks leave with their owners.
    releaseInput();
    // The callback exists only while a flight is under way, and `flying_` is what says so; it is
    // therefore read before it is set to 0.
    if (flying_)
        if (rt::Stage* stg = stage()) stg->removeFrameCallback(trailKey());
    flying_ = 0;
    clearTrail();
}

rt::MovieClip* PlacementPuzzle::part(int k) const {
    return childAs<rt::MovieClip>("m" + std::to_string(k));
}

rt::MovieClip* PlacementPuzzle::slotClip(int k) const {
    return childAs<rt::MovieClip>("r" + std::to_string(k));
}

std::string PlacementPuzzle::trailKey() const {
    // Includes the clip's id, so two puzzles on one stage cannot remove each other's callback.
    return "placement" + std::to_string(id()) + ".trail";
}

void PlacementPuzzle::holdInput() {
    level::Level* lvl = level::levelOf(*this);
    if (!lvl) return;
    lvl->DisabledFunc();
    // Kept weakly, and as the level itself: the release must reach the level that was switched off
    // even when this clip can no longer find it through its parents.
    heldLevel_ = lvl->weak_from_this();
}

void PlacementPuzzle::releaseInput() {
    auto held = heldLevel_.lock();
    // Forgotten before the call, so each hold is paid back once. A further releaseInput finds
    // nothing and does nothing, which lets dropFlight call it on every entry.
    heldLevel_.reset();
    if (auto* lvl = dynamic_cast<level::Level*>(held.get())) lvl->EnabledFunc();
}

// --- the idle look and the tool ---

void PlacementPuzzle::idle() {
    level::LevelStore* s = storeOf(*this);
    auto* look = childAs<rt::MovieClip>("h1");
    // A `HitArr` entry of 0 is how useTool marks the tool as used.
    if (s && look && s->HitArr.get(config().tool) == Value(0)) look->gotoAndStop(2);
}

void PlacementPuzzle::enterZoom() {
    level::LevelStore* s = storeOf(*this);
    if (!s) return;
    // Once the tool is used the zoom has nothing left to ask, so it passes straight on to the
    // puzzle.
    if (s->HitArr.get(config().tool) == Value(0)) {
        gotoAndStop(kPuzzleFrame);
        return;
    }
    if (auto* d2 = child("d2")) d2->setAlpha(0);
    if (auto* spot = child("mc1"))
        arm(*spot, rt::EventType::Click, "use", [this](rt::Event&) { useTool(); });
}

void PlacementPuzzle::useTool() {
    level::Level* lvl = level::levelOf(*this);
    rt::Stage* stg = stage();
    const int tool = config().tool;
    // The click counts only on the zoom frame and with this very tool selected; otherwise nothing
    // is spent.
    if (!lvl || !stg || currentFrame() != kZoomFrame || !selectedTool(*lvl, {tool})) return;
    // The spot stops listening before the tool is spent, so a second click during the fade cannot
    // spend it twice.
    if (auto* spot = child("mc1")) disarm(*spot, rt::EventType::Click, "use");
    // Stored before the fade starts. If the clip is left halfway, the next zoom finds 0 and goes
    // on to the puzzle.
    lvl->store().HitArr.set(tool, Value(0));
    spendTool(*lvl, tool, false);
    holdInput();
    // The swap of the covers; the longer fade ends the step.
    auto done = [this] {
        releaseInput();
        gotoAndStop(kPuzzleFrame);
    };
    if (auto* d1 = child("d1"))
        stg->tweens().to(*d1, {{rt::Prop::Alpha, 0}}, kCoverOutSeconds, rt::Ease::QuadOut);
    if (auto* d2 = child("d2"))
        stg->tweens().to(*d2, {{rt::Prop::Alpha, 1}}, kCoverInSeconds, rt::Ease::QuadOut, done);
    else
        stg->timers().setTimeout(static_cast<int64_t>(kCoverInSeconds * 1000), done, this);
}

// --- the puzzle ---

void PlacementPuzzle::enterPuzzle() {
    dropFlight();
    // Reset before the solved check, so a count from an earlier visit cannot add up with new
    // flights.
    count_ = 0;
    var("count") = Value(0);
    stop();
    if (puzzleDone(*this, config().slot)) {
        gotoAndStop(kRewardFrame);
        return;
    }
    for (int k = 1; k <= kParts; ++k) {
        rt::MovieClip* p = part(k);
        rt::MovieClip* r = slotClip(k);
        // A part without its slot is not armed, since its flight would have no goal.
        if (!p || !r) continue;
        p->var("num") = Value(k);
        p->var("frnd") = Value(r->name());
        r->var("num") = Value(k);
        arm(*p, rt::EventType::Click, "fly", [this, k](rt::Event&) { fly(k); });
    }
}

void PlacementPuzzle::fly(int k) {
    rt::Stage* stg = stage();
    rt::MovieClip* p = part(k);
    rt::MovieClip* r = slotClip(k);
    auto* cal = childAs<rt::MovieClip>("cal");
    // One flight at a time, as all share the one `cal`. A hidden part has already flown and cannot
    // be counted again.
    if (!stg || !p || !r || !cal || flying_ || !p->visible()) return;
    flying_ = k;
    p->setVisible(false);
    cal->setPos(p->x(), p->y());
    // Frame 1 of `cal` shows no part, hence the shift by one: part 12 is on frame 13.
    cal->gotoAndStop(k + 1);
    stg->addFrameCallback(
        trailKey(), [this] { trail(); }, this);
    // Counted at the start and not at the arrival. As flights never overlap, the count is still 12
    // when the twelfth part arrives.
    ++count_;
    var("count") = Value(count_);
    holdInput();
    stg->tweens().bezier(*cal, {kViaX, kViaY}, {r->x(), r->y()}, kFlightSeconds, rt::Ease::QuadOut,
                         [this, k] { arrive(k); });
}

void PlacementPuzzle::arrive(int k) {
    if (rt::MovieClip* r = slotClip(k)) r->gotoAndStop(2);
    if (auto* cal = child("cal")) cal->setX(kRestX);
    clearTrail();
    if (rt::Stage* stg = stage()) stg->removeFrameCallback(trailKey());
    flying_ = 0;
    // The flight's own hold ends here, before the solved wait below switches the input off for
    // itself.
    releaseInput();
    // Eleven arrivals return here; the twelfth marks the slot at once and leaves only the move to
    // the reward for after the wait.
    if (count_ < kParts) return;
    if (level::LevelStore* s = storeOf(*this)) s->PuzzleArr.set(config().slot, Value("Done"));
    waitWithInputOff(*this, kSolvedWaitMs, [this] { gotoAndStop(kRewardFrame); });
}

void PlacementPuzzle::trail() {
    rt::Stage* stg = stage();
    auto* cal = child("cal");
    auto* cont = child("cont");
    const rt::Library* lib = stg ? stg->library() : nullptr;
    if (!cal || !cont || !lib) return;
    const double x = cal->x(), y = cal->y();

    // A spark thrown off the picture, on top of everything, gone when its throw ends.
    if (auto spark = lib->create("Star3")) {
        spark->setPos(x - 0.2, y - 0.2);
        const int looks = std::max(1, spark->totalFrames());
        // With 5 looks and a random 0.5 the product 2.5 is cut to 2, giving frame 3. The upper
        // bound keeps the frame within the clip even if the random number reached 1.
        spark->gotoAndStop(1 + std::min(looks - 1, static_cast<int>(stg->random() * looks)));
        const double scale = between(*stg, 0.7, 0.9);
        spark->setScaleX(scale);
        spark->setScaleY(scale);
        // The throw ends between 50 left and 30 right of its start and up to 30 further along y.
        const double e = between(*stg, -50, 30), f = between(*stg, 0, 30);
        rt::MovieClip* s = spark.get();
        addChild(spark);
        // The tween's end holds the spark weakly, so one that has already gone with its parent is
        // left alone.
        std::weak_ptr<rt::DisplayObject> weak = spark;
        stg->tweens().to(*s, {{rt::Prop::X, x + e}, {rt::Prop::Y, y + f}}, kSparkSeconds,
                         rt::Ease::QuadOut, [weak] {
                             if (auto sp = weak.lock(); sp && sp->parent())
                                 sp->parent()->removeChild(sp.get());
                         });
    }

    // A coin left behind, and the whole trail fading a step.
    if (auto coin = lib->create("Coin")) {
        coin->setPos(x - 0.3, y - 0.1);
        coin->setScaleX(coin->scaleX() - 0.2);
        coin->setScaleY(coin->scaleY() - 0.2);
        cont->addChild(coin);
        coins_.push_back({coin, kCoinTenths});
    }
    // The new coin is in the list already and fades in this same pass: it first shows at alpha 0.9
    // and scale 0.77. After seven passes it is at 0.3 and 0.59.
    for (Coin& c : coins_) {
        --c.tenths;
        c.clip->setRotation(c.clip->rotation() + kCoinTurn);
        c.clip->setAlpha(c.tenths / 10.0);
        const double passes = kCoinTenths - c.tenths;
        c.clip->setScaleX(kCoinScale - kCoinShrink * passes);
        c.clip->setScaleY(kCoinScale - kCoinShrink * passes);
    }
    // The eighth pass brings a coin to two tenths and takes it off `cont` before its entry is
    // dropped, so no clip stays behind in the container without an owner in the list.
    std::erase_if(coins_, [cont](const Coin& c) {
        if (c.tenths > kCoinGoneTenths) return false;
        cont->removeChild(c.clip.get());
        return true;
    });
}

void PlacementPuzzle::clearTrail() {
    auto* cont = child("cont");
    for (const Coin& c : coins_)
        if (cont && c.clip->parent() == cont) cont->removeChild(c.clip.get());
    coins_.clear();
}

}  // namespace rooms
