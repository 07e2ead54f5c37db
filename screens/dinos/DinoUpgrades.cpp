/*
 * Runs the upgrade tree of one owned dinosaur: its nodes, the tree that joins them and the panel
 * around it. The panel instantiates the kind's tree prefab, and the tree hands each node its
 * upgrade index and a callback. A press goes from the node through that callback to the inventory,
 * and on success the tree gives the reward, bounces the stat and refreshes its nodes before the
 * node celebrates. Nodes and panel both listen to the owned instance's onUpdated, so each has to
 * unsubscribe while it still holds the matching data and instance pointers.
 */
#include "screens/dinos/DinoUpgrades.h"

#include "screens/dinos/DinoPanelController.h"

#include <algorithm>
#include <cfloat>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/tasks/TaskController.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/util/Utils.h"
#include "engine/math/Mathf.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "platform/Platform.h"
#include "ui/panels/DialogPanelController.h"
#include "world/config/WorldConfig.h"
#include "world/inventory/InventoryController.h"

namespace game {
namespace {

// Touches the object just when its own active flag differs, so repeated refreshes do not switch it
// again. An empty reference is ignored.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

float AnchoredY(const engine::Component& component) {
    const auto* rect = component.gameObject()->GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->anchoredPosition().y : 0.0f;
}

float Height(engine::GameObject* object) {
    const auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->rect().height : 0.0f;
}

} // namespace

// ---- node ----

const DinoUpgradeData* DinoUpgradeComponent::UpgradeData() const {
    // Null before Setup, or when the index lies outside the kind's upgrades. With 8 upgrades the
    // valid indexes are 0 to 7.
    if (dinoData_ == nullptr || UpgradeIndex < 0 || UpgradeIndex >= static_cast<int>(dinoData_->upgrades.size()))
        return nullptr;
    return &dinoData_->upgrades[static_cast<size_t>(UpgradeIndex)];
}

void DinoUpgradeComponent::Setup(const DinoData& data, int index, std::function<bool(int)> upgradeCallback) {
    // Has to come before the fields below change, because it finds the old subscription through
    // the old data and instance.
    Unsubscribe();
    dinoData_ = &data;
    dinoInstance_ = DinoInventoryController::Instance().Get(data.id);
    onUpgrade = std::move(upgradeCallback);
    UpgradeIndex = index;
    if (const DinoUpgradeData* upgrade = UpgradeData()) {
        if (DinoStatLabel) DinoStatLabel->Init(upgrade->stat, "+{0}");
        if (UnlockCostLabel) UnlockCostLabel->SetText(std::to_string(upgrade->stackCost));
    }
    if (UpgradeButton) {
        // Setup can run again on the same node; without the clear, one press could reach Upgrade
        // more than once.
        UpgradeButton->onClick.Clear();
        UpgradeButton->onClick.Add(this, &DinoUpgradeComponent::Upgrade);
    }
    if (EggIcon) EggIcon->sprite = WorldConfig()->GetRarityInfo(data.rarity).EggSprite;
    // Listens for the notification marks alone. The locked, unlockable and unlocked looks are
    // renewed by the tree, since they also depend on other nodes.
    if (dinoInstance_ != nullptr) dinoInstance_->onUpdated.Add(this, &DinoUpgradeComponent::RefreshNotif);
}

void DinoUpgradeComponent::Unsubscribe() {
    // The held pointer is compared with the inventory's current entry before it is used, so an
    // instance that has since been replaced or removed is not dereferenced. HasInstance covers an
    // inventory that is already gone.
    if (dinoInstance_ != nullptr && dinoData_ != nullptr && DinoInventoryController::HasInstance() &&
        DinoInventoryController::Instance().Get(dinoData_->id) == dinoInstance_)
        dinoInstance_->onUpdated.Remove(this, &DinoUpgradeComponent::RefreshNotif);
}

bool DinoUpgradeComponent::IsUnlocked() const {
    return dinoInstance_ != nullptr && dinoInstance_->IsUpgradeUnlocked(UpgradeIndex);
}

// One bought requirement is enough: a node that lists two others opens when either is unlocked. A
// node without requirements is open from the start, and an empty reference in the list counts as
// not unlocked.
bool DinoUpgradeComponent::IsUnlockable() const {
    if (dinoData_ == nullptr || IsUnlocked()) return false;
    if (RequirementNodes.empty()) return true;
    return std::any_of(RequirementNodes.begin(), RequirementNodes.end(),
                       [](const engine::Ref<DinoUpgradeComponent>& node) { return node && node->IsUnlocked(); });
}

void DinoUpgradeComponent::Refresh() {
    // A node that Setup did not reach has no data. If the prefab holds 10 nodes and the kind has 8
    // upgrades, the last two hide themselves and the unfilled lines leading to them.
    if (dinoData_ == nullptr) {
        gameObject()->SetActive(false);
        for (const auto& line : RequirementLinesUnfilled) Show(line, false);
        return;
    }
    const bool unlocked = IsUnlocked();
    bool reachable = RequirementNodes.empty();
    if (unlocked) {
        for (size_t j = 0; j < RequirementLinesFilled.size(); ++j)
            Show(RequirementLinesFilled[j],
                 j < RequirementNodes.size() && RequirementNodes[j] && RequirementNodes[j]->IsUnlocked());
    } else if (!reachable) {
        reachable = IsUnlockable();
    }
    // Exactly one of the three containers below ends up shown: unlocked wins, then unlockable, and
    // grey means neither. The stat value stays readable on a grey node, as the second argument to
    // ToggleGrayscale is false.
    const bool grey = !unlocked && !reachable;
    if (DinoStatLabel) DinoStatLabel->ToggleGrayscale(grey, false);
    Show(LockedContainer, grey);
    Show(UnlockableContainer, reachable && !unlocked);
    Show(UnlockedContainer, unlocked);
    if (reachable) RefreshNotif();
}

void DinoUpgradeComponent::RefreshNotif() {
    const DinoUpgradeData* upgrade = UpgradeData();
    // Reaching the cost exactly is enough: 5 stacks against a cost of 5 lights the marks, 4 do
    // not. Upgrade applies the same limit.
    const bool affordable = upgrade != nullptr && dinoInstance_ != nullptr && dinoInstance_->stacks >= upgrade->stackCost;
    Show(Notification, affordable);
    Show(Rays, affordable);
}

void DinoUpgradeComponent::Upgrade() {
    const DinoUpgradeData* upgrade = UpgradeData();
    if (upgrade == nullptr || dinoInstance_ == nullptr) return;
    if (dinoInstance_->stacks < upgrade->stackCost) {
        Utils::DisplayOverlayFloatingText("No Egg!", "floating_text");
        return;
    }
    // A locked or bought node is not for sale, and a refused unlock earns no celebration.
    if (!IsUnlockable() || !onUpgrade || !onUpgrade(UpgradeIndex)) return;
    engine::Transform& node = *transform();
    // The node grows for 0.25 s, holds, and shrinks back from 0.5 s to 0.75 s.
    engine::Tweens::Scale(node, 1.1f, 0.25f).SetTarget(gameObject());
    engine::Tweens::Scale(node, 1.0f, 0.25f).SetDelay(0.5f).SetTarget(gameObject());
    Utils::BurstIcons("Bone_1_icon", node.position(), &node, nullptr, 1, 0.75f, 1.0f, std::string());
    platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    if (auto effects = StaticScriptable<VFXConfig>::Instance()) {
        if (engine::GameObject* effect = effects->TrySpawn("dino_upgrade_ui_vfx", node.position())) {
            if (engine::Transform* parent = node.parent()) {
                // The effect hangs from the node's parent, so it does not take part in the node's
                // own scale tween.
                effect->transform()->SetParent(parent, true);
                effect->transform()->SetSiblingIndex(0);
            }
        }
    }
    // A bought node has no further use for stack changes, so it stops listening.
    Unsubscribe();
}

// ---- tree ----

int DinoUpgradeLayout::Count() const {
    if (dinoData_ == nullptr) return 0;
    // The smaller of the two lists bounds the loops, so neither surplus nodes nor surplus upgrades
    // are indexed out of range.
    return static_cast<int>(std::min(Components.size(), dinoData_->upgrades.size()));
}

void DinoUpgradeLayout::Setup(const DinoData& data) {
    dinoData_ = &data;
    const int count = Count();
    for (int i = 0; i < count; ++i)
        if (Components[static_cast<size_t>(i)])
            Components[static_cast<size_t>(i)]->Setup(data, i, [this](int index) { return Upgrade(index); });
    // A second pass, because Refresh asks requirement nodes whether they are unlocked, and a node
    // can answer that after its own Setup has fetched the instance. In a single loop, a node
    // listed before its requirement would read a stale state.
    for (const auto& node : Components)
        if (node) node->Refresh();
}

bool DinoUpgradeLayout::Upgrade(int index) {
    if (dinoData_ == nullptr || index < 0 || index >= static_cast<int>(dinoData_->upgrades.size())) return false;
    // The inventory decides. On a refusal nothing after this line happens: no bone, no task
    // progress, no bounce, and the node that called gets false and skips its celebration.
    if (!DinoInventoryController::Instance().UnlockUpgrade(dinoData_->id, index)) return false;
    InventoryController::Instance().AddItem("bone_1", 1);
    const PlayerStatMap& stat = dinoData_->upgrades[static_cast<size_t>(index)].stat;
    // Comes after the unlock, because BounceStat reads the upgraded stat as its end value and
    // subtracts this amount to find the start.
    if (DinoUpgradePanelController* panel = DinoUpgradePanelController::Instance(); panel && panel->IsOpen())
        panel->BounceStat(stat.stat, stat.value);
    TaskController::Instance().Track(TaskType::UpgradeDino, 1, std::nullopt);
    // All nodes are refreshed, not just the bought one, since the purchase can open its neighbours
    // and light lines between them.
    for (int i = 0; i < Count(); ++i)
        if (Components[static_cast<size_t>(i)]) Components[static_cast<size_t>(i)]->Refresh();
    return true;
}

// Distance from the lowest node up to the lowest unlockable one: nodes at -900 and -300, with just
// the second unlockable, give 600. With no nodes it is 0. With nodes but none unlockable the
// result is close to FLT_MAX, which ResetScroll cuts down to its scroll limit. It reads the
// containers' active flags, so the nodes must have been refreshed first.
float DinoUpgradeLayout::GetOffsetOfFirstUnlockableUpgrade() const {
    float lowest = FLT_MAX;
    float lowestUnlockable = FLT_MAX;
    for (const auto& node : Components) {
        if (!node) continue;
        const float y = AnchoredY(*node);
        lowest = std::min(lowest, y);
        if (node->UnlockableContainer && node->UnlockableContainer->activeSelf())
            lowestUnlockable = std::min(lowestUnlockable, y);
    }
    if (lowest == FLT_MAX) return 0.0f;
    return lowestUnlockable - lowest;
}

// ---- panel ----

void DinoUpgradePanelController::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
}

