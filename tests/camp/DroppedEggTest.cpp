// A dropped egg's purchase method, and the gem-priced copy a hatch may leave
// behind: only while the dinosaur still takes stacks when the reward panel's
// Continue comes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "tests/camp/CampFixture.h"
#include "ui/widgets/ContextUIAttacher.h"

namespace game::testing {
namespace {

class DroppedEggTest : public CampTest {
protected:
    static DroppedEggController* MakeEgg() {
        return engine::GameObject::Create("egg")->AddComponent<DroppedEggController>();
    }
    /// The eggs lying in the world now (the hatched one goes at the end of the frame).
    std::vector<DroppedEggController*> Eggs() {
        Step();
        return engine::FindObjectsOfType<DroppedEggController>();
    }
};

TEST_F(DroppedEggTest, ThePurchaseMethodFollowsTheGemChanceThenTheFreeRoll) {
    struct Case {
        float hcChance;
        bool isFree;
        PurchaseMethod method;
    };
    for (const Case& c : {Case{0.0f, true, PurchaseMethod::Free}, Case{0.0f, false, PurchaseMethod::RV},
                          Case{1.0f, true, PurchaseMethod::HC}, Case{1.0f, false, PurchaseMethod::HC}}) {
        config().ChanceToSpawnHCEgg = c.hcChance;
        DroppedEggController* egg = MakeEgg();
        egg->Initialize("dino_c_1", 2, c.isFree, false);
        EXPECT_EQ(egg->PurchaseMethod, c.method) << c.hcChance << " " << c.isFree;
        EXPECT_EQ(egg->Count, 2);
    }
}

// The reward panel's Continue decides: a dinosaur that took its last stacks meanwhile (maxed
// on the dinosaur panel, say) gets no gem-priced copy.
TEST_F(DroppedEggTest, ADoublingEggLeavesAGemCopyOnlyWhileItsDinosaurTakesStacks) {
    for (bool maxedMeanwhile : {false, true}) {
        DinoInventoryController& dinos = DinoInventoryController::Instance();
        if (dinos.Has("dino_c_1")) dinos.Remove("dino_c_1", dinos.Get("dino_c_1")->stacks);
        std::optional<DroppedEggController::HatchReward> shown;
        DroppedEggController::onHatchReward().Add(this, [&](const DroppedEggController::HatchReward& r) { shown = r; });
        DroppedEggController* egg = MakeEgg();
        egg->Initialize("dino_c_1", 2, true, true);
        egg->OnHatch();
        ASSERT_TRUE(shown) << maxedMeanwhile;
        for (const RewardMap& r : shown->rewards) dinos.Add(r.id, r.amount);
        if (maxedMeanwhile) dinos.Add("dino_c_1", 1000);
        shown->onContinue();
        DroppedEggController::onHatchReward().Remove(this);
        const std::vector<DroppedEggController*> left = Eggs();
        if (maxedMeanwhile) {
            EXPECT_TRUE(left.empty()) << "no copy for a dinosaur that takes no more stacks";
            continue;
        }
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]->PurchaseMethod, PurchaseMethod::HC);
        EXPECT_FALSE(left[0]->IsSpawningDoubles) << "a copy leaves no copy";
        ASSERT_NE(left[0]->GetComponent<ContextUIAttacher>(), nullptr);
        EXPECT_EQ(left[0]->GetComponent<ContextUIAttacher>()->ContextUIId, DroppedEggController::kCloneWidgetId);
        engine::Destroy(left[0]->gameObject());
        Step();
    }
}

} // namespace
} // namespace game::testing
