/*
 * Requests, restore timers and trunk edit events meet here, and cuts and fills leave through one
 * shared brush. Clip sets up the brush and fires it, then calls itself to reopen permanent holes
 * near a fill, or resets the timers of restore points near a cut. OnMeshEdited listens to the
 * event shared by the trunks and turns player cuts into restore points. Update ages those points
 * and sends an expired one back through Clip as a fill.
 */
#include "fx/terrain/ClipMeshSceneController.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "fx/terrain/DestructibleTrunk.h"
#include "world/player/PlayerController.h"

namespace game {

void ClipMeshSceneController::Start() {
    DestructibleTrunk::onMeshEdited().Add(this, &ClipMeshSceneController::OnMeshEdited);
    subscribed_ = true;
}

void ClipMeshSceneController::OnDestroy() {
    // The event belongs to the process rather than the scene, so a handler left behind would stay
    // bound to a destroyed controller. The flag covers destruction before Start has run.
    if (subscribed_) DestructibleTrunk::onMeshEdited().Remove(this, &ClipMeshSceneController::OnMeshEdited);
    subscribed_ = false;
}

void ClipMeshSceneController::Clip(ClipType clipType, const engine::Vector3& WorldPosition, float Diameter,
                                   int SegmentCount, engine::GameObject* Source, bool IgnoreRestoreReset) {
    game::StaticCircleClipper* brush = StaticCircleClipper.Get();
    if (brush == nullptr) {
        engine::Debug::LogError("ClipMeshSceneController on \"" + gameObject()->name() +
                                "\": no StaticCircleClipper to cut with");
        return;
    }
    // The nested cuts below write these same brush fields, so after a fill the brush may hold the
    // values of the last reopened hole.
    brush->ClipType = clipType;
    brush->transform()->SetPosition(WorldPosition);
    brush->Diameter = Diameter;
    brush->SegmentCount = SegmentCount;
    brush->Source = engine::Ref<engine::GameObject>(Source);
    brush->Clip();

    if (clipType == ClipType::Add) {
        // By index: the nested cuts leave the list as it is.
        for (size_t i = 0; i < PermanentClips.size(); ++i) {
            const PermanentClip hole = PermanentClips[i];
            // A hole of diameter 4 and a fill of diameter 15 give a reach of 2 * (4 + 15) = 38
            // units between centres. Squared lengths are compared, which spares a square root.
            const float reach = 2.0f * (hole.Diameter + Diameter);
            if ((hole.Position - WorldPosition).sqrMagnitude() < reach * reach) {
                Clip(ClipType::Sub, hole.Position, hole.Diameter, hole.SegmentCount, nullptr, true);
            }
        }
    }
    if (clipType == ClipType::Sub && !IgnoreRestoreReset) {
        // With RestoreDiameter 15 and a cut of diameter 5, points less than 20 units away start
        // waiting again from zero. The nested cuts pass IgnoreRestoreReset, so reopening a hole
        // postpones nothing.
        const float reach = RestoreDiameter + Diameter;
        for (RestoreClip& point : RestoreClips) {
            if ((point.Position - WorldPosition).sqrMagnitude() < reach * reach) point.Timer = 0.0f;
        }
    }
}

void ClipMeshSceneController::AddPermanentClip(const engine::Vector3& Position, float Diameter, int SegmentCount) {
    // The hole is stored before the cut, so it is remembered even if Clip returns early for want
    // of a brush.
    PermanentClips.push_back({Position, Diameter, SegmentCount});
    Clip(ClipType::Sub, Position, Diameter, SegmentCount, nullptr, true);
}

void ClipMeshSceneController::OnMeshEdited(engine::GameObject* source, DestructibleTrunk& trunk, const IClip& clip) {
    (void)trunk;
    if (!RestoreClipEnabled) return;
    const float now = engine::Time::timeSinceLevelLoad();
    // With a period of 0.5, an edit sampled at 1.0 makes one at 1.3 return here, and one at 1.5 is
    // looked at again.
    if (now - lastCollectedRestoreClip < RestoreClipCacheTimePeriod) return;
    // The sampling period starts again even when the checks below reject this edit.
    lastCollectedRestoreClip = now;
    // Fills raise the event too; turning them away keeps a restore from scheduling another one.
    if (clip.ActiveClipType() != ClipType::Sub || !engine::Object::IsValid(source)) return;
    // Only a source on or under the player's object counts. Looking up from the source
    // first spares the scene-wide search for a player on every other edit.
    PlayerController* above = source->GetComponentInParent<PlayerController>();
    if (above == nullptr) return;
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr || !source->transform()->IsChildOf(player->transform())) return;
    // The point lies where the source object stands, not at the centre of the cut.
    RestoreClips.push_back({0.0f, source->transform()->position()});
}

void ClipMeshSceneController::Update() {
    if (!RestoreClipEnabled) return;
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < RestoreClips.size(); ++i) {
        RestoreClips[i].Timer += dt;
        if (RestoreClips[i].Timer > RestoreTimer) {
            // The position is copied because the erase shifts or ends the element it came from.
            // The point leaves the list before Clip runs, so whatever the fill triggers no longer
            // sees it. At most one fill starts per call.
            const engine::Vector3 position = RestoreClips[i].Position;
            RestoreClips.erase(RestoreClips.begin() + static_cast<std::ptrdiff_t>(i));
            // The fill's cuts of permanent holes may edit trunks, but they carry no source.
            Clip(ClipType::Add, position, RestoreDiameter, 0, nullptr, false);
            return;
        }
    }
}

STONECLAW_COMPONENT(ClipMeshSceneController, FIELD(StaticCircleClipper), FIELD(RestoreClipEnabled),
                    FIELD(RestoreTimer), FIELD(RestoreDiameter), FIELD(RestoreClipCacheTimePeriod));

} // namespace game
