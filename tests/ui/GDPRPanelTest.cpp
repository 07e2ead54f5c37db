#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "../core/FoundationFixture.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/consent/ConsentFormStandIn.h"
#include "tests/support/MainQueuePump.h"
#include "ui/panels/GDPRPanel.h"

namespace game {
namespace {

using platform::ConsentFormError;
using platform::ConsentFormStatus;

class GDPRPanelTest : public testing::FoundationTest {
protected:
    GDPRPanel* MakePanel() {
        auto* go = engine::GameObject::Create("GDPR");
        // Kept inactive while it is wired, so that whatever the panel does on activation finds its
        // container and button in place.
        go->SetActive(false);
        auto* container = engine::GameObject::Create("Container");
        container->transform()->SetParent(go->transform());
        auto* button = engine::GameObject::Create("Accept");
        button->transform()->SetParent(container->transform());
        auto* panel = go->AddComponent<GDPRPanel>();
        panel->Container = container;
        panel->AcceptButton = button->AddComponent<engine::Button>();
        go->SetActive(true);
        return panel;
    }

    /// Opens the panel and records each accept answer.
    GDPRPanel* Open() {
        GDPRPanel* panel = MakePanel();
        panel->Open([this](bool consent) {
            answers.push_back(consent);
            threads.push_back(std::this_thread::get_id());
        });
        return panel;
    }

    // Filled together, one entry in each per accept, so threads[i] is the thread that delivered
    // answers[i].
    std::vector<bool> answers;
    std::vector<std::thread::id> threads;
};

TEST_F(GDPRPanelTest, EachPathEndsInOneAcceptWithThePlayersAnswer) {
    struct Case {
        const char* name;
        platform::ConsentScript script;
        bool storedConsent;
        bool builtInShown;           // the game's own screen appears (then the test taps accept)
        std::vector<bool> expected;  // the answers the callback got
    };
    // The variants copy the required form and change one field each, so a failing case points at
    // that field. The update error starts from the default script instead, with no form available.
    platform::ConsentScript noForm;
    platform::ConsentScript form;
    form.formAvailable = true;
    form.status = ConsentFormStatus::Required;
    platform::ConsentScript formDenies = form;
    formDenies.personalisedAfterForm = false;
    platform::ConsentScript formNoAds = form;
    formNoAds.adsAllowedAfterForm = false;
    platform::ConsentScript formError = form;
    formError.showError = ConsentFormError{3, "dismissed with an error"};
    platform::ConsentScript updateError;
    updateError.updateError = ConsentFormError{2, "offline"};
    platform::ConsentScript obtained = form;
    obtained.status = ConsentFormStatus::Obtained;

    // For example, formDenies keeps the own screen hidden and answers false by itself, while
    // formNoAds brings up the own screen, whose tap then answers true.
    const Case cases[] = {
        {"no form, nothing stored: own screen", noForm, false, true, {true}},
        {"no form, consent stored by the advert SDK", noForm, true, false, {true}},
        {"form accepted with personalised adverts", form, false, false, {true}},
        {"form denying personalised adverts", formDenies, false, false, {false}},
        {"form after which adverts may not be requested", formNoAds, false, true, {true}},
        {"form dismissed with an error", formError, false, true, {true}},
        {"update error", updateError, false, true, {true}},
        {"consent already obtained: no form shown", obtained, false, true, {true}},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so the previous panel has to go here; the answers live in
        // the fixture and are cleared separately.
        engine::Engine::Reset();
        answers.clear();
        standIns_.consent->SetScript(c.script);
        standIns_.ads->SetHasUserConsent(c.storedConsent);
        GDPRPanel* panel = Open();
        engine::Engine::Step();
        EXPECT_EQ(panel->Container->activeSelf(), c.builtInShown) << c.name;
        if (c.builtInShown) {
            EXPECT_TRUE(answers.empty()) << c.name;
            panel->AcceptButton->Click();
            // The second click must add nothing: the expected list still holds a single answer.
            panel->AcceptButton->Click();
        }
        engine::Engine::StepFrames(2);
        EXPECT_EQ(answers, c.expected) << c.name;
        EXPECT_FALSE(panel->Container->activeSelf()) << c.name;
    }
}

TEST_F(GDPRPanelTest, AnswersFromAnotherThreadAreActedOnInTheFrameUpdate) {
    platform::ConsentScript form;
    form.formAvailable = true;
    form.status = ConsentFormStatus::Required;
    standIns_.consent->SetScript(form);
    standIns_.consent->Deliveries().SetMode(platform::Delivery::ForeignThread);
    Open();
    // Waits for the delivery to finish; without it the next check could pass merely because the
    // callback had not arrived yet.
    standIns_.consent->Deliveries().WaitIdle();
    EXPECT_TRUE(answers.empty()) << "a service callback never runs the accept itself";
    // Each answer reaches the panel at a frame's drain and asks the next question.
    for (int frame = 0; frame < 10 && answers.empty(); ++frame) {
        // One frame handles one answer and may start another request, so the loop alternates a
        // step with a wait. The limit of ten frames makes a lost answer fail the test instead of
        // hanging it.
        engine::Engine::Step();
        standIns_.consent->Deliveries().WaitIdle();
    }
    // Must be an ASSERT, since threads[0] is read next and would not exist without an answer.
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_EQ(standIns_.consent->FormsShown(), 1);
}

TEST_F(GDPRPanelTest, AFallbackFromAnotherThreadShowsTheOwnScreenOnTheMainThread) {
    standIns_.consent->Deliveries().SetMode(platform::Delivery::ForeignThread);
    GDPRPanel* panel = Open();
    standIns_.consent->Deliveries().WaitIdle();
    // The service has already replied, yet the screen stays hidden until a frame runs on the main
    // thread.
    EXPECT_FALSE(panel->Container->activeSelf());
    engine::Engine::Step();
    EXPECT_TRUE(panel->Container->activeSelf());
}

} // namespace
} // namespace game
