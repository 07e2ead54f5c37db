// The squad screens on the shipped templates: the slots' looks by level and
// content, the power, the dinosaur list for a slot, and the HUD button's dot.
#include <gtest/gtest.h>

#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/UI.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/dinos/DinoListPanelController.h"
#include "screens/squad/DinoSquadPanel.h"
#include "tests/camp/CampFixture.h"
#include "world/player/PlayerMountSwapper.h"

namespace game::testing {
namespace {

// Puts the shipped squad panel and dinosaur list on one canvas and reads their labels, containers
// and buttons. Tests set the level, the mount and the owned dinosaurs straight in the controllers,
// then call Display and step, so this set-up has to come before Display. A squad change through
// ChangeDino is different: it refreshes an open panel and the HUD button at once.
bool Shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeSelf();
}

class SquadScreensTest : public CampTest {
protected:
    SquadScreensTest() {
        // The dinosaur prefabs are registered under their own names before a panel exists, so a
        // card or portrait can already find them.
        for (const auto& entry : data().DinoData)
            PrefabConfig::cache()[entry.value.prefab] = {entry.value.prefab};
        // Levels are stored one below what the player reads: at stored level 9 the first two slots
        // are open, and the third, at 14, is labelled 15.
        config().SquadSlotUnlockLevels = {4, 9, 14};
        canvas_ = engine::UI::CreateCanvas("Canvas")->gameObject();
        panel_ = Make<DinoSquadPanel>("squad_panel");
        list_ = Make<SquadDinoListPanelController>("squad_dino_list_panel");
        Step(2);
    }
    template <class T> T* Make(const char* id) {
        engine::GameObject* go = engine::Prefabs::Instantiate(id, canvas_->transform());
        // A function that returns a value cannot use a fatal assertion, so a missing prefab is
        // reported here and handed on as null.
        EXPECT_NE(go, nullptr) << id;
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    static void OwnAt(const std::string& id, bool adult) {
        DinoInventoryController::Instance().Add(id, 0);
        DinoDataInstance& dino = *DinoInventoryController::Instance().Get(id);
        // Grown up means the last stage: with three stages the index is 2, and a young one has 0.
        // The caches have to be rebuilt afterwards, since the stage is written straight into the
        // instance.
        dino.stage = adult ? static_cast<int32_t>(dino.Data()->stages.size()) - 1 : 0;
        dino.RefreshCaches();
    }
    DinoSlotComponent* Slot(size_t i) { return panel_->components()[i].Get(); }

    engine::GameObject* canvas_ = nullptr;
    DinoSquadPanel* panel_ = nullptr;
    SquadDinoListPanelController* list_ = nullptr;
};

TEST_F(SquadScreensTest, AtLevel9TwoSlotsAreOpenAndTheThirdShowsLevel15) {
    SetPlayerLevel(9);
    PlayerMountSwapper::Instance().SetMount("dino_c_0", false);
    panel_->Display();
    Step();
    ASSERT_EQ(panel_->components().size(), 3u);
    for (size_t i : {0u, 1u}) {
        EXPECT_TRUE(Shown(Slot(i)->UnmountedUnlockedContainer)) << i;
        EXPECT_FALSE(Shown(Slot(i)->UnmountedLockedContainer)) << i;
        EXPECT_TRUE(Shown(Slot(i)->UnmountedContainer)) << i;
    }
    EXPECT_TRUE(Shown(Slot(2)->UnmountedLockedContainer));
    EXPECT_EQ(Slot(2)->UnlockLevel->text(), "15");
    EXPECT_FALSE(Slot(0)->AssignMountButton->interactable()) << "no adult besides the mount";
    EXPECT_FALSE(Shown(Slot(0)->Notification));
    // The mount is not a squad member, so it adds no power.
    EXPECT_EQ(panel_->SquadPowerLabel->text(), "0");
}

TEST_F(SquadScreensTest, AFilledSlotShowsItsCardAndPortraitAndTheDotWantsAFreeAdult) {
    SetPlayerLevel(9);
    PlayerMountSwapper::Instance().SetMount("dino_c_0", false);
    OwnAt("dino_c_1", true);
    panel_->Display();
    Step();
    EXPECT_TRUE(Slot(0)->AssignMountButton->interactable());
    EXPECT_TRUE(Shown(Slot(0)->Notification)) << "a free adult for an empty slot";
    // No step follows before the next checks: they pass only if the change itself refreshes the
    // slot and its portrait.
    ASSERT_TRUE(PlayerSquadController::Instance().ChangeDino(0, "dino_c_1"));
    EXPECT_TRUE(Slot(0)->DinoHolder->gameObject()->activeSelf()) << "refreshed by the squad change";
    EXPECT_FALSE(Shown(Slot(0)->UnmountedContainer));
    EXPECT_TRUE(panel_->TopDinoRenders[0]->gameObject()->activeSelf());
    EXPECT_EQ(panel_->TopDinoRenders[0]->texture, Slot(0)->DinoHolder->DinoIcon->texture)
        << "one render, two pictures";
    panel_->Close();
    panel_->Display(); // a later display refreshes every slot
    Step();
    EXPECT_FALSE(Shown(Slot(1)->Notification)) << "the only free adult is seated";
    EXPECT_TRUE(Slot(1)->AssignMountButton->interactable()) << "a seated adult can still move";
    const int32_t power = GameUtils::GetTotalDinoPower(data().GetDinoData("dino_c_1"),
                                                       DinoInventoryController::Instance().Get("dino_c_1"));
    // Keeps the label check below from passing on two zeros.
    EXPECT_GT(power, 0);
    EXPECT_EQ(panel_->SquadPowerLabel->text(), std::to_string(power));

    // A tap on the slot's card opens the list for that slot.
    Slot(0)->DinoHolder->Button->Click();
    Step();
    EXPECT_TRUE(list_->IsOpen());
    EXPECT_EQ(list_->currentSquadMember(), 0);
}

TEST_F(SquadScreensTest, ASlotIdTheSheetLacksShowsEmptyAndCountsNoPower) {
    SetPlayerLevel(9);
    // Written under the save key directly, since the case needs an id the sheet does not hold. The
    // list has three entries, as many as there are slots.
    auto saved = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"gone_dino", "", ""});
    Database::Instance().SetData(PlayerSquadController::kSlotsKey, saved, true);
    panel_->Display();
    Step();
    EXPECT_TRUE(Shown(Slot(0)->UnmountedContainer));
    EXPECT_FALSE(Slot(0)->DinoHolder->gameObject()->activeSelf());
    EXPECT_EQ(panel_->SquadPowerLabel->text(), "0");
}

