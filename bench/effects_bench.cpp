// Effects budget: in the camp as the player meets it, 60 toon flashes running
// on models of four renderers each (looping, so they never end), 20 sprite
// colour overlays in flight and 10 scrolling materials (texture offsets,
// scrolling meshes and sprites, tiled UI images) cost under 0.2 ms a frame
// over the camp frame without them. Both are measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchShipped.h"
#include "engine/loop/Engine.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "fx/effects/ColorOverlayFlasher.h"
#include "fx/effects/OffsetTileSprite.h"
#include "fx/effects/ScrollMaterial.h"
#include "fx/effects/ScrollSpriteMaterial.h"
#include "fx/effects/TextureOffset.h"
#include "fx/effects/ToonMaterialFlasher.h"

namespace {

using namespace game;

// Steps the same camp with and without a tree of added effects, so that the difference between the
// two frame times is the cost of the effects. Camp builds the effects in its constructor and then
// steps two frames, which keeps start-up work out of the timed loops. Each benchmark owns its Camp
// for the length of the call, and the effects benchmark counts its flashers after the loop as a
// check on what was running.
constexpr int kToonModels = 60;
// Counts the renderer on the model itself, so a model has 3 child parts and the 60 models make 240
// renderers.
constexpr int kRenderersPerModel = 4;
constexpr int kSpriteOverlays = 20;
// Made up of 3 rings, 3 waves, 2 sprites and 2 tiles. AddEffects fixes the first eight, so
// changing this number changes the tiles alone.
constexpr int kScrollers = 10;

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

struct Camp : bench::ShippedCamp {
    // Plain pointers to components that belong to their game objects; the list stays empty in the
    // baseline camp.
    std::vector<ColorOverlayFlasher*> overlays;

    // The base class has set up the camp before this body runs, so the effects are added to a camp
    // that already exists.
    explicit Camp(bool effects) : ShippedCamp("stoneclaw-effects-bench") {
        if (effects) AddEffects();
        engine::Engine::StepFrames(2); // everything started
    }

    void AddEffects() {
        engine::GameObject* root = engine::GameObject::Create("BenchEffects");
        for (int i = 0; i < kToonModels; ++i) {
            engine::GameObject* model = Child(root, "Model" + std::to_string(i));
            model->AddComponent<engine::MeshRenderer>();
            for (int r = 1; r < kRenderersPerModel; ++r) Child(model, "Part" + std::to_string(r))->AddComponent<engine::MeshRenderer>();
            auto* flasher = model->AddComponent<ToonMaterialFlasher>();
            flasher->AutoDestroyWhenFinished = false;
            flasher->Loop = true;
            // The cast makes this a float division, so the argument runs from 0 to 59/60 and
            // differs for each model. Dividing the integers would give 0 for all of them.
            flasher->Flash(static_cast<float>(i) / kToonModels);
        }
        for (int i = 0; i < kSpriteOverlays; ++i) {
            engine::GameObject* sprite = Child(root, "Sprite" + std::to_string(i));
            sprite->AddComponent<engine::SpriteRenderer>();
            // The shadow is added before the flasher, so the flasher joins an object that already
            // has both of its renderers.
            Child(sprite, "Shadow")->AddComponent<engine::SpriteRenderer>();
            overlays.push_back(sprite->AddComponent<ColorOverlayFlasher>());
            overlays.back()->Flash(engine::Color::white(), 1e6f); // in flight for the whole run
        }
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* ring = Child(root, "Ring" + std::to_string(i));
            ring->AddComponent<engine::MeshRenderer>();
            ring->AddComponent<TextureOffset>()->OffsetSpeed = {0.25f, 0.1f};
            engine::GameObject* wave = Child(root, "Wave" + std::to_string(i));
            wave->AddComponent<engine::MeshRenderer>();
            wave->AddComponent<ScrollMaterial>();
        }
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* sprite = engine::GameObject::Create("ScrollSprite" + std::to_string(i));
            // The object stays inactive until its scroll settings are in place, so activation
            // finds ScrollOnAwake already true.
            sprite->SetActive(false);
            sprite->transform()->SetParent(root->transform(), false);
            sprite->AddComponent<engine::SpriteRenderer>();
            auto* scroll = sprite->AddComponent<ScrollSpriteMaterial>();
            scroll->ScrollOnAwake = true;
            scroll->scrollSpeed = {0.3f, 0.0f};
            sprite->SetActive(true);
        }
        engine::Canvas* canvas = engine::FindObjectOfType<engine::Canvas>();
        // Gives 10 - 8 = 2 tiles. They go under the canvas found above rather than under root, and
        // without a canvas they stay unparented.
        for (int i = 0; i < kScrollers - 8; ++i) {
            engine::GameObject* tile = engine::GameObject::Create("Tile" + std::to_string(i));
            if (canvas != nullptr) tile->transform()->SetParent(canvas->transform(), false);
            tile->AddComponent<engine::Image>()->materialName = "UITileScroll";
            tile->AddComponent<OffsetTileSprite>()->scrollSpeed = {0.04f, 0.02f};
        }
    }
};

void CampFrame(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count.
    // Each call builds a new camp, outside the timed loop.
    Camp camp(false);
    for (auto _ : state) engine::Engine::Step();
}

void CampFrameWithEffects(benchmark::State& state) {
    Camp camp(true);
    for (auto _ : state) engine::Engine::Step();
    state.counters["toon"] = static_cast<double>(engine::FindObjectsOfType<ToonMaterialFlasher>().size());
    state.counters["overlays"] = static_cast<double>(engine::FindObjectsOfType<ColorOverlayFlasher>().size());
}

BENCHMARK(CampFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CampFrameWithEffects)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The subtraction is left to the reader: frames of 900 us and 1050 us would mean 150 us of
    // effects, within budget. The exit code does not depend on the result.
    std::printf("Budget: %d toon flashes on %d-renderer models, %d sprite overlays and %d scrolling materials "
                "under 200 us over the camp frame without them (CampFrameWithEffects - CampFrame).\n",
                kToonModels, kRenderersPerModel, kSpriteOverlays, kScrollers);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
