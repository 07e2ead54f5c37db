// A scene document lists its configuration assets by id, and the scene's
// ScriptableInstance then hands out the registry's one object of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ScriptableAssets.h"
#include "core/ScriptableInstance.h"
#include "core/StaticScriptable.h"
#include "engine/scene/DocumentWriter.h"
#include "engine/util/Debug.h"
#include "tests/engine/io/TempFolderFixture.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// A plain struct with no base class, which shows that an asset can be any type. The tests compare
// the addresses of its objects, not the value.
struct ListedTuning {
    int value = 3;
};

class ScriptableDocumentTest : public ::testing::Test {
protected:
    ScriptableDocumentTest() {
        // WriteScene opens a file in this folder, and an ofstream does not create missing
        // directories.
        std::filesystem::create_directories(root_.path() / "scenes");
        game_.UseContent(root_.path());
        // The factory makes a new object at each call, so equal pointers in the tests prove that
        // the registry kept the one it made.
        ScriptableAssets::Register("doc.tuning", [] { return ScriptableAsset::Of(std::make_shared<ListedTuning>()); });
    }
    // The instance cache belongs to the type and not to the fixture, so it is cleared here to keep
    // one test's object out of the next.
    ~ScriptableDocumentTest() override { StaticScriptable<ListedTuning>::CleanupInstanceCache(); }

    // The list is pasted into the document as it stands, so it must be a valid JSON array. The
    // stream is a temporary: the file is flushed and closed at the end of the statement, before a
    // test loads the scene.
    void WriteScene(const std::string& list) {
        std::ofstream(root_.path() / "scenes" / "Listed.json")
            << R"({"objects": [{"name": "Scriptables", "components": [{"type": "ScriptableInstance", "scriptableMap": )"
            << list << "}]}]}";
    }

    support::GameHarness game_;
    engine::testing::TempFolder root_;
};

TEST_F(ScriptableDocumentTest, ListedIdsResolveToTheRegistrysObjects) {
    WriteScene(R"(["doc.tuning"])");
    std::string error;
    ASSERT_TRUE(game_.LoadScene("Listed", &error)) << error;
    // The lookup goes by type alone; the id was named only in the scene document.
    std::shared_ptr<ListedTuning> listed = StaticScriptable<ListedTuning>::Instance();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed, ScriptableAssets::Find("doc.tuning").As<ListedTuning>());
    auto* holder = engine::GameObject::Find("Scriptables")->GetComponent<ScriptableInstance>();
    // Writing the component gives back the list of ids, not the contents of the assets, so the
    // document survives a round trip.
    EXPECT_EQ(engine::WriteComponent(*holder)["scriptableMap"], engine::Json::parse(R"(["doc.tuning"])"));
}

TEST_F(ScriptableDocumentTest, AnUnknownIdIsLoggedAndSkipped) {
    WriteScene(R"(["doc.missing", "doc.tuning"])");
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(game_.LoadScene("Listed", &error)) << error;
    EXPECT_TRUE(log.Contains("unknown configuration asset \"doc.missing\"", engine::LogLevel::Error));
    auto* holder = engine::GameObject::Find("Scriptables")->GetComponent<ScriptableInstance>();
    // Two ids were listed and one entry results: the unknown id leaves no empty slot behind.
    ASSERT_EQ(holder->scriptableMap.size(), 1u);
    EXPECT_EQ(holder->scriptableMap[0], ScriptableAssets::Find("doc.tuning"));
}

TEST(ScriptableAssetsRegistry, EveryAssetOfTheGameIsRegisteredByItsOwnFileFromStartUp) {
    // Each registers itself where it is defined; none waits for a first lookup to be declared.
    const std::vector<std::string> ids = ScriptableAssets::Ids();
    // Only presence is checked, so ids that other tests register in the same process do no harm.
    for (const char* id : {"AnalyticsManager", "MediationAdManager", "NotificationsManager", "CountryTiers",
                           "GameConfig", "PrefabConfig", "VFXConfig", "AudioConfig", "ContextUIConfig", "IAPConfig",
                           "AudioClips"}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
}

// A kept lookup gives what Find gives after every change of the table, and never an entry
// a reset took away.
TEST(ScriptableAssetsRegistry, AKeptLookupFollowsEveryChangeOfTheTable) {
    // Static, so the lambdas below can use it without a capture. Those in the steps must stay free
    // of captures to convert to plain function pointers.
    static bool lateReady = false;
    const auto make = [] { return ScriptableAsset::Of(std::make_shared<ListedTuning>()); };
    ScriptableAssets::Register("kept.tuning", make);
    // Until lateReady is set this factory returns an empty asset, so an early lookup finds nothing
    // and a later one has to try again.
    ScriptableAssets::Register("kept.late", [] { return lateReady ? ScriptableAsset::Of(std::make_shared<ListedTuning>()) : ScriptableAsset{}; });
    // This id has an object but no factory, so nothing can make it anew after the reset.
    ScriptableAssets::Set("kept.placed", make());
    struct Step {
        const char* what;
        void (*change)();
    };
    const Step steps[] = {
        {"first lookups", [] {}},
        {"an asset put in place", [] { ScriptableAssets::Set("kept.tuning", ScriptableAsset::Of(std::make_shared<ListedTuning>())); }},
        {"a second registration", [] { ScriptableAssets::Register("kept.tuning", [] { return ScriptableAsset::Of(std::make_shared<ListedTuning>()); }); }},
        {"a late factory ready", [] { lateReady = true; }},
        {"a reset", [] { ScriptableAssets::ResetForTests(); }},
    };
    // These objects live through all the steps, so a result kept too long shows up at the next
    // change. The typed lookups have their own set, so they cannot profit from a refresh done by
    // the untyped ones.
    ScriptableAssets::Kept tuning, late, placed;
    ScriptableAssets::Kept tuningTyped, lateTyped, placedTyped;
    for (const Step& step : steps) {
        step.change();
        for (auto [kept, id] : {std::pair{&tuning, "kept.tuning"}, {&late, "kept.late"}, {&placed, "kept.placed"}}) {
            // The kept lookup is asked before the registry, so it must notice the change by itself
            // and cannot lean on a plain Find that came first.
            const ScriptableAsset& found = kept->Find(id);
            const bool made = static_cast<bool>(found);  // before Find could make it
            EXPECT_EQ(made, static_cast<bool>(ScriptableAssets::Find(id))) << step.what << ": " << id;
            // Comparing addresses is stricter than comparing contents: the kept lookup must refer
            // to the very entry the registry returns, even when that entry is empty.
            EXPECT_EQ(&found, &ScriptableAssets::Find(id)) << step.what << ": " << id;
            EXPECT_EQ(found.As<ListedTuning>(), ScriptableAssets::Find(id).As<ListedTuning>()) << step.what << ": " << id;
        }
        // The typed pointer a kept lookup hands out follows the same changes.
        for (auto [kept, id] : {std::pair{&tuningTyped, "kept.tuning"}, {&lateTyped, "kept.late"}, {&placedTyped, "kept.placed"}}) {
            // For kept.late both sides are null in the first three steps and point to an object
            // from the fourth on.
            ListedTuning* typed = kept->Get<ListedTuning>(id);
            EXPECT_EQ(typed, ScriptableAssets::Find(id).As<ListedTuning>().get()) << step.what << ": " << id;
        }
    }
    // The factory outlives the reset and lateReady is still true, so this asset can be made again.
    EXPECT_TRUE(late.Find("kept.late"));
    EXPECT_FALSE(placed.Find("kept.placed"));  // put in place only: the reset dropped it
}

} // namespace
} // namespace game
