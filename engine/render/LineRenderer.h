#pragma once
// Draws a line through a list of points, in world space (default) or in its
// object's space, with widths and colours blended from start to end.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public ComponentT<LineRenderer, Renderer> {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin, or drops the last points.
    void SetPositionCount(int count);
    /// Sets one point; an index outside the points is refused (logged).
    void SetPosition(int index, const Vector3& position);
    /// One point; the origin for an index outside the points.
    Vector3 GetPosition(int index) const;
    /// Replaces every point (and the count).
    void SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    /// Joins the last point back to the first.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    Color startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }

    /// Box around the points, grown by half the widest width.
    Bounds localBounds() const override;
    /// In world space the points are already world points.
    Bounds bounds() const override;

private:
    Bounds PointsBox() const;

    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

} // namespace engine
