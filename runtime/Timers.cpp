/*
 * Keeps callbacks in a map by handle and fires them on a virtual clock that moves only inside
 * runUntil. A timer started from a callback counts from that firing moment, so it can still fire
 * in the same run. Owned timers leave through dropOwners by id, or when they come due after the
 * owner has died.
 */
#include "runtime/Timers.h"

#include "runtime/DisplayObject.h"

namespace rt {

uint32_t Timers::add(int64_t ms, Callback cb, const DisplayObject* owner, bool repeat) {
    Timer t;
    // At least 1 ms: a period of 0 marks a timeout, and a zero delay would let a self-restarting
    // callback hold runUntil forever.
    int64_t period = std::max<int64_t>(ms, 1) * 1000;
    t.dueUs = nowUs_ + period;
    t.periodUs = repeat ? period : 0;
    t.order = nextOrder_++;
    t.cb = std::move(cb);
    if (owner) {
        t.owned = true;
        t.ownerId = owner->id();
        t.owner = owner->weak_from_this();
    }
    uint32_t h = nextHandle_++;
    timers_.emplace(h, std::move(t));
    return h;
}

uint32_t Timers::setInterval(int64_t ms, Callback cb, const DisplayObject* owner) {
    return add(ms, std::move(cb), owner, true);
}

uint32_t Timers::setTimeout(int64_t ms, Callback cb, const DisplayObject* owner) {
    return add(ms, std::move(cb), owner, false);
}

void Timers::clear(uint32_t handle) {
    timers_.erase(handle);
}

bool Timers::timeoutPending() const {
    for (const auto& [h, t] : timers_)
        if (t.periodUs == 0) return true;
    return false;
}

void Timers::runUntil(int64_t untilUs, int64_t& clockUs) {
    for (;;) {
        // Searched afresh for each firing, because a callback may add or clear timers.
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.dueUs > untilUs) continue;
            if (best == timers_.end() || it->second.dueUs < best->second.dueUs ||
                (it->second.dueUs == best->second.dueUs && it->second.order < best->second.order))
                best = it;
        }
        if (best == timers_.end()) break;
        uint32_t handle = best->first;
        Timer& t = best->second;
        if (t.dueUs > nowUs_) nowUs_ = t.dueUs;
        if (nowUs_ > clockUs) clockUs = nowUs_;
        std::shared_ptr<const DisplayObject> owner;
        if (t.owned) {
            owner = t.owner.lock();
            if (!owner) {
                timers_.erase(best);
                continue;
            }
        }
        // Copied, and the timer rescheduled or erased before the call, since the callback may
        // clear its own handle. Stepping from the due time catches up: a 10 ms interval run to 35
        // ms fires at 10, 20 and 30.
        Callback cb = t.cb;
        if (t.periodUs > 0)
            t.dueUs += t.periodUs;
        else
            timers_.erase(best);
        (void)handle;
        cb();
    }
    if (untilUs > nowUs_) nowUs_ = untilUs;
}

void Timers::dropOwners(const std::set<uint64_t>& ownerIds) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second.owned && ownerIds.count(it->second.ownerId))
            it = timers_.erase(it);
        else
            ++it;
    }
}

}  // namespace rt
