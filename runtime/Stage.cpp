#include "runtime/Stage.h"

#include <algorithm>

#include "runtime/MovieClip.h"

namespace rt {

Stage::Stage(int width, int height, int fps) : width_(width), height_(height), fps_(fps) {
    tweens_.setClock(&nowUs_);
}

Stage::~Stage() = default;

int64_t Stage::frameDurationUs() const {
    return 1000000 / fps_;
}

static int64_t frameTime(uint64_t n, int fps) {
    return static_cast<int64_t>(n) * 1000000 / fps;
}

void Stage::advanceUs(int64_t us) {
    if (us < 0) return;
    int64_t target = nowUs_ + us;
    for (;;) {
        int64_t nextFrameAt = frameTime(frames_ + 1, fps_);
        if (nextFrameAt > target) {
            timers_.runUntil(target, nowUs_);
            nowUs_ = target;
            return;
        }
        timers_.runUntil(nextFrameAt, nowUs_);
        nowUs_ = nextFrameAt;
        ++frames_;
        runFrame();
    }
}

void Stage::advanceFrame() {
    advanceUs(frameTime(frames_ + 1, fps_) - nowUs_);
}

void Stage::runFrame() {
    auto self = shared_from_this();
    // Playing clips, in display order; clips created during this pass wait for the next frame.
    std::vector<std::weak_ptr<MovieClip>> clips;
    std::vector<DisplayObject*> todo{this};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        if (auto* mc = dynamic_cast<MovieClip*>(o); mc && mc->isPlaying())
            clips.push_back(std::static_pointer_cast<MovieClip>(mc->shared_from_this()));
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            todo.push_back(it->get());
    }
    for (auto& w : clips)
        if (auto mc = w.lock(); mc && mc->stage() == this) mc->tick();

    auto cbs = frameCbs_;
    for (auto& cb : cbs) {
        if (cb->removed) continue;
        std::shared_ptr<const DisplayObject> owner;
        if (cb->owned && !(owner = cb->owner.lock())) {
            cb->removed = true;
            continue;
        }
        cb->cb();
    }
    std::erase_if(frameCbs_, [](const auto& c) { return c->removed; });

    tweens_.step(nowUs_);
}

void Stage::addFrameCallback(const std::string& key, std::function<void()> cb,
                             const DisplayObject* owner) {
    if (hasFrameCallback(key)) return;
    auto f = std::make_shared<FrameCb>();
    f->key = key;
    f->cb = std::move(cb);
    if (owner) {
        f->owned = true;
        f->ownerId = owner->id();
        f->owner = owner->weak_from_this();
    }
    frameCbs_.push_back(std::move(f));
}

void Stage::removeFrameCallback(const std::string& key) {
    for (auto& c : frameCbs_)
        if (c->key == key) c->removed = true;
}

bool Stage::hasFrameCallback(const std::string& key) const {
    return std::any_of(frameCbs_.begin(), frameCbs_.end(),
                       [&](const auto& c) { return !c->removed && c->key == key; });
}

void Stage::subtreeLeft(DisplayObject& root) {
    std::set<uint64_t> ids;
    std::vector<std::weak_ptr<DisplayObject>> objs;
    std::vector<DisplayObject*> todo{&root};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        ids.insert(o->id());
        objs.push_back(o->weak_from_this());
        for (auto& c : o->children_) todo.push_back(c.get());
    }
    timers_.dropOwners(ids);
    tweens_.dropOwners(ids);
    for (auto& c : frameCbs_)
        if (c->owned && ids.count(c->ownerId)) c->removed = true;
    for (auto& w : objs)
        if (auto o = w.lock()) o->onRemovedFromStage();
}

// --- input ---

namespace {
struct HitResult {
    DisplayObject* target = nullptr;  // what takes the press
    bool drawn = false;               // drawing of the subtree lies at the point
};

// A press goes to the topmost object that takes the pointer (DisplayObject::takesPointer) and
// whose drawing, or its children's, lies at the point. Drawing that is fully transparent, or
// that no object takes the pointer for (a cover, a resting look), lets the press through to
// what lies beneath; an object that takes the pointer takes it for the drawing of its children
// that no child takes. `alpha`: the ancestors' alpha.
HitResult hitTree(DisplayObject* o, Point p, double alpha) {
    if (!o->visible() || o->isMask()) return {};
    // Refusing input for itself and for its children, an object lets taps through to what lies
    // beneath it.
    if (!o->mouseEnabled() && !o->mouseChildren()) return {};
    alpha *= o->alpha();
    if (alpha <= 0) return {};
    HitResult out;
    const auto& kids = o->children();
    bool clipped = false;  // a mask above the children reached so far leaves p out
    for (auto it = kids.rbegin(); it != kids.rend() && !out.target; ++it) {
        if ((*it)->isMask()) {
            if (!(*it)->bounds(nullptr).contains(p)) clipped = true;
            continue;
        }
        if (clipped) continue;
        HitResult r = hitTree(it->get(), p, alpha);
        out.target = r.target;
        out.drawn = out.drawn || r.drawn;
    }
    if (!o->ownRect().empty() && o->hitTestPoint(p, true) && o->children().empty())
        out.drawn = true;
    // The stage hears every press and takes none.
    const bool takes = o->parent() && o->takesPointer();
    // One that keeps its children's input takes their presses itself.
    if (takes && (!o->mouseChildren() || !out.target) && (out.target || out.drawn))
        return {o, true};
    return out;
}
}  // namespace

