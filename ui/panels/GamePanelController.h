#pragma once
// The base of every full-screen panel and overlay: one panel per type in a
// scene (T::Instance()), its content under one container that is shown and
// hidden, a fade-in on unscaled time after an optional delay, and registration
// as open in the SceneCache from Display until Close or destruction.
//
//   class ShopPanel : public game::GamePanelController<ShopPanel> {
//   protected:
//       void InitPanel() override;          // one-time wiring
//       void DisplayInternal() override;    // fill the content; the container is still hidden
//   };
//   ShopPanel::Instance()->Display();
//
// States: closed -> (Display) waiting -> (fade starts) open -> (Close) closed.
#include <memory>

#include "core/MonoBehaviourSingleton.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/scene/IGamePanelController.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "world/camera/CameraController.h"

namespace game {

template <class T>
class GamePanelController : public MonoBehaviourSingleton<T>, public IGamePanelController {
public:
    /// As set in the scene: whether the panel hides the banner while registered.
    bool PanelHideBanner = true;
    /// Seconds of the fade-in.
    float AnimationTime = 0.5f;
    /// Seconds between Display and the start of the fade-in.
    float DisplayDelayTime = 0.0f;
    /// The panel's root UI object; the panel component itself stays active.
    engine::Ref<engine::GameObject> Container;

    bool HideBanner() const final { return hideBanner_; }
    void SetHideBanner(bool hide) final { hideBanner_ = hide; }

    /// Shows the panel: registers it at once and fades the container in after the delay.
    /// Nothing when the panel is open or destroyed.
    void Display() override {
        if (!this->IsAlive() || IsOpen()) return;
        // A camera drag in progress keeps its input, or the drag would end half way.
        CameraController* camera = CameraController::Instance();
        if (DisplayDelayTime > 0 && !(camera && camera->dragging)) Utils::SetInputState(false);
        SetContainer(false);
        if (ContainerCanvas) {
            ContainerCanvas->SetAlpha(0.0f);
            ContainerCanvas->interactable = false;
        }
        engine::Ref<GamePanelController> self(this);
        engine::Tweens::Value(0.0f, 1.0f, AnimationTime,
                              [self](float v) {
                                  if (self && self->ContainerCanvas) self->ContainerCanvas->SetAlpha(v);
                              })
            .SetEase(engine::Ease::Linear)
            .SetDelay(DisplayDelayTime)
            .SetUnscaledTime()
            .OnStart([self] {
                Utils::SetInputState(true);
                if (!self) return;
                self->SetContainer(true);
                if (self->ContainerCanvas) self->ContainerCanvas->interactable = true;
            });
        DisplayInternal();
        SceneCache::Instance().AddActivePanel(*this);
    }

    /// Hides the panel at once (no fade-out) and unregisters it. Nothing when it is not open.
    void Close() override {
        if (!this->IsAlive() || !IsOpen()) return;
        SetContainer(false);
        CloseInternal();
        SceneCache::Instance().RemoveActivePanel(*this);
    }

    /// The panel exists and its container's own flag is on.
    bool IsOpen() const final { return this->IsAlive() && Container && Container->activeSelf(); }

protected:
    GamePanelController() = default;
    GamePanelController(const GamePanelController& other)
        : MonoBehaviourSingleton<T>(other),
          IGamePanelController(other),
          PanelHideBanner(other.PanelHideBanner),
          AnimationTime(other.AnimationTime),
          DisplayDelayTime(other.DisplayDelayTime),
          Container(other.Container) {}

    void AwakeSingleton() override {
        MonoBehaviourSingleton<T>::AwakeSingleton();
        hideBanner_ = PanelHideBanner;
        GameConfig = StaticScriptable<game::GameConfig>::Instance();
        PrefabMap = StaticScriptable<PrefabConfig>::Instance();
        if (Container) {
            ContainerCanvas = Container->GetComponent<engine::CanvasGroup>();
            if (!ContainerCanvas) ContainerCanvas = Container->AddComponent<engine::CanvasGroup>();
        }
        SetContainer(false);
        InitPanel();
    }

    void OnDestroy() override { SceneCache::Instance().RemoveActivePanel(*this); }

    /// One-time set-up of the panel type, after the container was hidden.
    virtual void InitPanel() {}
    /// Fills the content; runs inside each Display, before registration.
    virtual void DisplayInternal() {}
    /// Clean-up inside each Close, before unregistration.
    virtual void CloseInternal() {}

    /// The tuning values and the template table, cached at creation.
    std::shared_ptr<game::GameConfig> GameConfig;
    std::shared_ptr<PrefabConfig> PrefabMap;
    /// The container's fade group.
    engine::Ref<engine::CanvasGroup> ContainerCanvas;

private:
    void SetContainer(bool shown) {
        if (Container && Container->activeSelf() != shown) Container->SetActive(shown);
    }

    bool hideBanner_ = true;
};

} // namespace game
