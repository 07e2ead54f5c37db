/*
 * Keeps the list of open panels and derives the banner flag from it. Adding and removing both move
 * g_pauseEpoch, so pause answers kept elsewhere are asked again after the list changes.
 */
#include "core/scene/SceneCache.h"

#include <algorithm>

#include "core/scene/WorldPause.h"

namespace game {

void SceneCache::Prune() const {
    std::erase_if(activePanels_, [](const Entry& e) { return !e.Alive(); });
}

SceneCache::~SceneCache() { ++g_pauseEpoch; }

void SceneCache::AddActivePanel(IGamePanelController& panelController) {
    ++g_pauseEpoch;
    Prune();
    bool listed = std::any_of(activePanels_.begin(), activePanels_.end(),
                              [&](const Entry& e) { return e.panel == &panelController; });
    if (!listed) {
        // A panel that is not an engine object gives null here and counts as alive until it is
        // removed explicitly.
        auto* object = dynamic_cast<engine::Object*>(&panelController);
        activePanels_.push_back({&panelController, engine::Ref<engine::Object>(object), object != nullptr});
    }
    if (panelController.HideBanner()) hideBanner_ = true;
}

void SceneCache::RemoveActivePanel(IGamePanelController& panelController) {
    ++g_pauseEpoch;
    std::erase_if(activePanels_, [&](const Entry& e) { return e.panel == &panelController; });
    // Destroyed panels must go before the banner is recomputed, because the next step calls
    // HideBanner through each remaining pointer.
    Prune();
    hideBanner_ = std::any_of(activePanels_.begin(), activePanels_.end(),
                              [](const Entry& e) { return e.panel->HideBanner(); });
}

bool SceneCache::IsAnyPanelOpen() const {
    // Asked many times a frame: entries of destroyed panels are skipped here and
    // swept by the next change to the registry.
    return std::any_of(activePanels_.begin(), activePanels_.end(), [](const Entry& e) { return e.Alive(); });
}

std::vector<IGamePanelController*> SceneCache::ActivePanels() const {
    // The caller gets plain pointers, so the list is good only while those panels exist.
    Prune();
    std::vector<IGamePanelController*> out;
    for (const Entry& e : activePanels_) out.push_back(e.panel);
    return out;
}

} // namespace game
