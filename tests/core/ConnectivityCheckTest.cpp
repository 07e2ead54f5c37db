#include <gtest/gtest.h>

#include <string>

#include "FoundationFixture.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/SceneAttachment.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "ui/dialogs/ConfirmationPanel.h"

namespace game {
namespace {

class ConnectivityCheckTest : public testing::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        *InternetConnectivityCheck::firstTimePopup = false;
    }
    void TearDown() override {
        *InternetConnectivityCheck::firstTimePopup = false;
        FoundationTest::TearDown();
    }
    platform::ConnectivityStandIn& Probe() { return *standIns_.connectivity; }
    // Counts checks started, including those still waiting for an answer.
    size_t Checks() { return Probe().Calls().size(); }

    static InternetConnectivityCheck* MakeCheck() {
        return engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>();
    }
    static ConfirmationPanel* MakeDialog() {
        auto* go = engine::GameObject::Create("Dialog");
        // Kept inactive until Container and Title are assigned, so the panel is complete when it
        // becomes active.
        go->SetActive(false);
        auto* container = engine::GameObject::Create("Container");
        container->transform()->SetParent(go->transform());
        auto* dialog = go->AddComponent<ConfirmationPanel>();
        dialog->Container = container;
        auto* title = engine::GameObject::Create("Title");
        title->transform()->SetParent(container->transform());
        dialog->Title = title->AddComponent<engine::Text>();
        go->SetActive(true);
        return dialog;
    }
};

TEST_F(ConnectivityCheckTest, TheFirstFrameStartsACheckAndOfflineCallsDoNotPileUp) {
    // Held answers stay back until ReleaseHeld, which keeps the first check in flight for as long
    // as the test wants.
    Probe().Deliveries().SetMode(platform::Delivery::Held);
    InternetConnectivityCheck* check = MakeCheck();
    EXPECT_FALSE(check->IsAvailable()) << "no check has finished yet";
    engine::Engine::Step();
    EXPECT_EQ(Checks(), 1u);
    EXPECT_TRUE(check->IsWaitingResponse());
    // An offline answer from IsAvailable also asks for a new check, so these five calls would
    // start more if the pending one did not block them.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(check->IsAvailable());
        engine::Engine::Step();
    }
    EXPECT_EQ(Checks(), 1u) << "one check in flight at a time";
    Probe().Deliveries().ReleaseHeld();
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(check->internetAvailable);
    // It reported offline meanwhile, so the next check followed the answer at once.
    EXPECT_EQ(Checks(), 2u);
}

TEST_F(ConnectivityCheckTest, ChecksRepeatEachPeriodAndOnResume) {
    InternetConnectivityCheck* check = MakeCheck();
    check->CheckPeriod = 2;
    engine::Engine::Step();
    EXPECT_EQ(Checks(), 1u);
    // 2.1 seconds passes the 2-second period once and stays well short of a second time, so
    // exactly one check is added.
    engine::Engine::StepSeconds(2.1);
    EXPECT_EQ(Checks(), 2u);
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationPause(false);
    // No frame is stepped after the resume: the check starts within the resume notification
    // itself.
    EXPECT_EQ(Checks(), 3u);
}

TEST_F(ConnectivityCheckTest, TheOfflineMessageShowsOncePerRun) {
    Probe().online = false;
    // Created before the check, so there is a panel to show the message when the first offline
    // answer arrives.
    ConfirmationPanel* dialog = MakeDialog();
    InternetConnectivityCheck* check = MakeCheck();
    engine::Engine::StepFrames(2);
    EXPECT_EQ(Checks(), 1u);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Title->text(), "Oops!");
    dialog->OnConfirm();
    check->IsAvailable();  // offline: checks again
    engine::Engine::StepFrames(3);
    // Proves that another check really ran; without it, the hidden dialog below would say nothing
    // about the message being limited to once.
    EXPECT_GE(Checks(), 2u);
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(ConnectivityCheckTest, AComponentGoneDuringItsCheckLeavesTheHostRoutineHarmless) {
    Probe().Deliveries().SetMode(platform::Delivery::Held);
    InternetConnectivityCheck* check = MakeCheck();
    engine::Engine::Step();
    engine::Destroy(check->gameObject());
    // Lets a frame pass after the destroy and before the release, so the held answer arrives when
    // its component is gone.
    engine::Engine::Step();
    Probe().Deliveries().ReleaseHeld();
    engine::Engine::StepFrames(3);
    EXPECT_FALSE(InternetConnectivityCheck::Instance());
    engine::Engine::SendApplicationPause(false);  // its pause listener is gone too
}

class ConnectivityHttpTest : public ConnectivityCheckTest {
protected:
    // The server's address has to be known here. As a member of the fixture, the server is
    // constructed before GoogleTest calls SetUp.
    platform::Settings Settings() const override {
        platform::Settings s = FoundationTest::Settings();
        std::string error;
        s.Set("net.connectivity_url", server.Url("/"), error);
        return s;
    }
    /// Steps frames until the check has an answer.
    static void RunCheck(InternetConnectivityCheck* check) {
        // The first frame starts the check. Without this step, IsWaitingResponse could still be
        // false and the wait would end before any request was sent.
        engine::Engine::Step();
        // ASSERT needs a void function and, on a timeout, returns from this helper only; the
        // calling test goes on to its own expectations.
        ASSERT_TRUE(support::PumpUntil([&] {
            engine::Engine::Step();
            return !check->IsWaitingResponse();
        }));
    }
    support::LocalHttpServer server;
};

TEST_F(ConnectivityHttpTest, ARealRequestDecidesAndAnErrorStatusCountsAsOffline) {
    struct Case {
        int status;
        bool online;
    };
    for (Case c : {Case{200, true}, Case{503, false}, Case{404, false}}) {
        // Resets the engine for each status, so a component from the previous case adds no
        // requests and the total stays at three.
        engine::Engine::Reset();
        // Copies the case, because the handler stays installed after this iteration's variable is
        // gone.
        server.SetHandler([c](const support::ReceivedRequest&) {
            support::ServerReply reply;
            reply.status = c.status;
            return reply;
        });
        InternetConnectivityCheck* check = MakeCheck();
        RunCheck(check);
        // 503 and 404 are complete replies from a reachable server, yet they count as offline: the
        // status decides, not the mere arrival of an answer.
        EXPECT_EQ(check->internetAvailable, c.online) << c.status;
    }
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

} // namespace
} // namespace game
