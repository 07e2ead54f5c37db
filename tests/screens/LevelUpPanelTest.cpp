/*
 * Drives the level-up panel, its cards and the feature unlock overlay through a hand-stepped
 * engine, and checks the resulting texts, positions, open panels and circle diameter. Tests either
 * add XP, which raises level-up events, or set a level directly with Override before asking a card
 * or predicate about it. For the full flow the order is fixed: add XP, step until the sequence is
 * done, click continue, dismiss the overlay's pages if it registered, then step long enough for
 * the circle to finish growing. The level lives in a shared controller, so a predicate or card
 * answers for whichever level was set last.
 */
#include <string>
#include <vector>

#include "core/scene/SceneCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "screens/levelup/FeatureUnlockOverlay.h"
#include "screens/levelup/LevelUpCards.h"
#include "screens/levelup/LevelUpPanelController.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Holds the smallest rig the panel can run in: a circle, a player and a canvas with the panel's
// fields filled by hand. The raw pointers refer to scene objects made in SetUp, which the fixture
// does not delete itself.
class LevelUpPanelTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Four thresholds of 100 XP with a growth of 5 per level. Tests that need other growth or
        // unlocks replace these rows with SetLevelRows before they set or gain a level.
        SetLevels({100, 100, 100, 100}, 5.0f);
        MakeRig();
        // The starting diameter of 20 is the base of the later sums, such as 20 + 2 x 5 = 30 after
        // two levels.
        circle = MakeCircle(20.0f, 0.0f);
        MakePlayer();
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
        engine::GameObject* root = engine::UI::CreateElement("LevelUpPanel", canvas->transform());
        // The root stays inactive until its fields are assigned, so code that runs on activation
        // finds the containers, label, button and card parent in place. Activating before the
        // wiring would expose it to empty fields.
        root->SetActive(false);
        panel = root->AddComponent<LevelUpPanelController>();
        engine::GameObject* container = engine::UI::CreateElement("Container", root->transform());
        container->AddComponent<engine::Image>();
        panel->Container = container;
        title = engine::UI::CreateElement("Title", container->transform())->transform();
        // The rest positions are set before activation and differ in height (1500 and 1300), so a
        // test can tell that both containers returned to their own place after dropping in.
        title->SetPosition({540, 1500, 0});
        level = engine::UI::CreateElement("Level", container->transform())->transform();
        level->SetPosition({540, 1300, 0});
        panel->TitleContainer = title;
        panel->LevelContainer = level;
        panel->LevelLabel = level->gameObject()->AddComponent<engine::Text>();
        engine::GameObject* cont = engine::UI::CreateElement("Continue", container->transform());
        panel->ContinueButton = cont->AddComponent<engine::Button>();
        panel->ComponentParent = engine::UI::CreateElement("Cards", container->transform())->transform();
        root->SetActive(true);
        engine::Engine::Step();
    }
    /// A feature unlock overlay beside the panel, not yet active (its pages may be added).
    FeatureUnlockOverlay* MakeOverlay() {
        engine::GameObject* root = engine::UI::CreateElement("FeatureUnlock", panel->transform()->parent());
        root->SetActive(false);
        auto* overlay = root->AddComponent<FeatureUnlockOverlay>();
        engine::GameObject* container = engine::UI::CreateElement("Container", root->transform());
        container->AddComponent<engine::Image>();
        overlay->Container = container;
        return overlay;
    }
    // Compares addresses in the scene cache's list of active panels, so it reports what the cache
    // holds and not what the panel says about itself.
    static bool Registered(const IGamePanelController* shown) {
        for (const IGamePanelController* open : SceneCache::Instance().ActivePanels()) {
            if (open == shown) return true;
        }
        return false;
    }
    /// Steps until the panel shows its continue button.
    void ToContinue() {
        // The limit of 500 steps turns a sequence that never ends into a failed assertion instead
        // of a hang. If the sequence is already done, no step is taken.
        for (int i = 0; i < 500 && !panel->sequenceDone(); ++i) engine::Engine::Step();
        ASSERT_TRUE(panel->sequenceDone());
    }

    CircleLandController* circle = nullptr;
    LevelUpPanelController* panel = nullptr;
    engine::Transform* title = nullptr;
    engine::Transform* level = nullptr;
};

