#pragma once
// The buttons between the camp and the expedition map. The map button shows from
// UnlockMapSceneAt on, is introduced once a run with a flight to the screen centre
// (and, at its unlock, its dialogue), and carries a dot while expeditions wait; the
// map's way back asks first. Both save, cover the screen and may show an interstitial
// before the next scene loads.
#include <string>

#include "core/ProcessLocal.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "ui/hud/CampSceneButtonHUD.h"

namespace game {

class MapSceneButtonHUD : public engine::ComponentT<MapSceneButtonHUD> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Notif;
    /// The dialogue played after the unlock's flight.
    std::string DialogId;

    /// The button has been introduced with its flight in this run of the application.
    static inline ProcessLocal<bool> firstFocus{"MapSceneButtonHUD::firstFocus"};

    void OnPress();
    void OnLevelUp();
    void RefreshNotif();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine ShowAfterAFrame(engine::Ref<MapSceneButtonHUD> self);
};

/// The map's way back to the camp: asks with the expedition texts, then leaves as every
/// return button does, with an interstitial of "expedition_leave" whenever the advert
/// rules allow one (no play interval).
class ExpeditionMapSceneButtonHUD
    : public engine::ComponentT<ExpeditionMapSceneButtonHUD, LeaveSceneButtonHUD> {
public:
    std::string SceneName() const override { return "Game_Scene"; }
    std::string TitleKey() const override { return "UI.Label.ExpeditionLeaveTitle"; }
    std::string DescriptionKey() const override { return "UI.Label.ExpeditionLeaveDescription"; }
    std::string Placement() const override { return "expedition_leave"; }
    bool TestsAdFreeInterval() const override { return false; }
};

} // namespace game
