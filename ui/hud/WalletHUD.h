#pragma once
// The soft-currency counter of the HUD.
#include <cstdint>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class WalletHUD : public MonoBehaviourSingleton<WalletHUD> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> SCText;

protected:
    void AwakeSingleton() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnWalletChange(int64_t wallet);
};

} // namespace game
