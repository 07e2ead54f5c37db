#include "engine/loop/Routine.h"

#include "engine/util/Debug.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {

// One started routine and what it currently waits for.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr; // the one that started it
    uint64_t id = 0;
    const void* owner = nullptr;
    Routine routine;               // the outermost frame; it owns the nested ones
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume

    WaitKind kind = WaitKind::None;
    uint64_t serial = 0;     // matches the wait-list record of the current wait
    uint64_t frameStamp = 0; // frame in which the current wait began
    double seconds = 0;
    double deadline = 0;
    bool deadlinePending = false; // began before this frame's time was known
    const std::function<bool()>* predicate = nullptr; // lives in the waiting frame
    bool resumeWhen = true;

    int running = 0; // > 0 while its code (or its predicate) is on the stack
    bool stopped = false;
};

} // namespace detail

using detail::RoutineEntry;

namespace {

struct WaitRecord {
    uint64_t id;
    uint64_t serial;
};

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// ---- Routine ----

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine hands control straight back to its parent, in the same step.
    if (h.promise().parent) return h.promise().parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle parent) noexcept {
    Routine::promise_type& p = child.promise();
    p.parent = parent;
    p.entry = parent.promise().entry;
    return child;
}

void NestedAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

NestedAwaiter Routine::operator co_await() && noexcept {
    Handle h = handle_;
    return NestedAwaiter{std::move(*this), h};
}

NestedAwaiter Routine::operator co_await() & noexcept { return NestedAwaiter{Routine(), handle_}; }

bool WaitAwaiter::await_ready() const {
    return kind == WaitKind::Condition && (!predicate || predicate() == resumeWhen);
}

bool WaitAwaiter::await_suspend(Routine::Handle h) {
    // Only a started routine can reach a wait; without a scheduler it stays suspended.
    RoutineEntry* e = h.promise().entry;
    return e ? e->scheduler->Suspend(h, *this) : true;
}

// ---- RoutineScheduler ----

struct RoutineScheduler::Impl {
    std::unordered_map<uint64_t, std::unique_ptr<RoutineEntry>> entries;
    std::vector<WaitRecord> fixedWaits, frameWaits, endWaits;
    uint64_t nextId = 1;
    uint64_t nextSerial = 1;
    uint64_t frameId = 0;
    bool frameStepped = false; // this frame's StepFrame has run
    bool stepping = false;
    double scaledTime = 0;
    double unscaledTime = 0;

    RoutineEntry* Find(uint64_t id) const {
        const auto it = entries.find(id);
        return it == entries.end() ? nullptr : it->second.get();
    }

    RoutineEntry* Waiting(const WaitRecord& r) const {
        RoutineEntry* e = Find(r.id);
        return e && !e->stopped && e->kind != WaitKind::None && e->serial == r.serial ? e : nullptr;
    }

    // Removes the entry, then destroys its frames: their destructors may call back in.
    void Finish(uint64_t id) {
        const auto it = entries.find(id);
        if (it == entries.end()) return;
        std::unique_ptr<RoutineEntry> entry = std::move(it->second);
        entries.erase(it);
        const Routine::Handle root = entry->routine.handle_;
        if (!entry->stopped && root.done() && root.promise().error)
            Debug::LogError("routine " + std::to_string(id) + " ended by an exception: " +
                            Describe(root.promise().error));
    }

    // Ends the entry once nothing of it is on the stack and it is stopped or done.
    void Settle(RoutineEntry& e) {
        if (e.running == 0 && (e.stopped || e.routine.Done())) Finish(e.id);
    }

    void Resume(RoutineEntry& e) {
        const std::coroutine_handle<> leaf = std::exchange(e.leaf, {});
        e.kind = WaitKind::None;
        ++e.running;
        leaf.resume();
        --e.running;
        Settle(e);
    }

    void Stop(uint64_t id) {
        RoutineEntry* e = Find(id);
        if (!e || e->stopped) return;
        e->stopped = true;
        Settle(*e);
    }

    bool Test(RoutineEntry& e) {
        ++e.running;
        bool result = false;
        try {
            result = (*e.predicate)() == e.resumeWhen;
        } catch (const std::exception& ex) {
            Debug::LogError("routine " + std::to_string(e.id) + " stopped: its condition threw: " + ex.what());
            e.stopped = true;
        }
        --e.running;
        return result;
    }

    bool FrameReady(RoutineEntry& e) {
        if (e.frameStamp >= frameId) return false;
        switch (e.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return scaledTime >= e.deadline;
        case WaitKind::RealtimeSeconds: return unscaledTime >= e.deadline;
        case WaitKind::Condition: return Test(e);
        default: return false;
        }
    }

