#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Library.h"
#include "runtime/MovieClip.h"

namespace testclips {

// The frame-script calls of RecordingClips, in the order they ran, as "<name>@<frame>" (the
// symbol's name stands in for an empty instance name).
struct ScriptLog {
    std::vector<std::string> calls;
    // Extra work done by one call, keyed like the calls.
    std::map<std::string, std::function<void(rt::MovieClip&)>> hooks;

    // The calls so far, joined by spaces; the log starts afresh.
    std::string take() {
        std::string out;
        for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
        calls.clear();
        return out;
    }
};

// A script class with a script on every frame that writes to the log.
class RecordingClip : public rt::MovieClip {
public:
    explicit RecordingClip(ScriptLog& log) : log_(log) {}

    void constructed() override {
        for (int f = 1; f <= totalFrames(); ++f) {
            addFrameScript(f, [this, f] {
                std::string key = tag() + "@" + std::to_string(f);
                log_.calls.push_back(key);
                auto it = log_.hooks.find(key);
                if (it == log_.hooks.end()) return;
                auto hook = it->second;  // the hook may change the hooks
                hook(*this);
            });
        }
    }
    std::string tag() const { return name().empty() ? symbolName() : name(); }

private:
    ScriptLog& log_;
};

// A library read from one JSON text, with the script class "Rec" bound to RecordingClip.
struct TestLibrary {
    explicit TestLibrary(const std::string& json) {
        classes.add("Rec", [this] { return std::make_shared<RecordingClip>(log); });
        lib.loadText("test.json", json, "");
        lib.validate(&classes);
        lib.setClasses(&classes);
    }
    TestLibrary(const TestLibrary&) = delete;
    TestLibrary& operator=(const TestLibrary&) = delete;

    ScriptLog log;
    rt::ClassRegistry classes;
    rt::Library lib;
};

}  // namespace testclips
