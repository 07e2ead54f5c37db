#pragma once
// The store card of the VIP stage reached: shown while VIP is owned and stages
// remain; its button opens the stage pop-up. Hidden, it takes no height.
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class VIPNoAdsStageStorePack : public engine::ComponentT<VIPNoAdsStageStorePack> {
public:
    struct StageReference {
        int32_t Stage = 0;
        engine::Ref<engine::GameObject> Container;
    };

    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Button> SelectButton;
    std::vector<StageReference> StageReferences;
    engine::Ref<engine::RectTransform> RectTransform;
    float height = 0.0f;

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelect();
    void OnNoAdsPurchased(const std::string& id);
};

} // namespace game
