/*
 * Works out a particle system's state from a playhead and two marks on its timeline, without
 * simulating single particles. The public calls go through ForSelfAndChildren to per-system
 * actions, which move the playhead or set stoppedAt_ and clearedAt_. The queries then compare
 * Position() with EmissionEnd() and the longest lifetime. A fresh start resets both marks, so they
 * belong to one run.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/object/Access.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // This system first, then the ones below it, inactive objects included. Visited where they
    // stand instead of listed first: an action only sets a system's own playhead, so no walk is
    // changed by it, and the list was an allocation per play or stop.
    GameObjectAccess::VisitSubtree(*gameObject(), true, [&](Component* c) {
        if (auto* ps = detail::ComponentAs<ParticleSystem>(c)) action(*ps);
        // False even after a match, so the walk goes on to the systems further down.
        return false;
    });
}

// Start, pause, resume and position must read the same clock, so each time given to playhead_
// comes from here.
double ParticleSystem::Now() const {
    return main_.useUnscaledTime ? detail::GetTime().unscaledTime : Time::timeAsDouble();
}

double ParticleSystem::Position() const { return playhead_.Position(Now()); }

// Measured on the timeline, so the start delay counts: delay 1 and duration 5 end at 6, or at 2 if
// Stop came at 2. A looping system ends only through stoppedAt_.
double ParticleSystem::EmissionEnd() const {
    double natural = main_.loop ? kInfinity : static_cast<double>(main_.startDelay.Max() + main_.duration);
    return std::min(natural, stoppedAt_);
}

// Resuming comes first and keeps the marks, so a paused run goes on where it was. A system that is
// fading out still counts as playing and is left alone; one whose last particle has died starts
// again.
void ParticleSystem::PlayOne() {
    if (playhead_.paused()) {
        playhead_.Resume(Now());
        return;
    }
    // An inactive system cannot play; it starts when its object is shown (play on awake).
    if (!gameObject()->activeInHierarchy() || isPlaying()) return;
    // A negative speed becomes 0, so the timeline never runs backwards.
    playhead_.SetRate(Now(), std::max(0.0f, main_.simulationSpeed));
    playhead_.Start(Now());
    stoppedAt_ = kInfinity;
    clearedAt_ = -kInfinity;
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior behavior) {
    if (!playhead_.running()) return;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        playhead_.Stop();
        return;
    }
    // The earlier stop wins: after a stop at 2, another at 3 leaves the mark at 2, so emission is
    // not extended.
    stoppedAt_ = std::min(stoppedAt_, Position());
}

void ParticleSystem::ClearOne() {
    if (!playhead_.running()) return;
    // The playhead keeps running; particleCount() just ignores what was emitted before this mark.
    clearedAt_ = Position();
    if (clearedAt_ >= EmissionEnd()) playhead_.Stop();  // nothing left to show
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopOne(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.playhead_.Pause(ps.Now()); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.ClearOne(); });
}

bool ParticleSystem::isPlaying() const {
    if (!playhead_.running() || playhead_.paused()) return false;
    if (!gameObject()->activeInHierarchy()) return false;
    // A particle emitted at the very end lives one full lifetime more: emission ending at 5 with
    // lifetime 5 plays until 10. While looping the sum stays infinite.
    return Position() < EmissionEnd() + Lifetime();
}

bool ParticleSystem::isEmitting() const {
    if (!playhead_.running() || playhead_.paused()) return false;
    if (!gameObject()->activeInHierarchy()) return false;
    return Position() < EmissionEnd();
}

bool ParticleSystem::isPaused() const { return playhead_.running() && playhead_.paused(); }

float ParticleSystem::time() const {
    if (!playhead_.running()) return 0.0f;
    double p = std::max(0.0, Position() - static_cast<double>(main_.startDelay.Max()));
    double d = static_cast<double>(main_.duration);
    // Also keeps a zero duration away from fmod, which would give NaN.
    if (d <= 0.0) return 0.0f;
    // With duration 5, position 12 reads as 2 when looping and stays at 5 otherwise.
    return static_cast<float>(main_.loop ? std::fmod(p, d) : std::min(p, d));
}

int ParticleSystem::particleCount() const {
    if (!isPlaying() && !isPaused()) return 0;
    if (!emission_.enabled) return 0;
    double p = Position();
    // Living particles were emitted after the delay, after the last clear and within one lifetime.
    // At position 12, looping, with lifetime 5 and rate 10, the window is 7 to 12 and holds 50; a
    // clear at 10 leaves 20.
    double from = std::max({static_cast<double>(main_.startDelay.Max()), clearedAt_, p - Lifetime()});
    double to = std::min(p, EmissionEnd());
    if (to <= from) return 0;
    double n = std::floor((to - from) * static_cast<double>(emission_.rateOverTime.Max()));
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(std::max(main_.maxParticles, 0))));
}

// Starts this system only, not the ones below it.
void ParticleSystem::OnEnable() {
    if (main_.playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() { playhead_.Stop(); }

/// A number for a constant, or {"mode": "TwoConstants", "constantMin": a, "constantMax": b}.
template <>
struct FieldCodec<MinMaxCurve> {
    static void Read(MinMaxCurve& out, const Json& value, ReadContext& ctx) {
        if (value.is_number()) {
            float constant = 0;
            ReadField(constant, value, ctx);
            out = MinMaxCurve(constant);
            return;
        }
        ReadRecord(out, value, ctx);
    }
    static Json Write(const MinMaxCurve& value) {
        // A bare number drops the min and max, which reading sets back to the same constant.
        if (value.mode == ParticleSystemCurveMode::Constant) return WriteField(value.constant);
        return WriteRecord(value);
    }
};

STONECLAW_ENUM(ParticleSystemCurveMode, Constant, Curve, TwoCurves, TwoConstants);

STONECLAW_ENUM(ParticleSystemShapeType, Sphere, Hemisphere, Cone, Box, Circle, Edge, Mesh, MeshRenderer,
               SkinnedMeshRenderer);

STONECLAW_RECORD(MinMaxCurve, FIELD(mode), FIELD(constant), FIELD(constantMin), FIELD(constantMax));

STONECLAW_RECORD(ParticleSystem::MainModule, FIELD(duration), FIELD(loop), FIELD(startDelay), FIELD(startLifetime),
                 FIELD(startSpeed), FIELD(startSize), FIELD(startColor), FIELD(simulationSpeed), FIELD(playOnAwake),
                 FIELD(useUnscaledTime), FIELD(maxParticles));

STONECLAW_RECORD(ParticleSystem::ShapeModule, FIELD(enabled), FIELD(shapeType), FIELD(radius), FIELD(angle),
                 FIELD(skinnedMeshRenderer), FIELD(meshRenderer));

STONECLAW_RECORD(ParticleSystem::EmissionModule, FIELD(enabled), FIELD(rateOverTime));

// The modules are private, so each is reached through the accessor that returns a reference to it.
STONECLAW_COMPONENT(ParticleSystem, FIELD_AT("main", main()), FIELD_AT("shape", shape()),
                    FIELD_AT("emission", emission()));

} // namespace engine
