/*
 * Subjects register once through AddSubject, and Clip then offers them each stroke. The stroke's
 * rectangle and vertices are fetched once and shared by all subjects. A subject is used only after
 * its handle proves alive, and dead entries are removed when the pass is over.
 */
#include "fx/terrain/DestructibleTerrainManager.h"

#include <algorithm>
#include <string>

#include "core/ProcessLocal.h"
#include "engine/object/GameObject.h"
#include "engine/util/Debug.h"

namespace game {

DestructibleTerrainManager& DestructibleTerrainManager::Instance() {
    static ProcessLocal<DestructibleTerrainManager> instance{"DestructibleTerrainManager::instance"};
    return *instance;
}

void DestructibleTerrainManager::AddSubject(engine::Component& subject) {
    auto* destructible = dynamic_cast<IDestructible*>(&subject);
    if (destructible == nullptr) {
        engine::Debug::LogError("DestructibleTerrainManager: a component of \"" + subject.gameObject()->name() +
                                "\" cannot be cut and is not registered");
        return;
    }
    // The cast result is kept beside the handle so strokes need no further cast. It is a plain
    // pointer, valid only while the owner lives.
    subjectList_.push_back({engine::Ref<engine::Component>(&subject), destructible});
}

size_t DestructibleTerrainManager::AliveCount() const {
    return static_cast<size_t>(
        std::count_if(subjectList_.begin(), subjectList_.end(), [](const Subject& s) { return bool(s.owner); }));
}

void DestructibleTerrainManager::Clip(engine::GameObject* source, const IClip& clip) {
    const ClipBounds bounds = clip.GetBounds();
    const ClipperLib::Path& verts = clip.GetVertices();
    bool pruned = false;
    // By index: a subject may register another while taking the stroke.
    for (size_t i = 0; i < subjectList_.size(); ++i) {
        // The entry is copied because a registration during ExecuteClip can reallocate the list
        // and leave a reference dangling.
        const Subject subject = subjectList_[i];
        if (!subject.owner) {
            // Erasing here would shift later entries under the running index, so the removal waits
            // until the loop ends.
            pruned = true;
            continue;
        }
        if (!subject.destructible->Bounds().Overlap(bounds)) continue;
        subject.destructible->ExecuteClip(source, clip, bounds, verts);
    }
    if (pruned) std::erase_if(subjectList_, [](const Subject& s) { return !s.owner; });
}

} // namespace game