void DinoUpgradePanelController::Display(const std::string& dinoId) {
    const DinoData* data = DataLoader::Instance().GetDinoData(dinoId);
    DinoDataInstance* instance = DinoInventoryController::Instance().Get(dinoId);
    if (data == nullptr || instance == nullptr) return;
    // An open panel is closed before the fields change, because CloseInternal unsubscribes through
    // the old data and instance.
    if (IsOpen()) Close();
    dinoData_ = data;
    dinoInstance_ = instance;
    Display();
}

void DinoUpgradePanelController::DisplayInternal() {
    DestroyLayout();
    if (dinoData_ == nullptr) return;
    if (const std::string* prefab = PrefabConfig::FindPrefab(dinoData_->upgradesPrefab); prefab && LayoutContainer) {
        if (engine::GameObject* tree = engine::Prefabs::Instantiate(*prefab, LayoutContainer->transform())) {
            layoutInstance_ = tree->GetComponent<DinoUpgradeLayout>();
            if (layoutInstance_) layoutInstance_->Setup(*dinoData_);
        }
    }
    // Needs the finished tree: Setup has by now switched on the containers that the offset is
    // measured from.
    ResetScroll();
    const RarityInfo& rarity = WorldConfig()->GetRarityInfo(dinoData_->rarity);
    if (RarityBacking) RarityBacking->SetColor(rarity.BackingColor);
    if (EggIcon) EggIcon->sprite = rarity.EggSprite;
    RefreshStacksAndStats();
    // The instance needs no null test here, as Display sets it together with the data checked
    // above. From now on each update renews the stack count and the stats until Unsubscribe.
    dinoInstance_->onUpdated.Add(this, &DinoUpgradePanelController::RefreshStacksAndStats);
    if (!TutorialDialog.empty())
        if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(TutorialDialog);
}

