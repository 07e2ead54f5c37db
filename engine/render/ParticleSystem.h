#pragma once
// A particle emitter as a timeline: Play starts it, it emits for `duration`
// (for ever when looping) and counts as playing until the last particle it
// could have emitted has lived out its lifetime. Everything is worked out from
// timestamps when asked, so an idle or running system costs nothing per frame.
// Time is game (scaled) time times simulationSpeed, read when Play starts it;
// main().useUnscaledTime switches to unscaled time.
//
//   ps->main().duration = 2; ps->main().loop = false;
//   ps->Play();                                   // with its child systems
//   ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);   // particles fade out
#include <limits>

#include "engine/loop/Playhead.h"
#include "engine/math/Color.h"
#include "engine/object/ComponentT.h"

namespace engine {

class SkinnedMeshRenderer;
class MeshRenderer;

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge, Mesh, MeshRenderer, SkinnedMeshRenderer };

/// A value that is either one constant or a random pick between two (curve modes are named
/// only so content can say so; they evaluate as their constants).
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}  // NOLINT: like a float
    static MinMaxCurve TwoConstants(float min, float max) {
        MinMaxCurve c;
        c.mode = ParticleSystemCurveMode::TwoConstants;
        c.constantMin = min;
        c.constantMax = max;
        c.constant = max;
        return c;
    }
    /// The largest value it can take.
    float Max() const { return mode == ParticleSystemCurveMode::TwoConstants ? constantMax : constant; }
};

class ParticleSystem : public ComponentT<ParticleSystem, Component> {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        Color startColor = Color::white();
        /// Speed of its time; read when Play starts it.
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
        /// The mesh surfaces it emits from, for the renderer shape types.
        Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
        Ref<MeshRenderer> meshRenderer;
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles a second.
        MinMaxCurve rateOverTime = 10.0f;
    };

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }

    /// Starts it (resumes it when paused; nothing when already playing).
    void Play(bool withChildren = true);
    /// Stops emitting; StopEmittingAndClear also removes the living particles at once.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmittingAndClear);
    void Pause(bool withChildren = true);
    /// Removes the living particles; emission goes on if it was emitting.
    void Clear(bool withChildren = true);

    /// Emitting, or particles still alive.
    bool isPlaying() const;
    bool isEmitting() const;
    bool isPaused() const;
    bool isStopped() const { return !isPlaying() && !isPaused(); }
    /// Seconds into the current cycle of `duration`.
    float time() const;
    /// Particles alive now, from the emission rate and lifetime (at most maxParticles).
    int particleCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& action);
    double Now() const;
    double Position() const;
    /// Timeline position where emission ends (infinity while looping).
    double EmissionEnd() const;
    double Lifetime() const { return static_cast<double>(main_.startLifetime.Max()); }

    void PlayOne();
    void StopOne(ParticleSystemStopBehavior behavior);
    void ClearOne();

    MainModule main_;
    ShapeModule shape_;
    EmissionModule emission_;
    Playhead playhead_;
    double stoppedAt_ = std::numeric_limits<double>::infinity();
    double clearedAt_ = -std::numeric_limits<double>::infinity();
};

} // namespace engine