TEST_F(LevelUpPanelTest, TwoLevelsInOneGrantRunOneSequenceAndTheCircleGrowsByBoth) {
    int displays = 0;
    // The listener runs inside AddXP, once for each level gained, and counts only if the panel is
    // registered at that moment. A panel that registered after the first event would leave the
    // count at 1. The listener stays added, so it also runs for the later AddXP(100), after the
    // count has been checked.
    PlayerLevelXPController::Instance().onLevelUp.Add([&] { displays += panel->IsRegistered() ? 1 : 0; });
    // With thresholds of 100, 250 XP passes two levels and leaves 50, so the later 100 brings 150
    // and passes exactly one more.
    PlayerLevelXPController::Instance().AddXP(250);
    EXPECT_EQ(PlayerLevelXPController::Instance().level(), 2);
    EXPECT_EQ(displays, 2) << "registered from the first level-up on";
    // The label reads one above the controller's level: level 2 is shown as "3".
    EXPECT_EQ(panel->LevelLabel->text(), "3");
    EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen());

    ToContinue();
    engine::Engine::StepSeconds(1.0);
    // The containers are back where they rest: the second level-up did not restart the drop-in.
    ExpectNear(title->position(), {540, 1500, 0}, 1e-2f);
    ExpectNear(level->position(), {540, 1300, 0}, 1e-2f);
    EXPECT_FALSE(CameraController::Instance()->disableInputs) << "input comes back with the continue button";

    panel->ContinueButton->Click();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
    // Checked before any step, so the growth has to begin within the click itself.
    EXPECT_TRUE(CircleLandController::IsCircleAnimating());
    engine::Engine::StepSeconds(10.0);
    EXPECT_FALSE(CircleLandController::IsCircleAnimating());
    EXPECT_FLOAT_EQ(circle->Diameter, 30.0f);
    EXPECT_FLOAT_EQ(circle->currentDiameter, 30.0f);
    EXPECT_FLOAT_EQ(CircleLandController::SavedDiameter(), 30.0f);

    // The next level-up opens the panel again, the containers again dropping in to their rest.
    PlayerLevelXPController::Instance().AddXP(100);
    EXPECT_TRUE(panel->IsRegistered());
    ToContinue();
    engine::Engine::StepSeconds(1.0);
    ExpectNear(title->position(), {540, 1500, 0}, 1e-2f);
    panel->ContinueButton->Click();
    engine::Engine::StepSeconds(10.0);
    EXPECT_FLOAT_EQ(circle->Diameter, 35.0f);
}

// One player level with the expected spawn answer. The fill values are not read when spawns is
// false.
struct CampCardCase {
    int32_t level;
    bool spawns;
    float from, to; // the card's fill before and after
};

TEST_F(LevelUpPanelTest, TheCampCardMeasuresTheWayToTheLastGrowingLevel) {
    // The circle grows last at level 20.
    SetLevelRows(25, [](LevelXPData& row) { row.expandCircleBy = row.level >= 1 && row.level <= 20 ? 4.0f : 0.0f; });
    EXPECT_EQ(LevelUpCampProgressComponent::GetHighestLevelCircleExpansion(), 20);
    // The fill runs from (level - 1) / 20 to level / 20: level 10 goes from 9 / 20 = 0.45 to 10 /
    // 20 = 0.5, and level 20 ends at exactly 1.
    const std::vector<CampCardCase> cases = {{10, true, 0.45f, 0.5f}, {20, true, 0.95f, 1.0f}, {21, false, 0, 0}};
    engine::Canvas* canvas = engine::UI::CreateCanvas("Cards");
    engine::GameObject* go = engine::UI::CreateElement("CampCard", canvas->transform());
    auto* card = go->AddComponent<LevelUpCampProgressComponent>();
    card->Container = engine::UI::CreateElement("Container", go->transform());
    card->ProgressFill = card->Container->AddComponent<engine::Image>();
    card->ProgressText = engine::UI::CreateElement("Percent", go->transform())->AddComponent<engine::Text>();
    for (const CampCardCase& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerLevelXPController::Instance().Override(c.level, 0);
        EXPECT_EQ(card->CanSpawn(), c.spawns);
        if (!c.spawns) continue;
        const auto handle = engine::RoutineScheduler::Instance().Start(card->Show(), nullptr);
        // Stops as soon as Show has finished, because the fill is already moving by then. Extra
        // steps here would carry it away from its start value, and the 0.02 tolerance leaves
        // little room for that.
        for (int i = 0; i < 20 && engine::RoutineScheduler::Instance().IsRunning(handle); ++i) engine::Engine::Step();
        EXPECT_NEAR(card->ProgressFill->fillAmount(), c.from, 0.02f) << "the fill starts once the pop ends";
        engine::Engine::StepSeconds(0.5);
        EXPECT_NEAR(card->ProgressFill->fillAmount(), c.to, 1e-4f);
        // The cast cuts off decimals. It suits 0.5 and 1.0, which a float holds exactly and which
        // give 50 and 100; a new case whose fraction is not exact could come out one lower.
        EXPECT_EQ(card->ProgressText->text(), std::to_string(static_cast<int>(c.to * 100)) + "%");
    }
}

