#pragma once

#include <string>
#include <vector>

#include "runtime/DisplayObject.h"

namespace play {

// Finds display objects by path: instance names joined with '.', starting at the children of
// the main timeline. A first segment `level` stands for the hosted level, `*` matches any one
// child and `**` any chain of one or more descendants.
class PathResolver {
public:
    // Which objects count: all on the display list, or only those shown (visible with every
    // ancestor).
    enum class Scope { All, Shown };

    // `main`: the main timeline (nullptr before boot); `level`: the hosted level, nullptr when
    // none is on the display list.
    PathResolver(const rt::DisplayObject* main, const rt::DisplayObject* level)
        : main_(main), level_(level) {}

    // Every object the path names within the scope, each once. Throws std::invalid_argument on
    // a malformed path.
    std::vector<rt::DisplayObject*> find(const std::string& path, Scope scope) const;
    // The one object the path names; nullptr with `why` set when none or several match.
    // Throws std::invalid_argument on a malformed path.
    rt::DisplayObject* findOne(const std::string& path, Scope scope, std::string& why) const;

    static std::vector<std::string> segments(const std::string& path);
    // A path naming the object, for messages: `level.` for the hosted level, `?` for an unnamed
    // object on the way.
    std::string pathOf(const rt::DisplayObject& o) const;

private:
    std::vector<rt::DisplayObject*> candidates(const std::string& path) const;

    const rt::DisplayObject* main_;
    const rt::DisplayObject* level_;
};

}  // namespace play
