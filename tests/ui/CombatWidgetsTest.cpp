// The health bars, the herd widget and the revive overlay's buttons.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "core/config/GameConfig.h"
#include "economy/iap/IAPManager.h"
#include "modes/perks/PerkEffectors.h"
#include "screens/results/ReviveOverlayController.h"
#include "tests/world/WorldFixture.h"
#include "ui/widgets/EnemyGroupContextUI.h"
#include "ui/widgets/HPBarContextUI.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"

namespace game::testing {
namespace {

// Builds widgets by hand on a bare canvas, feeds them characters, herds and player deaths, and
// reads back label texts, colours and active flags. A bar case makes the widget, fills in the
// parts it needs, binds it with Setup, then changes health and calls UpdateContextUI itself before
// looking. The herd case relies on Setup and on a level change instead. The revive cases reuse the
// same canvas but need a real player and stepped frames, because the overlay opens by itself some
// time after a death. World state such as levels, inventory and purchases is reached through
// shared controllers, not through the widgets.
class CombatWidgetsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        canvas = engine::UI::CreateCanvas("Canvas");
    }
    // Container is assigned here because Label and Picture parent their elements to it, so a
    // widget has to come from this helper before any part is added. Only the parts a test assigns
    // afterwards are filled in.
    template <class T> T* Widget(const std::string& name) {
        engine::GameObject* root = engine::UI::CreateElement(name, canvas->transform());
        auto* widget = root->AddComponent<T>();
        widget->Container = engine::UI::CreateElement("Container", root->transform());
        return widget;
    }
    engine::Text* Label(ContextUI* widget, const std::string& name) {
        return engine::UI::CreateElement(name, widget->Container->transform())->AddComponent<engine::Text>();
    }
    engine::Image* Picture(ContextUI* widget, const std::string& name) {
        return engine::UI::CreateElement(name, widget->Container->transform())->AddComponent<engine::Image>();
    }
    // Sets the configured, current and maximum health together, so the character starts exactly
    // full without waiting for a frame to initialise it.
    HPController* Character(int32_t hp) {
        engine::GameObject* go = engine::GameObject::Create("character");
        auto* health = go->AddComponent<HPController>();
        health->HP = hp;
        health->currentHP = health->currentMaxHP = hp;
        return health;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(CombatWidgetsTest, TheBarFlashesOnlyBelowTheLowestHealthSinceSetup) {
    auto* bar = Widget<HPBarContextUI>("bar");
    bar->Fill = Picture(bar, "Fill");
    bar->HPText = Label(bar, "HP");
    // Red has no green and white has full green, so the green channel measures the flash: near 0
    // just after a hit, near 1 once the bar has eased back.
    bar->HitColor = engine::Color(1, 0, 0, 1);
    bar->startColor = engine::Color::white();
    bar->Fill->SetColor(engine::Color::white());
    HPController* h = Character(100);
    // Setup fixes the starting low mark at 100. The hits below then run 100, 60, 90, 70, 50, and
    // only 60 and 50 go under the lowest value seen before them.
    bar->Setup(h->gameObject(), nullptr, ContextUIMap{"bar", "bar"});
    EXPECT_EQ(bar->HPText->text(), "100");
    h->Hit(40, nullptr);
    bar->UpdateContextUI();
    EXPECT_EQ(bar->HPText->text(), "60");
    EXPECT_LT(bar->Fill->color().g, 0.2f);  // the hit colour, easing back
    EXPECT_FLOAT_EQ(bar->Fill->fillAmount(), 0.6f);
    // The easing needs both halves of the loop: the step lets time pass and the update moves the
    // colour. Enough rounds are run for the flash to be over before the next hit is judged.
    for (int i = 0; i < 200; ++i) {
        engine::Engine::StepFrames(1);
        bar->UpdateContextUI();
    }
    EXPECT_GT(bar->Fill->color().g, 0.95f);
    h->Heal(30);  // 90: no flash
    bar->UpdateContextUI();
    EXPECT_GT(bar->Fill->color().g, 0.95f);
    h->Hit(20, nullptr);  // 70, above the lowest (60): no flash
    bar->UpdateContextUI();
    EXPECT_GT(bar->Fill->color().g, 0.95f);
    h->Hit(20, nullptr);  // 50: below it
    bar->UpdateContextUI();
    EXPECT_LT(bar->Fill->color().g, 0.2f);
    h->Hit(100, nullptr);  // dead: no bar
    bar->UpdateContextUI();
    EXPECT_FALSE(bar->Container->activeSelf());
}

TEST_F(CombatWidgetsTest, ACharacterWithArmourShowsTheArmourNumberUntilItIsGone) {
    auto* bar = Widget<HPBarContextUI>("bar");
    bar->HPText = Label(bar, "HP");
    bar->Armor = Picture(bar, "Armor");
    bar->ShownWhenNotFull = true;
    HPController* h = Character(100);
    auto* armor = h->gameObject()->AddComponent<ArmorPerkEffector>();
    // Armour is set full before Setup, so the first update sees nothing missing and, with
    // ShownWhenNotFull, keeps the bar hidden.
    armor->MaxArmor = armor->CurrentArmor = 20;
    bar->Setup(h->gameObject(), nullptr, ContextUIMap{"bar", "bar"});
    bar->UpdateContextUI();
    EXPECT_FALSE(bar->Container->activeSelf());  // full health, full armour
    h->Hit(15, nullptr);  // the armour soaks it: 5 left, health full again
    bar->UpdateContextUI();
    EXPECT_TRUE(bar->Container->activeSelf());
    EXPECT_EQ(bar->HPText->text(), "5");
    EXPECT_TRUE(bar->Armor->gameObject()->activeSelf());
    // Only 5 armour is left against 30 damage. The health label is compared with the controller's
    // own value, so this case does not fix how much of the hit passes through to health.
    h->Hit(30, nullptr);  // armour gone: the health shows
    bar->UpdateContextUI();
    EXPECT_EQ(armor->CurrentArmor, 0);
    EXPECT_EQ(bar->HPText->text(), std::to_string(h->GetCurrentHP()));
    EXPECT_FALSE(bar->Armor->gameObject()->activeSelf());
}

TEST_F(CombatWidgetsTest, AnEnemyBarShowsItsHerdsRewardsAndHidesAZeroOne) {
    auto* bar = Widget<HPBarEnemyContextUI>("enemy_bar");
    bar->MeatRewardLabel = Label(bar, "Meat");
    bar->XpRewardLabel = Label(bar, "Xp");
    engine::GameObject* herd = engine::GameObject::Create("herd");
    auto* group = herd->AddComponent<EnemyGroupController>();
    group->OnKillItemCount = 0;
    group->OnKillXpReward = 3;
    HPController* member = Character(20);
    // The rewards live on the herd while Setup is given only the member, so the member must
    // already be a child of the herd when the bar is bound.
    member->transform()->SetParent(herd->transform(), false);
    bar->Setup(member->gameObject(), nullptr, ContextUIMap{"enemy_bar", "enemy_bar"});
    EXPECT_FALSE(bar->MeatRewardLabel->gameObject()->activeSelf());
    EXPECT_EQ(bar->XpRewardLabel->text(), "3");
    group->OnKillItemCount = 12;
    // Binding the same member again must also switch the meat label back on, since the first Setup
    // hid it for a count of 0.
    bar->Setup(member->gameObject(), nullptr, ContextUIMap{"enemy_bar", "enemy_bar"});
    EXPECT_TRUE(bar->MeatRewardLabel->gameObject()->activeSelf());
    EXPECT_EQ(bar->MeatRewardLabel->text(), "12");
}

TEST_F(CombatWidgetsTest, ALockedHerdShowsTheLevelThatOpensItAsThePlayerReadsIt) {
    // Each level takes 100 XP, so 200 XP gives level 2 and 400 gives level 4. Levels count from
    // zero inside the game and from one on screen, which is why UnlockAtLevel 4 reads as "5".
    SetLevels({100, 100, 100, 100, 100, 100});
    auto* widget = Widget<EnemyGroupContextUI>("herd_widget");
    widget->MainIcon = Picture(widget, "Icon");
    widget->LevelContainer = engine::UI::CreateElement("Locked", widget->Container->transform());
    widget->ObjectContainer = engine::UI::CreateElement("Egg", widget->Container->transform());
    widget->LevelLabel = Label(widget, "Level");
    widget->MeatIcon = "Icons/meat_icon";
    engine::GameObject* herd = engine::GameObject::Create("herd");
    herd->SetActive(false);
    auto* group = herd->AddComponent<EnemyGroupController>();
    group->UnlockAtLevel = 4;
    PlayerLevelXPController::Instance().AddXP(200);  // level 2, shown as 3
    widget->Setup(herd, nullptr, ContextUIMap{"herd_widget", "herd_widget"});
    EXPECT_TRUE(widget->LevelContainer->activeSelf());
    EXPECT_EQ(widget->LevelLabel->text(), "5");
    EXPECT_FALSE(widget->MainIcon->gameObject()->activeSelf());
    EXPECT_TRUE(widget->dropsMeat);
    EXPECT_EQ(widget->MainIcon->sprite, "Icons/meat_icon");
    // Neither Setup nor an update is called after this, so the widget has to react to the level
    // change itself.
    PlayerLevelXPController::Instance().AddXP(200);  // level 4
    EXPECT_FALSE(widget->LevelContainer->activeSelf());
    EXPECT_TRUE(widget->MainIcon->gameObject()->activeSelf());
    EXPECT_FALSE(widget->ObjectContainer->activeSelf());  // a meat herd keeps the egg part hidden
}

class ReviveTest : public CombatWidgetsTest {
protected:
    // The root stays inactive until the buttons and the cost label are assigned, so whatever
    // activation starts finds them in place. Container must be set before the button helper is
    // first called, because the helper parents to it.
    ReviveOverlayController* MakeOverlay() {
        engine::GameObject* root = engine::UI::CreateElement("revive_overlay", canvas->transform());
        root->SetActive(false);
        auto* overlay = root->AddComponent<ReviveOverlayController>();
        overlay->Container = engine::UI::CreateElement("Container", root->transform());
        auto button = [&](const std::string& name) {
            return engine::UI::CreateElement(name, overlay->Container->transform())->AddComponent<engine::Button>();
        };
        overlay->RVRevive = button("RVRevive");
        overlay->HCRevive = button("HCRevive");
        overlay->FreeRevive = button("FreeRevive");
        overlay->ReturnToCamp = button("GiveUp");
        overlay->HCCost = engine::UI::CreateElement("Cost", overlay->Container->transform())->AddComponent<engine::Text>();
        root->SetActive(true);
        return overlay;
    }
    // Reads the button's own flag, not whether its parents are shown, so it tells which button the
    // overlay chose.
    static bool On(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
};

TEST_F(ReviveTest, TheFirstReviveOfALifeCostsAVideoAndLaterOnesGems) {
    PlayerController* player = MakePlayer();
    ReviveOverlayController* overlay = MakeOverlay();
    engine::Engine::StepFrames(2);
    player->HPController()->Hit(1000, nullptr);
    engine::Engine::StepFrames(100);  // two seconds: not yet
    EXPECT_FALSE(overlay->IsOpen());
    // Together with the 100 frames above this makes 160, or 3.2 seconds after the death, so the
    // opening delay must end between 2 and 3.2 seconds. Later deaths step the 160 at once.
    engine::Engine::StepFrames(60);
    ASSERT_TRUE(overlay->IsOpen());
    EXPECT_TRUE(On(overlay->RVRevive));
    EXPECT_FALSE(On(overlay->FreeRevive));
    EXPECT_FALSE(On(overlay->HCRevive));
    overlay->OnRevive();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(overlay->reviveCount(), 1);
    // The count is now 1 and the player has not been remade, so this death belongs to the same
    // life and is offered for gems.
    player->HPController()->Hit(1000, nullptr);
    engine::Engine::StepFrames(160);
    ASSERT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(On(overlay->RVRevive));
    EXPECT_FALSE(On(overlay->FreeRevive));
    EXPECT_TRUE(On(overlay->HCRevive));
    EXPECT_EQ(overlay->HCCost->text(), "40");
    overlay->OnHCRevive();  // no gems: still dead, still open
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(player->IsAlive());
    // 45 gems against a cost of 40 leave 5, which also shows that the refused attempt took
    // nothing.
    InventoryController::Instance().AddItem("hc_item", 45);
    overlay->OnHCRevive();
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(InventoryController::Instance().GetAmount("hc_item"), 5);
}

TEST_F(ReviveTest, AVIPPlayersFirstReviveIsFree) {
    // Recorded before the overlay is made and the player dies, so the purchase is known when the
    // buttons are chosen. The free button then takes the place of the video one.
    IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::VIPNoAdsId));
    PlayerController* player = MakePlayer();
    ReviveOverlayController* overlay = MakeOverlay();
    engine::Engine::StepFrames(2);
    player->HPController()->Hit(1000, nullptr);
    engine::Engine::StepFrames(160);
    ASSERT_TRUE(overlay->IsOpen());
    EXPECT_TRUE(On(overlay->FreeRevive));
    EXPECT_FALSE(On(overlay->RVRevive));
    EXPECT_FALSE(On(overlay->HCRevive));
    IAPManager::purchasedNonConsumables().clear();
}

TEST_F(ReviveTest, AReviveArrivingAfterTheOverlayClosedRevivesNobody) {
    PlayerController* player = MakePlayer();
    ReviveOverlayController* overlay = MakeOverlay();
    engine::Engine::StepFrames(2);
    player->HPController()->Hit(1000, nullptr);
    // No frame has passed since the hit, so the overlay is still closed. The call must neither
    // revive the player nor raise the count, or the next offer would already cost gems.
    overlay->OnRevive();  // not open yet
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(overlay->reviveCount(), 0);
}

} // namespace
} // namespace game::testing
