// The reward panel in every state dump: where it is (closed, waiting, chest
// shown, opening, ready), the chest, the rewards it will grant, the buttons a
// player can press, the rewards waiting behind it and the saved paid ones.
#include "app/StateDump.h"
#include "screens/rewards/RewardPanelController.h"

namespace app {
namespace {

const char* PhaseName(game::RewardPanelController::Phase phase) {
    using Phase = game::RewardPanelController::Phase;
    switch (phase) {
    case Phase::Closed:
        return "closed";
    case Phase::Waiting:
        return "waiting";
    case Phase::ChestShown:
        return "chest";
    case Phase::Opening:
        return "opening";
    case Phase::Ready:
        return "ready";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new phase is not handled.
    return "closed";
}

// Active in the hierarchy takes the parents into account, so a button under a hidden parent does
// not count.
bool Shown(const engine::Component* component) {
    return component != nullptr && component->gameObject()->activeInHierarchy();
}

engine::Json Table(const game::RewardTable& table) {
    engine::Json out = engine::Json::object();
    for (const auto& [id, amount] : table)
        out[id] = amount;
    return out;
}

// Draws on two sources: the paid rewards come from a static call and are listed even when there is
// no panel, the rest is read from the panel instance.
engine::Json RewardsSection() {
    engine::Json pending = engine::Json::array();
    for (const game::PendingPaidReward& paid : game::RewardPanelController::PendingPaidRewards())
        pending.push_back(engine::Json{{"rewards", Table(paid.rewards)}, {"chest", paid.chest3DId}});
    game::RewardPanelController* panel = game::RewardPanelController::Instance();
    // A null phase means that no panel exists, as opposed to "closed" for one that is there but
    // shut.
    if (panel == nullptr) return engine::Json{{"phase", nullptr}, {"pending", pending}};
    const auto phase = panel->phase();
    engine::Json buttons = engine::Json::array();
    // A closed panel lists no buttons, whatever state its widgets are in.
    if (phase != game::RewardPanelController::Phase::Closed) {
        // One button has two uses, so isChestOpen picks the word: "skip" once the chest is open,
        // "open" before.
        if (Shown(panel->OpenOrSpeedupButton.Get())) buttons.push_back(panel->isChestOpen ? "skip" : "open");
        if (Shown(panel->DoubleRVButton.Get())) buttons.push_back("x2");
        if (Shown(panel->DoubleFreeButton.Get())) buttons.push_back("x2 free");
        if (Shown(panel->ContinueButton.Get())) buttons.push_back("Continue");
    }
    engine::Json shown = engine::Json::array();
    // Ids are listed only while their widget exists and is active, whereas "entries" below gives
    // the unpacked rewards whether or not they are on show.
    for (const auto& [widget, id] : panel->spawnRewardComponents) {
        if (widget && widget->activeInHierarchy()) shown.push_back(id);
    }
    return engine::Json{{"phase", PhaseName(phase)},
                        {"chest", phase == game::RewardPanelController::Phase::Closed
                                      ? engine::Json(nullptr)
                                      : engine::Json(panel->chest3DId)},
                        {"entries", Table(panel->unpackedRewards)},
                        {"shown", shown},
                        {"buttons", buttons},
                        {"queue", panel->queuedCount()},
                        {"pending", pending}};
}

// Initialising this constant is what registers the section; its value is not used.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("rewards", RewardsSection);
    return true;
}();

} // namespace
} // namespace app
