#pragma once
// State the game keeps for the life of the process (caches, class-wide registries,
// static events, flags, instances), in the one form that puts itself back when a
// new run starts (ResetGameProcessState: the start of the program, a test's restart):
//
//   static ProcessLocal<bool> firstTimePopup{"InternetConnectivityCheck::firstTimePopup"};
//   static ProcessLocal<std::vector<int>> steps{"Steps", {1, 2}};   // reset: back to {1, 2}
//   if (!*firstTimePopup) *firstTimePopup = true;
//
// Rule: every static that holds state is a ProcessLocal (or, where the reset is more
// than going back to a value, registers a ProcessReset next to it); no file lists
// another file's statics. Statics that only hold what the program registers as it
// starts (command tables, asset factories, reset hooks) stay plain.
//
// Make them function-local statics (or static members that no other static's
// initialiser reads); registration goes into a function-local registry, so any
// static-initialisation order is safe. Registration and ResetAll are thread-safe;
// ResetAll runs on the main thread.
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/util/Event.h"

namespace game {

/// One reset of process-wide state, registered for as long as this object lives.
class ProcessReset {
public:
    /// `reset` puts the state back; `pristine` tells whether it is at its initial state.
    ProcessReset(std::string name, std::function<void()> reset, std::function<bool()> pristine);
    ~ProcessReset();
    ProcessReset(const ProcessReset&) = delete;
    ProcessReset& operator=(const ProcessReset&) = delete;

    const std::string& name() const { return name_; }

private:
    friend struct ProcessLocals;
    std::string name_;
    std::function<void()> reset_;
    std::function<bool()> pristine_;
    std::uint64_t order_ = 0;
};

/// The registry of every ProcessReset.
struct ProcessLocals {
    /// Runs every registered reset, the one registered last first (state made later may
    /// lean on state made earlier). Resets registered meanwhile are not run: they are new.
    static void ResetAll();
    /// Names of the registered state that is not at its initial value, in registration order.
    static std::vector<std::string> NotPristine();
    /// Names of every registered state, in registration order.
    static std::vector<std::string> Names();
    /// A readable name for state kept per type: "<what><T>".
    static std::string NameOf(std::string_view what, const std::type_info& type);
};

namespace detail {
template <class T> struct IsEvent : std::false_type {};
template <class... Args> struct IsEvent<engine::Event<Args...>> : std::true_type {};
} // namespace detail

/// A process-wide value of type T: holds its initial value (T{} or the one given) and
/// goes back to it at every ResetAll. An engine::Event is cleared instead of replaced,
/// so tokens handed out earlier never match a later subscription.
template <class T> class ProcessLocal {
public:
    explicit ProcessLocal(std::string name) : reset_(Register(std::move(name))) {}
    ProcessLocal(std::string name, T initial) requires std::is_copy_constructible_v<T>
        : initial_(std::move(initial)), value_(*initial_), reset_(Register(std::move(name))) {}
    ProcessLocal(const ProcessLocal&) = delete;
    ProcessLocal& operator=(const ProcessLocal&) = delete;

    T& Get() { return value_; }
    const T& Get() const { return value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

    /// Back to the initial value.
    void Reset() {
        if constexpr (detail::IsEvent<T>::value) {
            value_.Clear();
        } else {
            value_ = Fresh();
        }
    }

    /// At the initial value, as far as T can tell: a container by its size (== of a
    /// container compiles even when its elements cannot compare), a value by ==, a
    /// handle by whether it holds something.
    bool IsPristine() const {
        if constexpr (detail::IsEvent<T>::value) {
            return value_.empty();
        } else if constexpr (requires { value_.size(); }) {
            return value_.size() == Fresh().size();
        } else if constexpr (requires { value_.empty(); }) {
            return value_.empty() == Fresh().empty();
        } else if constexpr (std::equality_comparable<T>) {
            return value_ == Fresh();
        } else {
            static_assert(
                requires { static_cast<bool>(value_); },
                "ProcessLocal<T> needs a T that has size() or empty(), compares with ==, or tests as bool");
            return static_cast<bool>(value_) == static_cast<bool>(Fresh());
        }
    }

private:
    ProcessReset Register(std::string name) {
        return ProcessReset(
            std::move(name), [this] { Reset(); }, [this] { return IsPristine(); });
    }

    T Fresh() const {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (initial_) return *initial_;
        }
        return T{};
    }

    std::optional<T> initial_;
    T value_{};
    ProcessReset reset_; // last: registered once the value exists, unregistered before it goes
};

} // namespace game
