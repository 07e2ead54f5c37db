#pragma once
// The camp's expedition bots: restores the saved ones at the scene start and pays a
// won one, spawns new ones at free spawn points ExpeditionSpawnTimer seconds of real
// time apart up to ConcurrentExpeditionCount, takes expired ones away off screen, and
// introduces the first one during the map onboarding.
#include <memory>
#include <string>
#include <vector>

#include "core/ProcessLocal.h"
#include "core/data/AdventureRecords.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class ExpeditionBotStatController;

class ExpeditionBotSpawnController : public engine::ComponentT<ExpeditionBotSpawnController> {
public:
    static constexpr const char* kActiveExpeditions = "active_expeditions";
    using Records = std::vector<std::shared_ptr<ExpeditionPinData>>;

    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;
    std::string OnboardingDialog;

    /// Real time since start-up of the last spawn in this run; -1 before the first.
    static inline ProcessLocal<float> SpawnExpeditionTimer{
        "ExpeditionBotSpawnController::SpawnExpeditionTimer", -1.0f};

    const std::vector<engine::Ref<ExpeditionBotStatController>>& Bots() const { return bots_; }
    /// The saved records, the very objects the bots carry.
    static std::shared_ptr<Records> SavedRecords();
    /// A new record drawn as a map pin's expedition is, with a drawn terrain and expiry.
    static std::shared_ptr<ExpeditionPinData> GenerateRecord(bool onboarding);
    void TrySpawnBot();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Restore();
    bool SpawnBot(const std::shared_ptr<ExpeditionPinData>& record);
    int FreeSpawnPoint() const;
    void SaveBots();
    bool IntervalPassed() const;
    void OnLevelUp();
    static engine::Routine Introduce(engine::Ref<ExpeditionBotSpawnController> self);

    std::vector<engine::Ref<ExpeditionBotStatController>> bots_;
    bool subscribed_ = false;
};

} // namespace game
