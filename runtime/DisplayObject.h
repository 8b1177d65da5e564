#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Geometry.h"
#include "runtime/Value.h"

namespace rt {

class Stage;
class MovieClip;
class DisplayObject;
using ObjPtr = std::shared_ptr<DisplayObject>;

// A node of the display tree. Parents own their children; the parent link is a plain pointer
// that the parent clears when it lets a child go. Handlers are kept by (event, key): adding a
// key that is already attached changes nothing.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- tree ---
    DisplayObject* parent() const { return parent_; }
    Stage* stage() const;
    // Climbs `steps` parents; nullptr when the chain is shorter.
    DisplayObject* ancestor(int steps) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* childAt(int i) const;
    DisplayObject* child(const std::string& name) const;
    template <class T>
    T* childAs(const std::string& name) const {
        return dynamic_cast<T*>(child(name));
    }
    int childIndex(const DisplayObject* c) const;
    const std::vector<ObjPtr>& children() const { return children_; }
    bool contains(const DisplayObject* o) const;  // o is this or a descendant

    DisplayObject* addChild(ObjPtr c);
    DisplayObject* addChildAt(ObjPtr c, int index);
    ObjPtr removeChild(DisplayObject* c);
    void setChildIndex(DisplayObject* c, int index);
    void raiseToTop(DisplayObject* c) { setChildIndex(c, numChildren() - 1); }
    // Leaves its parent, if any.
    void removeFromParent();

    // --- transform and look ---
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    double rotation() const { return rot_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setPos(double x, double y) { x_ = x, y_ = y; }
    void setScaleX(double v) { sx_ = v; }
    void setScaleY(double v) { sy_ = v; }
    // Degrees, clockwise positive, kept within -180..180 (-180 stays -180).
    void setRotation(double deg);
    void setAlpha(double v) { alpha_ = v; }
    void setVisible(bool v) { visible_ = v; }
    // Visible with every ancestor.
    bool shown() const;

    // A mask child clips the siblings beneath it to its bounds and is not drawn itself.
    bool isMask() const { return isMask_; }
    void setIsMask(bool m) { isMask_ = m; }

    // --- input ---
    bool mouseEnabled() const { return mouseEnabled_; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool buttonMode() const { return buttonMode_; }  // hand cursor
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    // Leaf pictures and texts are not input targets: taps on them go to their clip.
    virtual bool interactive() const { return true; }
    // Set on a clip that covers what lies beneath it (a dialog, a page, an open close-up): it
    // takes the pointer for itself and its children without a handler of its own.
    bool catchesPointer() const { return catchesPointer_; }
    void setCatchesPointer(bool v) { catchesPointer_ = v; }
    // Whether a press on this object or its children stops here rather than passing to what lies
    // beneath: it takes input (mouseEnabled, not a leaf) and has a pointer handler, is a button,
    // catches the pointer, or keeps its children's input (mouseChildren off).
    bool takesPointer() const;

    void on(EventType type, const std::string& key, Handler h);
    void off(EventType type, const std::string& key);
    bool hasHandler(EventType type, const std::string& key) const;
    bool hasHandlers(EventType type) const;
    // Runs this object's handlers for the event (no propagation).
    void runHandlers(Event& e);

    // Dynamic fields set by scripts on plain clips (`num`, `ind`, ...).
    Value& var(const std::string& name) { return vars_[name]; }
    Value getVar(const std::string& name) const;
    const std::map<std::string, Value>& vars() const { return vars_; }

    // --- geometry ---
    Matrix localMatrix() const { return Matrix::compose(x_, y_, sx_, sy_, rot_); }
    // Transform from this object's space to the stage (root of its tree).
    Matrix toStage() const;
    Point localToGlobal(Point p) const { return toStage().apply(p); }
    Point globalToLocal(Point p) const { return toStage().inverse().apply(p); }
    // Own drawing (picture or text box) in local space; empty for containers.
    virtual Rect ownRect() const { return {}; }
    // Bounds of this object and its visible descendants in `space` (nullptr: the stage).
    Rect bounds(const DisplayObject* space = nullptr) const;
    // Bounds after every enclosing mask has clipped them, on the stage.
    Rect visibleStageBounds() const;
    // The point (stage coordinates) lies on this object: on its bounds, or when `shape` is set
    // on the drawn pixels of a visible picture or text of it.
    bool hitTestPoint(Point stagePt, bool shape) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Some opaque pixel of this object covers an opaque pixel of the other.
    bool hitTestPixels(const DisplayObject& other) const;

    // Called by the tree when this object joins or leaves a stage-rooted tree.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

protected:
    friend class Stage;
    friend class MovieClip;

    // Whether this object's own drawing covers the point (local space); used by shape tests.
    virtual bool opaqueAt(Point local) const;
    Rect boundsUnder(const Matrix& m) const;
    void notifyStageChange(Stage* oldStage, Stage* newStage);

    uint64_t id_;
    std::string name_;
    DisplayObject* parent_ = nullptr;
    std::vector<ObjPtr> children_;
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool isMask_ = false;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    bool buttonMode_ = false;
    bool tabEnabled_ = true;
    bool catchesPointer_ = false;
    struct HandlerEntry {
        EventType type;
        std::string key;
        Handler fn;
    };
    std::vector<HandlerEntry> handlers_;
    std::map<std::string, Value> vars_;
};

}  // namespace rt