    // Resumes the ready waits among those listed before the call, in the order they
    // began; waits that begin meanwhile are appended and wait for the next step.
    template <class Ready>
    void Process(std::vector<WaitRecord>& list, Ready ready) {
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            const WaitRecord record = list[i];
            RoutineEntry* e = Waiting(record);
            if (!e) continue;
            if (ready(*e) && !e->stopped) Resume(*e);
            else Settle(*e); // a condition may have stopped it
        }
        std::erase_if(list, [this](const WaitRecord& r) { return !Waiting(r); });
    }

    bool BeginStep(const char* name) {
        if (!stepping) return stepping = true;
        Debug::LogError(std::string("RoutineScheduler::") + name + " called from inside a step; ignored");
        return false;
    }
};

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler instance;
    return instance;
}

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (routine.Done()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry& e = *entry;
    e.scheduler = this;
    e.id = impl_->nextId++;
    e.owner = owner;
    e.leaf = routine.handle_;
    routine.handle_.promise().entry = &e;
    e.routine = std::move(routine);
    impl_->entries.emplace(e.id, std::move(entry));
    const RoutineHandle handle{e.id};
    impl_->Resume(e);
    return handle;
}

bool RoutineScheduler::Suspend(Routine::Handle h, const WaitAwaiter& wait) {
    RoutineEntry* e = h.promise().entry;
    Impl& s = *impl_;
    e->leaf = h;
    e->kind = wait.kind;
    e->serial = s.nextSerial++;
    e->frameStamp = s.frameId;
    e->seconds = wait.seconds;
    e->predicate = &wait.predicate;
    e->resumeWhen = wait.resumeWhen;
    e->deadlinePending = false;
    if (e->stopped) return true; // ends as soon as control comes back
    const WaitRecord record{e->id, e->serial};
    switch (wait.kind) {
    case WaitKind::FixedStep: s.fixedWaits.push_back(record); break;
    case WaitKind::EndOfFrame: s.endWaits.push_back(record); break;
    case WaitKind::Seconds:
    case WaitKind::RealtimeSeconds:
        // The wait counts from this frame's time, known once StepFrame has advanced it.
        if (s.frameStepped) e->deadline = (wait.kind == WaitKind::Seconds ? s.scaledTime : s.unscaledTime) + wait.seconds;
        else e->deadlinePending = true;
        s.frameWaits.push_back(record);
        break;
    default: s.frameWaits.push_back(record); break;
    }
    return true;
}

void RoutineScheduler::Stop(RoutineHandle handle) { impl_->Stop(handle.id); }

void RoutineScheduler::StopAll(const void* owner) {
    std::vector<uint64_t> ids;
    for (const auto& [id, e] : impl_->entries)
        if (e->owner == owner && !e->stopped) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (const uint64_t id : ids) impl_->Stop(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineEntry* e = impl_->Find(handle.id);
    return e && !e->stopped && !e->routine.Done();
}

void RoutineScheduler::StepFixed() {
    Impl& s = *impl_;
    if (!s.BeginStep("StepFixed")) return;
    s.Process(s.fixedWaits, [](RoutineEntry&) { return true; });
    s.stepping = false;
}

void RoutineScheduler::StepFrame(double scaledDelta, double unscaledDelta) {
    Impl& s = *impl_;
    if (!s.BeginStep("StepFrame")) return;
    // Without an end-of-frame step in between, a second StepFrame is a new frame.
    if (s.frameStepped) ++s.frameId;
    s.frameStepped = true;
    s.scaledTime += scaledDelta;
    s.unscaledTime += unscaledDelta;
    for (const WaitRecord& r : s.frameWaits) {
        RoutineEntry* e = s.Waiting(r);
        if (e && e->deadlinePending) {
            e->deadline = (e->kind == WaitKind::Seconds ? s.scaledTime : s.unscaledTime) + e->seconds;
            e->deadlinePending = false;
        }
    }
    s.Process(s.frameWaits, [&s](RoutineEntry& e) { return s.FrameReady(e); });
    s.stepping = false;
}

void RoutineScheduler::StepEndOfFrame() {
    Impl& s = *impl_;
    if (!s.BeginStep("StepEndOfFrame")) return;
    s.Process(s.endWaits, [](RoutineEntry&) { return true; });
    ++s.frameId;
    s.frameStepped = false;
    s.stepping = false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                             [](const auto& item) { return !item.second->stopped; }));
}

void RoutineScheduler::Clear() {
    std::vector<uint64_t> ids;
    for (const auto& item : impl_->entries) ids.push_back(item.first);
    std::sort(ids.begin(), ids.end());
    for (const uint64_t id : ids) impl_->Stop(id);
    // A cleared scheduler starts its clocks afresh, as the engine's time does at a reset:
    // a wait's deadline then lands on the same frame in every run, never on one shifted by
    // the rounding of an earlier run's total or by a frame the reset cut short.
    Impl& s = *impl_;
    if (s.stepping) return;
    s.scaledTime = 0;
    s.unscaledTime = 0;
    if (s.frameStepped) ++s.frameId;
    s.frameStepped = false;
}

} // namespace engine
