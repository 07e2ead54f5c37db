// The country tiers and the retention notifications as configuration assets:
// read from their packaged documents, and found by the scenes that list them.
#include <gtest/gtest.h>

#include "core/ScriptableAssets.h"
#include "core/ScriptableInstance.h"
#include "core/StaticScriptable.h"
#include "economy/config/EconomyAssetDocument.h"
#include "economy/country/CountryTiers.h"
#include "economy/notifications/NotificationsManager.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"

namespace game {
namespace {

// Checks the two economy assets along their whole path: parsing the shipped documents, reporting
// faults in bad ones, and being found at run time. The parsing tests hand a DataFaults collector
// to the loader and then inspect what it gathered. The last test goes through the scene side
// instead, where a ScriptableInstance component lists asset ids and StaticScriptable then hands
// out the matching objects.
TEST(EconomyAssets, TheShippedDocumentsRead) {
    DataFaults faults(DataFaults::Mode::Collect);
    auto notifications = NotificationsManager::Load(faults);
    auto tiers = CountryTiers::Load(faults);
    for (const auto& f : faults.All())
        ADD_FAILURE() << f.Text();
    // Stops here if either load gave nothing, as the checks below dereference both.
    ASSERT_TRUE(notifications && tiers);

    EXPECT_EQ(notifications->QuietHourStart, 23);
    EXPECT_EQ(notifications->QuietHourEnd, 8);
    ASSERT_FALSE(notifications->RetentionNotifications.empty());
    for (const auto& entry : notifications->RetentionNotifications) {
        // The manager skips an entry without texts when it schedules, so such an entry in the
        // shipped document would never be shown.
        EXPECT_FALSE(entry.ContentOptions.empty()) << entry.DelayHours;
        for (const auto& option : entry.ContentOptions)
            EXPECT_FALSE(option.Title.empty() || option.Message.empty());
    }
    EXPECT_FALSE(tiers->Tier1Countries.empty());
    EXPECT_EQ(tiers->Tier1Countries[0], CountryCode::US);
}

TEST(EconomyAssets, DocumentFaultsNameTheField) {
    // One collector serves both documents, so the faults of the second follow those of the first.
    DataFaults faults(DataFaults::Mode::Collect);
    ParseEconomyAsset<CountryTiers>(R"({"type":"CountryTiers","Tier1Countries":["US","XX"],"Tier4":[]})",
                                    "config/CountryTiers", "CountryTiers", faults);
    ParseEconomyAsset<NotificationsManager>(
        R"({"type":"NotificationsManager","RetentionNotifications":[{"DelayHours":"one"}]})",
        "config/NotificationsManager", "NotificationsManager", faults);
    std::vector<std::string> texts;
    for (const auto& f : faults.All())
        texts.push_back(f.field + ": " + f.message);
    // Comparing the whole list also fixes the number and order of faults. Indexes count from 0:
    // "US" at [0] passes and "XX" at [1] is reported, and reading goes on to Tier4 after it.
    EXPECT_EQ(texts, (std::vector<std::string>{"Tier1Countries[1]: \"XX\" is not a known value",
                                               "Tier4: unknown field",
                                               "RetentionNotifications[0].DelayHours: expected an integer"}));
}

TEST(EconomyAssets, ScenesFindThemThroughTheirIds) {
    engine::Engine::Reset();
    auto* holder = engine::GameObject::Create("assets")->AddComponent<ScriptableInstance>();
    // The ids must be set before Instance is asked, since the holder is what makes the assets
    // reachable from a scene.
    holder->SetScriptableIds({CountryTiers::ASSET_ID, NotificationsManager::ASSET_ID});
    auto tiers = StaticScriptable<CountryTiers>::Instance();
    auto notifications = StaticScriptable<NotificationsManager>::Instance();
    ASSERT_TRUE(tiers && notifications);
    // Both routes must give the same object, not two copies loaded from one document.
    EXPECT_EQ(tiers, ScriptableAssets::Find(CountryTiers::ASSET_ID).As<CountryTiers>());
    EXPECT_FALSE(notifications->RetentionNotifications.empty());
    engine::Engine::Reset();
}

} // namespace
} // namespace game
