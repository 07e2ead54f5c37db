#pragma once
// A sequence places tweens and callbacks on one time line and plays them as a
// single tween (with its own delay, loops, ease and callbacks; default ease
// Linear). Build it before it first plays; a tween added to it is driven by it
// from then on (its own delay, loops and ease still apply inside its slot; a
// tween looping forever plays one round).
//
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::Scale(t, 1.2f, 0.1f)).Append(Tweens::Scale(t, 1.0f, 0.1f))
//      .Insert(0.0f, Tweens::Fade(get, set, 0.0f, 0.2f)).AppendCallback(done);
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

/// Items are given as Tween handles; a Sequence converts to one, so sequences nest.
class Sequence : public TweenOps<Sequence> {
public:
    using TweenOps<Sequence>::TweenOps;

    /// Adds `tween` at the end of the time line.
    Sequence& Append(const Tween& tween) { return Do([&](TweenManager& m) { m.SequenceAppend(id_, tween.id()); }); }
    /// Adds `tween` at the start time of the item added last.
    Sequence& Join(const Tween& tween) { return Do([&](TweenManager& m) { m.SequenceJoin(id_, tween.id()); }); }
    /// Adds `tween` at `atTime` seconds from the start.
    Sequence& Insert(float atTime, const Tween& tween) {
        return Do([&](TweenManager& m) { m.SequenceInsert(id_, atTime, tween.id()); });
    }
    /// Adds `tween` at the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween) { return Do([&](TweenManager& m) { m.SequencePrepend(id_, tween.id()); }); }
    /// Adds an empty stretch at the end.
    Sequence& AppendInterval(float seconds) {
        return Do([&](TweenManager& m) { m.SequenceAppendInterval(id_, seconds); });
    }
    /// Adds an empty stretch at the start, moving everything later.
    Sequence& PrependInterval(float seconds) {
        return Do([&](TweenManager& m) { m.SequencePrependInterval(id_, seconds); });
    }
    /// Runs `callback` when play reaches the current end of the time line.
    Sequence& AppendCallback(std::function<void()> callback) {
        return Do([&](TweenManager& m) { m.SequenceAppendCallback(id_, std::move(callback)); });
    }
    /// Runs `callback` when play passes `atTime` (in either direction of a yoyo).
    Sequence& InsertCallback(float atTime, std::function<void()> callback) {
        return Do([&](TweenManager& m) { m.SequenceInsertCallback(id_, atTime, std::move(callback)); });
    }

    /// The sequence as a plain handle.
    Tween AsTween() const { return Tween(id_); }
    operator Tween() const { return AsTween(); }
};

} // namespace engine
