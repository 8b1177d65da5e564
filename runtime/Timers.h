#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace rt {

class DisplayObject;

// Interval timers and one-shot timeouts on the virtual clock. Handles are never reused;
// clearing an unknown or finished handle does nothing. Timers due at the same moment fire in
// the order they were started. A timer may name an owner: it dies with the owner, and when the
// owner leaves the stage.
class Timers {
public:
    using Callback = std::function<void()>;

    uint32_t setInterval(int64_t ms, Callback cb, const DisplayObject* owner = nullptr);
    uint32_t setTimeout(int64_t ms, Callback cb, const DisplayObject* owner = nullptr);
    void clear(uint32_t handle);
    bool running(uint32_t handle) const { return timers_.count(handle) > 0; }
    bool timeoutPending() const;
    int count() const { return static_cast<int>(timers_.size()); }

    // Fires every timer due at or before `nowUs`, in time order, advancing `clockUs` to each
    // firing time.
    void runUntil(int64_t nowUs, int64_t& clockUs);
    // Drops the timers of these owners.
    void dropOwners(const std::set<uint64_t>& ownerIds);

private:
    struct Timer {
        int64_t dueUs = 0;
        int64_t periodUs = 0;  // 0 for a timeout
        uint64_t order = 0;
        Callback cb;
        bool owned = false;
        uint64_t ownerId = 0;
        std::weak_ptr<const DisplayObject> owner;
    };
    uint32_t add(int64_t ms, Callback cb, const DisplayObject* owner, bool repeat);

    int64_t nowUs_ = 0;
    uint32_t nextHandle_ = 1;
    uint64_t nextOrder_ = 1;
    std::map<uint32_t, Timer> timers_;
};

}  // namespace rt
