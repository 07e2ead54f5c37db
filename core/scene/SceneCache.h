#pragma once
// The process-wide registry of open panels (which also decides whether the
// advert banner is hidden), and the hand-over point for what an adventure
// scene needs from the scene that opened it. Never reset.
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "core/data/AdventureRecords.h"
#include "core/scene/IGamePanelController.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace game {

class SceneCache : public Singleton<SceneCache> {
public:
    SceneCache() = default;
    /// A reset drops the registry with its panels: the pause answers kept read them.
    ~SceneCache() override;
    SceneCache(const SceneCache&) = delete;
    SceneCache& operator=(const SceneCache&) = delete;

    /// The record of the adventure being entered: set by the code that opens the
    /// adventure's scene, read there, and cleared by whoever consumes it (none when unset).
    std::shared_ptr<ExpeditionPinData> ActiveExpedition;
    std::shared_ptr<ActiveMultiplayerData> ActiveMultiplayer;
    std::shared_ptr<ActiveBossData> ActiveBoss;
    std::shared_ptr<ActiveEnemyTribeData> ActiveEnemyTribe;

    /// Appends the panel unless it is listed; sets HideBanner when the panel asks for it.
    /// This and RemoveActivePanel move g_pauseEpoch.
    void AddActivePanel(IGamePanelController& panelController);
    /// Removes the panel if listed, then recomputes HideBanner from the panels left.
    void RemoveActivePanel(IGamePanelController& panelController);
    /// A panel is registered.
    bool IsAnyPanelOpen() const;
    /// The registered panels, in opening order.
    std::vector<IGamePanelController*> ActivePanels() const;

    bool HideBanner() const { return hideBanner_; }
    void SetHideBanner(bool hide) { hideBanner_ = hide; }

private:
    struct Entry {
        IGamePanelController* panel;
        /// The panel's scene object, when it is one: a panel destroyed without
        /// unregistering stops counting instead of freezing the next scene.
        engine::Ref<engine::Object> object;
        bool isObject;
        bool Alive() const { return !isObject || static_cast<bool>(object); }
    };
    void Prune() const;

    mutable std::vector<Entry> activePanels_;
    bool hideBanner_ = false;
};

} // namespace game
