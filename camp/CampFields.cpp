// The authored fields of the camp economy's components, as scene and template
// documents name them.
#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvestableRegenController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/orders/OrderBox.h"
#include "camp/orders/OrderController.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/effects/ObjectShake.h"
#include "ui/widgets/ContextUIAttacher.h"

namespace game {

// The second argument names the base, and only the fields added on top of it are listed. Documents
// use these names, so renaming a member here means changing the documents as well.
STONECLAW_COMPONENT_BASE(OrderController, HighlightableObject, FIELD(UniqueID), FIELD(OrderName),
                         FIELD(OrderUnlockLevel), FIELD(OrderLevel));
STONECLAW_COMPONENT_BASE(BuildingController, OrderController, FIELD(Id), FIELD(OrderBox), FIELD(AddedUnlockLevel),
                         FIELD(LevelRenders), FIELD(ProgressiveUnlockRenders));

// Has no base here: its OrderName, OrderUnlockLevel and OrderLevel are its own entries, separate
// from those of OrderController.
STONECLAW_COMPONENT(OrderBox, FIELD(SinkBasedOnWalletSurplus), FIELD(LockedContainer), FIELD(UnlockedContainer),
                    FIELD(FillContainer), FIELD(ConstructionContainer), FIELD(OrderLevelContainer),
                    FIELD(HighlightContainer), FIELD(OrderName), FIELD(OrderUnlockLevel), FIELD(OrderLevel));
// Adds no fields, but still needs its entry so that documents can name this type.
STONECLAW_COMPONENT_BASE(CampBuildingOrderBox, OrderBox);

// Field names keep the exact spelling of the members, capitals included: objectShake beside
// HarvestStacks.
STONECLAW_COMPONENT(HarvestableController, FIELD(Id), FIELD(HarvestStacks), FIELD(HitsToHarvest),
                    FIELD(SpawnProducePerHarvest), FIELD(DestroyIfDepleted), FIELD(objectShake), FIELD(SetReadyAwake),
                    FIELD(UniqueID), FIELD(Collider), FIELD(ReadyRender), FIELD(DepletedRender),
                    FIELD(OutOfCircleRender), FIELD(HarvestVFX), FIELD(HarvestSFX), FIELD(OnDepleteVFX),
                    FIELD(OnDepleteSFX));
STONECLAW_COMPONENT_BASE(HarvestableRegenController, HarvestableController, FIELD(RegenTime));
// Third in a chain: pile, then regen, then HarvestableController. RegenTime and Id are therefore
// listed at the levels below and not repeated.
STONECLAW_COMPONENT_BASE(HarvestablePileController, HarvestableRegenController, FIELD(PileRenders),
                         FIELD(InCircleVFX), FIELD(InCircleColor), FIELD(OutOfCircleColor));
// Registered without a base, so unlike HarvestableRegenController it is not a harvestable and has
// no Id or stacks.
STONECLAW_COMPONENT(HarvestableRegenUpdateController, FIELD(RegenEverySecs));

STONECLAW_COMPONENT(HarvestableProduceController, FIELD(AnimationForceMult), FIELD(CollectionDelay),
                    FIELD(ForceDestroyOnCollection));
STONECLAW_COMPONENT_BASE(HarvestablePileProduceController, HarvestableProduceController, FIELD(MoveDistanceYOffset));

// The pile variant below adds nothing to this list, so a field added here concerns both.
STONECLAW_COMPONENT(HarvesterController, FIELD(HarvestRadius), FIELD(HarvestSpeed), FIELD(DisableAutoHarvest),
                    FIELD(Display3dStack), FIELD(SyncWithGlobalInventory), FIELD(IsPlayer), FIELD(CollectPivot),
                    FIELD(StackPivot), FIELD(stackColumn), FIELD(HarvestVFX), FIELD(HarvestSFX),
                    FIELD(HarvestAnimationTrigger), FIELD(Pivot));
STONECLAW_COMPONENT_BASE(HarvesterPileController, HarvesterController);

} // namespace game
