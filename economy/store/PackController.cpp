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
#include "ui/dialogs/ConfirmationPanel.h"
#include "world/inventory/InventoryController.h"

namespace game {

void PackController::AwakeInit() {
    storeData_ = DataLoader::Instance().GetStoreData(IapId);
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
        // Real-money checkout belongs to the purchase service, which reports the catalogue
        // ready only once it can sell; a purchase that cannot start ends as a failed one.
        OnPurchaseResult(false, 0);
        return;
    }
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
        dialog->Show(data.GetLocalized("UI.Confirm.ErrorTitle"), data.GetLocalized("UI.Confirm.ErrorConnect"),
                     nullptr);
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
