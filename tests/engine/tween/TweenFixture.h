#pragma once
// Shared set-up for the tween tests: a clean manager, frames driven by hand and
// a plain float to animate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Instance().Reset(); }
    void TearDown() override { TweenManager::Instance().Reset(); }

    /// One frame: begin, then the tween point with the given deltas.
    static void Frame(float scaled = 0.1f, float unscaled = -1.0f) {
        TweenManager& m = TweenManager::Instance();
        m.BeginFrame();
        m.Step(scaled, unscaled < 0.0f ? scaled : unscaled);
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    /// A linear float tween of `value` to `end` over `seconds`.
    Tween Linear(float& value, float end, float seconds) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
            .SetEase(Ease::Linear);
    }

    /// Appends `name` to the log when called.
    std::function<void()> Note(std::string name) {
        return [this, name] { log.push_back(name); };
    }

    std::vector<std::string> log;
};

} // namespace engine::testing
