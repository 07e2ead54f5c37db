/*
 * Serves every scene load in a start-up test from a map of C++ builder functions keyed by scene
 * name, so no scene document has to exist. SetUp registers the lookup and resets static state that
 * outlives a scene; TearDown unregisters it, because the lookup holds a pointer to the fixture. A
 * test may set campConfig and campTiers, load a scene, and then advance frames with the static
 * helpers until the consent panel or an expected scene appears.
 */
#pragma once
// Boot and camp scenes built in code for the start-up tests: the boot scene
// with its loader, consent panel and connectivity check; the camp with its
// root, loading screen and the configuration assets it lists.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "FoundationFixture.h"
#include "core/ScriptableAssets.h"
#include "core/ScriptableInstance.h"
#include "core/boot/BootLoader.h"
#include "core/boot/Main.h"
#include "core/config/GameConfig.h"
#include "economy/country/CountryTiers.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/LoadingScreen.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "ui/panels/GDPRPanel.h"

namespace game::testing {

class BootTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The consent outcome and the last paused time are static, so values left by an earlier
        // test would otherwise steer this one.
        BootLoader::ConsentOutcome().reset();
        Main::lastPausedTime() = engine::DateTime::MinValue();
        *InternetConnectivityCheck::firstTimePopup = true;  // no dialog in these scenes
        // A name without a builder still returns true: that load succeeds with nothing added to
        // the scene.
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string_view name, std::string*) {
            if (auto it = builders.find(std::string(name)); it != builders.end()) it->second(scene);
            return true;
        });
        builders["Boot"] = [](engine::Scene& scene) { BuildBoot(scene); };
        // Captures the fixture because BuildCamp reads campConfig and campTiers when the scene
        // loads, so a test may still set them after SetUp.
        builders["Game_Scene"] = [this](engine::Scene& scene) { BuildCamp(scene); };
    }
    void TearDown() override {
        engine::SceneManager::SetSceneBuilder(nullptr);
        *InternetConnectivityCheck::firstTimePopup = false;
        FoundationTest::TearDown();
    }

    // Uses the parent's own scene, so the child lands there whichever scene is active during the
    // load.
    static engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name, parent->scene());
        go->transform()->SetParent(parent->transform());
        return go;
    }

    static void BuildBoot(engine::Scene& scene) {
        auto* root = engine::GameObject::Create("Boot", scene);
        auto* holder = root->AddComponent<ScriptableInstance>();
        holder->SetScriptableIds({"NotificationsManager", "CountryTiers", "AnalyticsManager", "MediationAdManager"});
        root->AddComponent<BootLoader>();
        root->AddComponent<InternetConnectivityCheck>();
        auto* panel = root->AddComponent<GDPRPanel>();
        engine::GameObject* container = Child("Consent", root);
        panel->Container = container;
        panel->AcceptButton = Child("Accept", container)->AddComponent<engine::Button>();
    }

    /// The camp, with the GameConfig and tiers given to it.
    void BuildCamp(engine::Scene& scene) {
        auto* root = engine::GameObject::Create("Camp", scene);
        auto* holder = root->AddComponent<ScriptableInstance>();
        holder->SetScriptableIds({"NotificationsManager", "AnalyticsManager", "MediationAdManager"});
        // A null asset is left out of the list, which lets a test build a camp without a
        // GameConfig or without tiers.
        if (campConfig) holder->scriptableMap.push_back(ScriptableAsset::Of(campConfig));
        if (campTiers) holder->scriptableMap.push_back(ScriptableAsset::Of(campTiers));
        root->AddComponent<InternetConnectivityCheck>();
        auto* cover = root->AddComponent<LoadingScreen>();
        engine::GameObject* container = Child("Cover", root);
        cover->Container = container;
        cover->canvasGroup = container->AddComponent<engine::CanvasGroup>();
        cover->fadeIn = true;
        // Added last, so the asset list and the wired loading screen are in place before Main
        // exists.
        root->AddComponent<Main>();
    }

    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

    /// Taps the game's own accept button once it shows.
    static bool AcceptWhenAsked(int frames = 10) {
        // Each pass steps first and looks afterwards, so a panel opened by the last allowed frame
        // is still clicked.
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step();
            GDPRPanel* panel = GDPRPanel::Instance();
            if (panel && panel->Container && panel->Container->activeSelf()) {
                panel->AcceptButton->Click();
                return true;
            }
        }
        return false;
    }

    /// Steps until the active scene is `name` (at most `frames`).
    static bool StepUntilScene(const std::string& name, int frames = 600) {
        // The name is compared before each step, so a scene that is already active costs no frame;
        // the final comparison also accepts one reached on the last step.
        for (int i = 0; i < frames && SceneName() != name; ++i) engine::Engine::Step();
        return SceneName() == name;
    }

    std::map<std::string, std::function<void(engine::Scene&)>> builders;
    std::shared_ptr<GameConfig> campConfig;
    std::shared_ptr<CountryTiers> campTiers;
};

} // namespace game::testing
