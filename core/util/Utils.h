#pragma once
// Operations used all over the game: whether the pointer is over UI, switching
// all input on and off, whether a world point is on screen, the icon cache,
// floating texts, flashes, reward icon bursts and the four-way directions.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
}

namespace game {

class FloatingTextContextUI;

class Utils {
public:
    /// The UI event system, cached by the first SetInputState.
    static engine::Ref<engine::EventSystem>& currentEventSystem();
    /// Every icon name looked up so far and its sprite ("" where none was found).
    static std::map<std::string, std::string, std::less<>>& icons();

    /// Whether the pointer is over a UI element.
    static bool IsOnUI();
    /// Whether a UI element is under the screen point; false without an event system.
    static bool IsOnUI(const engine::Vector2& position);
    /// Switches all UI input on or off, and the camera rig's pointer handling with it (its
    /// tap-and-hold waits for a new press). Defined beside the rig (world/camera/UtilsCamera.cpp).
    static void SetInputState(bool enabled);
    /// The camera rig's camera; null without a rig or when the rig has none. Defined beside
    /// the rig (world/camera/UtilsCamera.cpp), so core reads the rig without including it.
    static engine::Camera* GetRigCamera();
    /// The four ground directions of grid-like layouts.
    enum class Direction : int { Up = 0, Down = 1, Left = 2, Right = 3 };

    /// Whether a world point is on screen by the camera rig's camera, with a margin of a
    /// tenth of the screen on each side (viewport -0.1 < x, y < 1.1 and z > -0.1). False
    /// without a rig.
    static bool IsVisible(const engine::Vector3& worldPos);

    /// The sprite of "Icons/" + name, loaded once: a name without one gives "" every time
    /// without trying again.
    static const std::string& GetIcon(std::string_view name);
    /// Enables or disables every sprite renderer on the object and below it, inactive ones too.
    static void SetSpriteRenderer(engine::GameObject* gameObject, bool enable);
    /// Sets the sorting layer of those renderers, except the ones on "VFX".
    static void SetSpriteRendererSortingLayer(engine::GameObject* gameObject, std::string_view sortingLayer);
    /// The object's own sprite renderers, then its descendants' (inactive included), each once.
    static std::vector<engine::SpriteRenderer*> GetSpriteRenderers(engine::GameObject* gameObject);

    /// A floating text at the screen centre, one unit in front of the main camera.
    static void DisplayOverlayFloatingText(const std::string& text, std::string_view contextUI);
    /// "+" and the abbreviated amount at the screen centre, in front of the rig's camera.
    static void DisplayOverlaySCFloatingText(int64_t value, std::string_view contextUI);
    /// "+" and the abbreviated amount at a world point.
    static void DisplaySCFloatingText(int64_t value, const engine::Vector3& pos, std::string_view contextUI,
                                      bool firstSiblings);
    /// A floating text at a world point; the widget, or null when none could be made.
    static FloatingTextContextUI* DisplayFloatingText(const std::string& value, const engine::Vector3& pos,
                                                      std::string_view contextUI, bool firstSiblings);

    /// Starts a shine flash on the object's toon flasher; nothing without the object or one.
    static void FlashToon(engine::GameObject* gameObject);
    /// Flashes the object's sprites white for 0.5 s, adding its overlay flasher when missing.
    static void FlashSprite(engine::GameObject* gameObject);

    /// BurstIcons from the screen point of a world point, when the camera rig exists.
    static void BurstIconsFromWorld(const std::string& icon, const engine::Vector3& fromWorldPos,
                                    engine::Transform* parent, engine::Transform* moveTo, int count,
                                    float AnimationTime, float scale, const std::string& highlightText);
    /// Copies of "icon_prefab" spring out from a screen point, then fly to `moveTo` (or just
    /// shrink), pop and vanish; fewer than 20 give a light haptic tap each on arrival.
    static void BurstIcons(const std::string& icon, const engine::Vector3& position, engine::Transform* parent,
                           engine::Transform* moveTo, int count, float AnimationTime, float scale,
                           const std::string& highlightText);
    /// The same burst with copies of a given object, from the copy's own position.
    static void DooberItem(engine::GameObject* item, engine::Transform* parent, engine::Transform* moveTo, int count,
                           float AnimationTime, float scale);

    /// Up and Down swap, Left and Right swap.
    static Direction GetOppositeDirection(Direction d);
    /// A quarter turn clockwise: Up, Right, Down, Left, Up.
    static Direction RotateDirection(Direction d);
    /// Euler angles in degrees about the vertical axis: Up 0, Down 180, Left -90, Right 90.
    static engine::Vector3 GetRotationForDirection(Direction d);
};

} // namespace game
