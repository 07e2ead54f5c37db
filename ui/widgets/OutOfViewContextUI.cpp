#include "ui/widgets/OutOfViewContextUI.h"

#include <bit>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

namespace {
// Quaternion::Euler({0, 0, angle}), bit for bit: the same product, with its two zero turns
// (the same every time) multiplied out once, and the turn about the forward axis worked out
// as AngleAxis does, with that axis normalised once.
struct RollTerms {
    engine::Quaternion upright = engine::Quaternion::AngleAxis(0.0f, engine::Vector3::up()) *
                                 engine::Quaternion::AngleAxis(0.0f, engine::Vector3::right());
    engine::Vector3 axis = engine::Vector3::forward().normalized();  // not zero
};
const RollTerms g_roll;

struct RollTurn {
    engine::Quaternion q;
    bool plain;  // (+0, +0, s, c) with a nonzero finite sine and cosine
};

// (+0, +0, s, c), made as four lanes and stored whole: stored as a pair of zeros and a pair
// of terms, it is read back at once in one wide load, which waits for both stores.
engine::Quaternion PlainRoll(float s, float c) {
    const engine::Matrix4x4::Lanes lanes = {0.0f, 0.0f, s, c};
    return std::bit_cast<engine::Quaternion>(lanes);
}

RollTurn Roll(float angle) {
    const float half = angle * engine::Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    const float c = std::cos(half);
    // The upright turn is (+0, +0, +0, 1) and the axis (+0, +0, 1): every other term of the
    // product is a signed zero, which leaves a nonzero sine or cosine as it is and sums to +0
    // in x and y. A zero or a NaN takes the product itself, for its signs and payloads.
    if (std::fabs(s) > 0.0f && std::fabs(c) > 0.0f) return {PlainRoll(s, c), true};
    const engine::Vector3& n = g_roll.axis;
    return {g_roll.upright * engine::Quaternion{n.x * s, n.y * s, n.z * s, c}, false};
}

// arrow.SetRotation(roll.q), bit for bit, with the same reads and marks. Under a parent whose
// world rotation is (+-0, +-0, +-0, 1), as every shipped indicator is, its inverse is
// (-+0, -+0, -+0, 1) and the product with a plain roll gives +0 in x and y (sums of signed
// zeros that start from +0) and the sine and cosine unchanged in z and w: the world turn is
// the local one, and SetLocalRotation normalises and compares it as SetRotation would.
void TurnArrow(engine::Transform& arrow, const RollTurn& roll) {
    if (roll.plain) {
        const engine::Transform* p = arrow.parent();
        if (p == nullptr) return arrow.SetLocalRotation(roll.q);
        const engine::Quaternion up = p->rotation();
        if (up.x == 0.0f && up.y == 0.0f && up.z == 0.0f && up.w == 1.0f) return arrow.SetLocalRotation(roll.q);
    }
    arrow.SetRotation(roll.q);
}
} // namespace

void OutOfViewContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                               const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    if (OutOfIndicatorPos) OutOfIndicatorPos->SetActive(false);
}

void OutOfViewContextUI::UpdateContextUI() {
    // The switch takes the container's read of the visibility test again: placing writes
    // transforms alone, and no ShowContainer sets the field.
    const ContainerRead read = UpdateVisible();
    if (!IsAlive()) return;
    const bool show = ShowContainer();
    if (engine::GameObject* container = read.Of(Container); container != nullptr && show != container->activeSelf()) {
        container->SetActive(show);
        if (show) UpdatePositioning();
    }
    UpdateOutOfViewIndicator(show, false, 0.35f);
}

void OutOfViewContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
    // Most calls come for hidden content, whose indicator only has to stay hidden: that test
    // stays small, and the placement, with the state it needs, is kept out of line.
    if (showContainer) {
        PlaceIndicator(fadeOutCanvas, magnitude);
        return;
    }
    if (!Attached() || RigProjection() == nullptr) return;
    engine::GameObject* indicator = OutOfIndicatorPos.Get();
    if (indicator != nullptr && indicator->activeSelf()) indicator->SetActive(false);
}

[[gnu::noinline]] void OutOfViewContextUI::PlaceIndicator(bool fadeOutCanvas, float magnitude) {
    // Nothing before the indicator's own switch below can destroy the target or the pivot.
    const engine::GameObject* target = Attached();
    if (target == nullptr) return;
    const engine::Camera::Projection* projection = RigProjection();
    if (projection == nullptr) return;
    const engine::Camera::Projection& camera = *projection;
    const engine::GameObject* around = Pivot();
    const engine::Transform* followed = (around != nullptr ? around : target)->transform();
    const engine::Vector3 v = camera.Project(followed->position() + offset, projected).viewport;
    const bool wanted = v.z <= 0 || v.x <= 0 || v.x >= 1 || v.y <= 0 || v.y >= 1;
    engine::GameObject* indicator = OutOfIndicatorPos.Get();
    if (indicator != nullptr && indicator->activeSelf() != wanted) {
        indicator->SetActive(wanted);
        indicator = OutOfIndicatorPos.Get();  // its callbacks may have destroyed it
    }
    if (indicator == nullptr || !indicator->activeSelf()) return;

    // The depth term takes part in the length, so the indicator sits a little closer to the
    // centre than `magnitude` for a target just past an edge.
    engine::Vector3 d(v.x - 0.5f, v.y - 0.5f, -0.5f);
    if (d.magnitude() > magnitude) d = d.normalized() * magnitude;
    const engine::Vector3 q = camera.ViewportToScreenPoint(d + engine::Vector3(0.5f, 0.5f, 0.5f));
    indicator->transform()->SetPosition(q);

    const engine::Vector3 w = transform()->position();
    float angle = std::atan((w.y - q.y) / (w.x - q.x)) * engine::Mathf::Rad2Deg;
    if (w.x - q.x < 0) angle += 180.0f;
    if (engine::GameObject* arrow = OutOfIndicatorRot.Get()) TurnArrow(*arrow->transform(), Roll(angle));

    if (engine::CanvasGroup* fade = FadeOutCanvas.Get()) {
        const float a = fadeOutCanvas ? 1.0f - (v.x * v.x + v.y * v.y) / 5.0f : 1.0f;
        if (std::fabs(a - alpha_) > 0.1f) {
            fade->SetAlpha(a);
            alpha_ = a;
        }
    }
}

STONECLAW_COMPONENT_BASE(OutOfViewContextUI, ContextUI, FIELD(OutOfIndicatorPos), FIELD(OutOfIndicatorRot),
                         FIELD(FadeOutCanvas));

} // namespace game
