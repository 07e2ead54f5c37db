#include "ui/hud/WalletHUD.h"

#include "core/session/PlayerData.h"
#include "core/util/ConversionUtils.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void WalletHUD::AwakeSingleton() { PlayerData::onSCWalletChange().Add(this, &WalletHUD::OnWalletChange); }

void WalletHUD::Start() { OnWalletChange(PlayerData::scWallet()); }

void WalletHUD::OnDestroy() { PlayerData::onSCWalletChange().Remove(this, &WalletHUD::OnWalletChange); }

void WalletHUD::OnWalletChange(int64_t wallet) {
    if (SCText) SCText->SetText(ConversionUtils::ToAA(wallet, 2));
}

STONECLAW_COMPONENT(WalletHUD, FIELD(Icon), FIELD(SCText));

} // namespace game
