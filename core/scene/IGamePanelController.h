#pragma once
// The interface of every full-screen panel, as the open-panel registry
// (SceneCache) holds them. It lives in core so the registry knows no panel
// type; the panel base (ui/panels/GamePanelController) implements it.

namespace game {

class IGamePanelController {
public:
    virtual ~IGamePanelController() = default;
    /// Whether the advert banner is hidden while this panel is registered.
    virtual bool HideBanner() const = 0;
    virtual void SetHideBanner(bool hide) = 0;
    virtual void Display() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace game