void DinoUpgradePanelController::RefreshStacksAndStats() {
    if (dinoInstance_ == nullptr) return;
    if (StacksLabel) StacksLabel->SetText(std::to_string(dinoInstance_->stacks));
    Show(EggCountContainer, !dinoInstance_->IsFullyUpgraded());
    RefreshStats();
}

void DinoUpgradePanelController::RefreshStats() {
    if (DinoStatLayout && dinoData_ != nullptr) DinoStatLayout->DisplayDinoStats(dinoData_->id);
}

void DinoUpgradePanelController::ResetScroll() {
    if (!LayoutContainer || !layoutInstance_) return;
    auto* content = LayoutContainer->GetComponent<engine::RectTransform>();
    if (content == nullptr) return;
    engine::Transform* viewport = LayoutContainer->transform()->parent();
    const float viewportHeight = Height(viewport != nullptr ? viewport->gameObject() : nullptr);
    const float treeHeight = Height(layoutInstance_->gameObject());
    const float offset = layoutInstance_->GetOffsetOfFirstUnlockableUpgrade();
    // Moves the content down so the first unlockable node comes into view, but no further than the
    // part of the tree that exceeds the viewport. An offset of 600 with a tree of 1500 and a
    // viewport of 1000 is held to 500, giving y = -500.
    content->SetAnchoredPosition({content->anchoredPosition().x, -std::min(offset, treeHeight - viewportHeight)});
}

