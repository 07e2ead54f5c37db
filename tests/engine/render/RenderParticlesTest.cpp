// Particle systems as timelines over game time.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Checks when particle systems play, emit, pause and stop as game time advances. Each test
// configures a system, starts it, moves the clock with Engine::StepSeconds and reads the state or
// particle count at chosen moments. Emission and life are separate phases: a system can stop
// emitting and still count as playing until its last particle has died. MakeSystem returns systems
// that wait for Play(), so their time starts at a known point.
class RenderParticlesTest : public EngineTest {
protected:
    /// A system that does not start by itself.
    static ParticleSystem* MakeSystem(const char* name, float duration, bool loop, MinMaxCurve lifetime) {
        GameObject* go = GameObject::Create(name);
        // The object stays inactive until playOnAwake is off. Activating it with the flag still on
        // would start the system at once.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().duration = duration;
        ps->main().loop = loop;
        ps->main().startLifetime = lifetime;
        ps->main().playOnAwake = false;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(RenderParticlesTest, PlayingLastsTheDurationPlusTheLongestLifetime) {
    struct Case {
        const char* label;
        float duration;
        bool loop;
        MinMaxCurve lifetime;
        float simulationSpeed;
        float timeScale;
        double at;
        bool playing;
        bool emitting;
    };
    // The end is duration plus longest lifetime, 1 + 0.5 = 1.5 for most rows, so 1.3 still plays
    // and 1.7 does not. Simulation speed and time scale multiply the stepped time: 0.9 s at double
    // speed is 1.8, past the end, while 2.5 s at half scale is 1.25, after emission but before the
    // end.
    const Case cases[] = {
        {"emitting", 1.0f, false, 0.5f, 1, 1, 0.5, true, true},
        {"particles living out", 1.0f, false, 0.5f, 1, 1, 1.3, true, false},
        {"done", 1.0f, false, 0.5f, 1, 1, 1.7, false, false},
        {"two constants use the larger", 1.0f, false, MinMaxCurve::TwoConstants(0.2f, 2.0f), 1, 1, 2.5, true, false},
        {"two constants done", 1.0f, false, MinMaxCurve::TwoConstants(0.2f, 2.0f), 1, 1, 3.2, false, false},
        {"looping never ends", 1.0f, true, 0.5f, 1, 1, 30.0, true, true},
        {"double speed ends sooner", 1.0f, false, 0.5f, 2, 1, 0.9, false, false},
        {"half time scale ends later", 1.0f, false, 0.5f, 1, 0.5f, 2.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row starts from a fresh engine, so the time scale and system of the row before do
        // not carry over.
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        ParticleSystem* ps = MakeSystem("fx", c.duration, c.loop, c.lifetime);
        ps->main().simulationSpeed = c.simulationSpeed;
        EXPECT_FALSE(ps->isPlaying());
        ps->Play();
        EXPECT_TRUE(ps->isPlaying());
        Engine::StepSeconds(c.at);
        EXPECT_EQ(ps->isPlaying(), c.playing);
        EXPECT_EQ(ps->isEmitting(), c.emitting);
        EXPECT_EQ(ps->isStopped(), !c.playing);
    }
}

TEST_F(RenderParticlesTest, StopEmittingLetsParticlesFadeWhileClearEndsAtOnce) {
    ParticleSystem* fog = MakeSystem("fog", 5.0f, true, 2.0f);
    fog->emission().rateOverTime = 10.0f;
    fog->Play();
    Engine::StepSeconds(1.0);
    EXPECT_GT(fog->particleCount(), 0);
    fog->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(fog->isEmitting());
    EXPECT_TRUE(fog->isPlaying());
    // Particles born just before the stop live 2 s. After 1.5 s some remain and the system still
    // plays; after 2.5 s in all the last one is gone.
    Engine::StepSeconds(1.5);
    EXPECT_TRUE(fog->isPlaying());
    Engine::StepSeconds(1.0);
    EXPECT_FALSE(fog->isPlaying());
    EXPECT_EQ(fog->particleCount(), 0);

    // Play() after a finished stop starts emission again, which gives the clearing Stop() below
    // something to end.
    fog->Play();
    EXPECT_TRUE(fog->isEmitting());
    fog->Stop();  // and clear
    EXPECT_FALSE(fog->isPlaying());
    EXPECT_EQ(fog->particleCount(), 0);
}

TEST_F(RenderParticlesTest, ParticleCountFollowsRateLifetimeAndClear) {
    ParticleSystem* ps = MakeSystem("sparks", 10.0f, false, 1.0f);
    ps->emission().rateOverTime = 20.0f;
    // Rate 20 times a lifetime of 1 s would keep 20 particles alive, so the cap of 15 takes
    // effect. At 0.5 s only about 10 have been emitted, still below it.
    ps->main().maxParticles = 15;
    ps->Play();
    Engine::StepSeconds(0.5);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    Engine::StepSeconds(2.0);
    EXPECT_EQ(ps->particleCount(), 15);  // capped
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());  // clearing keeps it emitting
    // Only particles emitted since the clear count: 20 per second for 0.25 s is 5.
    Engine::StepSeconds(0.25);
    EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST_F(RenderParticlesTest, PlayAndStopReachChildSystemsOnlyWithChildren) {
    ParticleSystem* parent = MakeSystem("burst", 1.0f, true, 1.0f);
    ParticleSystem* child = MakeSystem("trail", 1.0f, true, 1.0f);
    child->transform()->SetParent(parent->transform());
    ParticleSystem* hiddenChild = MakeSystem("hidden", 1.0f, true, 1.0f);
    hiddenChild->transform()->SetParent(parent->transform());
    hiddenChild->gameObject()->SetActive(false);

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Children are included by default, and the parent already playing does not keep the call from
    // reaching them.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hiddenChild->isPlaying());  // an inactive system cannot play

    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    // The parent is stopped by now, yet the call still passes on to the child.
    parent->Stop(true);
    EXPECT_FALSE(child->isPlaying());

    parent->Play();
    // Pausing reaches children too. The child's time must stay put while the engine steps, and the
    // next Play() resumes it.
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    float before = child->time();
    Engine::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(child->time(), before);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(RenderParticlesTest, PlayOnAwakeStartsWhenShownAndHidingStops) {
    GameObject* go = GameObject::Create("vfx");
    go->SetActive(false);
    // playOnAwake is left at its default, which is on, so activation alone starts this system.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().loop = false;
    ps->main().duration = 2.0f;
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Engine::StepSeconds(1.0);
    EXPECT_NEAR(ps->time(), 1.0f, 0.02f);
    go->SetActive(false);
    go->SetActive(true);
    // No step runs between hiding and showing, so a time of 0 comes from the restart itself.
    EXPECT_NEAR(ps->time(), 0.0f, 1e-6f);  // shown again, it starts over
    ps->shape().radius = 4.0f;
    EXPECT_FLOAT_EQ(ps->shape().radius, 4.0f);
}

} // namespace
