#pragma once
// A stand-in for an open full-screen panel: registered with the scene cache
// for its lifetime, so whatever pauses under panels pauses.
#include "core/scene/IGamePanelController.h"
#include "core/scene/SceneCache.h"

namespace support {

class PanelCover : public game::IGamePanelController {
public:
    PanelCover() { game::SceneCache::Instance().AddActivePanel(*this); }
    ~PanelCover() override { Lift(); }
    PanelCover(const PanelCover&) = delete;
    PanelCover& operator=(const PanelCover&) = delete;

    /// Unregisters it ahead of its end.
    void Lift() {
        if (open_) game::SceneCache::Instance().RemoveActivePanel(*this);
        open_ = false;
    }
    bool IsOpen() const override { return open_; }
    bool HideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override {}
    void Close() override { Lift(); }

private:
    bool open_ = true;
};

} // namespace support
