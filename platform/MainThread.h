#pragma once
// Where SDK answers meet the game: on the main thread, always. A real SDK calls
// back from threads of its own; every completion callback the platform
// interfaces take is a MainThreadCallback, and every event they raise is a
// Listeners (Listeners.h), both of which bring the call to the main thread. On
// the main thread the call runs at once; from any other thread it is posted to
// the main-thread queue with copies of its arguments and runs at the next
// frame's drain, in the order the answers came. So no game code runs on an SDK
// thread, whatever thread the SDK (or its stand-in) answers on.
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/loop/MainThreadQueue.h"

namespace platform {

/// A completion callback handed to an SDK. Calling it from any thread runs the
/// function it holds on the main thread; an empty one does nothing.
template <class... Args>
class MainThreadCallback {
public:
    MainThreadCallback() = default;
    MainThreadCallback(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, MainThreadCallback> && std::is_invocable_v<std::decay_t<F>&, Args...>)
    MainThreadCallback(F&& function) : function_(std::forward<F>(function)) {}

    explicit operator bool() const { return static_cast<bool>(function_); }

    void operator()(Args... args) const {
        if (!function_) return;
        if (engine::MainThreadQueue::IsMainThread()) {
            function_(std::forward<Args>(args)...);
            return;
        }
        engine::MainThreadQueue::Instance().Post(
            [function = function_, saved = std::tuple<std::decay_t<Args>...>(args...)]() mutable {
                std::apply(function, saved);
            });
    }

private:
    std::function<void(Args...)> function_;
};

} // namespace platform
