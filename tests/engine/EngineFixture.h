#pragma once
// Shared fixture: a clean engine for every test, and a component that records
// every lifecycle call into one log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/DeferredActivation.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/util/Debug.h"
#include "engine/scene/SceneManager.h"

namespace enginetest {

/// Where every Probe writes "label:Hook".
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

/// A clean engine and an empty log for every test: what one test leaves in the
/// log must not reach the next one's expectations.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        CallLog().clear();
    }
    void TearDown() override {
        engine::Engine::Reset();
        CallLog().clear();
    }
};

/// The log since the last call, cleared.
inline std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(CallLog());
    return out;
}

class Probe : public engine::ComponentT<Probe> {
public:
    std::string label = "probe";
    explicit Probe(std::string l = "probe") : label(std::move(l)) {}

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Log(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    void Log(const char* hook) { CallLog().push_back(label + ":" + hook); }
};

/// Keeps only the entries that are not FixedUpdate (their count depends on frame timing).
inline std::vector<std::string> WithoutFixed(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& e : log) {
        if (e.find("FixedUpdate") == std::string::npos) out.push_back(e);
    }
    return out;
}

using Log = std::vector<std::string>;

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace enginetest