TEST_F(SquadScreensTest, TheListForASlotShowsAdultsButNeitherTheMountNorTheYoung) {
    SetPlayerLevel(9);
    PlayerMountSwapper::Instance().SetMount("dino_c_0", false);
    OwnAt("dino_c_0", true);
    OwnAt("dino_c_1", true);
    OwnAt("dino_c_2", false);
    OwnAt("dino_u_0", true);
    ASSERT_TRUE(PlayerSquadController::Instance().ChangeDino(1, "dino_u_0"));
    list_->Display(0);
    Step(10); // one card a frame
    std::vector<std::string> shown;
    for (const auto& holder : list_->holders())
        shown.push_back(holder->data()->id);
    // dino_c_0 is left out as the mount and dino_c_2 as a young one; dino_u_0 stays in although
    // slot 1 holds it, because a seated adult can still move.
    EXPECT_EQ(shown, (std::vector<std::string>{"dino_c_1", "dino_u_0"})) << "sheet order; another slot's too";
    // A copy of the reference, not of the holder: it turns false once the card's object is
    // destroyed, which the check after the second display uses.
    const engine::Ref<DinoHolder> first = list_->holders()[0];
    list_->Close();
    Step();
    list_->Display(1);
    Step();
    EXPECT_FALSE(first) << "the cards are rebuilt at each display";
    EXPECT_EQ(list_->currentSquadMember(), 1);
}

TEST_F(SquadScreensTest, ClosingTheSquadPanelScrollsItBackToItsStart) {
    SetPlayerLevel(9);
    panel_->Display();
    Step();
    // Taken after Display and a frame, so the layout has its resting place when it is measured.
    const engine::Vector3 start = panel_->LayoutParent->transform()->localPosition();
    panel_->LayoutParent->transform()->SetLocalPosition(start + engine::Vector3(0, 300, 0));
    panel_->Close();
    EXPECT_FLOAT_EQ(panel_->LayoutParent->transform()->localPosition().y, start.y);
}

TEST_F(SquadScreensTest, TheHudButtonFliesInAtTheFirstSlotsLevelAndItsDotWantsTwoFreeAdults) {
    SetPlayerLevel(3);
    engine::GameObject* hudObject = engine::Prefabs::Instantiate("hud_squad_button", canvas_->transform());
    ASSERT_NE(hudObject, nullptr);
    auto* hud = hudObject->GetComponent<SquadButtonHUD>();
    Step();
    EXPECT_FALSE(hud->Button->gameObject()->activeSelf()) << "hidden while the squad is locked";
    SetPlayerLevel(4);
    // The button hears of the unlock through this event, raised by hand after the level is set.
    PlayerLevelXPController::Instance().onLevelUp.Invoke();
    EXPECT_TRUE(hud->Button->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(hud->Notification)) << "forced on at the unlock";

    // One free slot: the starter alone is not enough, a second adult outside the squad is.
    ASSERT_EQ(PlayerSquadController::Instance().GetSquadMembersWithoutMountCount(), 1);
    // With one slot free the dot needs two adults outside the squad: the starter alone gives no
    // dot, and dino_c_1 makes it two. Seating dino_c_1 fills the slot and turns the dot off again.
    // After OwnAt the update is called by hand; after ChangeDino it is not needed.
    hud->UpdateNotification();
    EXPECT_FALSE(Shown(hud->Notification)) << "one adult outside the squad";
    OwnAt("dino_c_1", true);
    hud->UpdateNotification();
    EXPECT_TRUE(Shown(hud->Notification)) << "two adults outside the squad";
    ASSERT_TRUE(PlayerSquadController::Instance().ChangeDino(0, "dino_c_1"));
    EXPECT_FALSE(Shown(hud->Notification)) << "no free slot left (updated by the squad change)";

    hud->Button->Click();
    Step();
    EXPECT_TRUE(panel_->IsOpen());
}

} // namespace
} // namespace game::testing
