/*
 * Runs a clip's timeline. Moving to a frame removes the children whose span has ended, creates
 * those whose span begins, puts animated children at their keys, and only then runs the frame's
 * script, followed by the waiting first scripts of new child clips. attachSymbol() builds frame 1
 * the same way but leaves its script pending until the clip joins the stage or its parent runs it.
 * placed_ ties a placement's index to a weak reference, so scripts may move or drop children
 * freely.
 */
#include "runtime/MovieClip.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/Library.h"

namespace rt {

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

const std::string& MovieClip::symbolName() const {
    static const std::string none;
    return sym_ ? sym_->name : none;
}

// Old frame 0 means nothing is placed yet, so each placement covering frame 1 is created. The
// total is at least 1 even without a symbol, which keeps the clamp in gotoFrame() valid.
void MovieClip::attachSymbol(const Library* lib, const Symbol* sym) {
    lib_ = lib;
    sym_ = sym;
    totalFrames_ = std::max(1, sym ? sym->frames : 1);
    frame_ = 1;
    buildFrame(0, 1);
    applyAnimatedPlacements();
    constructed();
}

std::string MovieClip::currentLabel() const {
    if (!sym_) return "";
    int best = 0;
    std::string label;
    // The nearest label at or before the current frame wins: with labels at 1 and 10, frame 12
    // reports the one at 10.
    for (const auto& [name, f] : sym_->labels)
        if (f <= frame_ && f > best) best = f, label = name;
    return label;
}

std::string MovieClip::frameLabel() const {
    if (!sym_) return "";
    for (const auto& [name, f] : sym_->labels)
        if (f == frame_) return name;
    return "";
}

int MovieClip::frameOfLabel(const std::string& label) const {
    if (!sym_ || label.empty()) return 0;
    auto it = sym_->labels.find(label);
    return it == sym_->labels.end() ? 0 : it->second;
}

void MovieClip::gotoAndStop(int frame) {
    gotoFrame(frame, false);
}
void MovieClip::gotoAndPlay(int frame) {
    gotoFrame(frame, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
    // An unknown label gives 0, and the clip then keeps both its frame and its play state.
    if (int f = frameOfLabel(label)) gotoFrame(f, false);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label)) gotoFrame(f, true);
}

void MovieClip::nextFrame() {
    gotoFrame(std::min(frame_ + 1, totalFrames_), false);
}
void MovieClip::prevFrame() {
    gotoFrame(std::max(frame_ - 1, 1), false);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    scripts_[frame] = std::move(script);
}

void MovieClip::tick() {
    if (!playing_) return;
    int next = frame_ < totalFrames_ ? frame_ + 1 : 1;
    if (next == frame_) return;
    gotoFrame(next, true);
}

void MovieClip::onAddedToStage() {
    if (!timelineChild_ && pendingInit_) runPendingInit();
}

void MovieClip::gotoFrame(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames_);
    playing_ = play;
    // Going to the current frame changes only the play state; its script does not run again.
    if (frame == frame_) return;
    // Holds the clip alive while scripts run, as one of them may drop its last other reference.
    auto self = shared_from_this();
    int old = frame_;
    frame_ = frame;
    buildFrame(old, frame);
    applyAnimatedPlacements();
    runFrameScripts();
}

void MovieClip::buildFrame(int oldFrame, int newFrame) {
    if (!sym_ || !lib_) return;
    const auto& ps = sym_->placements;
    // Leave: children whose span does not cover the new frame.
    for (auto it = placed_.begin(); it != placed_.end();) {
        const Placement& p = ps[static_cast<size_t>(it->first)];
        if (p.onFrame(newFrame)) {
            ++it;
            continue;
        }
        if (auto c = it->second.lock(); c && c->parent() == this) removeChild(c.get());
        it = placed_.erase(it);
    }
    // Enter: children whose span starts covering the new frame. Each goes after the last child
    // (in display order) of an earlier placement, before the first of a later one.
    std::unordered_map<const DisplayObject*, int> placementOf;
    for (const auto& [idx, w] : placed_)
        if (auto c = w.lock()) placementOf.emplace(c.get(), idx);
    for (const Placement& p : ps) {
        // An entry stays in placed_ when a script removes its child, so the child is not created
        // again while its span lasts.
        if (!p.onFrame(newFrame) || (oldFrame > 0 && p.onFrame(oldFrame) && placed_.count(p.index)))
            continue;
        ObjPtr obj = lib_->instantiate(p);
        // With placements 0 and 2 on display, a new 1 goes to position 1. Children that no
        // placement made are passed over.
        int insertAt = 0;
        for (int i = 0; i < numChildren(); ++i) {
            auto found = placementOf.find(childAt(i));
            if (found == placementOf.end()) continue;
            if (found->second < p.index)
                insertAt = i + 1;
            else
                break;
        }
        placed_[p.index] = obj;
        placementOf[obj.get()] = p.index;
        auto mc = std::dynamic_pointer_cast<MovieClip>(obj);
        if (mc) pendingChildren_.push_back(mc);
        addChildAt(obj, insertAt);
    }
}

void MovieClip::applyAnimatedPlacements() {
    if (!sym_) return;
    for (const auto& [idx, w] : placed_) {
        const Placement& p = sym_->placements[static_cast<size_t>(idx)];
        // Placements with a single key are left alone, so a position set by a script survives
        // frame changes.
        if (!p.animated()) continue;
        auto c = w.lock();
        if (!c || c->parent() != this) continue;
        PlacementKey k = p.keyAt(frame_);
        c->setPos(k.x, k.y);
        c->setScaleX(k.scaleX);
        c->setScaleY(k.scaleY);
        c->setRotation(k.rotation);
        c->setAlpha(k.alpha);
    }
}

void MovieClip::runFrameScripts() {
    auto self = shared_from_this();
    // Cleared before the script, so that a script which moves the clip or adds it to the stage
    // cannot start the first run twice.
    pendingInit_ = false;
    if (auto it = scripts_.find(frame_); it != scripts_.end()) {
        auto fn = it->second;  // the script may replace itself
        fn();
    }
    // Taken out of the member first, because a child's script may send this clip to another frame
    // and queue new children during the loop.
    auto pending = std::move(pendingChildren_);
    pendingChildren_.clear();
    for (auto& w : pending) {
        auto c = w.lock();
        if (c && c->parent() == this && c->pendingInit_) c->runPendingInit();
    }
}

void MovieClip::runPendingInit() {
    runFrameScripts();
}

}  // namespace rt
