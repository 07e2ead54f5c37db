#pragma once
// A circle brush fired on demand (or once when it starts): the scene's terrain
// controller moves it to each point it cuts or fills. Corner 0 lies straight
// below the centre on the plane's second axis; the corners run clockwise.
#include <clipper.hpp>

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "fx/terrain/CircleBrush.h"

namespace game {

class StaticCircleClipper : public engine::ComponentT<StaticCircleClipper>, public CircleBrush {
public:
    /// Fire once when the brush starts.
    bool ClipOnStart = false;
    /// Reported to the trunks as the stroke's cause; the brush's own object when empty.
    engine::Ref<engine::GameObject> Source;
    /// Fires the brush at its object's current position.
    void Clip();

protected:
    void Start() override;

private:
    void BuildCircle();
};

} // namespace game