void DinoUpgradePanelController::BounceStat(PlayerStat stat, float amount) {
    DinoStatLabel* row = DinoStatLayout ? DinoStatLayout->GetStatLabel(stat) : nullptr;
    if (row == nullptr || dinoData_ == nullptr || !row->StatValue) return;
    const float target = UpgradedDinoStat(dinoData_->id, stat);
    engine::Text* value = row->StatValue.Get();
    engine::GameObject* frame = row->StatIcon && row->StatIcon->transform()->parent() != nullptr
                                    ? row->StatIcon->transform()->parent()->gameObject()
                                    : nullptr;
    // Tweens left from an earlier bounce are killed first, so two quick purchases do not leave two
    // counters writing to the same text. The resting colour is read after that.
    if (frame != nullptr) engine::Tweens::KillTweensOf(frame, true);
    engine::Tweens::KillTweensOf(value->gameObject(), true);
    const engine::Color rest = value->color();
    if (frame != nullptr) {
        engine::Tweens::Scale(*frame->transform(), 1.4f, 0.2f).SetEase(engine::Ease::InBack).SetTarget(frame);
        engine::Tweens::Scale(*frame->transform(), 1.0f, 0.15f).SetDelay(1.2f).SetEase(engine::Ease::InBack)
            .SetTarget(frame);
    }
    // The callbacks below hold this reference and test it, because the text may be destroyed while
    // the tweens still run.
    engine::Ref<engine::Text> text(value);
    engine::Tweens::Scale(*value->transform(), 1.6f, 0.2f)
        .SetDelay(0.1f)
        .SetEase(engine::Ease::OutCirc)
        .OnStart([text] {
            if (text) text->SetColor(engine::Color(0.6313726f, 1.0f, 0.0f, 1.0f));
        })
        .SetTarget(value->gameObject());
    engine::Tweens::Scale(*value->transform(), 1.0f, 0.15f)
        .SetDelay(1.2f)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([text, rest] {
            if (text) text->SetColor(rest);
        })
        .SetTarget(value->gameObject());
    // Counts up over one second from the stat before the unlock: a new total of 25 with a bonus of
    // 5 runs from 20 to 25. The text shrinks back from 1.2 s, after the count has ended. Each step
    // is rounded to a whole number for display.
    engine::Tweens::Value(target - amount, target, 1.0f,
                          [text, stat](float step) {
                              if (text)
                                  text->SetText(GameUtils::GetPlayerStatValueString(
                                      stat, static_cast<float>(engine::Mathf::RoundToInt(step)), "{0}"));
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(value->gameObject());
}

void DinoUpgradePanelController::DestroyLayout() {
    if (layoutInstance_) engine::Destroy(layoutInstance_->gameObject());
    // Cleared at once, so ResetScroll and a second call see no tree.
    layoutInstance_ = nullptr;
}

void DinoUpgradePanelController::Unsubscribe() {
    if (dinoInstance_ != nullptr && dinoData_ != nullptr && DinoInventoryController::HasInstance() &&
        DinoInventoryController::Instance().Get(dinoData_->id) == dinoInstance_)
        dinoInstance_->onUpdated.Remove(this, &DinoUpgradePanelController::RefreshStacksAndStats);
}

void DinoUpgradePanelController::CloseInternal() {
    Unsubscribe();
    DestroyLayout();
    // Purchases made here change the stacks and stats that the dinosaur panel shows, so it is
    // renewed if it is still open underneath.
    if (DinoPanelController* dinoPanel = DinoPanelController::Instance(); dinoPanel && dinoPanel->IsOpen()) {
        dinoPanel->Refresh();
        dinoPanel->RefreshStats();
    }
}

void DinoUpgradePanelController::OnDestroy() {
    GamePanelController<DinoUpgradePanelController>::OnDestroy();
    // Covers a panel destroyed without being closed, which would otherwise leave its handler on
    // the instance.
    Unsubscribe();
}

STONECLAW_COMPONENT(DinoUpgradeComponent, FIELD(DinoStatLabel), FIELD(UpgradeButton), FIELD(EggIcon),
                    FIELD(UnlockCostLabel), FIELD(LockedContainer), FIELD(UnlockableContainer),
                    FIELD(UnlockedContainer), FIELD(Notification), FIELD(Rays), FIELD(RequirementNodes),
                    FIELD(RequirementLinesUnfilled), FIELD(RequirementLinesFilled), FIELD(UpgradeIndex));
STONECLAW_COMPONENT(DinoUpgradeLayout, FIELD(Components));
STONECLAW_COMPONENT(DinoUpgradePanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(LayoutContainer), FIELD(EggIcon),
                    FIELD(RarityBacking), FIELD(StacksLabel), FIELD(CloseButton), FIELD(DinoStatLayout),
                    FIELD(EggCountContainer), FIELD(TutorialDialog));

} // namespace game
