#pragma once
// Which dinosaur the rider rides now, which it has ever ridden, and the
// announcement of mount changes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/util/Event.h"

namespace game {

class PlayerMountSwapper : public Singleton<PlayerMountSwapper> {
public:
    using OnMountSwap = engine::Event<const std::string&>;
    static constexpr const char* kCurrentMountKey = "current_mount";
    static constexpr const char* kMountedIdsKey = "mounted_ids";

    /// Raised with the new mount's id after the mount changes.
    static OnMountSwap& onMountSwap();
    /// Raised with the mount's id when a first ride is to be announced; the mount-tamed
    /// overlay (screens/results) listens, so the rider needs no screen.
    static OnMountSwap& onMountTamed();

    /// The ridden dinosaur's id (default the starter).
    std::string CurrentMount() const;
    /// The ids that have been the mount at least once.
    const std::vector<std::string>& MountedIds() const { return *mountedIds_; }
    /// Rides mountId (unknown ids change nothing); a first ride with showOverlay raises
    /// onMountTamed.
    void SetMount(const std::string& mountId, bool showOverlay);

protected:
    void Initialize() override;

private:
    std::shared_ptr<std::vector<std::string>> mountedIds_ = std::make_shared<std::vector<std::string>>();
};

} // namespace game
