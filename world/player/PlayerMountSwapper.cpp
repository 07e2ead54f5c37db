/*
 * Reads and writes the current mount and the list of ridden mounts in the database, announcing
 * changes through two process-local events. Initialize loads the list first, then sends the saved
 * mount through SetMount, which searches that list.
 */
#include "world/player/PlayerMountSwapper.h"

#include <algorithm>

#include "core/ProcessLocal.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"

namespace game {

PlayerMountSwapper::OnMountSwap& PlayerMountSwapper::onMountSwap() {
    static ProcessLocal<OnMountSwap> event{"PlayerMountSwapper::onMountSwap"};
    return *event;
}

PlayerMountSwapper::OnMountSwap& PlayerMountSwapper::onMountTamed() {
    static ProcessLocal<OnMountSwap> event{"PlayerMountSwapper::onMountTamed"};
    return *event;
}

std::string PlayerMountSwapper::CurrentMount() const {
    return Database::Instance().GetData(kCurrentMountKey, std::string(GameConfig::DefaultDino));
}

void PlayerMountSwapper::Initialize() {
    mountedIds_ = Database::Instance().GetData(kMountedIdsKey, std::make_shared<std::vector<std::string>>());
    if (!mountedIds_) mountedIds_ = std::make_shared<std::vector<std::string>>();
    SetMount(CurrentMount(), false);
}

void PlayerMountSwapper::SetMount(const std::string& mountId, bool showOverlay) {
    // An id without a dinosaur row leaves here, before anything is saved or raised.
    if (DataLoader::Instance().GetDinoData(mountId) == nullptr) return;
    Database& db = Database::Instance();
    if (mountId != CurrentMount()) {
        db.SetData(kCurrentMountKey, mountId, true);
        onMountSwap().Invoke(mountId);
    }
    // Checked apart from the swap above: on a fresh save the default already equals CurrentMount,
    // so no swap is raised, yet it still enters the list.
    if (std::find(mountedIds_->begin(), mountedIds_->end(), mountId) == mountedIds_->end()) {
        mountedIds_->push_back(mountId);
        db.SetData(kMountedIdsKey, mountedIds_, true);
        if (showOverlay) onMountTamed().Invoke(mountId);
    }
}

} // namespace game
