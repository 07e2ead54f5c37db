// The squad as a player meets it: the squad button flies in at HUD level 7,
// a slot takes a grown dinosaur through the list and the dinosaur panel, its
// member follows the rider, harvests beside it, fights the herd, falls and
// comes back at the order box, and a restart brings it back at the rider.
#include <gtest/gtest.h>

#include <string>

#include "camp/orders/OrderBox.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/squad/SquadMemberAIController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "screens/dinos/DinoListPanelController.h"
#include "screens/dinos/DinoPanelController.h"
#include "screens/squad/DinoSquadPanel.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::AnswerScreens;
using scenario::BootToCamp;
using scenario::WalkTo;
using support::GameHarness;
using State = game::SquadMemberAIController::State;

void Ok(GameHarness& game, const std::string& line) {
    support::CommandResult result = game.Run(line);
    ASSERT_TRUE(result.ok) << line << ": " << result.err;
}

game::SquadMemberAIController* Member() {
    const auto& members = game::PlayerSquadController::Instance().GetSpawnedSquadMembers();
    return members.empty() ? nullptr : members[0].Get();
}

float DistanceToRider(const game::SquadMemberAIController& member) {
    engine::Vector3 d =
        member.transform()->position() - game::PlayerController::Instance()->transform()->position();
    d.y = 0.0f;
    return d.magnitude();
}

game::EnemyGroupController* Herd(const std::string& spawnPoint) {
    for (auto* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        const engine::Transform* parent = group->transform()->parent();
        if (parent != nullptr && parent->gameObject()->name() == spawnPoint) return group;
    }
    return nullptr;
}

