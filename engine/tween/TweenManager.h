#pragma once
// Owns every tween record and steps them once a frame. Records live in a pool
// that grows on demand and reuses freed records (most recently freed first), so
// creating tweens at any rate never fails; handles carry a generation and read
// as inactive once their record ends, even after it is reused.
//
// Timing rules:
// - a tween made during a frame (between BeginFrame and the end of Step, which
//   includes the callbacks Step runs) first advances in the next frame's Step;
// - a tween made outside any frame advances in the next Step;
// - OnStart fires when the delay has run out, never at creation;
// - every callback may create, kill or complete tweens, including its own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tween/ChunkedArray.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

/// How a looping tween starts its next round: from the start again, or playing
/// back to the start (yoyo).
enum class LoopType : std::uint8_t { Restart, Yoyo };

class TweenManager {
public:
    /// The process-wide manager the frame loop steps.
    static TweenManager& Instance();

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Marks the start of a frame; tweens made from now until the end of the
    /// next Step wait for the following frame.
    void BeginFrame();
    /// Advances every running tween by the frame's scaled or unscaled delta
    /// (per tween), runs their callbacks, and ends those that completed or whose
    /// target is gone. Ends the frame opened by BeginFrame (or opens and ends one).
    void Step(float scaledDelta, float unscaledDelta);

    /// Makes room for n records up front. The pool still grows past n when needed.
    void SetCapacity(std::size_t n);
    /// Records allocated so far (free or in use).
    std::size_t Capacity() const { return records_.size(); }
    /// Tweens alive now (top-level ones, sequences and the tweens inside them).
    std::size_t ActiveCount() const { return alive_; }

    /// Ends every top-level tween whose target is `target`, in creation order;
    /// with `complete` each jumps to its end first and runs its completion
    /// callback. Tweens inside sequences are not touched. Returns how many ended.
    int KillTweensOf(const void* target, bool complete = false);
    /// Ends every top-level tween (see KillTweensOf). Returns how many ended.
    int KillAll(bool complete = false);
    /// How many top-level tweens with this target are alive.
    int CountTweensOf(const void* target) const;

    /// The ease new tweens get when none is named (starts as kDefaultEase).
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

    /// Drops every tween without callbacks and empties the pool (between tests).
    /// Must not be called from inside a tween callback.
    void Reset();

    // ---- Creation and handle plumbing (used by Tween, Sequence and Tweens) ----

    struct Id {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    /// A new tween of `duration` seconds driven by `driver` (may be null: a timer).
    Id Create(std::unique_ptr<TweenDriver> driver, float duration);
    /// A new, empty sequence.
    Id CreateSequence();

    bool IsActive(Id id) const;
    bool IsPlaying(Id id) const;
    bool IsNested(Id id) const;
    void SetEase(Id id, Ease ease);
    void SetDelay(Id id, float seconds);
    void SetLoops(Id id, int loops, LoopType type);
    void SetUnscaled(Id id, bool unscaled);
    void SetRelative(Id id, bool relative);
    void SetTarget(Id id, const void* target, std::function<bool()> alive);
    /// Binds to a game object or component (none: the tween ends at its next step).
    void SetTargetObject(Id id, const Ref<Object>& object);
    void SetOnStart(Id id, std::function<void()> callback);
    void SetOnUpdate(Id id, std::function<void()> callback);
    void SetOnComplete(Id id, std::function<void()> callback);
    void SetOnKill(Id id, std::function<void()> callback);
    void SetPaused(Id id, bool paused);
    void Kill(Id id, bool complete);
    /// Seconds played so far, delay included.
    float Elapsed(Id id) const;
    /// Seconds of one round, delay excluded (a sequence: its whole timeline).
    float Duration(Id id) const;
    const void* Target(Id id) const;