struct DinoCardCase {
    int32_t level;
    std::vector<std::pair<int32_t, int32_t>> cards; // (previous, target) of each card, in order
};

TEST_F(LevelUpPanelTest, DinosaurCardsPointAtTheComingUnlockLevelsUpToTheLimit) {
    SetLevelRows(14, [](LevelXPData& row) {
        if (row.level == 3 || row.level == 7 || row.level == 12) row.unlockDinoId = "dino_c_1";
    });
    // Both cards measure from 2, one below the first unlock row at 3; the second card does not
    // start from 7. At level 7 the card for 7 is still made, while at 12, the last unlock row,
    // none is.
    const std::vector<DinoCardCase> cases = {
        {5, {{2, 7}, {2, 12}}},
        {7, {{2, 7}, {2, 12}}},
        {12, {}},
    };
    engine::GameObject* holder = engine::GameObject::Create("Templates");
    holder->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("DinoCard");
    // Parenting to the inactive holder comes before the component is added, so the template is
    // never part of the active scene.
    go->transform()->SetParent(holder->transform(), false);
    auto* dinoTemplate = go->AddComponent<LevelUpDinoComponent>();
    engine::Transform* parent = engine::GameObject::Create("Cards")->transform();
    for (const DinoCardCase& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerLevelXPController::Instance().Override(c.level, 0);
        EXPECT_EQ(dinoTemplate->CanSpawn(), !c.cards.empty());
        if (c.cards.empty()) continue;
        // A fresh list for each case keeps the count at that case's cards. Cards spawned earlier
        // stay under the shared parent, which is why the checks read the list and not the parent's
        // children.
        auto registrar = std::make_shared<std::vector<engine::Ref<LevelUpComponent>>>();
        const auto handle = engine::RoutineScheduler::Instance().Start(dinoTemplate->Spawn(parent, registrar), nullptr);
        for (int i = 0; i < 200 && engine::RoutineScheduler::Instance().IsRunning(handle); ++i) engine::Engine::Step();
        ASSERT_EQ(registrar->size(), c.cards.size());
        for (size_t i = 0; i < c.cards.size(); ++i) {
            auto* card = dynamic_cast<LevelUpDinoComponent*>(registrar->at(i).Get());
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->previousLevel, c.cards[i].first);
            EXPECT_EQ(card->targetLevel, c.cards[i].second);
        }
    }
    // With the limit reached by cards of other kinds, no dinosaur card is added.
    PlayerLevelXPController::Instance().Override(5, 0);
    // Three empty references are enough, since only the size of the list is meant to count. The
    // routine must end within Start, so no step comes before the check.
    auto full = std::make_shared<std::vector<engine::Ref<LevelUpComponent>>>(3);
    const auto handle = engine::RoutineScheduler::Instance().Start(dinoTemplate->Spawn(parent, full), nullptr);
    EXPECT_FALSE(engine::RoutineScheduler::Instance().IsRunning(handle));
    EXPECT_EQ(full->size(), 3u);
}

// The pages expected at one level, listed in the order in which the name lambda asks its
// predicates, because the vectors are compared element by element.
struct FeatureCase {
    int32_t level;
    std::vector<std::string> pages;
};

