#include <gtest/gtest.h>

#include <set>

#include "core/config/ConfigAssets.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"

namespace game {
namespace {

template <class T> std::shared_ptr<T> Parse(const std::string& text) {
    DataFaults faults(DataFaults::Mode::Throw);
    return ParseConfigAsset<T>(text, "config/Test", faults);
}

TEST(PrefabConfig, LaterEntriesWinAndLookupsDrawEveryTemplate) {
    PrefabConfig::cache().clear();
    auto config = Parse<PrefabConfig>(R"({"type": "PrefabConfig", "id": "Prefabs", "prefabs": [
        {"id": "tree", "prefabs": ["oak"]},
        {"id": "tree", "prefabs": ["pine_a", "pine_b", "pine_c"]},
        {"id": "rock", "prefabs": ["rock_0"]}, {"id": "empty", "prefabs": []}]})");
    config->Initialize();
    engine::Random::InitState(1);
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i)
        drawn.insert(PrefabConfig::GetPrefab("tree"));
    EXPECT_EQ(drawn, (std::set<std::string>{"pine_a", "pine_b", "pine_c"}));

    // A later set-up without "rock" keeps it.
    Parse<PrefabConfig>(R"({"type": "PrefabConfig", "prefabs": [{"id": "tree", "prefabs": ["oak"]}]})")
        ->Initialize();
    EXPECT_EQ(PrefabConfig::GetPrefab("rock"), "rock_0");
    EXPECT_EQ(PrefabConfig::GetPrefab("tree"), "oak");

    engine::LogCapture log;
    EXPECT_THROW(PrefabConfig::GetPrefab("cloud"), std::out_of_range);
    EXPECT_THROW(PrefabConfig::GetPrefab("empty"), std::out_of_range);
    EXPECT_TRUE(log.Contains("Can't find prefab id or prefab reference : cloud", engine::LogLevel::Error));
}

TEST(ConfigAssets, AudioWidgetsAndProducts) {
    AudioConfig::GetCache().clear();
    Parse<AudioConfig>(
        R"({"type": "AudioConfig", "AudioClips": [{"id": "pop", "audioClip": ["pop_0", "pop_1"]}]})")
        ->Initialize();
    EXPECT_TRUE(AudioConfig::ContainsAudio("pop"));
    EXPECT_FALSE(AudioConfig::ContainsAudio("Pop"));
    EXPECT_EQ(AudioConfig::GetAudio("pop").audioClip.size(), 2u);
    EXPECT_EQ(AudioConfig::GetAudio("pop").index, 0);
    EXPECT_THROW(AudioConfig::GetAudio("bang"), std::out_of_range);

    ContextUIConfig::cache().clear();
    Parse<ContextUIConfig>(
        R"({"type": "ContextUIConfig", "map": [{"id": "floating_text", "ContextUi": "ft"}]})")
        ->Initialize();
    ASSERT_NE(ContextUIConfig::GetContextUI("floating_text"), nullptr);
    EXPECT_EQ(ContextUIConfig::GetContextUI("floating_text")->ContextUi, "ft");
    EXPECT_EQ(ContextUIConfig::GetContextUI("nothing"), nullptr);

    auto iap = Parse<IAPConfig>(
        R"({"type": "IAPConfig", "Consumables": [{"AndroidId": "gems_1", "iOSId": "ios.gems_1"}],
        "NonConsumables": [{"AndroidId": "vip_no_ads", "iOSId": "ios.vip"}]})");
    EXPECT_EQ(iap->Consumables[0].Id(), "gems_1");
    EXPECT_EQ(iap->NonConsumables[0].Id(), "vip_no_ads");

    DataFaults faults(DataFaults::Mode::Collect);
    ParseConfigAsset<VFXConfig>(R"({"type": "VFXConfig", "map": [{"id": "hit", "prefab": "x"}]})",
                                "config/VFX", faults);
    ASSERT_EQ(faults.All().size(), 1u);
    EXPECT_EQ(faults.All()[0].Text(), "config/VFX: field \"map[0].prefab\": unknown field");
}

} // namespace
} // namespace game
