#include "economy/store/PackController.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/session/PlayerData.h"
#include "core/util/Utils.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/iap/IAPManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "world/inventory/InventoryController.h"

namespace game {

void PackController::AwakeInit() {
    storeData_ = DataLoader::Instance().GetStoreData(IapId);
    if (DeliversOrders()) {
        // A paid order of this card that no caller waits for (approved after a kill, or after
        // the card's purchase gave up) is granted here, as a purchase of the card would be.
        // The handler outlives the card: once the card is gone it declines and the order stays
        // saved (a new scene's store replaces it, and a removal here would drop the new one).
        engine::Ref<PackController> self(this);
        IAPManager::SetDeliveryHandler(IapId, [self](const std::string&, int quantity, const std::string&) {
            if (!self) return false;
            self->OnPurchaseResult(true, quantity);
            return true;
        });
    }
    if (!PurchaseButton) return;
    // Woken again (a second store over the same card), it still buys once a press.
    PurchaseButton->onClick.Remove(this, &PackController::OnPurchaseButton);
    PurchaseButton->onClick.Add(this, &PackController::OnPurchaseButton);
}

void PackController::Init() {
    ShowBoughtState();
}

void PackController::OnDisplay() {
    ShowBoughtState();
}

void PackController::ShowBoughtState() {
    const bool purchased =
        !IsHCPurcheasable && IsNonConsumable && IAPManager::IsNonConsumablePurchased(IapId);
    UpdateUI(purchased, 0);
}

void PackController::OnPurchaseButton() {
    const DataLoader& data = DataLoader::Instance();
    if (IsHCPurcheasable) {
        // Without its row the card has no price: it sells nothing rather than something free.
        if (storeData_ == nullptr) return;
        const int32_t price = storeData_->hcPrice;
        InventoryController& inventory = InventoryController::Instance();
        const std::string gems(GameConfig::HCItemId);
        if (inventory.HasAmount(gems, price)) {
            inventory.RemoveItems(gems, price);
            if (auto analytics = AnalyticsManager::Asset()) analytics->SendHCSpent("StorePack", price);
            OnPurchaseResult(true, 1);
        } else {
            Utils::DisplayOverlayFloatingText(data.GetLocalized("UI.Label.NotEnoughCurrency"),
                                              "floating_text");
            onNotEnoughGems.Invoke();
        }
        return;
    }
    if (IAPManager::IAPInitialized() && InternetConnectivityCheck::IsAvailableNow()) {
        engine::Ref<PackController> self(this);
        IAPManager::Purchase(
            IapId,
            [self](bool purchased, int quantity) {
                if (self) self->OnPurchaseResult(purchased, quantity);
            },
            "", self);
        return;
    }
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
        dialog->Show(data.GetLocalized("UI.Confirm.ErrorTitle"), data.GetLocalized("UI.Confirm.ErrorConnect"),
                     nullptr);
}

void PackController::GrantRewards(const std::vector<RewardMap>& rewards, bool canDouble,
                                  const std::string& chest3DId, RewardPayload payload) {
    if (rewards.empty()) return;
    RewardPanelController::RewardPaid(rewards, canDouble, nullptr, 0.0f, false, chest3DId, std::move(payload));
}

void PackController::OnPurchaseResult(bool purchased, int32_t quantity) {
    UpdateUI(purchased, quantity);
    if (purchased) platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    PlayerData::Save();
}

void PackController::UpdateUI(bool purchased, int32_t quantity) {
    (void)quantity;
    if (NotPurchasedContainer) NotPurchasedContainer->SetActive(!purchased);
    if (PurchasedContainer) PurchasedContainer->SetActive(purchased);
    if (PriceText) {
        if (IsHCPurcheasable) {
            PriceText->SetText(storeData_ != nullptr ? std::to_string(storeData_->hcPrice) : "--");
        } else {
            PriceText->SetText(IAPManager::GetLocalizedPriceText(IapId));
        }
    }
    if (!purchased) return;
    if (DisableIfPurchased) {
        gameObject()->SetActive(false);
    } else if (IsNonConsumable) {
        transform()->SetAsLastSibling();
        if (PurchaseButton) PurchaseButton->SetInteractable(false);
    }
}

STONECLAW_COMPONENT(PackController, FIELD(IapId), FIELD(IsHCPurcheasable), FIELD(IsNonConsumable),
                    FIELD(DisableIfPurchased), FIELD(PurchaseButton), FIELD(PriceText),
                    FIELD(NotPurchasedContainer), FIELD(PurchasedContainer));

} // namespace game
