/*
 * Plays tweens out of a pool of records addressed by index and generation. Step adds frame time to
 * top-level records and sends each due one down a short path in mid-play, or through Render when
 * it starts, ends or is a sequence. Render turns time into a round and a progress, passes the
 * eased result to the driver and fires callbacks. A sequence's driver, Timeline, calls Render
 * again on its children, so nesting is recursion through the same code. Release marks a record as
 * ended; Sweep recycles it once busy_ is 0, since callers up the stack may still hold references
 * to it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/tween/EaseFormulas.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {
constexpr std::uint32_t kNoTween = std::numeric_limits<std::uint32_t>::max();
// A frame that jumps over more rounds of a looping sequence than this settles in
// the last one without replaying the ones in between.
constexpr int kMaxRoundsPerStep = 1000;
// The frame loop steps the process-wide manager itself; an engine reset also
// empties its pool and restores its settings.
[[maybe_unused]] const bool kAttached = [] {
    // Registered from a static initialiser, so no other code has to hook the manager up; the
    // manager itself is built on the first Instance() call.
    Engine::AddResetHandler([] { TweenManager::Instance().Reset(); });
    return true;
}();

} // namespace

// The driver of a sequence: a list of tweens and callbacks placed on a time line.
// Moving the play head forward visits the items in insertion order, backward in
// reverse, and only the items whose span the move touches.
class TweenManager::Timeline final : public TweenDriver {
public:
    // Holds either a tween or a callback; a callback has kNoTween and length 0. For a tween,
    // length is a copy of its delay plus its rounds, taken at insertion, which is why delay and
    // loops are locked once it is nested.
    struct Item {
        double start = 0.0;
        double length = 0.0;
        std::uint32_t tween = kNoTween;
        std::uint32_t generation = 0;
        std::function<void()> callback;
    };

    Timeline(TweenManager& manager, std::uint32_t self) : manager_(manager), self_(self) {}

    // The eased progress is a position on the time line, so an ease other than Linear bends the
    // time of the whole sequence.
    void Apply(float e) override { Goto(static_cast<double>(e) * manager_.records_[self_].duration); }
    void Finish() override { Goto(manager_.records_[self_].duration); }

    /// Puts every started tween back to its start, latest first, without
    /// callbacks, so the next round plays like the first.
    void Rewind() {
        // Reverse order matters when two tweens write the same value: with 0 to 5 followed by 5 to
        // 9, the second puts back 5 and then the first puts back 0, the true start.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->tween == kNoTween) continue;
            Record& child = manager_.records_[it->tween];
            if (child.generation != it->generation) continue;
            // A tween that has not started has not read its start value yet, so Apply(0) would
            // write a value that was not taken from the target.
            if (child.started && manager_.ProbeAlive(it->tween)) {
                if (Timeline* inner = manager_.callbacks_[it->tween].timeline) inner->Rewind();
                else if (child.driver) child.driver->Apply(0.0f);
            }
            // Done even for a child that never started or whose target is gone; it changes flags
            // only and writes nothing to the target.
            manager_.Rearm(it->tween);
        }
        head_ = -1.0;
    }

    std::vector<Item> items_;
    double lastStart_ = 0.0; // where the last added item starts (Join places here)

private:
    // Moves the play head to s seconds. Items outside the move are skipped; a touched tween is
    // rendered at its own local time, so one that was jumped over entirely still gets its end
    // state. items_ cannot grow during the loop, because EditableTimeline refuses a sequence that
    // has started.
    void Goto(double s) {
        const std::uint32_t selfGeneration = manager_.records_[self_].generation;
        const double from = head_;
        const bool forward = s >= from;
        // Stored before any item runs, so the head is already in place if a callback below leads
        // back into this sequence.
        head_ = s;
        const double lo = std::min(from, s);
        const double hi = std::max(from, s);
        const std::size_t n = items_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Item& item = items_[forward ? k : n - 1 - k];
            if (item.tween == kNoTween) {
                // The position left behind is excluded and the one arrived at is included, so a
                // callback fires once per crossing. With a callback at 2, moving 1.9 to 2 fires
                // it, and turning back from 2 to 1 does not fire it again.
                bool crossed = forward ? (from < item.start && item.start <= s) : (s <= item.start && item.start < from);
                // Called in place rather than moved out, since later rounds need it again.
                if (crossed && item.callback) item.callback();
            } else {
                // Both ends count as touched. For a span of 1 to 3, a move from 2.9 to 3.4 still
                // renders the tween, at local time 2.4, which finishes it; a move from 3.5 to 4
                // skips it.
                if (hi < item.start || lo > item.start + item.length) continue;
                const Record& child = manager_.records_[item.tween];
                if (child.generation != item.generation || child.state != State::Alive) continue;
                if (!manager_.ProbeAlive(item.tween)) continue; // its target is gone: leave it be
                // Local time includes the child's delay. It is negative when the head moved back
                // past the start, and Render then puts the child back to its start value. The
                // result can be ignored: a child that ended fails the generation check next time.
                manager_.Render(item.tween, s - item.start, false);
            }
            // An item may have killed this very sequence. Its Timeline still exists at this point,
            // but its remaining items must not play.
            if (!manager_.Alive(self_, selfGeneration)) return;
        }
    }

    TweenManager& manager_;
    std::uint32_t self_;
    double head_ = -1.0; // before the start, so callbacks at time 0 fire on the first move
};

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::BeginFrame() {
    // Incremented before any tween of the frame is made, so an open frame has a number above 0,
    // and bornFrame 0 can stand for "made outside a frame" (until the counter wraps).
    ++frame_;
    frameOpen_ = true;
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    if (!frameOpen_) BeginFrame();
    // The comparison also turns a NaN delta into 0, which would otherwise stick in elapsed for
    // good.
    const double scaled = scaledDelta > 0.0f ? scaledDelta : 0.0f;
    const double unscaled = unscaledDelta > 0.0f ? unscaledDelta : 0.0f;
    // While busy_ is above 0, Sweep does nothing: active_ is not compacted under this loop and no
    // ended record is reused.
    ++busy_;
    const std::size_t n = active_.size(); // tweens made by callbacks below wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Copied by value, because a callback that creates a tween can reallocate active_. The
        // record reference below is held across callbacks too, so records_ has to keep its
        // elements in place when it grows.
        const std::uint32_t index = active_[i];
        Record& r = records_[index];
        if (r.state != State::Alive || r.nested || r.paused || r.bornFrame == frame_) continue;
        if (!ProbeAlive(index)) {
            // A vanished target ends the tween silently, without OnKill or OnComplete.
            Release(index, false);
            continue;
        }
        r.elapsed += r.unscaled ? unscaled : scaled;
        if (PlayWithinSpan(index, r)) continue;
        // False means a callback already ended the record, so it must not be released again here.
        if (!Render(index, r.elapsed, false)) continue;
        // Completion ends a top-level tween, so OnKill follows OnComplete.
        if (r.completed) Release(index, true);
    }
    --busy_;
    frameOpen_ = false;
    // Must come after busy_ is lowered, or it would return without doing anything.
    Sweep();
}

void TweenManager::SetCapacity(std::size_t n) {
    active_.reserve(n);
    free_.reserve(n);
    pendingFree_.reserve(std::min<std::size_t>(n, 1024));
    if (records_.size() >= n) return;
    const std::size_t first = records_.size();
    records_.grow(n);
    callbacks_.grow(n);
    // Hand out the lowest new index first.
    for (std::size_t i = n; i > first; --i) {
        // Live generations start at 1, so a default Id, with generation 0, matches no record.
        records_[i - 1].generation = 1;
        free_.push_back(static_cast<std::uint32_t>(i - 1));
    }
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    // Null means "no target"; matching it would end every tween that was never given one.
    return target == nullptr ? 0 : KillMatching(target, false, complete);
}

int TweenManager::KillAll(bool complete) { return KillMatching(nullptr, true, complete); }

int TweenManager::KillMatching(const void* target, bool any, bool complete) {
    int count = 0;
    ++busy_;
    const std::size_t n = active_.size(); // tweens made by the callbacks below are spared
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        const Record& r = records_[index];
        // Nested tweens are passed over because they end together with their sequence.
        if (r.state != State::Alive || r.nested || (!any && callbacks_[index].target != target)) continue;
        KillTopLevel(index, complete);
        ++count;
    }
    --busy_;
    return count;
}

int TweenManager::CountTweensOf(const void* target) const {
    if (target == nullptr) return 0;
    int count = 0;
    for (std::uint32_t index : active_) {
        const Record& r = records_[index];
        if (r.state == State::Alive && !r.nested && callbacks_[index].target == target) ++count;
    }
    return count;
}

void TweenManager::Reset() {
    if (busy_ > 0) {
        Debug::LogError("TweenManager::Reset called from inside a tween callback; ignored");
        return;
    }
    // Captured objects may kill or create tweens in their destructors; a raised busy_ keeps Sweep
    // from running on half-cleared arrays.
    ++busy_; // destroying callbacks must not re-enter the pool while it is torn down
    records_.clear();
    callbacks_.clear();
    --busy_;
    free_.clear();
    pendingFree_.clear();
    active_.clear();
    stale_ = 0;
    alive_ = 0;
    frameOpen_ = false;
    defaultEase_ = kDefaultEase;
}

// ---- records ----

TweenManager::Id TweenManager::Allocate() {
    // Recycle ended records before growing. Inside a callback Sweep declines, and the pool grows
    // instead.
    if (free_.empty() && !pendingFree_.empty()) Sweep();
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(records_.size());
        // records_ and callbacks_ grow in step, since one index addresses both.
        records_.push_back().generation = 1;
        callbacks_.push_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Record& r = records_[index];
    // The generation has to survive the wipe; starting again from 0 would break the match between
    // handles and records.
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.state = State::Alive;
    r.ease = defaultEase_;
    r.bornFrame = frameOpen_ ? frame_ : 0;
    ++alive_;
    active_.push_back(index);
    return {index, generation};
}

TweenManager::Id TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration) {
    Id id = Allocate();
    Record& r = records_[id.index];
    r.driver = std::move(driver);
    SetDuration(r, duration);
    return id;
}

TweenManager::Id TweenManager::CreateSequence() {
    Id id = Allocate();
    Record& r = records_[id.index];
    auto timeline = std::make_unique<Timeline>(*this, id.index);
    // A plain pointer to the object that r.driver owns. It spares a cast and stays good until
    // Sweep destroys the driver.
    callbacks_[id.index].timeline = timeline.get();
    r.isSequence = true;
    r.driver = std::move(timeline);
    // Replaces the default ease, which would otherwise distort the timing of the items.
    r.ease = Ease::Linear;
    return id;
}

void TweenManager::Sweep() {
    if (busy_ > 0) return;
    ++busy_;
    // Compaction comes before the frees: an index handed out again while its old entry remained
    // would be listed twice and stepped twice a frame. Kept entries hold their order, which is
    // creation order.
    if (stale_ > 0) {
        std::size_t kept = 0;
        for (std::uint32_t index : active_) {
            const Record& r = records_[index];
            if (r.state == State::Alive && !r.nested) active_[kept++] = index;
        }
        active_.resize(kept);
        stale_ = 0;
    }
    // Records whose callbacks or drivers are being torn down can queue more frees.
    while (!pendingFree_.empty()) {
        // Popped before the teardown, because destructors may push onto the same vector. The index
        // joins free_ last, so a tween created by such a destructor cannot land in the slot being
        // cleared.
        const std::uint32_t index = pendingFree_.back();
        pendingFree_.pop_back();
        Record& r = records_[index];
        r.driver.reset();
        r.state = State::Free;
        callbacks_[index] = Callbacks{};
        free_.push_back(index);
    }
    --busy_;
}

void TweenManager::SetDuration(Record& r, double seconds) {
    // NaN, infinite, zero and negative lengths all become 0, an instant tween. The inverse tests
    // the stored float, so a length too small for a float does not cause a division by zero.
    r.duration = std::isfinite(seconds) && seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    r.inverseDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
}

TweenManager::Record* TweenManager::Live(Id id) {
    if (id.index >= records_.size()) return nullptr;
    Record& r = records_[id.index];
    // The state check also rejects reserved records that have a generation but were never handed
    // out.
    return r.generation == id.generation && r.state == State::Alive ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Live(Id id) const {
    if (id.index >= records_.size()) return nullptr;
    const Record& r = records_[id.index];
    return r.generation == id.generation && r.state == State::Alive ? &r : nullptr;
}

// The slot is empty while its callback runs, so firing the same slot again from inside does
// nothing. That stops an OnUpdate that completes its own tween from recursing. Afterwards the
// callback goes back, unless a new one was set meanwhile.
bool TweenManager::Fire(std::uint32_t index, std::uint32_t generation, std::function<void()> Callbacks::*slot) {
    std::function<void()>& stored = callbacks_[index].*slot;
    if (!stored) return true;
    // Run a moved-out copy: the callback may replace itself or end its tween.
    std::function<void()> call = std::move(stored);
    // A moved-from std::function is valid but unspecified, so it is emptied explicitly for the
    // test below.
    stored = nullptr;
    call();
    if (!Alive(index, generation)) return false;
    std::function<void()>& again = callbacks_[index].*slot;
    if (!again) again = std::move(call);
    return true;
}

void TweenManager::Release(std::uint32_t index, bool notify) {
    Record& r = records_[index];
    // Makes a second release harmless, for example when OnKill kills the same tween again.
    if (r.state != State::Alive) return;
    r.state = State::Killed;
    // Raised before any callback runs, so old handles and pending Alive checks fail at once.
    // Wrapping past the maximum skips 0, which is reserved for default handles.
    if (++r.generation == 0) r.generation = 1;
    --alive_;
    // A nested record was already counted as stale when it joined its sequence.
    if (!r.nested) ++stale_;
    pendingFree_.push_back(index);
    if (r.isSequence) {
        for (const Timeline::Item& item : callbacks_[index].timeline->items_) {
            // Children end without their own OnKill; a child sequence releases its own children in
            // turn.
            if (item.tween != kNoTween && Alive(item.tween, item.generation)) Release(item.tween, false);
        }
    }
    if (!notify) return;
    std::function<void()> onKill = std::move(callbacks_[index].onKill);
    callbacks_[index].onKill = nullptr;
    if (onKill) onKill();
}

// Callers raise busy_ first, because the record is used after callbacks have run. With complete on
// a fresh tween the order is OnStart, final value, OnUpdate, OnComplete, OnKill.
void TweenManager::KillTopLevel(std::uint32_t index, bool complete) {
    const std::uint32_t generation = records_[index].generation;
    // A tween killed from its own OnComplete is already marked completed, so it is not rendered
    // and notified a second time.
    if (complete && !records_[index].completed) {
        if (!ProbeAlive(index)) {
            Release(index, false);
            return;
        }
        if (!Render(index, 0.0, true)) return;
    }
    if (Alive(index, generation)) Release(index, true);
}

void TweenManager::Rearm(std::uint32_t index) {
    Record& r = records_[index];
    // started stays set on purpose: later rounds reuse the start value read in the first one,
    // while OnStart and OnComplete fire again.
    r.completed = false;
    r.startNotified = false;
    r.loop = 0;
}

double TweenManager::FullLength(const Record& r) const {
    // An endless tween counts as one round here. A delay of 0.5, a duration of 2 and 3 loops give
    // 6.5 seconds.
    return r.delay + static_cast<double>(r.duration) * std::max(1, r.loops);
}

// The common case of a frame, kept lean: a started plain tween that is still
// waiting for its delay or plays inside its span (no start, no end, no sequence).
bool TweenManager::PlayWithinSpan(std::uint32_t index, Record& r) {
    if (!r.startNotified || r.isSequence) return false;
    const double play = r.elapsed - r.delay;
    // A started tween can be back inside its delay, since SetDelay is accepted while it runs; it
    // then holds its value.
    if (play < 0.0) return true;
    if (r.loops >= 0 && play >= static_cast<double>(r.duration) * r.loops) return false;
    double progress = play * r.inverseDuration;
    if (r.loops != 1) {
        const double rounds =
            progress < 2.0e9 ? static_cast<double>(static_cast<std::int64_t>(progress)) : std::floor(progress);
        progress -= rounds;
        // Kept up to date because Render picks the final round of an endless tween from it. The
        // cap keeps the cast within 32 bits.
        r.loop = rounds < 2.0e9 ? static_cast<std::int32_t>(rounds) : 2000000000;
        if (r.loopType == LoopType::Yoyo && (r.loop & 1)) progress = 1.0 - progress;
    }
    if (r.driver) {
        const std::uint32_t generation = r.generation;
        r.driver->Apply(ease_formulas::Clamped(r.ease, static_cast<float>(progress)));
        // The setter called by Apply may have killed this tween, so its callback must not run
        // unchecked.
        if (r.hasUpdate && r.generation == generation && r.state == State::Alive)
            Fire(index, generation, &Callbacks::onUpdate);
    }
    return true;
}

bool TweenManager::Render(std::uint32_t index, double time, bool toEnd) {
    Record& r = records_[index];
    const std::uint32_t generation = r.generation;
    const double play = time - r.delay;
    if (play < 0.0 && !toEnd) {
        // Inside a sequence playing backwards: a started tween returns to its start.
        if (r.nested && r.started && r.driver) r.driver->Apply(0.0f);
        return true;
    }
    if (!r.started) {
        // The start value is read here, once the delay is over. In a sequence, earlier items have
        // been rendered by then, so a following tween starts from where they left the value.
        r.started = true;
        r.loop = 0;
        if (r.driver) r.driver->Begin();
    }
    if (!r.startNotified) {
        // Set before the call, so a nested Render from inside OnStart does not announce the start
        // again.
        r.startNotified = true;
        if (!Fire(index, generation, &Callbacks::onStart)) return false;
    }

    // Restart rounds all run forward; with Yoyo the even rounds do, counting from 0, and the odd
    // ones run back.
    const auto forwardIn = [&r](std::int32_t round) { return r.loopType == LoopType::Restart || round % 2 == 0; };
    bool done = true;
    std::int32_t round = 0;
    double progress = 1.0; // within the round, before the yoyo mirror
    if (toEnd && r.loops < 0 && r.duration > 0.0f) {
        // Completing an endless tween must land on the end value. A yoyo in round 3, running back,
        // is moved on to round 4 and finishes there.
        round = forwardIn(r.loop) ? r.loop : r.loop + 1;
    } else if (r.duration <= 0.0f) {
        // An instant tween goes straight to its last round, so a yoyo with 2 loops rests at its
        // start value; an endless one uses round 0.
        round = std::max(0, r.loops - 1);
    } else {
        if (toEnd || (r.loops > 0 && play >= static_cast<double>(r.duration) * r.loops)) {
            // The last round decides the resting place: a yoyo with 2 loops ends in round 1, which
            // runs back, and so stops at the start.
            round = r.loops - 1;
        } else {
            done = false;
            // With a duration of 2 and play at 3.5, x is 1.75: round 1, progress 0.75. A yoyo
            // mirrors that to 0.25 further down.
            const double x = play * r.inverseDuration; // rounds played
            const double rounds = x < 2.0e9 ? static_cast<double>(static_cast<std::int64_t>(x)) : std::floor(x);
            round = rounds < 2.0e9 ? static_cast<std::int32_t>(rounds) : 2000000000;
            progress = x - rounds;
        }
    }
    const bool forward = forwardIn(round);

    if (round != r.loop) {
        if (r.isSequence && round > r.loop) {
            Timeline* timeline = callbacks_[index].timeline;
            // Close each round a sequence passes: its items finish, then a restart rewinds.
            int guard = 0;
            // A one-second restarting sequence that jumps from 0.9 to 3.2 finishes and rewinds
            // rounds 0, 1 and 2 here, then plays round 3 at 0.2. Without this, the items and
            // callbacks of the passed rounds would be lost.
            while (r.loop < round) {
                if (forwardIn(r.loop)) r.driver->Finish();
                else r.driver->Apply(0.0f);
                if (!Alive(index, generation)) return false;
                // Yoyo needs no rewind: the head stays at the end it reached, and the next round
                // moves it back from there.
                if (r.loopType == LoopType::Restart) timeline->Rewind();
                if (++guard >= kMaxRoundsPerStep) break;
                ++r.loop;
            }
        }
        r.loop = round;
    }

    if (r.driver) {
        if (done) {
            if (forward) r.driver->Finish();
            else r.driver->Apply(0.0f);
        } else {
            const double p = forward ? progress : 1.0 - progress;
            r.driver->Apply(EaseValue(r.ease, static_cast<float>(p)));
        }
        if (!Alive(index, generation)) return false;
    }
    if (r.hasUpdate && !Fire(index, generation, &Callbacks::onUpdate)) return false;
    if (done && !r.completed) {
        // Marked before OnComplete runs and cleared by Rearm, so OnComplete fires once per pass
        // even if a nested tween is rendered at its end repeatedly.
        r.completed = true;
        if (!Fire(index, generation, &Callbacks::onComplete)) return false;
    }
    return true;
}

// ---- handle plumbing ----

bool TweenManager::IsActive(Id id) const { return Live(id) != nullptr; }

bool TweenManager::IsPlaying(Id id) const {
    const Record* r = Live(id);
    return r && !r->paused && !r->completed;
}

bool TweenManager::IsNested(Id id) const {
    const Record* r = Live(id);
    return r && r->nested;
}

namespace {
void WarnNested(const char* what) {
    Debug::LogWarning(std::string("Tween: ") + what + " of a tween inside a sequence is ignored; set it before appending");
}
} // namespace

void TweenManager::SetEase(Id id, Ease ease) {
    if (Record* r = Live(id)) r->ease = ease;
}

void TweenManager::SetDelay(Id id, float seconds) {
    Record* r = Live(id);
    if (!r) return;
    // The sequence copied the tween's full length when it was added, so a later change would not
    // match its place on the line.
    if (r->nested) return WarnNested("SetDelay");
    r->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void TweenManager::SetLoops(Id id, int loops, LoopType type) {
    Record* r = Live(id);
    if (!r) return;
    if (r->nested) return WarnNested("SetLoops");
    // Any negative count means endless and is stored as -1; 0 becomes a single round.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

void TweenManager::SetUnscaled(Id id, bool unscaled) {
    // Has an effect on top-level tweens, since nested ones take their time from the sequence's
    // head.
    if (Record* r = Live(id)) r->unscaled = unscaled;
}

void TweenManager::SetRelative(Id id, bool relative) {
    Record* r = Live(id);
    // Refused after the start, because the driver works out its change in Begin.
    if (r && r->driver && !r->started) r->driver->SetRelative(relative);
}

void TweenManager::SetTarget(Id id, const void* target, std::function<bool()> alive) {
    Record* r = Live(id);
    if (!r) return;
    Callbacks& c = callbacks_[id.index];
    c.target = target;
    r->object = nullptr;
    r->linked = false;
    // hasProbe has to agree with alive: ProbeAlive calls the function without testing it, and
    // calling an empty std::function throws.
    r->hasProbe = static_cast<bool>(alive);
    c.alive = std::move(alive);
}

void TweenManager::SetTargetObject(Id id, const Ref<Object>& object) {
    Record* r = Live(id);
    if (!r) return;
    Callbacks& c = callbacks_[id.index];
    // The raw pointer serves for matching by target; whether the object still exists is judged
    // from r->object.
    c.target = object.Get();
    c.alive = nullptr;
    r->object = object;
    r->linked = true;
    r->hasProbe = true;
}

void TweenManager::SetOnStart(Id id, std::function<void()> callback) {
    if (Live(id)) callbacks_[id.index].onStart = std::move(callback);
}

void TweenManager::SetOnUpdate(Id id, std::function<void()> callback) {
    Record* r = Live(id);
    if (!r) return;
    // Mirrors the slot in the record, so a frame step need not touch callbacks_ for tweens without
    // OnUpdate.
    r->hasUpdate = static_cast<bool>(callback);
    callbacks_[id.index].onUpdate = std::move(callback);
}

void TweenManager::SetOnComplete(Id id, std::function<void()> callback) {
    if (Live(id)) callbacks_[id.index].onComplete = std::move(callback);
}

void TweenManager::SetOnKill(Id id, std::function<void()> callback) {
    if (Live(id)) callbacks_[id.index].onKill = std::move(callback);
}

void TweenManager::SetPaused(Id id, bool paused) {
    if (Record* r = Live(id)) r->paused = paused;
}

void TweenManager::Kill(Id id, bool complete) {
    Record* r = Live(id);
    if (!r) return;
    if (r->nested) {
        Debug::LogWarning("Tween: a tween inside a sequence ends with its sequence; Kill ignored");
        return;
    }
    // Keeps the record from being reused under its callbacks. The slot is recycled later, by the
    // next Step or by an Allocate that finds no free one.
    ++busy_;
    KillTopLevel(id.index, complete);
    --busy_;
}

float TweenManager::Elapsed(Id id) const {
    const Record* r = Live(id);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

float TweenManager::Duration(Id id) const {
    const Record* r = Live(id);
    return r ? r->duration : 0.0f;
}

const void* TweenManager::Target(Id id) const {
    const Record* r = Live(id);
    return r ? callbacks_[id.index].target : nullptr;
}

// ---- sequences ----

TweenManager::Timeline* TweenManager::EditableTimeline(Id sequence, Id tween, bool needTween) {
    Record* s = Live(sequence);
    if (!s || !s->isSequence) return nullptr;
    Timeline* timeline = callbacks_[sequence.index].timeline;
    // A parent has copied the length of a nested sequence, so growing it afterwards would cut it
    // short. Refusing nested sequences also rules out cycles: once A is inside B, B cannot be
    // added to A.
    if (s->started || s->nested) {
        Debug::LogWarning("Sequence: items can only be added before it starts and before it is nested; ignored");
        return nullptr;
    }
    if (!needTween) return timeline;
    Record* t = Live(tween);
    if (!t) return nullptr;
    if (tween.index == sequence.index || t->nested || t->started) {
        Debug::LogWarning("Sequence: only a fresh top-level tween other than the sequence can be added; ignored");
        return nullptr;
    }
    return timeline;
}

void TweenManager::SequenceInsert(Id sequence, float atTime, Id tween) {
    Timeline* timeline = EditableTimeline(sequence, tween, true);
    if (!timeline) return;
    Record& child = records_[tween.index];
    if (child.loops < 0) {
        Debug::LogWarning("Sequence: a tween looping forever plays one round inside a sequence");
        child.loops = 1;
    }
    child.nested = true;
    // The child's entry in active_ is now dead weight; Step skips it until the next Sweep drops
    // it.
    ++stale_;
    const double start = std::isfinite(atTime) && atTime > 0.0f ? atTime : 0.0;
    const double length = FullLength(child);
    timeline->items_.push_back({start, length, tween.index, tween.generation, {}});
    timeline->lastStart_ = start;
    Record& s = records_[sequence.index];
    // The line grows to the latest end and does not shrink: with a duration of 3, an item at 1
    // lasting 4 makes it 5, and one at 0 lasting 1 leaves it at 3.
    SetDuration(s, std::max<double>(s.duration, start + length));
}

void TweenManager::SequenceAppend(Id sequence, Id tween) {
    if (const Record* s = Live(sequence)) SequenceInsert(sequence, s->duration, tween);
}

void TweenManager::SequenceJoin(Id sequence, Id tween) {
    // The tween is checked in SequenceInsert, so it is not required here. On an empty sequence the
    // joined tween starts at 0.
    if (Timeline* timeline = EditableTimeline(sequence, tween, false))
        SequenceInsert(sequence, static_cast<float>(timeline->lastStart_), tween);
}

void TweenManager::SequencePrepend(Id sequence, Id tween) {
    Timeline* timeline = EditableTimeline(sequence, tween, true);
    if (!timeline) return;
    const double length = FullLength(records_[tween.index]);
    // Existing items have to shift before the insert, or the new tween would be pushed back with
    // them.
    SequencePrependInterval(sequence, static_cast<float>(length));
    SequenceInsert(sequence, 0.0f, tween);
    // Keep insertion order meaning "earlier on the line first" for the new head.
    std::rotate(timeline->items_.rbegin(), timeline->items_.rbegin() + 1, timeline->items_.rend());
}

void TweenManager::SequenceAppendInterval(Id sequence, float seconds) {
    // Adds no item, just length, so the next append starts later. Writing the test as !(seconds >
    // 0) rejects NaN as well.
    if (!EditableTimeline(sequence, {}, false) || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    Record& s = records_[sequence.index];
    SetDuration(s, static_cast<double>(s.duration) + seconds);
}

void TweenManager::SequencePrependInterval(Id sequence, float seconds) {
    Timeline* timeline = EditableTimeline(sequence, {}, false);
    if (!timeline || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    for (Timeline::Item& item : timeline->items_) item.start += seconds;
    // Moves along with the items, so a Join that follows still lines up with the last added one.
    timeline->lastStart_ += seconds;
    Record& s = records_[sequence.index];
    SetDuration(s, static_cast<double>(s.duration) + seconds);
}

void TweenManager::SequenceInsertCallback(Id sequence, float atTime, std::function<void()> callback) {
    Timeline* timeline = EditableTimeline(sequence, {}, false);
    if (!timeline || !callback) return;
    const double at = std::isfinite(atTime) && atTime > 0.0f ? atTime : 0.0;
    timeline->items_.push_back({at, 0.0, kNoTween, 0, std::move(callback)});
    timeline->lastStart_ = at;
    Record& s = records_[sequence.index];
    // Stretches the line if needed so the head reaches the callback. An appended callback adds no
    // length, so a tween appended after it starts at the same moment.
    SetDuration(s, std::max<double>(s.duration, at));
}

void TweenManager::SequenceAppendCallback(Id sequence, std::function<void()> callback) {
    if (const Record* s = Live(sequence)) SequenceInsertCallback(sequence, s->duration, std::move(callback));
}

} // namespace engine