TEST_F(LevelUpPanelTest, FeaturePredicatesFollowTheTuningAndTheSheet) {
    // The hunting page goes with the first unlock row only, so level 3 gives hunting and dino but
    // level 9 just dino. The camp page falls on level 8, the last row that still grows the circle.
    SetLevelRows(20, [](LevelXPData& row) {
        row.expandCircleBy = row.level <= 8 ? 2.0f : 0.0f;
        if (row.level == 3 || row.level == 9) row.unlockDinoId = "dino_c_1";
    });
    // Has no check for the shop and squad pages, which another test here sees at levels 2 and 6. A
    // case at such a level would expect an empty list while the overlay has something to display.
    auto name = [](int32_t level) {
        PlayerLevelXPController::Instance().Override(level, 0);
        std::vector<std::string> pages;
        if (FeatureUnlockOverlay::IsHuntingUnlockLevel()) pages.push_back("hunting");
        if (FeatureUnlockOverlay::IsUpgradeUnlockLevel()) pages.push_back("upgrades");
        if (FeatureUnlockOverlay::IsCollectionUnlockLevel()) pages.push_back("collection");
        if (FeatureUnlockOverlay::IsDailyDevUnlockLevel()) pages.push_back("daily");
        if (FeatureUnlockOverlay::IsSpecialUpgradesUnlockLevel()) pages.push_back("tree");
        if (FeatureUnlockOverlay::IsDinoUnlockLevel()) pages.push_back("dino");
        if (FeatureUnlockOverlay::IsCampCompleteLevel()) pages.push_back("camp");
        if (FeatureUnlockOverlay::ArePerksUnlocked()) pages.push_back("perks");
        return pages;
    };
    // The shipped tuning: upgrades and collection at 5, daily at 14, tree at 16, perks at 17.
    const std::vector<FeatureCase> cases = {
        {3, {"hunting", "dino"}}, {4, {}},          {5, {"upgrades", "collection"}}, {8, {"camp"}},
        {9, {"dino"}},            {14, {"daily"}}, {16, {"tree"}},                   {17, {"perks"}},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(name(c.level), c.pages);
        PlayerLevelXPController::Instance().Override(c.level, 0);
        // Puts the mark one below the current level, so exactly one level counts as new. With a
        // lower mark, level 4 would also take in level 3's pages and no longer be the empty case.
        panel->announcedLevel = c.level - 1;  // the level just gained
        EXPECT_EQ(FeatureUnlockOverlay::IsDisplayable(), !c.pages.empty());
    }
}

