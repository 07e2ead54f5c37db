#include <gtest/gtest.h>

#include <set>

#include "core/data/CsvReader.h"
#include "core/localization/LocalizationKeys.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

class ShippedContent : public testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::Resources::SetContentRoot(STONECLAW_CONTENT_DIR);
    }

    /// The keys that have an English text.
    static std::set<std::string> EnglishKeys() {
        auto keys = CSVReader::ReadPreprocessedArray(
            *engine::Resources::LoadText("Data/Localization/LOCALIZATION_KEY"));
        auto texts = CSVReader::ReadPreprocessedArray(
            *engine::Resources::LoadText("Data/Localization/LOCALIZATION_EN"));
        keys.resize(std::min(keys.size(), texts.size()));
        return {keys.begin(), keys.end()};
    }
};

TEST_F(ShippedContent, LoadsWithoutAFault) {
    DataFaults faults(DataFaults::Mode::Throw);
    ASSERT_NO_THROW(GameConfig::SetCurrent(GameConfig::Load(GameConfig::kResourceName, faults)));
    ASSERT_NO_THROW(DataLoader("Game_Data", faults));
}

TEST_F(ShippedContent, EveryKeyTheCodeAsksForHasAnEnglishText) {
    auto english = EnglishKeys();
    for (const auto& key : LocalizationKeys::CodeKeys())
        EXPECT_TRUE(english.count(key)) << key;
    // Key families over the content.
    DataLoader& data = DataLoader::Instance();
    for (const auto& dino : data.DinoData)
        EXPECT_TRUE(english.count(dino.value.name())) << dino.value.name();
    for (const auto& building : data.BuildingUpgradeData)
        for (const auto& level : building.value)
            EXPECT_TRUE(english.count(level.name)) << level.name;
}

} // namespace
} // namespace game
