/*
 * Works out which dialogs and panels are open and which of them stops a touch or holds the player.
 * ShownDialogs asks each dialog singleton for its state, and Covers joins that list with the scene
 * cache's active panels, topmost first within each group. CoverAt matches the element hit at a
 * point against those objects, while WhatHoldsThePlayer puts them into a sentence along with the
 * dialogue, camera highlight and land circle. Everything is read afresh on each call, so an answer
 * holds only until the interface changes.
 */
#include "app/Covers.h"

#include <utility>

#include "core/scene/SceneCache.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/dialogs/RVConfirmationPanel.h"
#include "ui/dialogs/YesNoPanel.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/panels/GDPRPanel.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace app {
namespace {

std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text() : std::string(); }

std::string Describe(const ShownDialog& dialog) {
    return "the dialog " + dialog.name + (dialog.title.empty() ? "" : " \"" + dialog.title + "\"");
}

/// The objects of the shown dialogs and open panels, each with how a person names it
/// (the last drawn on top first).
std::vector<std::pair<const engine::GameObject*, std::string>> Covers() {
    // Dialogs go in before panels, so WhatHoldsThePlayer names them first, and in CoverAt an
    // object found in both lists is called a dialog.
    std::vector<std::pair<const engine::GameObject*, std::string>> out;
    const std::vector<ShownDialog> dialogs = ShownDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (it->object) out.emplace_back(it->object.Get(), Describe(*it));
    }
    const auto& panels = game::SceneCache::Instance().ActivePanels();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        // The registry's entries are not typed as components, so the cast is needed to reach the
        // game object and its name. An entry that isn't a component is left out.
        if (const auto* component = dynamic_cast<const engine::Component*>(*it)) {
            out.emplace_back(component->gameObject(), "the panel " + component->gameObject()->name());
        }
    }
    return out;
}

} // namespace

std::vector<ShownDialog> ShownDialogs() {
    // The order of the four blocks below is the order of the result, which Covers() walks
    // backwards to get the topmost first. A new dialog has to be added at its place in the drawing
    // order.
    std::vector<ShownDialog> out;
    const auto add = [&out](engine::GameObject* object, std::string title, std::string text,
                            engine::Ref<engine::Button> acknowledge) {
        out.push_back({engine::Ref<engine::GameObject>(object), object->name(), std::move(title), std::move(text),
                       std::move(acknowledge)});
    };
    // Consent counts as shown only while its Container is active in the hierarchy; the panel
    // instance existing isn't enough.
    if (game::GDPRPanel* consent = game::GDPRPanel::Instance();
        consent && consent->Container && consent->Container->activeInHierarchy()) {
        add(consent->gameObject(), "", "", {});
    }
    if (game::YesNoPanel* question = game::YesNoPanel::Instance(); question && question->IsShown()) {
        add(question->gameObject(), TextOf(question->Title), TextOf(question->Description), {});
    }
    if (game::RVConfirmationPanel* video = game::RVConfirmationPanel::Instance(); video && video->IsShown()) {
        add(video->gameObject(), "", "", {});
    }
    if (game::ConfirmationPanel* message = game::ConfirmationPanel::Instance(); message && message->IsShown()) {
        // This is the only dialog that passes on a button, so a caller can tell a message it may
        // dismiss from a question by whether acknowledge is set.
        add(message->gameObject(), TextOf(message->Title), TextOf(message->Description), message->ConfirmationButton);
    }
    return out;
}

std::string CoverAt(engine::Vector2 point) {
    const std::vector<engine::RaycastResult> hits = engine::UI::RaycastAll(point);
    // No interface element under the point means the touch reaches the camp.
    if (hits.empty() || !hits.front().gameObject) return "";
    const engine::GameObject* top = hits.front().gameObject.Get();
    const auto covers = Covers();
    // The outer loop climbs from the element hit, so the nearest enclosing dialog or panel gives
    // the name. A button inside ConfirmationPanel is reported as that dialog, even if the dialog
    // sits inside an open panel.
    for (const engine::Transform* t = top->transform(); t != nullptr; t = t->parent()) {
        for (const auto& [object, name] : covers) {
            if (t->gameObject() == object) return name;
        }
    }
    // The element still takes the touch though it belongs to no open dialog or panel, so its own
    // path is given.
    return "the element " + engine::UI::PathOf(top);
}

std::string WhatHoldsThePlayer() {
    std::string out;
    // Joins the reasons into one sentence, such as "the panel levelup_panel is open, and a camera
    // highlight is playing".
    const auto add = [&out](const std::string& what) { out += (out.empty() ? "" : ", and ") + what; };
    for (const auto& [object, name] : Covers()) add(name + " is open");
    if (game::DialogPanelController* dialogue = game::DialogPanelController::Instance(); dialogue && dialogue->IsActive()) {
        // The dialogue can be active with no current dialog; the sentence then leaves out the id.
        const std::string id = dialogue->CurrentDialog != nullptr ? " \"" + dialogue->CurrentDialog->Id + "\"" : "";
        add("the dialogue" + id + " is showing (a tap turns its page)");
    }
    if (game::CameraHighlightController* highlight = game::CameraHighlightController::Instance();
        highlight && highlight->IsAnimating()) {
        add("a camera highlight is playing");
    }
    if (game::CircleLandController::IsCircleAnimating()) add("the land circle is growing");
    return out;
}

} // namespace app