DisplayObject* Stage::targetAt(Point p) {
    return hitTree(this, p, 1.0).target;
}

void Stage::dispatch(EventType type, DisplayObject* target, Point p) {
    if (!target) target = this;
    std::vector<ObjPtr> path;
    for (DisplayObject* o = target; o; o = o->parent_) path.push_back(o->shared_from_this());
    Event e;
    e.type = type;
    e.target = target;
    e.stagePos = p;
    for (auto& o : path) {
        if (e.stopped) break;
        o->runHandlers(e);
    }
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    pressed_ = true;
    DisplayObject* t = targetAt(p);
    downTarget_ = t ? t->weak_from_this() : std::weak_ptr<DisplayObject>();
    dispatch(EventType::MouseDown, t, p);
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    bool wasDown = pressed_;
    pressed_ = false;
    DisplayObject* t = targetAt(p);
    auto keep = t ? t->shared_from_this() : nullptr;
    dispatch(EventType::MouseUp, t, p);
    auto down = downTarget_.lock();
    downTarget_.reset();
    if (wasDown && down && down.get() == t && t->stage() == this) dispatch(EventType::Click, t, p);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    dispatch(EventType::MouseMove, targetAt(p), p);
}

void Stage::dispatchApp(EventType type, Key key) {
    auto self = shared_from_this();
    Event e;
    e.type = type;
    e.target = this;
    e.key = key;
    e.stagePos = pointer_;
    runHandlers(e);
}

double Stage::random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

// --- drawing ---

void Stage::collect(const DisplayObject* o, const Matrix& parentM, double parentAlpha,
                    const std::optional<Rect>& clip, std::vector<DrawItem>& out) const {
    if (!o->visible() || o->isMask()) return;
    Matrix m = parentM * o->localMatrix();
    double a = parentAlpha * o->alpha();
    const auto* pic = dynamic_cast<const Picture*>(o);
    const auto* txt = pic ? nullptr : dynamic_cast<const TextField*>(o);
    const auto* shape = pic || txt ? nullptr : dynamic_cast<const Shape*>(o);
    bool seen = txt != nullptr;  // a text may draw beyond its box
    if (pic) {
        Rect r = m.mapRect(pic->ownRect());
        seen =
            r.intersects(Rect{0, 0, static_cast<double>(width_), static_cast<double>(height_)}) &&
            (!clip || r.intersects(*clip));
    }
    // A shape's glow reaches beyond its strokes: it is drawn whenever it has any.
    if (shape) seen = !shape->strokes().empty();
    if (seen) {
        DrawItem d;
        d.kind = pic     ? DrawItem::Kind::Picture
                 : shape ? DrawItem::Kind::Shape
                         : DrawItem::Kind::Text;
        d.picture = pic;
        d.text = txt;
        d.shape = shape;
        d.toStage = m;
        d.alpha = a;
        d.clip = clip;
        out.push_back(d);
    }
    // A mask clips the siblings beneath it: the clip of each child comes from the masks above.
    const auto& kids = o->children();
    if (std::none_of(kids.begin(), kids.end(), [](const ObjPtr& k) { return k->isMask(); })) {
        for (const auto& k : kids) collect(k.get(), m, a, clip, out);
        return;
    }
    const size_t base = clipScratch_.size();
    clipScratch_.resize(base + kids.size());
    std::optional<Rect> above = clip;
    for (size_t i = kids.size(); i-- > 0;) {
        clipScratch_[base + i] = above;
        if (kids[i]->isMask()) {
            Rect mr = kids[i]->bounds(nullptr);
            above = above ? above->intersection(mr) : mr;
        }
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        std::optional<Rect> c = clipScratch_[base + i];
        collect(kids[i].get(), m, a, c, out);
    }
    clipScratch_.resize(base);
}

std::vector<DrawItem> Stage::drawList() const {
    std::vector<DrawItem> out;
    drawList(out);
    return out;
}

void Stage::drawList(std::vector<DrawItem>& out) const {
    out.clear();
    clipScratch_.clear();
    for (const auto& c : children()) collect(c.get(), Matrix{}, 1.0, std::nullopt, out);
}

}  // namespace rt
