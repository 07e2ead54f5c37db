// Compiled (never linked) by the component_layer_* ctests. As it stands it holds
// every legitimate way of extending a component and must compile; each CASE_*
// adds one class that skips its own ComponentT layer and must fail with the
// message of engine::detail::CheckComponentLayer.
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#if defined(CASE_GAME)
#include "camp/harvest/HarvestableController.h"
#endif

namespace layer_check {

class Enemy : public engine::ComponentT<Enemy> {
protected:
    void Update() override {}
};

// A concrete component over a concrete one, through its own layer.
class Boss : public engine::ComponentT<Boss, Enemy> {
protected:
    void LateUpdate() override {}
};

// An abstract base with its own layer, completed by a layered class.
class Shape : public engine::ComponentT<Shape, engine::Component> {
public:
    virtual float Area() const = 0;
};
class Square : public engine::ComponentT<Square, Shape> {
public:
    float Area() const override { return 1.0f; }
};

// An abstract class may sit on a concrete one without a layer: it is never added itself.
class AbstractBoss : public Boss {
public:
    virtual void Roar() = 0;
};
class FinalBoss : public engine::ComponentT<FinalBoss, AbstractBoss> {
public:
    void Roar() override {}
};

// A plain component with no enabled flag.
class Marker : public engine::ComponentT<Marker, engine::Component> {};

#if defined(CASE_ADD) || defined(CASE_REGISTER)
class CopiedBoss : public Boss {};
#endif
#if defined(CASE_GAME)
class CopiedHarvestable : public game::HarvestableController {};
#endif

void AddAll(engine::GameObject& go) {
    go.AddComponent<Enemy>();
    go.AddComponent<Boss>();
    go.AddComponent<Square>();
    go.AddComponent<FinalBoss>();
    go.AddComponent<Marker>();
#if defined(CASE_ADD)
    go.AddComponent<CopiedBoss>();
#endif
#if defined(CASE_GAME)
    go.AddComponent<CopiedHarvestable>();
#endif
}

STONECLAW_COMPONENT(Enemy);
STONECLAW_COMPONENT_BASE(Boss, Enemy);
STONECLAW_COMPONENT(Shape);
STONECLAW_COMPONENT_BASE(Square, Shape);
STONECLAW_COMPONENT_BASE(AbstractBoss, Boss);
STONECLAW_COMPONENT_BASE(FinalBoss, AbstractBoss);
STONECLAW_COMPONENT(Marker);
#if defined(CASE_REGISTER)
STONECLAW_COMPONENT_BASE(CopiedBoss, Boss);
#endif

} // namespace layer_check
