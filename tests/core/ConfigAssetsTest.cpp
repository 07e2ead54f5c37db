/*
 * Checks configuration assets parsed from JSON text and the static id tables that they fill.
 * Initialize merges an asset's entries into a table shared by the whole process: an equal id is
 * overwritten and ids missing from the new list stay. Tests of those tables therefore clear them
 * before use. The parameterized part repeats the merge check over four tables and lets a scene's
 * ScriptableInstance trigger Initialize, while the product list is read straight from its asset.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "FoundationFixture.h"
#include "core/ScriptableInstance.h"
#include "core/config/ConfigAssets.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"

namespace game {
namespace {

// Throw mode makes a mistake in a test's JSON end that test at the parse, instead of leaving a
// half-filled asset to confuse later expectations.
template <class T> std::shared_ptr<T> Parse(const std::string& text) {
    DataFaults faults(DataFaults::Mode::Throw);
    return ParseConfigAsset<T>(text, "config/Test", faults);
}

TEST(PrefabConfig, LaterEntriesWinAndLookupsDrawEveryTemplate) {
    // The table is static and may hold entries from another test in the same process.
    PrefabConfig::cache().clear();
    auto config = Parse<PrefabConfig>(R"({"type": "PrefabConfig", "id": "Prefabs", "prefabs": [
        {"id": "tree", "prefabs": ["oak"]},
        {"id": "tree", "prefabs": ["pine_a", "pine_b", "pine_c"]},
        {"id": "rock", "prefabs": ["rock_0"]}, {"id": "empty", "prefabs": []}]})");
    config->Initialize();
    // The fixed seed makes the draws below repeatable.
    engine::Random::InitState(1);
    std::set<std::string> drawn;
    // With even draws, the chance that 60 of them miss one of the three templates is about 3 *
    // (2/3)^60, far below one in a billion. "oak" must not appear, because the second "tree" entry
    // replaced the first instead of adding to it.
    for (int i = 0; i < 60; ++i)
        drawn.insert(PrefabConfig::GetPrefab("tree"));
    EXPECT_EQ(drawn, (std::set<std::string>{"pine_a", "pine_b", "pine_c"}));

    // A later set-up without "rock" keeps it.
    Parse<PrefabConfig>(R"({"type": "PrefabConfig", "prefabs": [{"id": "tree", "prefabs": ["oak"]}]})")
        ->Initialize();
    // Taken after Initialize, so only the two lookups that follow could move the generator.
    const engine::Random::State before = engine::Random::state();
    EXPECT_EQ(PrefabConfig::GetPrefab("rock"), "rock_0");
    EXPECT_EQ(PrefabConfig::GetPrefab("tree"), "oak");
    EXPECT_EQ(engine::Random::state(), before) << "a single template draws nothing from the shared generator";

    engine::LogCapture log;
    EXPECT_THROW(PrefabConfig::GetPrefab("cloud"), std::out_of_range);
    // "empty" is in the table but has no template to give, so it is refused just like an unknown
    // id.
    EXPECT_THROW(PrefabConfig::GetPrefab("empty"), std::out_of_range);
    EXPECT_TRUE(log.Contains("Can't find prefab id or prefab reference : cloud", engine::LogLevel::Error));
}

TEST(PrefabConfig, FindPrefabGivesNoneForWhatGetPrefabRefusesAndLogsTheSame) {
    PrefabConfig::cache().clear();
    Parse<PrefabConfig>(R"({"type": "PrefabConfig", "prefabs": [
        {"id": "rock", "prefabs": ["rock_0"]}, {"id": "empty", "prefabs": []}]})")
        ->Initialize();
    struct Case {
        std::string_view id;
        const char* found; // null: none
    };
    // "Rock" differs from a listed id only in case and must not be found.
    for (const Case& c : {Case{"rock", "rock_0"}, Case{"cloud", nullptr}, Case{"empty", nullptr}, Case{"Rock", nullptr}}) {
        SCOPED_TRACE(std::string(c.id));
        // A new capture for each case keeps the error counts below from including messages of
        // earlier cases.
        engine::LogCapture log;
        const std::string* chosen = PrefabConfig::FindPrefab(c.id);
        const std::string message = "Can't find prefab id or prefab reference : " + std::string(c.id);
        if (c.found != nullptr) {
            // Stops the test here on null, since the next line dereferences the pointer.
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(*chosen, c.found);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        } else {
            EXPECT_EQ(chosen, nullptr);
            EXPECT_TRUE(log.Contains(message, engine::LogLevel::Error));
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        }
    }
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
    EXPECT_EQ(AudioConfig::FindAudio("bang"), nullptr);
    // Compares addresses, so a lookup that handed out a copy of the entry would fail even with
    // equal contents.
    EXPECT_EQ(AudioConfig::FindAudio("pop"), &AudioConfig::GetAudio("pop")) << "the same entry, not a copy";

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
    // Id() yields the AndroidId on the platform where the tests run, not the iOSId.
    EXPECT_EQ(iap->Consumables[0].Id(), "gems_1");
    EXPECT_EQ(iap->NonConsumables[0].Id(), "vip_no_ads");

    // Collect mode records the fault and lets the parse return, so its text can be examined. The
    // entry says "prefab" where the format has "prefabs", and the reported path names the list
    // index as well as the field.
    DataFaults faults(DataFaults::Mode::Collect);
    ParseConfigAsset<VFXConfig>(R"({"type": "VFXConfig", "map": [{"id": "hit", "prefab": "x"}]})",
                                "config/VFX", faults);
    ASSERT_EQ(faults.All().size(), 1u);
    EXPECT_EQ(faults.All()[0].Text(), "config/VFX: field \"map[0].prefab\": unknown field");
}

} // namespace
} // namespace game

namespace game {
namespace {

/// One id table set up by two scenes in turn: the first lists ids "a" and "b", the second "a" again.
struct RefillCase {
    const char* name;
    const char* first;
    const char* second;
    // Plain function pointers are enough because the lambdas in the table capture nothing.
    void (*clear)();
    ScriptableAsset (*parse)(const std::string& text);
    /// The cached value of an id as text; "" when the id is not cached.
    std::string (*lookup)(std::string_view id);
};

// Wraps the typed asset in the common ScriptableAsset, which gives all four asset types the same
// signature for the parse column.
template <class T> ScriptableAsset ParseEntry(const std::string& text) {
    return ScriptableAsset::Of(Parse<T>(text));
}

// Puts a comma before every id but the first: "a1" and "b1" give "a1,b1". An empty list gives "",
// the same text that lookup uses for an uncached id, so the rows below list at least one value per
// id.
std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}

// In each row the second text changes "a" from a1 to a2 and omits "b", so one pass shows both
// overwriting and keeping.
const RefillCase kRefillCases[] = {
    {"Prefabs",
     R"({"type": "PrefabConfig", "prefabs": [{"id": "a", "prefabs": ["a1"]}, {"id": "b", "prefabs": ["b1"]}]})",
     R"({"type": "PrefabConfig", "prefabs": [{"id": "a", "prefabs": ["a2"]}]})",
     [] { PrefabConfig::cache().clear(); }, ParseEntry<PrefabConfig>,
     [](std::string_view id) {
         // Searches the table directly, because GetPrefab logs an error and throws for an absent
         // id, and the test needs "" instead.
         auto it = PrefabConfig::cache().find(id);
         return it == PrefabConfig::cache().end() ? std::string() : Joined(it->second);
     }},
    {"Effects",
     R"({"type": "VFXConfig", "map": [{"id": "a", "prefabs": ["a1"]}, {"id": "b", "prefabs": ["b1"]}]})",
     R"({"type": "VFXConfig", "map": [{"id": "a", "prefabs": ["a2"]}]})", [] { VFXConfig::cache().clear(); },
     ParseEntry<VFXConfig>,
     [](std::string_view id) {
         auto it = VFXConfig::cache().find(id);
         return it == VFXConfig::cache().end() ? std::string() : Joined(it->second);
     }},
    {"Sounds",
     R"({"type": "AudioConfig", "AudioClips": [{"id": "a", "audioClip": ["a1"]}, {"id": "b", "audioClip": ["b1"]}]})",
     R"({"type": "AudioConfig", "AudioClips": [{"id": "a", "audioClip": ["a2"]}]})",
     [] { AudioConfig::GetCache().clear(); }, ParseEntry<AudioConfig>,
     [](std::string_view id) {
         // Asks ContainsAudio first, since GetAudio throws for an id that is not cached.
         return AudioConfig::ContainsAudio(id) ? Joined(AudioConfig::GetAudio(id).audioClip) : std::string();
     }},
    {"Widgets",
     R"({"type": "ContextUIConfig", "map": [{"id": "a", "ContextUi": "a1"}, {"id": "b", "ContextUi": "b1"}]})",
     R"({"type": "ContextUIConfig", "map": [{"id": "a", "ContextUi": "a2"}]})",
     [] { ContextUIConfig::cache().clear(); }, ParseEntry<ContextUIConfig>,
     [](std::string_view id) {
         const ContextUIMap* entry = ContextUIConfig::GetContextUI(id);
         return entry ? entry->ContextUi : std::string();
     }},
};

class IdTableRefill : public testing::FoundationTest, public ::testing::WithParamInterface<RefillCase> {
protected:
    /// A scene whose ScriptableInstance lists the asset; setting it up runs Initialize.
    static void SetUpScene(const std::string& name, ScriptableAsset asset) {
        engine::Scene scene = engine::SceneManager::CreateScene(name);
        auto* go = engine::GameObject::Create("Scriptables", scene);
        // The object stays inactive while the component is added and its list filled, so set-up
        // runs on activation with the asset already listed. On an active object the set-up could
        // run before the list is there.
        go->SetActive(false);
        go->AddComponent<ScriptableInstance>()->scriptableMap = {std::move(asset)};
        go->SetActive(true);
    }
};

TEST_P(IdTableRefill, EachSceneRefillsTheSharedCacheAndEqualIdsAreOverwritten) {
    const RefillCase& c = GetParam();
    // Starting from an empty table means "a1" below can only have come from the first scene.
    c.clear();
    SetUpScene("First", c.parse(c.first));
    EXPECT_EQ(c.lookup("a"), "a1");
    SetUpScene("Second", c.parse(c.second));
    EXPECT_EQ(c.lookup("a"), "a2") << "the later set-up wins";
    EXPECT_EQ(c.lookup("b"), "b1") << "ids the later list lacks stay";
    EXPECT_EQ(c.lookup("A"), "") << "ids are case-sensitive";
    // Leaves no test ids behind in the static table. The checks above are EXPECT, not ASSERT, so a
    // failed one does not skip this line.
    c.clear();
}

// Uses the row's name as the test suffix; GoogleTest requires such names to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Tables, IdTableRefill, ::testing::ValuesIn(kRefillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IAPConfig, ProductIdsAreConsumablesThenNonConsumablesInListOrder) {
    auto iap = Parse<IAPConfig>(R"({"type": "IAPConfig",
        "Consumables": [{"AndroidId": "gems_2", "iOSId": "i2"}, {"AndroidId": "gems_1", "iOSId": "i1"}],
        "NonConsumables": [{"AndroidId": "no_ads", "iOSId": "i3"}]})");
    // "gems_2" stays ahead of "gems_1", which shows that the ids keep their list order and are not
    // sorted.
    EXPECT_EQ(iap->ProductIds(), (std::vector<std::string>{"gems_2", "gems_1", "no_ads"}));
    EXPECT_TRUE(iap->IsNonConsumable("no_ads"));
    EXPECT_FALSE(iap->IsNonConsumable("gems_1"));
    EXPECT_FALSE(iap->IsNonConsumable("i3")) << "products are known by their Android id";
}

} // namespace
} // namespace game
