#pragma once

#include <functional>
#include <string>

#include "runtime/Geometry.h"

namespace rt {

class DisplayObject;

enum class EventType {
    MouseDown,
    MouseUp,
    Click,
    MouseMove,
    // Application events, dispatched on the stage only.
    Activate,
    Deactivate,
    KeyDown,
    NetworkChange,
};

enum class Key { None, Back, Menu, Search, Other };

struct Event {
    EventType type = EventType::MouseDown;
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
    Point stagePos;
    Key key = Key::None;
    bool stopped = false;

    // The pointer position in the space of any object.
    Point localPos(const DisplayObject& space) const;
    void stopPropagation() { stopped = true; }
};

using Handler = std::function<void(Event&)>;

}  // namespace rt
