/*
 * Keeps the display tree consistent and answers what depends on it: the stage a node hangs under,
 * where its drawing lies, what a point hits and which handlers run for an event. Tree edits go
 * through addChildAt and removeChild, which change the child list and the parent link together and
 * only then report a joined or left stage through notifyStageChange. Positions are not cached: the
 * matrices along the parent chain are multiplied afresh at each call. The hit tests start from
 * those bounds and look at pixels only when asked for the shape.
 */
#include "runtime/DisplayObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/Stage.h"

namespace rt {

namespace {
// Atomic, so objects made on different threads still get different ids; counting from 1 leaves 0
// unused.
std::atomic<uint64_t> g_nextId{1};
}

Point Event::localPos(const DisplayObject& space) const {
    return space.globalToLocal(stagePos);
}

DisplayObject::DisplayObject() : id_(g_nextId++) {}

DisplayObject::~DisplayObject() {
    // A child held by another owner outlives this object, so its plain back link must be cleared
    // before it dangles.
    for (auto& c : children_) c->parent_ = nullptr;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The root is a stage only if its real type says so; a detached tree gives nullptr.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::ancestor(int steps) const {
    const DisplayObject* o = this;
    for (int i = 0; i < steps && o; ++i) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

DisplayObject* DisplayObject::childAt(int i) const {
    if (i < 0 || i >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

DisplayObject* DisplayObject::child(const std::string& n) const {
    for (const auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

int DisplayObject::childIndex(const DisplayObject* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i);
    return -1;
}

bool DisplayObject::contains(const DisplayObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

DisplayObject* DisplayObject::addChild(ObjPtr c) {
    return addChildAt(std::move(c), numChildren());
}

DisplayObject* DisplayObject::addChildAt(ObjPtr c, int index) {
    // An object that is this one or holds it would close a ring: the owners would keep each other
    // alive and the climbs along parent_ would not end.
    if (!c || c.get() == this || c->contains(this)) return nullptr;
    DisplayObject* raw = c.get();
    if (raw->parent_ == this) {
        // Already a child here, so it only changes place and no stage change is reported.
        setChildIndex(raw, index);
        return raw;
    }
    // `c` still owns the object, so it survives leaving the old parent. On a stage this reports a
    // leave, and the insertion below reports a join, even when both parents share that stage.
    if (raw->parent_) raw->parent_->removeChild(raw);
    // With three children an index of 9 becomes 3 and appends, and -1 becomes 0.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(c));
    raw->parent_ = this;
    // This must follow the parent link: notifyStageChange climbs from each object to check that it
    // is on the new stage.
    if (Stage* st = stage()) raw->notifyStageChange(nullptr, st);
    return raw;
}

ObjPtr DisplayObject::removeChild(DisplayObject* c) {
    int i = childIndex(c);
    if (i < 0) return nullptr;
    // The list may hold the last owner; this copy keeps the child alive through the report and
    // passes it to the caller.
    ObjPtr keep = children_[static_cast<size_t>(i)];
    Stage* st = stage();
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
    if (st) keep->notifyStageChange(st, nullptr);
    return keep;
}

void DisplayObject::removeFromParent() {
    // The returned owner is dropped at once, so this object may be destroyed before the call
    // returns.
    if (parent_) parent_->removeChild(this);
}

void DisplayObject::setChildIndex(DisplayObject* c, int index) {
    int i = childIndex(c);
    if (i < 0) return;
    // The index is the place after the move: with A, B, C, moving A to 2 erases it first and gives
    // B, C, A.
    index = std::clamp(index, 0, numChildren() - 1);
    if (i == index) return;
    ObjPtr keep = children_[static_cast<size_t>(i)];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, keep);
}

void DisplayObject::notifyStageChange(Stage* oldStage, Stage* newStage) {
    // Acts only when exactly one side is null, as the tree methods pass it; two different stages
    // would do nothing.
    if (oldStage && !newStage) {
        oldStage->subtreeLeft(*this);
        return;
    }
    if (newStage && !oldStage) {
        // Children first see the stage in tree order; a handler may change the tree, so walk a
        // snapshot and skip what has left meanwhile.
        std::vector<std::weak_ptr<DisplayObject>> order;
        std::vector<DisplayObject*> todo{this};
        while (!todo.empty()) {
            DisplayObject* o = todo.back();
            todo.pop_back();
            order.push_back(o->weak_from_this());
            // Pushed in reverse so that the first child is popped first, with its whole subtree
            // before the next sibling.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                todo.push_back(it->get());
        }
        for (auto& w : order)
            if (auto o = w.lock(); o && o->stage() == newStage) o->onAddedToStage();
    }
}

void DisplayObject::setRotation(double deg) {
    if (deg > 180 || deg < -180) {
        // fmod keeps the sign: 270 stays 270 and then becomes -90, while -540 becomes -180 and is
        // left there.
        deg = std::fmod(deg, 360.0);
        if (deg > 180) deg -= 360;
        if (deg < -180) deg += 360;
    }
    rot_ = deg;
}

bool DisplayObject::shown() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible_) return false;
    return true;
}

void DisplayObject::on(EventType type, const std::string& key, Handler h) {
    // The first handler stays; replacing it takes an off before the on.
    if (hasHandler(type, key)) return;
    handlers_.push_back({type, key, std::move(h)});
}

void DisplayObject::off(EventType type, const std::string& key) {
    std::erase_if(handlers_, [&](const HandlerEntry& e) { return e.type == type && e.key == key; });
}

bool DisplayObject::hasHandler(EventType type, const std::string& key) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const HandlerEntry& e) { return e.type == type && e.key == key; });
}

bool DisplayObject::hasHandlers(EventType type) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const HandlerEntry& e) { return e.type == type; });
}

