#include "core/net/InternetConnectivityCheck.h"

#include <memory>
#include <optional>

#include "core/scene/SceneAttachment.h"
#include "engine/loop/Time.h"
#include "platform/Platform.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

engine::Ref<InternetConnectivityCheck>& InternetConnectivityCheck::Instance() {
    static ProcessLocal<engine::Ref<InternetConnectivityCheck>> instance{"InternetConnectivityCheck::Instance"};
    return *instance;
}

void InternetConnectivityCheck::Awake() {
    Instance() = this;
    SceneAttachment::ListenPause(this, &InternetConnectivityCheck::OnPause);
}

void InternetConnectivityCheck::OnDestroy() {
    if (SceneAttachment::HasInstance()) SceneAttachment::RemovePause(this, &InternetConnectivityCheck::OnPause);
}

void InternetConnectivityCheck::Update() {
    currentTimer -= engine::Time::deltaTime();
    if (currentTimer < 0) StartPing();
}

bool InternetConnectivityCheck::IsAvailable() {
    if (!internetAvailable) currentTimer = 0;
    return internetAvailable;
}

bool InternetConnectivityCheck::IsAvailableNow() {
    InternetConnectivityCheck* check = Instance().Get();
    return check != nullptr && check->IsAvailable();
}

void InternetConnectivityCheck::StartPing() {
    if (waitingResponse) return;
    SceneAttachment::AttachCoroutine(CheckRoutine(this));
    currentTimer = static_cast<float>(CheckPeriod);
}

void InternetConnectivityCheck::OnPause(bool pause) {
    if (!pause) StartPing();
}

engine::Routine InternetConnectivityCheck::CheckRoutine(engine::Ref<InternetConnectivityCheck> check) {
    check->waitingResponse = true;
    // The probe's callback may come after this routine is gone, so it shares the
    // answer; the wait reads it through a plain pointer, which the frame keeps valid
    // (an owning capture in an awaited temporary is not safe with every compiler).
    auto answer = std::make_shared<std::optional<bool>>();
    platform::Services::Connectivity().Check([answer](bool reachable) { *answer = reachable; });
    const std::optional<bool>* arrived = answer.get();
    co_await engine::Wait::Until([arrived] { return arrived->has_value(); });
    // The routine runs on the host: the component may have gone with its scene.
    if (!check) co_return;
    check->internetAvailable = **answer;
    if (!check->internetAvailable && !*firstTimePopup) {
        if (ConfirmationPanel* panel = ConfirmationPanel::Instance()) {
            *firstTimePopup = true;
            panel->Show(OfflineTitle, OfflineText, nullptr);
        }
    }
    check->waitingResponse = false;
}

STONECLAW_COMPONENT(InternetConnectivityCheck, FIELD(CheckPeriod));

} // namespace game