TEST(SquadScenario, ASlotTakesAnAdultWhoseMemberFollowsHarvestsFightsFallsAndComesBack) {
    GameHarness game;
    BootToCamp(game);
    if (HasFatalFailure()) return;

    // HUD level 7: the first squad slot's level. The button flies in.
    const int32_t squadLevel = game::PlayerSquadController::GetSlotUnlockLevel(0);
    game::SquadButtonHUD* hud = engine::FindObjectOfType<game::SquadButtonHUD>();
    ASSERT_NE(hud, nullptr) << "the camp places the squad button";
    EXPECT_FALSE(hud->Button->gameObject()->activeSelf()) << "hidden until the squad unlocks";
    for (int i = 0; i < 200 && game::PlayerLevelXPController::Instance().level() < squadLevel; ++i)
        Ok(game, "cheat xp 10");
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), squadLevel);
    EXPECT_TRUE(hud->Button->gameObject()->activeSelf());
    EXPECT_TRUE(hud->Notification->activeSelf()) << "the dot is forced on at the unlock";
    AnswerScreens(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(60.0); // the button's flight to the centre and back, once the screen is free

    // Two grown dinosaurs beside the ridden starter.
    Ok(game, "cheat dino_stacks dino_c_1 0");
    Ok(game, "cheat dino_stacks dino_u_0 0");
    for (int i = 0; i < 6; ++i)
        Ok(game, "cheat UpgradeDinos");
    game.StepFrames(2);

    // The squad button, the empty slot, the list's card, the panel's "Add to squad".
    ASSERT_TRUE(game.TapUI("Canvas/HUD/hud_squad_button/Button").ok);
    game.StepSeconds(0.5);
    game::DinoSquadPanel* panel = game::DinoSquadPanel::Instance();
    ASSERT_TRUE(panel->IsOpen()) << game.Run("buttons").out << game.Run("show panels").out;
    ASSERT_EQ(panel->components().size(), 3u);
    game::DinoSlotComponent* slot = panel->components()[0].Get();
    EXPECT_TRUE(slot->UnmountedUnlockedContainer->activeSelf());
    EXPECT_TRUE(panel->components()[1]->UnmountedLockedContainer->activeSelf());
    Ok(game, "press \"Add to squad\"");
    game.StepSeconds(1.0);
    game::SquadDinoListPanelController* list = game::SquadDinoListPanelController::Instance();
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->holders().size(), 2u) << "the two adults, not the ridden starter";
    Ok(game, "press Nibbler");
    game.StepSeconds(0.5);
    ASSERT_TRUE(game::DinoPanelController::Instance()->IsOpen());
    Ok(game, "press AddToSquad");
    game.StepSeconds(0.5);
    EXPECT_FALSE(list->IsOpen()) << "the list closes with the choice";
    EXPECT_EQ(game::PlayerSquadController::Instance().GetSquadMember(0), "dino_c_1");
    EXPECT_TRUE(slot->DinoHolder->gameObject()->activeSelf()) << "the slot shows its dinosaur";
    Ok(game, "press Close");
    game.StepSeconds(0.5);
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());

    // It follows.
    engine::Ref<game::SquadMemberAIController> member(Member());
    ASSERT_TRUE(member);
    EXPECT_EQ(member->GetStatController()->dinoId, "dino_c_1");
    WalkTo(game, {0.5f, 0, 6.5f}, 1.0f);
    bool following = false;
    for (int i = 0; i < 40 && !following; ++i) {
        game.StepSeconds(0.5);
        ASSERT_TRUE(member);
        following = member->CurrentState == State::Follow && DistanceToRider(*member) < 5.0f;
    }
    EXPECT_TRUE(following) << "its place is 3 behind the rider";

    // A tree: the rider fells it and the member harvests beside it.
    bool harvested = false;
    WalkTo(game, {-5.62f, 0, -1.0f}, 1.0f);
    for (int i = 0; i < 400 && !harvested; ++i) {
        game.StepFrames(1);
        harvested = member->CurrentState == State::Harvest && member->HarvestTarget() != nullptr;
    }
    EXPECT_TRUE(harvested) << "the rider's harvest sends the member to a tree";

    // The dino_c_1 herd: the member joins the fight, falls and is back at the order box.
    game::EnemyGroupController* herd = Herd("HerdDinoC1");
    ASSERT_NE(herd, nullptr);
    bool fought = false;
    int deaths = 0;
    bool backAtBox = false;
    bool aliveAgain = false;
    game::CampBuildingOrderBox* box = game::CampBuildingOrderBox::Instance();
    ASSERT_NE(box, nullptr);
    member->GetHPController()->onDeathDelegate.Add(
        [&](game::HPController& health, engine::GameObject*, bool) {
            ++deaths;
            engine::Vector3 d = health.transform()->position() - box->transform()->position();
            backAtBox = d.magnitude() < 0.01f;
            aliveAgain = !health.IsDead();
        });
    for (int step = 0; step < 40 && deaths == 0; ++step) {
        game::NPCEnemyController* prey = nullptr;
        for (const auto& m : herd->NPCEnemyControllers)
            if (m && m->gameObject()->activeInHierarchy() && !m->GetHPController()->IsDead()) prey = m.Get();
        if (prey == nullptr) break;
        const engine::Vector3 at = prey->transform()->position();
        (void)game.Run("walk " + std::to_string(at.x) + " " + std::to_string(at.z) + " 2");
        for (int i = 0; i < 60 && deaths == 0; ++i) {
            game.StepFrames(5);
            if (member->CurrentState == State::Combat && !fought) {
                fought = true;
                // Badly hurt already, and its prey turns on it: the next bite fells it.
                member->GetHPController()->currentHP = 1;
                if (game::HPController* target = member->TargetHPController())
                    if (auto* enemy = target->GetComponent<game::NPCEnemyController>())
                        enemy->AttackTarget(member->GetHPController());
            }
        }
    }
    EXPECT_TRUE(fought) << "the member joins the rider's fight";
    ASSERT_GE(deaths, 1) << "the herd fells the member";
    EXPECT_TRUE(backAtBox);
    EXPECT_TRUE(aliveAgain);
    EXPECT_EQ(member->Follow(), game::PlayerController::Instance()->gameObject());

    // Save and restart: the member is back at the rider.
    game.StepSeconds(1.0);
    Ok(game, "save");
    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    EXPECT_EQ(game::PlayerSquadController::Instance().GetSquadMember(0), "dino_c_1");
    game::SquadMemberAIController* again = Member();
    ASSERT_NE(again, nullptr);
    EXPECT_LT(DistanceToRider(*again), 5.0f);
    EXPECT_EQ(again->Follow(), game::PlayerController::Instance()->gameObject());
    game.StepFrames(2);
    EXPECT_EQ(again->GetStatController()->dinoId, "dino_c_1");
}

} // namespace
