/*
 * Tests the shipped content folder against what the code asks of it. The first part loads the
 * configuration, tables and language files directly and collects or throws their faults. The
 * middle part copies the folder, damages one thing per case and expects the data check to report
 * exactly that. The last part boots the camp through the game harness and checks templates, squad
 * members, and the tasks and orders against what the camp offers at the level in question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/boot/GameLayers.h"
#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "core/config/GameConfig.h"
#include "core/config/ConfigAssets.h"
#include "core/data/ContentChecks.h"
#include "core/data/CsvReader.h"
#include "core/data/DataCheck.h"
#include "core/data/EnumNames.h"
#include "core/localization/LocalizationFiles.h"
#include "core/localization/LocalizationKeys.h"
#include "core/save/Database.h"
#include "economy/chests/ChestRVSpawnController.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "modes/squad/PlayerSquadController.h"
#include "tests/core/DataTestSupport.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerForceMountTrigger.h"
#include "world/enemies/DinoGroupSpawnPoint.h"
#include "tests/support/BuildPaths.h"

namespace game {
namespace {

class ShippedContent : public testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Set after the base fixture's own SetUp, so the shipped folder is the content root that
        // the test body sees.
        engine::Resources::SetContentRoot(::support::ContentDir());
    }

    /// The keys that have an English text.
    static std::set<std::string> EnglishKeys() {
        // Keys and texts are parallel lists: a text belongs to the key at the same position.
        auto keys = CSVReader::ReadPreprocessedArray(
            *engine::Resources::LoadText("Data/Localization/LOCALIZATION_KEY"));
        auto texts = CSVReader::ReadPreprocessedArray(
            *engine::Resources::LoadText("Data/Localization/LOCALIZATION_EN"));
        // Cuts the keys to the number of texts, so a key past the last text counts as having none.
        // With 339 keys and 338 texts the last key drops out; surplus texts change nothing.
        keys.resize(std::min(keys.size(), texts.size()));
        return {keys.begin(), keys.end()};
    }

    // Puts one fault on a line, so a failed test shows the whole collection at once.
    static std::string Report(const DataFaults& faults) {
        std::string text;
        for (const DataFault& fault : faults.All()) text += fault.Text() + "\n";
        return text;
    }
};

TEST_F(ShippedContent, LoadsWithoutAFault) {
    // In this mode a fault surfaces as an exception, so the absence of a throw is the whole check.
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
    // The names in the tables are themselves localization keys, so a new dinosaur or building
    // level needs an English entry too. The list of code keys above cannot cover them, as they
    // come from the content.
    for (const auto& dino : data.DinoData)
        EXPECT_TRUE(english.count(dino.value.name())) << dino.value.name();
    for (const auto& building : data.BuildingUpgradeData)
        for (const auto& level : building.value)
            EXPECT_TRUE(english.count(level.name)) << level.name;
}

TEST_F(ShippedContent, EveryShippedLanguageHasATextForEveryKey) {
    DataFaults faults(DataFaults::Mode::Collect);
    auto config = GameConfig::Load(GameConfig::kResourceName, faults);
    ASSERT_TRUE(config);
    // With fewer than two languages the loop below would compare no translation with another.
    ASSERT_GE(config->Languages.size(), 2u);
    auto keys = LocalizationFiles::ReadEntries(LocalizationFiles::KeyResource());
    ASSERT_TRUE(keys);
    for (const auto& language : config->Languages) {
        auto texts = LocalizationFiles::ReadEntries(LocalizationFiles::LanguageResource(language.Code));
        ASSERT_TRUE(texts) << language.Code;
        // Entries are matched by position, so a count that differs means that some key has no text
        // or some text no key.
        EXPECT_EQ(texts->size(), keys->size()) << language.Code;
    }
    // Adds its findings to the collection that already holds any fault from loading the config, so
    // the last line judges both.
    CheckLanguageTables(*config, faults);
    EXPECT_TRUE(faults.Empty()) << Report(faults);
}

TEST_F(ShippedContent, EveryTemplateIdTheContentAndTheCodeNameHasAPrefabConfigEntry) {
    DataFaults faults(DataFaults::Mode::Collect);
    auto config = GameConfig::Load(GameConfig::kResourceName, faults);
    ASSERT_TRUE(config);
    GameConfig::SetCurrent(config);
    // A loader of its own instead of the shared instance, so the faults of loading the tables land
    // in the same collection as those of the template check.
    DataLoader data("Game_Data", faults);
    CheckNamedTemplates(data, *config, faults);
    EXPECT_TRUE(faults.Empty()) << Report(faults);
}

/// A copy of the shipped content with one thing taken away, as a mod or a careless edit would.
struct MissingCase {
    // Becomes part of both the test's name and the folder's name, so it must be unique and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Receives the root of the copy and changes files there; the shipped folder itself is not
    // touched.
    std::function<void(const std::filesystem::path&)> edit;
    std::string line; ///< what `data check` must report
    int faults = 1;   ///< and how many faults in all (an id may have several namers)
    // GoogleTest finds this function through the argument's type and prints the case by its name;
    // without it the parameter would appear as a dump of bytes.
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

// A missing file gives an empty stream, for which parse throws just as it does for malformed JSON,
// so a wrong path cannot pass as an empty document.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Replaces the whole file. Binary mode keeps line breaks and separator characters exactly as
// given.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The empty braces build the end-of-stream iterator, so the pair spans the whole file. A file
    // that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::function<void(const std::filesystem::path&)> DropTemplateEntry(std::string id) {
    // The id is captured by value, because the edit runs much later than this call, when the test
    // has made its copy.
    return [id](const std::filesystem::path& root) {
        auto file = root / "config/PrefabConfig.json";
        auto doc = ReadJson(file);
        auto& list = doc["prefabs"];
        // Removes each entry with this id. An id that has no entry leaves the document as it was,
        // and the test then fails for want of the expected fault.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e["id"] == id; }), list.end());
        WriteText(file, doc.dump(2));
    };
}

/// Rewrites the French file's entries.
std::function<void(const std::filesystem::path&)> EditFrench(std::function<void(std::vector<std::string>&)> edit) {
    return [edit](const std::filesystem::path& root) {
        auto file = root / "Data/Localization/LOCALIZATION_FR.txt";
        auto entries = CSVReader::ReadPreprocessedArray(ReadText(file));
        // Works on whole entries, so a case can drop or change one by position. After pop_back on
        // 339 entries 338 remain, and the report names entry 339, counted from one.
        edit(entries);
        std::string text;
        // Puts a line break and the record separator between entries but not before the first, so
        // that reading the file again yields the same list apart from the edit.
        for (size_t i = 0; i < entries.size(); ++i) text += (i ? "\n\x1E" : "") + entries[i];
        WriteText(file, text);
    };
}

class ContentMissingOneThing : public ShippedContent, public ::testing::WithParamInterface<MissingCase> {
protected:
    void TearDown() override {
        ShippedContent::TearDown();
        std::error_code ec;
        // copy_ is still empty if the test body never started, and then there is nothing to
        // delete. The error code overload keeps a failed deletion from throwing out of the
        // teardown.
        if (!copy_.empty()) std::filesystem::remove_all(copy_, ec);
    }
    std::filesystem::path copy_;
};

TEST_P(ContentMissingOneThing, DataCheckNamesIt) {
    // The process id and the case name keep runs side by side from sharing a folder.
    copy_ = std::filesystem::temp_directory_path() /
            ("stoneclaw_content_" + std::to_string(::getpid()) + "_" + GetParam().name);
    // A leftover folder with the same name has to go first: the recursive copy below does not
    // overwrite existing files and would throw on them.
    std::filesystem::remove_all(copy_);
    std::filesystem::copy(::support::ContentDir(), copy_, std::filesystem::copy_options::recursive);
    GetParam().edit(copy_);
    // Replaces the root set in SetUp once the edit is done, so the check reads the damaged copy
    // and not the shipped folder.
    engine::Resources::SetContentRoot(copy_);
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheck(out, err), 1);
    // The line break is part of the search, so the expected text must reach the end of its line
    // and cannot be just the start of a longer message.
    EXPECT_NE(err.str().find(GetParam().line + "\n"), std::string::npos) << GetParam().line << "\nin:\n" << err.str();
    // The exact count shows that the edit caused no further fault and that the rest of the shipped
    // content has none. It is 2 for enemy_form, where two places name the same id.
    EXPECT_EQ(out.str(), "data check: " + std::to_string(GetParam().faults) + " fault(s)\n")
        << "nothing else is wrong:\n"
        << err.str();
}

// The expected lines quote ids and positions from the shipped content, such as wave 4 of boss_3 or
// entry 339 of 339. A change of that content, like a new last key, needs the matching text here
// changed as well.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ContentMissingOneThing,
    ::testing::Values(
        MissingCase{"squad_member", DropTemplateEntry("squad_member"),
                    "the code: the template id \"squad_member\" (squad members) has no PrefabConfig entry"},
        MissingCase{"egg_4", DropTemplateEntry("egg_4"),
                    "the code: the template id \"egg_4\" (dropped eggs of rarity Legendary) has no PrefabConfig "
                    "entry"},
        MissingCase{"enemy_form", DropTemplateEntry("dino_l_4_enemy"),
                    "DINOS: column \"prefab\": the template id \"dino_l_4_enemy\" (the wild form of the kind "
                    "\"dino_l_4\") has no PrefabConfig entry",
                    2},
        MissingCase{"boss", DropTemplateEntry("dino_l_3_boss"),
                    "BOSSES: column \"prefab\": the template id \"dino_l_3_boss\" (wave 4 of \"boss_3\") has no "
                    "PrefabConfig entry"},
        MissingCase{"tribe_unit", DropTemplateEntry("tribe_chief_0"),
                    "ENEMY_TRIBES: column \"units\": the template id \"tribe_chief_0\" (a unit of \"tribe_3\") has "
                    "no PrefabConfig entry"},
        MissingCase{"stack_piece", DropTemplateEntry("trophy_stack"),
                    "ITEM_DATA: column \"harvestPrefab\": the template id \"trophy_stack\" (the item \"trophy\") "
                    "has no PrefabConfig entry"},
        MissingCase{"chest", DropTemplateEntry("chest_wheel_0"),
                    "config/GameConfig: field \"ChestSpawnParameters[2].Prefab\": the template id "
                    "\"chest_wheel_0\" has no PrefabConfig entry"},
        MissingCase{"plain_free_offer",
                    [](const std::filesystem::path& root) {
                        auto file = root / "config/GameConfig.json";
                        auto doc = ReadJson(file);
                        // Turns each free offer whose reward is not "dino" into a video offer,
                        // those for "worker" included. Free "dino" offers may stay, since the rule
                        // does not count them.
                        for (auto& row : doc["PossibleChestDrops"])
                            if (row["PurchaseMethod"] == "Free" && row["ChoiceReward"]["id"] != "dino")
                                row["PurchaseMethod"] = "RV";
                        WriteText(file, doc.dump(2));
                    },
                    "config/GameConfig: the offer list PossibleChestDrops has no free offer of neither \"dino\" "
                    "nor \"worker\" for every player"},
        MissingCase{"offer_fallback",
                    [](const std::filesystem::path& root) {
                        auto file = root / "config/GameConfig.json";
                        auto doc = ReadJson(file);
                        // The fault names the offer "meat_free", so this relies on that offer
                        // being the first row of the list.
                        doc["PossibleChestDrops"][0]["VipIdFallback"] = "no_such_offer";
                        WriteText(file, doc.dump(2));
                    },
                    "config/GameConfig: the offer \"meat_free\" falls back to \"no_such_offer\", no row of "
                    "PossibleChestDrops"},
        MissingCase{"empty_egg_table",
                    [](const std::filesystem::path& root) {
                        auto file = root / "config/GameConfig.json";
                        auto doc = ReadJson(file);
                        // The field stays present with the right type but no entries, so it is the
                        // rule about length that reports it and not a missing field.
                        doc["LeaderboardRankIndexEggRarityRewards"] = nlohmann::json::array();
                        WriteText(file, doc.dump(2));
                    },
                    "config/GameConfig: field \"LeaderboardRankIndexEggRarityRewards\" is empty: the leaderboard's "
                    "egg of each final place comes from it (one entry or more)"},
        MissingCase{"leaderboard_of_no_length",
                    [](const std::filesystem::path& root) {
                        auto file = root / "config/GameConfig.json";
                        auto doc = ReadJson(file);
                        // Zero is a well-formed number and passes as JSON; it is the lower limit
                        // of 1 second that it breaks.
                        doc["LeaderboardDuration"] = 0;
                        WriteText(file, doc.dump(2));
                    },
                    "config/GameConfig: field \"LeaderboardDuration\" is 0: each period ends as it starts and every "
                    "opening of the leaderboard pays an egg (1 second or more)"},
        MissingCase{"last_french_text", EditFrench([](auto& e) { e.pop_back(); }),
                    "Data/Localization/LOCALIZATION_FR: no text for the key \"UI.Label.ArenaPower\" (entry 339 of "
                    "339)"},
        MissingCase{"french_placeholder", EditFrench([](auto& e) { e[0] = "Niveau"; }),
                    "Data/Localization/LOCALIZATION_FR: the text of \"UI.Level\" has the placeholders and tags "
                    "none, the \"en\" text {0}"},
        MissingCase{"french_final_line_break", EditFrench([](auto& e) { e.back() += "\n"; }),
                    "Data/Localization/LOCALIZATION_FR: the text of \"UI.Label.ArenaPower\" has blanks or a line "
                    "break at an end"},
        MissingCase{"dialogue_key",
                    [](const std::filesystem::path& root) {
                        auto file = root / "config/DialogDataManager.json";
                        std::string text = ReadText(file);
                        // 25 is the length of the old key, so exactly that text is replaced, and
                        // only where it occurs first. If the key is no longer in the file, find
                        // returns npos and replace throws, which fails the test instead of leaving
                        // the copy unedited.
                        text.replace(text.find("Dialog.CampWelcome0.Text1"), 25, "Dialog.CampWelcome0.Text2");
                        WriteText(file, text);
                    },
                    "config/DialogDataManager: field \"DialogDataManager.DialogDatas[0].Texts[1].Description\": "
                    "the key \"Dialog.CampWelcome0.Text2\" is not in the key file"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game

namespace {

// The shipped templates in the running camp: each one PrefabConfig lists is made, lives a
// second of frames and is removed without a logged fault.
TEST(ShippedTemplates, EveryConfiguredTemplateCanBeMadeInTheCamp) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    // The shipped table itself: the process-wide cache may hold ids of earlier set-ups.
    game::DataFaults faults(game::DataFaults::Mode::Throw);
    auto table = game::ParseConfigAsset<game::PrefabConfig>(
        *engine::Resources::LoadText("config/PrefabConfig"), "config/PrefabConfig", faults);
    ASSERT_TRUE(table);
    // Guards against a table that loads nearly empty, for which the loops below would pass without
    // testing much.
    ASSERT_GE(table->prefabs.size(), 100u);
    // Opened after the boot, so messages of the start-up do not count, and kept until the objects
    // are removed, so faults during removal do.
    engine::LogCapture log;
    // Holds references instead of raw pointers, because an object may be gone before the second is
    // over; its reference then tests false and is passed over below.
    std::vector<engine::Ref<engine::GameObject>> made;
    for (const auto& [id, templates] : table->prefabs) {
        for (const std::string& name : templates) {
            engine::GameObject* object = engine::Prefabs::Instantiate(name);
            ASSERT_NE(object, nullptr) << id << ": " << name;
            object->transform()->SetPosition({400, 0, 400}); // far outside the camp
            made.emplace_back(object);
        }
    }
    game.StepSeconds(1);
    for (auto& object : made)
        if (object) engine::Destroy(object.Get());
    // Gives the removal frames to run in while the log is still being captured.
    game.StepFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // Turns each captured entry, whatever its level, into a failure that shows its message, where
    // the count above gives just a number.
    for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.message;
}

TEST(ShippedTemplates, AFilledSquadSlotSpawnsItsMember) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    auto slots = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"dino_c_0"});
    // The slots are stored before the controller is reset, so the instance made afterwards starts
    // from the one filled slot.
    game::Database::Instance().SetData(game::PlayerSquadController::kSlotsKey, slots, true);
    game::PlayerSquadController::ResetForTests();
    game::PlayerSquadController::Instance().SpawnSquad();
    const auto& members = game::PlayerSquadController::Instance().GetSpawnedSquadMembers();
    ASSERT_FALSE(members.empty());
    ASSERT_TRUE(members[0]);
    auto* health = members[0]->GetComponent<game::HPController>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->TeamTag, "player") << "a member fights on the player's side";
    // The layer is checked on the member and on the player, so a change that moves one of them
    // away from the shared layer is caught.
    EXPECT_EQ(members[0]->gameObject()->layer(), game::kPlayerLayer);
    EXPECT_EQ(game::PlayerController::Instance()->gameObject()->layer(), game::kPlayerLayer);
}

// Content is always winnable: in the camp as shipped, every level's tasks are of a kind
// some feature reports today and ask for no more building upgrades than the level opens,
// and every order of a placed building asks only for items that a harvestable inside the
// land circle of the order's level gives. A row for a feature still to come waits.
TEST(ShippedCamp, EveryLevelsTasksAndOrdersAskOnlyForWhatTheCampOffersThen) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    const game::DataLoader& data = game::DataLoader::Instance();
    // The rows are indexed by level starting at 0, so the last index is the highest level: 10 rows
    // give level 9.
    const int32_t lastLevel = static_cast<int32_t>(data.LevelXPData.size()) - 1;
    ASSERT_GE(lastLevel, 1);

    // The task kinds a feature of the game tracks now; extend it with the feature.
    std::set<game::TaskType> offered = {game::TaskType::Harvest, game::TaskType::UpgradeBuilding};
    // Mount tasks count only when the camp holds a trigger that makes the player mount.
    if (!engine::FindObjectsOfType<game::PlayerForceMountTrigger>().empty()) offered.insert(game::TaskType::Mount);
    // Kills count once a herd of the camp is open: the level of the first one.
    int32_t huntsFrom = std::numeric_limits<int32_t>::max();
    for (const game::DinoGroupSpawnPoint* point : engine::FindObjectsOfType<game::DinoGroupSpawnPoint>()) {
        // The earliest herd decides: unlock levels 5 and 3 give 3. A spawn point whose id has no
        // row is passed over.
        if (const game::DinoSpawnData* row = data.GetDinoSpawn(point->Id)) huntsFrom = std::min(huntsFrom, row->UnlockLevel);
    }
    if (huntsFrom != std::numeric_limits<int32_t>::max()) offered.insert(game::TaskType::HuntAny);
    // Growth counts once the dinosaur list is open and a herd drops eggs of a young kind.
    int32_t growsFrom = std::numeric_limits<int32_t>::max();
    for (const game::DinoGroupSpawnPoint* point : engine::FindObjectsOfType<game::DinoGroupSpawnPoint>()) {
        const game::DinoSpawnData* row = data.GetDinoSpawn(point->Id);
        if (row == nullptr || row->EggDinoId.empty() || row->EggCount < 1) continue;
        const game::DinoData* kind = data.GetDinoData(row->EggDinoId);
        // The kind needs a second stage to grow into, and a single drop must pay for the first: a
        // cost of 3 with 3 eggs qualifies, a cost of 4 does not. The level is the later of the two
        // conditions, so a herd open at 2 with dinosaur management open at 4 gives 4.
        if (kind != nullptr && kind->stages.size() > 1 && kind->stages[0].stackCost <= row->EggCount)
            growsFrom = std::min(growsFrom, std::max(row->UnlockLevel, game::GameConfig::Current().UnlockDinoManagementAt));
    }
    if (growsFrom != std::numeric_limits<int32_t>::max()) offered.insert(game::TaskType::GrowDino);
    // Chests count once the spawner drops them: the first level with a chest row and video-chest draws.
    int32_t chestsFrom = std::numeric_limits<int32_t>::max();
    if (!engine::FindObjectsOfType<game::ChestRVSpawnController>().empty()) {
        // Walks the levels of each row up to the first that also has video-chest draws. A row for
        // levels 3 to 6 with draws from 5 on gives 5. The test against chestsFrom ends the walk
        // once a level is found and skips levels that could not improve on an earlier row. A
        // negative MinLevel starts at 0.
        for (const game::ChestSpawnParameters& row : game::GameConfig::Current().ChestSpawnParameters)
            for (int32_t level = std::max(row.MinLevel, 0); level <= row.MaxLevel && level < chestsFrom; ++level) {
                const game::DynamicRVData* draws = data.GetDynamicRVData(level);
                if (draws != nullptr && draws->chestRVRewardCount > 0 && row.DropFrequency > 0) chestsFrom = level;
            }
    }
    if (chestsFrom != std::numeric_limits<int32_t>::max()) offered.insert(game::TaskType::OpenChest);

    // The land circle's diameter at each level: it grows by each level's row as it is reached.
    game::CircleLandController* circle = game::CircleLandController::Instance();
    ASSERT_NE(circle, nullptr);
    // Only element 0 keeps the starting diameter; the loop overwrites the others with a running
    // sum. A start of 20 with growth of 4 and then 6 gives 20, 24 and 30.
    std::vector<float> diameter(static_cast<size_t>(lastLevel) + 1, circle->Diameter);
    for (int32_t level = 1; level <= lastLevel; ++level)
        diameter[level] = diameter[level - 1] + data.LevelXPData[static_cast<size_t>(level)].expandCircleBy;

    // The first level at which each item has a source to harvest.
    std::map<std::string, int32_t> itemFrom;
    for (game::HarvestableController* h : engine::FindObjectsOfType<game::HarvestableController>()) {
        const engine::Vector3 p = h->transform()->position();
        int32_t from = 0;
        // Raises the level until the circle around the origin covers the spot, ignoring height.
        // Squared distance is compared with diameter squared over 4, which is the radius squared.
        // A spot at x 9, z 12 has 225, and a diameter of 30 gives 225 as well, so a spot on the
        // edge is still outside. Harvestables with SetReadyAwake skip the search and count from
        // level 0. One that no level reaches ends at lastLevel + 1, too late for any order checked
        // below.
        while (!h->SetReadyAwake && from <= lastLevel &&
               !(p.x * p.x + p.z * p.z < diameter[static_cast<size_t>(from)] * diameter[static_cast<size_t>(from)] / 4))
            ++from;
        // emplace leaves an existing entry alone, so a second source of the same item lowers the
        // level by hand when it is reached earlier.
        auto [at, added] = itemFrom.emplace(h->Id, from);
        if (!added) at->second = std::min(at->second, from);
    }
    // Without this entry the search above has found too little for the order checks to mean
    // anything.
    ASSERT_TRUE(itemFrom.count("wood")) << "the camp's first order";

    std::map<int32_t, int32_t> upgradesOpening;  // player level -> rows of placed buildings that open then
    for (game::BuildingController* b : engine::FindObjectsOfType<game::BuildingController>()) {
        for (const game::BuildingUpgradeData& row : data.GetBuildingUpgradeData(b->Id)) {
            // The later of the two limits, moved by the building's own offset: 2 and 3 with an
            // offset of 1 open at level 4.
            const int32_t opens = std::max(row.minPlayerLevel, row.unlockLevel) + b->AddedUnlockLevel;
            // The level table ends before such a row opens, so neither its orders nor its count
            // matter.
            if (opens > lastLevel) continue;
            ++upgradesOpening[opens];
            for (const game::Order& line : row.orders) {
                auto source = itemFrom.find(line.itemId);
                // The item needs a source, and the circle must reach that source no later than the
                // level at which the order opens. The message tells the two failures apart.
                EXPECT_TRUE(source != itemFrom.end() && source->second <= opens)
                    << b->Id << " level " << row.level << " (opens at player level " << opens << ") asks for "
                    << line.itemId << ", which "
                    << (source == itemFrom.end() ? "nothing in the camp gives"
                                                 : "the circle reaches at level " + std::to_string(source->second));
            }
        }
    }

    for (const auto& [level, rows] : data.TaskData) {
        // A task row past the last level of the XP table would belong to a level that the table
        // does not have.
        EXPECT_LE(level, lastLevel);
        for (const game::TaskData& task : rows) {
            const std::string name(game::EnumName(task.Type));
            EXPECT_TRUE(offered.count(task.Type)) << "level " << level << ": nothing reports " << name << " tasks yet";
            // The set of offered kinds says that a kind is reported at some level; the comparisons
            // from here on ask whether that is so by the level of this task.
            if (task.Type == game::TaskType::GrowDino) {
                EXPECT_GE(level, growsFrom) << "level " << level << ": no dinosaur can grow yet";
            }
            if (task.Type == game::TaskType::OpenChest) {
                EXPECT_GE(level, chestsFrom) << "level " << level << ": no chest drops yet";
            }
            if (task.Type == game::TaskType::HuntAny) {
                EXPECT_GE(level, huntsFrom) << "level " << level << ": no herd of the camp is open yet";
            }
            if (task.Type == game::TaskType::Harvest) {
                // A harvest task that names an item could not be matched to a report, so the
                // parameter must be absent.
                EXPECT_FALSE(task.Parameter.has_value()) << "level " << level << ": harvest reports carry no item";
            }
            if (task.Type == game::TaskType::UpgradeBuilding) {
                // Counts just the rows that open at this very level, not upgrades left over from
                // earlier ones. A level at which nothing opens gives 0 through the map's default,
                // so a task there that asks for one upgrade fails.
                EXPECT_LE(task.Amount, upgradesOpening[level]) << "level " << level << ": more upgrades than open";
            }
        }
    }
    const game::GameConfig& config = game::GameConfig::Current();
    // Filler tasks are not listed under a level here, so their kind is checked but no starting
    // level.
    for (const game::TaskData& filler : config.FillerTasks)
        EXPECT_TRUE(offered.count(filler.Type)) << "filler " << game::EnumName(filler.Type);
}

} // namespace
