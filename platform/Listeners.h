#pragma once
// A small list of callbacks for the events an SDK raises. Adding returns a
// handle for removal, so a subscriber can unsubscribe and subscribe again
// without being called twice; raising walks a snapshot, so a handler may
// remove itself (or others) while the event runs.
//
// Handlers run on the main thread only: a raise from another thread (an SDK's
// own) is posted to the main-thread queue with copies of its arguments and
// raised at the next drain, in order (see MainThread.h). Adding and removing
// are main-thread calls, as all game code is.
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/MainThreadQueue.h"

namespace platform {

template <class... Args>
class Listeners {
public:
    using Handler = std::function<void(Args...)>;

    Listeners() = default;
    // A raise posted from another thread refers to this list: it must stay where it is.
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    /// Adds a handler; returns its handle (never 0).
    int Add(Handler handler) {
        entries_.push_back({++lastHandle_, std::move(handler)});
        return lastHandle_;
    }
    /// Removes the handler with this handle; an unknown handle does nothing.
    void Remove(int handle) {
        std::erase_if(entries_, [handle](const Entry& e) { return e.handle == handle; });
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

    /// Calls every handler present when the raise starts and still present when its turn
    /// comes; from a thread other than the main one, at the main-thread queue's next drain
    /// (nothing, when the list is gone by then).
    void Raise(Args... args) const {
        if (!engine::MainThreadQueue::IsMainThread()) {
            engine::MainThreadQueue::Instance().Post(
                [this, alive = std::weak_ptr<const int>(alive_), saved = std::tuple<std::decay_t<Args>...>(args...)] {
                    if (alive.expired()) return;
                    std::apply([this](const auto&... values) { RaiseHere(values...); }, saved);
                });
            return;
        }
        RaiseHere(args...);
    }

private:
    struct Entry {
        int handle;
        Handler handler;
    };

    void RaiseHere(Args... args) const {
        std::vector<int> handles;
        for (const auto& e : entries_) handles.push_back(e.handle);
        for (int handle : handles) {
            Handler handler;
            for (const auto& e : entries_)
                if (e.handle == handle) handler = e.handler;
            if (handler) handler(args...);
        }
    }

    std::vector<Entry> entries_;
    int lastHandle_ = 0;
    // Expires with the list, so a raise still queued for it does nothing.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

} // namespace platform
