/*
 * Runs a full-screen cover's fade as a small state machine: Begin sets the direction, length and
 * start value, and Update moves the value by real time until it passes its end. Both public
 * entries go through Begin and differ in the contents shown and in what happens when a fade
 * already runs.
 */
#include "core/scene/LoadingScreen.h"

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

} // namespace

void LoadingScreen::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    SetActive(Container, fadeIn);
}

void LoadingScreen::Fade(bool in, Callback done, float seconds, float delay) { Begin(in, std::move(done), seconds, delay, false); }

void LoadingScreen::FadeAd(bool in, Callback done, float seconds, float delay) {
    // The callback of an ignored call is dropped without being run.
    if (execute) return;
    Begin(in, std::move(done), seconds, delay, true);
}

void LoadingScreen::Begin(bool in, Callback done, float seconds, float delay, bool advert) {
    SetActive(Container, true);
    fadeIn = in;
    callback = std::move(done);
    time = seconds;
    fadeinDelay = in ? delay : 0.0f;
    currentValue = in ? 0.0f : 1.0f;
    SetActive(NormalContainer, !advert);
    SetActive(AdContainer, advert);
    lastTime = engine::Time::realtimeSinceStartup();
    SetAlpha(currentValue);
    execute = true;
}

void LoadingScreen::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);  // the group keeps it within full opacity
}

void LoadingScreen::Update() {
    if (!execute) return;
    float now = engine::Time::realtimeSinceStartup();
    float step = now - lastTime;
    // lastTime stays put on this return, so short frames add up: with a fixed step of 0.02 s and
    // frames of 0.016 s, every second frame advances the fade by 0.032 s.
    if (step <= engine::Time::fixedDeltaTime()) return;
    lastTime = now;
    // A fade of no length ends at its first step.
    float progress = time > 0 ? step / time : 1.0f + fadeinDelay + 1.0f;
    currentValue += fadeIn ? progress : -progress;
    SetAlpha(currentValue);
    // A fade-in of 2 s with a delay of 0.5 runs on past 1.5, about 3 s in all; a fade-out ends at
    // 0 or below.
    if (currentValue > 0.0f && currentValue <= 1.0f + fadeinDelay) return;
    execute = false;
    if (!fadeIn) SetActive(Container, false);
    // The callback is moved out and the state settled before the call, because it may start the
    // next fade; clearing the member afterwards would lose that fade's callback.
    Callback done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

// The authored fadeIn decides whether the cover shows when the scene starts.
STONECLAW_COMPONENT(LoadingScreen, FIELD(Container), FIELD(canvasGroup), FIELD(NormalContainer), FIELD(AdContainer),
                    FIELD(fadeIn));

} // namespace game
