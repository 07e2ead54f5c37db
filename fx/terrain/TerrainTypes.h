#pragma once
// The shared vocabulary of the destructible ground: what a stroke does (ClipType),
// which two world axes form the ground (Plane), a stroke's or a subject's
// rectangle on that plane (ClipBounds), and the two roles: a brush (IClip) that
// makes strokes and a subject (IDestructible) that takes them.
//
// Polygons are Clipper paths of 64-bit integer points, one world unit being
// 100000 of them (VectorEx).
#include <clipper.hpp>

#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/scene/EnumNames.h"

namespace engine {
class GameObject;
}

namespace game {

/// What a stroke does to the ground.
enum class ClipType { Add = 0, Sub = 1 };
STONECLAW_ENUM(ClipType, Add, Sub);

/// The two world axes of the ground: (x, y) or (x, z).
enum class Plane { XY = 0, XZ = 1 };
STONECLAW_ENUM(Plane, XY, XZ);

/// A rectangle on the ground plane, lower <= upper on both axes.
struct ClipBounds {
    engine::Vector2 lowerPoint;
    engine::Vector2 upperPoint;

    /// True unless the two lie apart on an axis: rectangles sharing only an edge or a
    /// corner overlap.
    bool Overlap(const ClipBounds& other) const {
        return !(upperPoint.x < other.lowerPoint.x || other.upperPoint.x < lowerPoint.x ||
                 upperPoint.y < other.lowerPoint.y || other.upperPoint.y < lowerPoint.y);
    }
};

/// A brush: one stroke's polygon, rectangle and paint mesh.
class IClip {
public:
    virtual ~IClip() = default;
    virtual ClipType ActiveClipType() const = 0;
    /// The brush centre on the ground plane.
    virtual engine::Vector2 ClipPosition() const = 0;
    virtual ClipBounds GetBounds() const = 0;
    /// The stroke polygon in ground-plane clipper units (empty for a brush without corners).
    virtual const ClipperLib::Path& GetVertices() const = 0;
    /// The stroke outline triangulated, in ground-plane coordinates, for the face mask.
    virtual const engine::Mesh& GetMesh() const = 0;
};

/// Something strokes cut and fill.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    /// The subject's rectangle on the ground plane.
    virtual ClipBounds Bounds() const = 0;
    /// Applies one stroke; `source` is the object that caused it (may be null).
    virtual void ExecuteClip(engine::GameObject* source, const IClip& clip, const ClipBounds& bounds,
                             const ClipperLib::Path& verts) = 0;
};

} // namespace game
