/*
 * Checks that layer names map to the expected numbers and that a KeptLayerMask, which remembers
 * the mask of the last list it was asked for, never answers with an outdated one. A mask has one
 * bit set for each named layer. The kept result must follow changes to the name table, to which
 * list is asked, and to the contents of that list, so it is compared both with a written-out value
 * and with LayerMaskOf.
 */
#include "core/boot/GameLayers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/boot/ProcessState.h"
#include "core/config/ConfigFields.h"
#include "core/config/GameConfig.h"
#include "engine/object/LayerMask.h"

namespace game {
namespace {

TEST(GameLayersTest, AFreshRunNamesThePortraitLayerBesideTheBuiltInOnes) {
    // Going back to the default names first shows that the portrait layer is unknown (-1) until
    // ResetGameProcessState names it.
    engine::LayerMask::ResetLayerNames();
    EXPECT_EQ(engine::LayerMask::NameToLayer("RenderTexture"), -1);
    ResetGameProcessState();
    EXPECT_EQ(engine::LayerMask::NameToLayer("RenderTexture"), kRenderTextureLayer);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), kPlayerLayer) << "the rider and its squad";
    EXPECT_EQ(engine::LayerMask::NameToLayer("Worker"), kWorkerLayer);
    engine::LayerMask::ResetLayerNames();
}

TEST(GameLayersTest, AKeptMaskFollowsRenamedLayersAndAnotherList) {
    ResetGameProcessState();
    KeptLayerMask kept;
    const game::LayerMask walls{{"Environment"}};
    const game::LayerMask both{{"Environment", "Enemy"}};
    EXPECT_EQ(kept.Of(walls), 1 << kEnvironmentLayer);
    struct Case {
        const char* what;
        void (*change)();
        const game::LayerMask* asked;
        int mask;
    };
    // One kept mask goes through all rows in order, so each change is tried against a remembered
    // result. Once the defaults are back, neither listed name exists, and unknown names add no
    // bit, giving 0.
    const Case cases[] = {
        {"nothing changed", [] {}, &walls, 1 << kEnvironmentLayer},
        {"another list", [] {}, &both, (1 << kEnvironmentLayer) | (1 << kEnemyLayer)},
        {"a listed name moves to another layer",
         [] {
             // The old layer gives up the name first, so that only layer 20 answers to
             // "Environment".
             engine::LayerMask::SetLayerName(kEnvironmentLayer, "");
             engine::LayerMask::SetLayerName(20, "Environment");
         },
         &both, (1 << 20) | (1 << kEnemyLayer)},
        {"the names go back to the defaults", [] { engine::LayerMask::ResetLayerNames(); }, &both, 0},
        {"the game names its layers again", [] { NameGameLayers(); }, &walls, 1 << kEnvironmentLayer},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(kept.Of(*c.asked), c.mask) << c.what;
        EXPECT_EQ(kept.Of(*c.asked), LayerMaskOf(*c.asked)) << c.what;
    }
    engine::LayerMask::ResetLayerNames();
}

// The kept mask trusts a list's stamp: each row gives the asked list new contents in one of
// the ways a list can get them, so a way that left the stamp as it was would keep the old mask.
TEST(GameLayersTest, AKeptMaskFollowsEveryNewContentsOfTheListItIsAsked) {
    ResetGameProcessState();
    game::LayerMask list{{"Environment"}};
    game::LayerMask other{{"Enemy", "Player"}};
    // Receives the moved-out list; the test then asks the emptied source, whose contents changed
    // as well.
    std::optional<game::LayerMask> taken;
    // A configuration in use, made again in the same place with another list.
    std::optional<GameConfig> place;
    auto putInUse = [&place](const char* document) -> const game::LayerMask& {
        // The override points into the config held by place, so it is dropped before that config
        // is destroyed.
        GameConfig::SetCurrent(nullptr);
        DataFaults faults(DataFaults::Mode::Collect); // the rarity and language lists are left out
        std::shared_ptr<GameConfig> parsed = GameConfig::Parse(document, "config/Test", faults);
        EXPECT_NE(parsed, nullptr) << document;
        place.reset();
        // Emplacing builds the new config in the same storage, so its EnemyLayer has the address
        // of the previous one. Only the stamp can tell the two lists apart; a mask kept by address
        // alone would still hold Enemy when Player and Worker are asked.
        place.emplace(*parsed);
        // The deleter does nothing because place owns the config.
        GameConfig::SetCurrent(std::shared_ptr<const GameConfig>(&*place, [](const GameConfig*) {}));
        return GameConfig::Current().EnemyLayer;
    };
    KeptLayerMask kept;
    EXPECT_EQ(kept.Of(list), 1 << kEnvironmentLayer);
    struct Case {
        const char* what;
        std::function<const game::LayerMask&()> change;
        int mask;
    };
    const int enemyAndPlayer = (1 << kEnemyLayer) | (1 << kPlayerLayer);
    // Rows run in order on the same list: the edited row expects Harvestable from the row before
    // it plus the Enemy it adds.
    const Case cases[] = {
        {"another list assigned", [&]() -> const game::LayerMask& { return list = other; }, enemyAndPlayer},
        {"a list moved in", [&]() -> const game::LayerMask& { return list = game::LayerMask{{"Worker"}}; },
         1 << kWorkerLayer},
        {"the list moved away",
         [&]() -> const game::LayerMask& {
             taken.emplace(std::move(list));
             return list;
         },
         0},
        {"the list read from a document",
         [&]() -> const game::LayerMask& {
             DataFaults faults(DataFaults::Mode::Throw);
             ReadValue(list, nlohmann::json::parse(R"(["Harvestable"])"), FieldContext{"config/Test", faults, "L"});
             return list;
         },
         1 << kHarvestableLayer},
        {"the list edited in place, then restamped",
         [&]() -> const game::LayerMask& {
             list.layers.push_back("Enemy");
             // Writing to layers directly does not go through assignment, so the stamp has to be
             // renewed by hand.
             list.Restamp();
             return list;
         },
         (1 << kHarvestableLayer) | (1 << kEnemyLayer)},
        {"a configuration in use", [&]() -> const game::LayerMask& { return putInUse(R"({"type": "GameConfig", "EnemyLayer": ["Enemy"]})"); },
         1 << kEnemyLayer},
        {"another one in its place",
         [&]() -> const game::LayerMask& { return putInUse(R"({"type": "GameConfig", "EnemyLayer": ["Player", "Worker"]})"); },
         (1 << kPlayerLayer) | (1 << kWorkerLayer)},
    };
    for (const Case& c : cases) {
        const game::LayerMask& asked = c.change();
        EXPECT_EQ(kept.Of(asked), c.mask) << c.what;
        EXPECT_EQ(kept.Of(asked), LayerMaskOf(asked)) << c.what;
    }
    // The override still points into the local place, and must go before place is destroyed at the
    // end of the test.
    GameConfig::SetCurrent(nullptr);
}

} // namespace
} // namespace game