void DisplayObject::runHandlers(Event& e) {
    // Copy: a handler may add or remove handlers (or drop this object's last owner elsewhere).
    auto self = shared_from_this();
    // The list is fixed before the first call, so a handler added during the run waits for the
    // next event.
    std::vector<std::pair<std::string, Handler>> todo;
    for (const auto& h : handlers_)
        if (h.type == e.type) todo.emplace_back(h.key, h.fn);
    for (auto& [key, fn] : todo) {
        if (!hasHandler(e.type, key)) continue;  // removed by an earlier handler
        e.currentTarget = this;
        fn(e);
    }
}

bool DisplayObject::takesPointer() const {
    if (!interactive() || !mouseEnabled_) return false;
    if (catchesPointer_ || buttonMode_ || !mouseChildren_) return true;
    return std::any_of(handlers_.begin(), handlers_.end(), [](const HandlerEntry& e) {
        return e.type == EventType::MouseDown || e.type == EventType::MouseUp ||
               e.type == EventType::Click || e.type == EventType::MouseMove;
    });
}

Value DisplayObject::getVar(const std::string& n) const {
    auto it = vars_.find(n);
    return it == vars_.end() ? Value() : it->second;
}

Matrix DisplayObject::toStage() const {
    Matrix m = localMatrix();
    // Each parent's matrix goes on the left, so the innermost transform is applied first; the
    // root's own matrix is included.
    for (const DisplayObject* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
    return m;
}

Rect DisplayObject::boundsUnder(const Matrix& m) const {
    Rect out = ownRect().empty() ? Rect{} : m.mapRect(ownRect());
    for (const auto& c : children_) {
        // Only children are tested for visibility, so a hidden object asked directly still has
        // bounds.
        if (!c->visible_ || c->isMask_) continue;
        Rect cr = c->boundsUnder(m * c->localMatrix());
        out = out.united(cr);
    }
    return out;
}

Rect DisplayObject::bounds(const DisplayObject* space) const {
    // Goes up to the root and back down into `space`, so both objects must hang in the same tree.
    Matrix toSpace = space ? space->toStage().inverse() * toStage() : toStage();
    return boundsUnder(toSpace);
}

Rect DisplayObject::visibleStageBounds() const {
    Rect r = bounds(nullptr);
    for (const DisplayObject* o = this; o->parent_; o = o->parent_) {
        const auto& sibs = o->parent_->children_;
        // Later children lie on top and a mask clips what is beneath it, so the walk runs from the
        // top down to `o`, at each level up to the root.
        for (size_t i = sibs.size(); i-- > 0 && sibs[i].get() != o;) {
            if (sibs[i]->isMask_) r = r.intersection(sibs[i]->bounds(nullptr));
        }
    }
    return r;
}

bool DisplayObject::opaqueAt(Point) const {
    return false;
}

bool DisplayObject::hitTestPoint(Point stagePt, bool shape) const {
    // The bounds first: pixels are read only under the point.
    if (!bounds(nullptr).contains(stagePt)) return false;
    if (!shape) return true;
    // Any visible leaf drawable under this object covers the point.
    std::vector<const DisplayObject*> todo{this};
    while (!todo.empty()) {
        const DisplayObject* o = todo.back();
        todo.pop_back();
        // Drops the whole branch, this object included: a hidden object fails the shape test even
        // where its bounds hold the point.
        if (!o->visible_ || o->isMask_) continue;
        if (!o->ownRect().empty() && o->opaqueAt(o->globalToLocal(stagePt))) return true;
        for (const auto& c : o->children_) todo.push_back(c.get());
    }
    return false;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    // Compares boxes only, so two drawings may count as touching through their empty corners.
    return bounds(nullptr).intersects(other.bounds(nullptr));
}

bool DisplayObject::hitTestPixels(const DisplayObject& other) const {
    Rect overlap = bounds(nullptr).intersection(other.bounds(nullptr));
    if (overlap.empty()) return false;
    // Sample the overlap on a one-unit grid of the stage.
    for (double y = std::floor(overlap.y) + 0.5; y < overlap.bottom(); y += 1.0)
        for (double x = std::floor(overlap.x) + 0.5; x < overlap.right(); x += 1.0) {
            Point p{x, y};
            // The first sample can fall before the overlap: one starting at x 10.7 is first
            // sampled at 10.5.
            if (!overlap.contains(p)) continue;
            if (hitTestPoint(p, true) && other.hitTestPoint(p, true)) return true;
        }
    return false;
}

}  // namespace rt
