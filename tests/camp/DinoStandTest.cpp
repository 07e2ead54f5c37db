// The dinosaur stand and the egg widgets: a stand sells only once the purchase
// service is ready, a refused purchase leaves it, a bought or otherwise grown
// dinosaur removes it; the egg widget's progress bar, its buttons by purchase
// method, and one live portrait texture however often a pooled widget is set up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "camp/dinos/IAPDinoController.h"
#include "core/config/ConfigAssets.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UI.h"
#include "platform/Platform.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "tests/camp/CampFixture.h"
#include "ui/widgets/DinoContextUIs.h"
#include "world/player/PlayerMountSwapper.h"

namespace game::testing {
namespace {

// The tests hold stands through engine::Ref, because a successful purchase or a grown dinosaur
// destroys the object; the reference then reads as false, where a plain pointer could not be
// tested at all.
class DinoStandTest : public CampTest {
protected:
    static DinoInventoryController& dinos() { return DinoInventoryController::Instance(); }

    // The reference form of dynamic_cast throws std::bad_cast if another store service is
    // registered, so a wrong setup stops the test here and cannot pass with a script that nobody
    // reads.
    platform::StoreServiceStandIn& Store() {
        return dynamic_cast<platform::StoreServiceStandIn&>(platform::Services::Store());
    }
    // The manager gets eight frames to finish starting before the check. A failed ASSERT_TRUE
    // marks the test as failed but returns only from this helper, so the calling test still runs
    // its next lines.
    void StartPurchases() {
        engine::GameObject::Create("IAP")->AddComponent<IAPManager>();
        Step(8);
        ASSERT_TRUE(IAPManager::IAPInitialized());
    }
    static IAPDinoController* MakeStand() {
        engine::GameObject* go = engine::GameObject::Create("stand");
        // The object stays inactive until its fields are filled, so whatever the stand does on
        // activation already finds its dinosaur, level and pack ids.
        go->SetActive(false);
        auto* stand = go->AddComponent<IAPDinoController>();
        stand->DinoId = "dino_r_3";
        stand->UnlockAtLevel = 3;
        stand->IAPPackId = "dino_stand_0";
        go->SetActive(true);
        return stand;
    }
};

TEST_F(DinoStandTest, ABoughtStandGrantsItsDinosaurGrownAndMountedAndGoes) {
    StartPurchases();
    engine::Ref<IAPDinoController> stand(MakeStand());
    stand->TryPurchase();
    Step(3);
    EXPECT_FALSE(stand);
    const DinoDataInstance* record = dinos().Get("dino_r_3");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsMaxStage());
    EXPECT_EQ(PlayerMountSwapper::Instance().CurrentMount(), "dino_r_3");
}

// Both refusals use the same stand, so the first must leave it fit for another try. The part
// without a service has to come first, since nothing here stops the manager once it has started.
TEST_F(DinoStandTest, NotInitialisedOrFailedLeavesTheStandAndGrantsNothing) {
    engine::Ref<IAPDinoController> stand(MakeStand());
    stand->TryPurchase(); // the service has not started: refused at once
    Step(2);
    EXPECT_TRUE(stand);
    EXPECT_FALSE(dinos().Has("dino_r_3"));

    StartPurchases();
    // The script is keyed by the stand's IAPPackId and has to be in place before TryPurchase;
    // without it this purchase would go through as in the test above.
    Store().script.perProduct["dino_stand_0"].outcome = platform::PurchaseScript::Outcome::Fail;
    stand->TryPurchase();
    Step(3);
    EXPECT_TRUE(stand);
    EXPECT_FALSE(dinos().Has("dino_r_3"));
}

// No purchase service is started, so the stand can only be reacting to the inventory. One added
// stack keeps it, GrantAdult removes it within a frame, and a stand created when the dinosaur is
// already grown goes just as quickly.
TEST_F(DinoStandTest, GrownElsewhereRemovesTheStandAtOnceAndAtTheNextCreation) {
    engine::Ref<IAPDinoController> stand(MakeStand());
    dinos().Add("dino_r_3", 1);
    Step(1);
    EXPECT_TRUE(stand) << "a young dinosaur leaves the stand";
    ASSERT_TRUE(dinos().GrantAdult("dino_r_3"));
    Step(1);
    EXPECT_FALSE(stand);
    engine::Ref<IAPDinoController> again(MakeStand());
    Step(1);
    EXPECT_FALSE(again);
}

// The level bound is inclusive: with UnlockAtLevel at 3, level 2 is locked and level 3 is open.
// The same stand answers both times, so the level is looked up at each call and not kept from its
// creation.
TEST_F(DinoStandTest, TheStandIsUnlockedFromItsLevel) {
    IAPDinoController* stand = MakeStand();
    SetPlayerLevel(2);
    EXPECT_FALSE(stand->IsUnlocked());
    SetPlayerLevel(3);
    EXPECT_TRUE(stand->IsUnlocked());
}

class EggWidgetTest : public CampTest {
protected:
    EggWidgetTest() {
        // Three stages costing 10, 20 and 0, drawn with the shipped figure of dino_c_1.
        DinoData kind;
        kind.id = "dino_test";
        kind.prefab = "dino_c_1";
        kind.cameraSize = 3.0f;
        // Growth from stage 0 costs 10 stacks and from stage 1 costs 20; stage 2 is the last and
        // costs nothing. The expected labels and the hidden bar below depend on these numbers.
        kind.stages = {DinoStageData{10, 60, {}}, DinoStageData{20, 60, {}}, DinoStageData{0, 0, {}}};
        data().DinoData.GetOrAdd("dino_test") = kind;
    }
    // The fields are written directly and not through Initialize, which would choose the purchase
    // method from the gem chance and the free roll; each test needs exactly the method it names.
    DroppedEggController* MakeEgg(const std::string& dino, int32_t count, PurchaseMethod method) {
        engine::GameObject* go = engine::GameObject::Create("egg");
        auto* egg = go->AddComponent<DroppedEggController>();
        egg->DinoId = dino;
        egg->Count = count;
        egg->PurchaseMethod = method;
        return egg;
    }
    // The widget is assembled by hand, with its controls under Container. A control that the
    // widget starts to use in Setup has to be added here too, or its field stays unassigned in
    // these tests.
    EggContextUI* MakeWidget() {
        engine::GameObject* canvas = engine::UI::CreateCanvas("Canvas")->gameObject();
        engine::GameObject* root = engine::UI::CreateElement("egg_context_ui", canvas->transform());
        auto* widget = root->AddComponent<EggContextUI>();
        widget->Container = engine::UI::CreateElement("Container", root->transform());
        // The lambda reads widget->Container at each call, so Container must be assigned before
        // the first button is made.
        auto button = [&](const char* name) {
            return engine::UI::CreateElement(name, widget->Container->transform())->AddComponent<engine::Button>();
        };
        widget->HatchButton = button("Hatch");
        widget->RVHatchButton = button("RVHatch");
        widget->HCHatchButton = button("HCHatch");
        widget->ProgressBar =
            engine::UI::CreateElement("Progress", widget->Container->transform())->AddComponent<engine::Slider>();
        widget->ProgressLabel =
            engine::UI::CreateElement("Label", widget->Container->transform())->AddComponent<engine::Text>();
        widget->AmountLabel =
            engine::UI::CreateElement("Amount", widget->Container->transform())->AddComponent<engine::Text>();
        widget->DinoRender =
            engine::UI::CreateElement("Portrait", widget->Container->transform())->AddComponent<engine::RawImage>();
        return widget;
    }
    static DinoInventoryController& dinos() { return DinoInventoryController::Instance(); }
    const ContextUIMap entry_{"egg_context_ui", "egg_context_ui"};
};

// A dinosaur that is not owned has no stage to measure against, so only the egg's "+1" shows. With
// two stacks owned, the egg's one makes 3 against the stage 0 cost of 10, which gives "3 / 10" and
// a slider value of 0.3.
TEST_F(EggWidgetTest, ProgressReadsOwnedStacksPlusTheEggAgainstTheStageCost) {
    EggContextUI* widget = MakeWidget();
    DroppedEggController* egg = MakeEgg("dino_test", 1, PurchaseMethod::Free);
    widget->Setup(egg->gameObject(), nullptr, entry_);
    EXPECT_FALSE(widget->ProgressBar->gameObject()->activeSelf()) << "not owned";
    EXPECT_EQ(widget->AmountLabel->text(), "+1");
    EXPECT_TRUE(widget->HatchButton->gameObject()->activeSelf());
    EXPECT_FALSE(widget->RVHatchButton->gameObject()->activeSelf());
    EXPECT_FALSE(widget->HCHatchButton->gameObject()->activeSelf());

    dinos().Add("dino_test", 2);
    // The same widget is set up again so that it reads the stacks just added; this also covers a
    // bar that was hidden by the previous setup and has to come back.
    widget->Setup(egg->gameObject(), nullptr, entry_);
    EXPECT_TRUE(widget->ProgressBar->gameObject()->activeSelf());
    EXPECT_EQ(widget->ProgressLabel->text(), "3 / 10");
    EXPECT_FLOAT_EQ(widget->ProgressBar->value(), 0.3f);
}

// Stage 1 is the one before the last of three, and a non-zero growthEndTime marks its growth as
// started. The dinosaur is owned, so the hidden bar cannot come from the not-owned case of the
// previous test.
TEST_F(EggWidgetTest, NoBarOneStageBeforeTheLastWithItsGrowthStarted) {
    dinos().Add("dino_test", 1);
    DinoDataInstance* record = dinos().Get("dino_test");
    // The inventory's own record is edited in place, which reaches this state without paying for
    // stages or waiting for growth.
    record->stage = 1;
    record->growthEndTime = 5;
    EggContextUI* widget = MakeWidget();
    DroppedEggController* egg = MakeEgg("dino_test", 1, PurchaseMethod::RV);
    widget->Setup(egg->gameObject(), nullptr, entry_);
    EXPECT_FALSE(widget->ProgressBar->gameObject()->activeSelf());
    EXPECT_TRUE(widget->RVHatchButton->gameObject()->activeSelf());
}

// LiveCount covers all render textures, so the test compares with a count taken before the widget
// exists. Ten setups may add one in total: a setup that made a texture without releasing or
// reusing the last would end at before + 10.
TEST_F(EggWidgetTest, TenSetupsKeepOneLiveTextureAndDestroyReleasesIt) {
    const int before = engine::RenderTexture::LiveCount();
    EggContextUI* widget = MakeWidget();
    DroppedEggController* egg = MakeEgg("dino_test", 1, PurchaseMethod::HC);
    for (int i = 0; i < 10; ++i) widget->Setup(egg->gameObject(), nullptr, entry_);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 1);
    EXPECT_EQ(widget->DinoRender->texture, widget->portrait());
    // DestroyImmediate is used because the count is read on the next line, with no frame stepped
    // in which a deferred destroy could take effect.
    engine::DestroyImmediate(widget->gameObject());
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before);
}

} // namespace
} // namespace game::testing
