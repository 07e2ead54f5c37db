#pragma once
// A small list of callbacks for the events an SDK raises. Adding returns a
// handle for removal, so a subscriber can unsubscribe and subscribe again
// without being called twice; raising walks a snapshot, so a handler may
// remove itself (or others) while the event runs.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Listeners {
public:
    using Handler = std::function<void(Args...)>;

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

    /// Calls every handler present when the raise starts and still present when its turn comes.
    void Raise(Args... args) const {
        std::vector<int> handles;
        for (const auto& e : entries_) handles.push_back(e.handle);
        for (int handle : handles) {
            Handler handler;
            for (const auto& e : entries_)
                if (e.handle == handle) handler = e.handler;
            if (handler) handler(args...);
        }
    }

private:
    struct Entry {
        int handle;
        Handler handler;
    };
    std::vector<Entry> entries_;
    int lastHandle_ = 0;
};

} // namespace platform
