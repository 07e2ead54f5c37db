/*
 * Builds each test's world from scratch over the save store. SetUp lets the base class prepare the
 * store first, then empties the static state that could outlive a test: the clip registry, the
 * configuration cache and the returner's controller reference. After that it registers clips,
 * publishes the configuration through an asset object, and puts together the mixer, a source
 * template and the controller. Objects whose components need references are built inactive and
 * switched on last. TearDown empties the engine and the statics again before the base class
 * finishes.
 */
#pragma once
// A scene with the audio player, its lifetime manager, an audio configuration
// of named clips and a mixer, over a save store in a fresh data folder.
#include <memory>
#include <string>
#include <vector>

#include "core/ScriptableAsset.h"
#include "core/ScriptableInstance.h"
#include "core/lifetime/AutoDestroyController.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "fx/audio/AudioController.h"
#include "fx/audio/AudioPoolReturner.h"
#include "tests/core/SaveStoreFixture.h"

namespace game::testing {

class AudioTest : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        engine::Engine::Reset();
        // With frames of 0.1 s the clip lengths come out as whole frames: pop_b spans one, pop_a
        // two, music_a twenty.
        engine::Engine::SetFrameDelta(0.1);
        engine::AudioClip::ClearRegistry();
        AudioConfig::GetCache().clear();
        AudioPoolReturner::audioController.Reset();
        for (const auto& [name, length] : std::vector<std::pair<std::string, float>>{
                 {"pop_a", 0.2f}, {"pop_b", 0.1f}, {"pop_c", 0.3f}, {"music_a", 2.0f}, {"music_b", 3.0f}})
            engine::AudioClip::Register(engine::AudioClip::Create(name, length));
        config = std::make_shared<AudioConfig>();
        // An item with one clip leaves no choice of what it plays, while "pop" and "music" offer
        // several to pick from.
        config->AudioClips = {{"pop", {"pop_a", "pop_b", "pop_c"}, 0},
                              {"short", {"pop_b"}, 0},
                              {"long", {"pop_a"}, 0},
                              {"music", {"music_a", "music_b"}, 0}};

        engine::GameObject* assets = engine::GameObject::Create("Assets");
        // Inactive while the map is filled, so the configuration is already in it when the
        // component wakes.
        assets->SetActive(false);
        assets->AddComponent<ScriptableInstance>()->scriptableMap.push_back(ScriptableAsset::Of(config));
        assets->SetActive(true);
        engine::GameObject::Create("Lifetimes")->AddComponent<AutoDestroyController>();

        mixer = engine::AudioMixer::Create("Main");
        mixer->ExposeParameter(AudioController::AUDIO_MIXER_SFX_VOLUME, 0.0f);
        mixer->ExposeParameter(AudioController::AUDIO_MIXER_BACKGROUND_VOLUME, 0.0f);

        engine::GameObject* root = engine::GameObject::Create("Audio");
        root->SetActive(false);
        engine::GameObject* source = engine::GameObject::Create("AudioSource");
        source->transform()->SetParent(root->transform());
        // Switched off in its own right, not just through its parent, so activating the root at
        // the end leaves this template inactive.
        source->SetActive(false);
        source->AddComponent<engine::AudioSource>();
        auto* lifetime = source->AddComponent<AutoDestroy>();
        lifetime->disableInsteadOfDestroy = true;
        lifetime->checkForParticles = false;
        lifetime->autoStart = false;
        source->AddComponent<AudioPoolReturner>();
        audio = root->AddComponent<AudioController>();
        audio->audioSourcePrefab = source;
        audio->AudioMixer = mixer;
        audio->SfxAudioMixerGroup = mixer->AddGroup("SFX");
        audio->BackgrundAudioMixerGroup = mixer->AddGroup("Background");
        root->SetActive(true);
    }
    void TearDown() override {
        engine::Engine::Reset();
        AudioConfig::GetCache().clear();
        AudioPoolReturner::audioController.Reset();
        SaveStoreTest::TearDown();
    }

    /// The name of the clip an item plays.
    static std::string ClipOf(const AudioController::Item& item) {
        // A missing item, source or clip gives an empty name, so a test fails on its comparison
        // instead of dereferencing null.
        return item && item->audioSource && item->audioSource->clip() ? item->audioSource->clip()->name() : "";
    }

    std::shared_ptr<AudioConfig> config;
    std::shared_ptr<engine::AudioMixer> mixer;
    // Owned by the engine's scene, so it must not be used once TearDown has reset the engine.
    AudioController* audio = nullptr;
};

} // namespace game::testing
