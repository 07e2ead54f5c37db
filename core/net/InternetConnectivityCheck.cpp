#include "core/net/InternetConnectivityCheck.h"

namespace game {

engine::Ref<InternetConnectivityCheck>& InternetConnectivityCheck::Instance() {
    static engine::Ref<InternetConnectivityCheck> instance;
    return instance;
}

void InternetConnectivityCheck::Awake() {
    Instance() = this;
}

bool InternetConnectivityCheck::IsAvailable() {
    if (!internetAvailable) currentTimer = 0;
    return internetAvailable;
}

bool InternetConnectivityCheck::IsAvailableNow() {
    InternetConnectivityCheck* check = Instance().Get();
    return check != nullptr && check->IsAvailable();
}

} // namespace game