TEST_F(LevelUpPanelTest, AGrantPassingSeveralLevelsShowsThePagesOfEveryLevelGainedInLevelOrder) {
    // The hunting grounds and a dinosaur at level 1, the camp complete at 3, the shipped
    // tuning's upgrades and collection at 5.
    SetLevelRows(8, [](LevelXPData& row) {
        row.expandCircleBy = row.level <= 3 ? 2.0f : 0.0f;
        if (row.level == 1) row.unlockDinoId = "dino_c_1";
    });
    FeatureUnlockOverlay* overlay = MakeOverlay();
    engine::GameObject* root = overlay->gameObject();
    engine::GameObject* container = overlay->Container.Get();
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> pages;
    // Pairs a readable name with a pointer to the overlay's field, so one loop can create the
    // page, assign it through the pointer and keep the name for the order check.
    for (auto [name, member] : std::initializer_list<std::pair<const char*, engine::Ref<engine::GameObject> FeatureUnlockOverlay::*>>{
             {"squad", &FeatureUnlockOverlay::SquadContainer},
             {"hunting", &FeatureUnlockOverlay::HuntingContainer},
             {"upgrades", &FeatureUnlockOverlay::UpgradesContainer},
             {"collection", &FeatureUnlockOverlay::DinoCollectionContainer},
             {"daily", &FeatureUnlockOverlay::DailyDevContainer},
             {"shop", &FeatureUnlockOverlay::ShopContainer},
             {"tree", &FeatureUnlockOverlay::SpecialUpgradesContainer},
             {"dino", &FeatureUnlockOverlay::DinoUnlockedContainer},
             {"camp", &FeatureUnlockOverlay::CampCompletedContainer},
             {"perks", &FeatureUnlockOverlay::PerkContainer}}) {
        engine::GameObject* page = engine::UI::CreateElement(name, container->transform());
        page->SetActive(false);
        overlay->*member = page;
        pages.emplace_back(name, page);
    }
    root->SetActive(true);
    engine::Engine::Step();

    PlayerLevelXPController::Instance().AddXP(520);  // from level 0 straight to 5
    ASSERT_EQ(PlayerLevelXPController::Instance().level(), 5);
    ToContinue();
    panel->ContinueButton->Click();
    const auto registered = [&] { return Registered(overlay); };
    // Steps until the overlay blocks for input, notes the active pages, then continues, until the
    // overlay leaves the cache. Two pages active together, or one still blocking after Continue,
    // would add extra names and fail the comparison.
    const auto pagesShown = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < 2000 && registered(); ++i) {
            engine::Engine::Step();
            if (!overlay->block) continue;
            for (const auto& [name, page] : pages) {
                if (page->activeSelf()) shown.push_back(name);
            }
            overlay->Continue();
        }
        // EXPECT is needed because the lambda returns a vector, and ASSERT compiles only in
        // functions that return void.
        EXPECT_FALSE(registered());
        return shown;
    };
    ASSERT_TRUE(registered());
    // The shipped tuning also opens the store at level 2.
    EXPECT_EQ(pagesShown(), (std::vector<std::string>{"hunting", "dino", "shop", "camp", "upgrades", "collection"}));
    engine::Engine::StepSeconds(12.0);
    // 20 + 3 x 2 = 26. Row 0 also carries a growth of 2, but level 0 is where the player starts
    // and is never gained.
    EXPECT_FLOAT_EQ(circle->Diameter, 26.0f) << "levels 1 to 3 grew it, once each";

    // The next level-up announces only its own level (the squad, at 6).
    PlayerLevelXPController::Instance().AddXP(100);
    ToContinue();
    panel->ContinueButton->Click();
    EXPECT_EQ(pagesShown(), std::vector<std::string>{"squad"});
}

TEST_F(LevelUpPanelTest, ALevelUpWhileTheOverlayShowsGrowsTheCircleOnceForEveryLevel) {
    // Levels 0..6; the circle grows by 5 up to level 5; level 4 unlocks a dinosaur (a page to show).
    SetLevelRows(6, [](LevelXPData& row) {
        row.expandCircleBy = row.level <= 5 ? 5.0f : 0.0f;
        if (row.level == 4) row.unlockDinoId = "dino_c_1";
    });
    PlayerLevelXPController::Instance().Override(3, 0);
    // Both marks are moved to 3 by hand along with the overridden level, so that levels 1 to 3
    // count as dealt with and only levels 4 and 5 enter the final sum.
    panel->finalizedLevel = 3;
    panel->announcedLevel = 3;
    FeatureUnlockOverlay* overlay = MakeOverlay();
    // No page containers are assigned here; the test follows only the overlay's registration and
    // its block flag.
    overlay->gameObject()->SetActive(true);
    engine::Engine::Step();
    auto overlayRegistered = [&] { return Registered(overlay); };
    auto dismissPages = [&] {
        for (int i = 0; i < 1000 && overlayRegistered(); ++i) {
            if (overlay->block) overlay->Continue();
            engine::Engine::Step();
        }
        ASSERT_FALSE(overlayRegistered());
    };

    PlayerLevelXPController::Instance().AddXP(100); // to level 4
    ToContinue();
    panel->ContinueButton->Click();
    ASSERT_TRUE(overlayRegistered()) << "level 4 has pages to show";
    engine::Engine::StepSeconds(0.5);
    // Level 5 arrives before level 4's overlay is dismissed, so the two flows overlap. The
    // expected end is 20 + 5 + 5 = 30; applying level 4 twice would give 35, and losing a level
    // 25.
    PlayerLevelXPController::Instance().AddXP(100); // to level 5 while the overlay shows
    EXPECT_TRUE(panel->IsRegistered());
    dismissPages();
    ToContinue();
    panel->ContinueButton->Click();
    dismissPages();
    engine::Engine::StepSeconds(12.0);
    EXPECT_FLOAT_EQ(circle->Diameter, 30.0f) << "levels 4 and 5 once each";
    EXPECT_FLOAT_EQ(CircleLandController::SavedDiameter(), 30.0f);
}

} // namespace
} // namespace game::testing