    // Sequence building; see Sequence.h for the meaning of each.
    void SequenceInsert(Id sequence, float atTime, Id tween);
    void SequenceAppend(Id sequence, Id tween);
    void SequenceJoin(Id sequence, Id tween);
    void SequencePrepend(Id sequence, Id tween);
    void SequenceAppendInterval(Id sequence, float seconds);
    void SequencePrependInterval(Id sequence, float seconds);
    void SequenceInsertCallback(Id sequence, float atTime, std::function<void()> callback);
    void SequenceAppendCallback(Id sequence, std::function<void()> callback);

private:
    class Timeline;
    friend class Timeline;

    enum class State : std::uint8_t { Free, Alive, Killed };

    // Stepped every frame: one cache line, apart from the callbacks and links.
    struct alignas(64) Record {
        std::uint32_t generation = 0;
        State state = State::Free;
        Ease ease = Ease::Linear;
        LoopType loopType = LoopType::Restart;
        bool nested : 1 = false;
        bool started : 1 = false;       // start values read
        bool startNotified : 1 = false; // OnStart ran (again after a sequence restarts)
        bool completed : 1 = false;
        bool paused : 1 = false;
        bool unscaled : 1 = false;
        bool hasUpdate : 1 = false;
        bool hasProbe : 1 = false; // bound to a target that can go away
        bool linked : 1 = false;   // ... and that target is `object`
        bool isSequence : 1 = false;
        std::int32_t loops = 1;
        std::int32_t loop = 0;
        float delay = 0.0f;
        float duration = 0.0f;
        float inverseDuration = 0.0f; // 1 / duration, or 0
        std::uint32_t bornFrame = 0;
        double elapsed = 0.0;
        std::unique_ptr<TweenDriver> driver;
        Ref<Object> object; // the target, when it is an engine object (checked without a call)
    };
    static_assert(sizeof(Record) == 64, "a record is one cache line");

    // Touched only by callbacks, kills by target and sequences.
    struct Callbacks {
        std::function<void()> onStart, onUpdate, onComplete, onKill;
        std::function<bool()> alive;
        const void* target = nullptr;
        Timeline* timeline = nullptr; // the driver, when the record is a sequence
    };

    Record* Live(Id id);
    const Record* Live(Id id) const;
    Id Allocate();
    void Sweep();
    bool Alive(std::uint32_t index, std::uint32_t generation) const {
        const Record& r = records_[index];
        return r.generation == generation && r.state == State::Alive;
    }
    /// False when the record's target is known to be gone.
    bool ProbeAlive(std::uint32_t index) const {
        const Record& r = records_[index];
        if (!r.hasProbe) return true;
        return r.linked ? static_cast<bool>(r.object) : callbacks_[index].alive();
    }
    void SetDuration(Record& r, double seconds);
    /// Steps a plain tween that neither starts nor ends this frame; false when
    /// the general path must run.
    bool PlayWithinSpan(std::uint32_t index, Record& r);
    /// Places record `index` at `time` seconds (delay included); `toEnd` jumps to
    /// its end. False when the record ended inside a callback.
    bool Render(std::uint32_t index, double time, bool toEnd);
    /// Runs one callback slot; false when the record ended inside it.
    bool Fire(std::uint32_t index, std::uint32_t generation, std::function<void()> Callbacks::*slot);
    /// Ends a live record: OnKill when `notify`, and the tweens of a sequence.
    void Release(std::uint32_t index, bool notify);
    void KillTopLevel(std::uint32_t index, bool complete);
    int KillMatching(const void* target, bool any, bool complete);
    /// Rewinds a nested record for its sequence's next round.
    void Rearm(std::uint32_t index);
    double FullLength(const Record& r) const;
    Timeline* EditableTimeline(Id sequence, Id tween, bool needTween);

    ChunkedArray<Record> records_;
    ChunkedArray<Callbacks> callbacks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingFree_;
    std::vector<std::uint32_t> active_; // top-level records in creation order (and stale entries until a sweep)
    std::size_t stale_ = 0;             // entries of active_ that ended or were nested since the last sweep
    std::size_t alive_ = 0;
    std::uint32_t frame_ = 0;
    bool frameOpen_ = false;
    int busy_ = 0; // > 0 while stepping or inside a kill, so records are not reused under a callback
    Ease defaultEase_ = kDefaultEase;
};

} // namespace engine
