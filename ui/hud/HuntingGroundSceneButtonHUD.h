#pragma once
// The hunting ground's way back to the camp: asks with the hunting-ground
// texts, then leaves as every return button does, with an interstitial of
// "expedition_leave" whenever the advert rules allow one (no play interval).
#include "ui/hud/CampSceneButtonHUD.h"

namespace game {

class HuntingGroundSceneButtonHUD : public engine::ComponentT<HuntingGroundSceneButtonHUD, LeaveSceneButtonHUD> {
public:
    std::string SceneName() const override { return "Game_Scene"; }
    std::string TitleKey() const override { return "UI.Label.HuntingGroundLeaveTitle"; }
    std::string DescriptionKey() const override { return "UI.Label.HuntingGroundLeaveDescription"; }
    std::string Placement() const override { return "expedition_leave"; }
    bool TestsAdFreeInterval() const override { return false; }
};

} // namespace game
