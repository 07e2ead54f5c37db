/*
 * Build walks a square range of grid indices, places a copy of the template at each, hands the
 * batch's settings to the copy's trunk and has it initialise. A missing template, a failed copy or
 * a template without a trunk ends the whole run, since the next cell would use the same template.
 */
#include "fx/terrain/DestructableTrunkBatch.h"

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "fx/terrain/DestructibleTrunk.h"

namespace game {

void DestructableTrunkBatch::Build() {
    const std::string who = "DestructableTrunkBatch on \"" + gameObject()->name() + "\"";
    if (!DestructableTrunkPrefab) {
        engine::Debug::LogError(who + ": no DestructableTrunkPrefab; no trunks made");
        return;
    }
    const int n = BatchSizeXY;
    // With BatchSizeXY 4, a centred batch runs from -2 to 1 and an uncentred one from 0 to 3. With
    // 0 the last index falls below the first, so no trunks are made.
    const int first = CenterBatch ? -(n / 2) : 0;
    const int last = CenterBatch ? n / 2 - 1 : n - 1;
    // This is the side of one trunk and so the grid step: 10 blocks of 0.5 put neighbours 5 units
    // apart, edge to edge.
    const float size = DestructableTruckBlockSize * static_cast<float>(DestructableTruckSizeXY);
    const engine::Quaternion rotation =
        Plane == game::Plane::XZ ? engine::Quaternion::Euler(90.0f, 0.0f, 0.0f) : engine::Quaternion::identity();
    // The offset is added along the world axes; the batch's own rotation plays no part in the
    // layout.
    const engine::Vector3 base = transform()->position() + WorldPosBatchOffset;
    for (int i = first; i <= last; ++i) {
        for (int j = first; j <= last; ++j) {
            const float fi = size * static_cast<float>(i), fj = size * static_cast<float>(j);
            const engine::Vector3 position =
                base + (Plane == game::Plane::XZ ? engine::Vector3(fi, 0.0f, fj) : engine::Vector3(fi, fj, 0.0f));
            engine::GameObject* copy = engine::Prefabs::Instantiate(DestructableTrunkPrefab, position, rotation);
            if (copy == nullptr) return; // logged by the template lookup
            auto* trunk = copy->GetComponent<DestructibleTrunk>();
            if (trunk == nullptr) {
                engine::Debug::LogError(who + ": template \"" + DestructableTrunkPrefab.id +
                                        "\" has no DestructibleTrunk; no trunks made");
                // The copy already exists in the scene at this point, so it is removed before
                // giving up.
                engine::Destroy(copy);
                return;
            }
            copy->transform()->SetParent(transform(), true);
            // Initialize derives the block count, bounds and walls from these fields and reads the
            // origin from the transform, so both the parenting and the assignments have to come
            // before it.
            trunk->depth = DestructableTruckDepth;
            trunk->resolutionX = DestructableTruckSizeXY;
            trunk->resolutionY = DestructableTruckSizeXY;
            trunk->Plane = Plane;
            trunk->blockSize = DestructableTruckBlockSize;
            trunk->Initialize();
        }
    }
}

STONECLAW_COMPONENT(DestructableTrunkBatch, FIELD(Plane), FIELD(BatchSizeXY), FIELD(DestructableTruckSizeXY),
                    FIELD(DestructableTruckBlockSize), FIELD(DestructableTruckDepth), FIELD(CenterBatch),
                    FIELD(WorldPosBatchOffset), FIELD(DestructableTrunkPrefab));

} // namespace game
