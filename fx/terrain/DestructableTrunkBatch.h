#pragma once
// Lays out a square grid of trunks from one template when its scene starts:
// BatchSizeXY a side, each DestructableTruckSizeXY blocks of
// DestructableTruckBlockSize, centred on the batch with CenterBatch (integer
// halves: an odd size gives one trunk fewer a side). XZ trunks are turned 90
// degrees about x so their local plane lies on the ground.
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/scene/ContentRef.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class DestructableTrunkBatch : public engine::ComponentT<DestructableTrunkBatch> {
public:
    game::Plane Plane = game::Plane::XZ;
    int BatchSizeXY = 0;
    int DestructableTruckSizeXY = 0;
    float DestructableTruckBlockSize = 1.0f;
    float DestructableTruckDepth = 0.0f;
    bool CenterBatch = false;
    engine::Vector3 WorldPosBatchOffset;
    /// The template holding a DestructibleTrunk (with its face renderer).
    engine::PrefabRef DestructableTrunkPrefab;

    /// Makes and initialises the trunks (what starting does).
    void Build();

protected:
    void Start() override { Build(); }
};

} // namespace game
