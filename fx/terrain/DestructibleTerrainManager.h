#pragma once
// The one registry of everything strokes can cut, for the life of the process
// (it survives scene changes; a new run of the process state empties it). A
// brush hands each stroke here, and the manager passes it to every registered
// subject whose rectangle the stroke's rectangle touches.
//
// Subjects are held by handle: one whose object is gone (an unloaded scene's
// trunks) gets no stroke and is dropped from the list at the next stroke.
#include <cstddef>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class DestructibleTerrainManager {
public:
    struct Subject {
        engine::Ref<engine::Component> owner;
        IDestructible* destructible = nullptr;
    };

    /// The manager, made on first use.
    static DestructibleTerrainManager& Instance();

    /// Appends `subject` (a component that is an IDestructible; anything else is refused,
    /// logged). No duplicate check, as each trunk registers once when it is created.
    void AddSubject(engine::Component& subject);
    /// Passes one stroke of `clip` to every live subject it touches, in registration order.
    void Clip(engine::GameObject* source, const IClip& clip);

    /// Registered subjects, dead ones not yet dropped included.
    const std::vector<Subject>& subjectList() const { return subjectList_; }
    /// Live registered subjects.
    size_t AliveCount() const;
    /// Registered subjects (for the process-state reset: empty when new).
    size_t size() const { return subjectList_.size(); }

private:
    std::vector<Subject> subjectList_;
};

} // namespace game
