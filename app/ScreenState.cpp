// `show screen`: what a player reads on the screen now, so a console player need not
// dig through `state`: each open window (the consent screen, the intro, the open
// panels, the message dialogs) with its texts and the buttons that can be pressed,
// the dialogue line being typed, and the values the HUD shows.
#include <string>
#include <vector>

#include "app/Controls.h"
#include "app/StateDump.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Component.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/dialogs/RVConfirmationPanel.h"
#include "ui/dialogs/YesNoPanel.h"
#include "ui/hud/InventoryHUD.h"
#include "ui/hud/PlayerLevelHUD.h"
#include "ui/hud/PopulationHUD.h"
#include "ui/hud/WalletHUD.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/panels/GDPRPanel.h"
#include "ui/panels/IntroSlidesPanel.h"

namespace app {
namespace {

using engine::Json;

// A text counts as shown only if it exists, is enabled, sits under active parents and has some
// visible characters. The null test must come first, since the others go through the pointer.
bool Shown(const engine::Text* text) {
    return text != nullptr && text->enabled() && text->gameObject()->activeInHierarchy() &&
           !text->visibleText().empty();
}

// Gives an empty string for a text that is missing or hidden, so callers can put the result in the
// JSON without a test of their own.
std::string Read(const engine::Ref<engine::Text>& text) {
    return Shown(text.Get()) ? text->visibleText() : "";
}

// Climbs from the text's own object towards root and stops before it, so a Selectable on the
// window itself does not turn all of its texts into captions.
bool InsideControl(const engine::Text& text, const engine::GameObject& root) {
    for (const engine::Transform* t = text.transform(); t != nullptr && t->gameObject() != &root;
         t = t->parent()) {
        if (t->gameObject()->GetComponent<engine::Selectable>() != nullptr) return true;
    }
    return false;
}

// The window's texts in reading (hierarchy) order, then what on it can be pressed now.
Json Window(std::string name, const engine::GameObject& root) {
    Json texts = Json::array();
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        // A button's caption is left out here because the button list below already names it.
        if (Shown(text) && !InsideControl(*text, root)) texts.push_back(text->visibleText());
    }
    Json buttons = Json::array();
    // The closing slash keeps the match to objects below the root: with root "Canvas/Shop", the
    // path "Canvas/Shop/Buy" matches and "Canvas/Shop2/Buy" does not.
    const std::string prefix = engine::UI::PathOf(&root) + "/";
    for (const Control& c : Controls()) {
        if (c.Pressable() && c.path.starts_with(prefix))
            buttons.push_back(c.label.empty() ? c.name : c.label);
    }
    return {{"name", std::move(name)}, {"texts", std::move(texts)}, {"buttons", std::move(buttons)}};
}

// Works for a dialog class that has Instance(), IsShown() and a Container; the window takes the
// Container's name, not the dialog's.
template <class Dialog> void AddDialog(Json& open) {
    Dialog* dialog = Dialog::Instance();
    if (dialog != nullptr && dialog->IsShown())
        open.push_back(Window(dialog->Container->name(), *dialog->Container));
}

// Gathers windows from separate sources, each with its own test for being open. The order of the
// blocks is the order of the output: consent, intro, panels, then dialogs.
Json OpenWindows() {
    Json open = Json::array();
    if (game::GDPRPanel* consent = game::GDPRPanel::Instance();
        consent != nullptr && consent->Container && consent->Container->activeInHierarchy())
        open.push_back(Window(consent->gameObject()->name(), *consent->Container));
    // Finding the panel is not enough: a negative index means that it is not listed.
    if (game::IntroSlidesPanel* intro = engine::FindObjectOfType<game::IntroSlidesPanel>();
        intro != nullptr && intro->index >= 0)
        open.push_back(Window(intro->gameObject()->name(), *intro->gameObject()));
    for (game::IGamePanelController* panel : game::SceneCache::Instance().ActivePanels()) {
        // The panel interface gives no game object, so the cast looks for the component behind it;
        // a panel that is not a component is skipped.
        if (const auto* component = dynamic_cast<const engine::Component*>(panel))
            open.push_back(Window(component->gameObject()->name(), *component->gameObject()));
    }
    AddDialog<game::ConfirmationPanel>(open);
    AddDialog<game::YesNoPanel>(open);
    AddDialog<game::RVConfirmationPanel>(open);
    return open;
}

// Returns JSON null when no dialogue is running, so "dialogue" is always present in the section.
Json Dialogue() {
    game::DialogPanelController* dialog = game::DialogPanelController::Instance();
    if (dialog == nullptr || dialog->CurrentDialog == nullptr) return nullptr;
    // With 12 of 40 characters visible the line is still being typed; at 40 it is not. Without a
    // Description this is false.
    const bool typing =
        dialog->Description && dialog->visibleCharacterCount < dialog->Description->characterCount();
    return {{"title", Read(dialog->Title)}, {"text", Read(dialog->Description)}, {"typing", typing}};
}

// Each HUD adds its keys only if it exists in the loaded scenes, so a missing key means no such
// HUD, while an empty string means its text is hidden.
Json Hud() {
    Json hud = Json::object();
    if (game::PlayerLevelHUD* level = game::PlayerLevelHUD::Instance()) {
        hud["level"] = Read(level->LevelText);
        hud["xp"] = Read(level->XPText);
    }
    if (game::WalletHUD* wallet = game::WalletHUD::Instance()) hud["wallet"] = Read(wallet->SCText);
    if (game::PopulationHUD* population = game::PopulationHUD::Instance();
        population != nullptr && population->Container && population->Container->activeInHierarchy())
        hud["population"] = Read(population->PopulationText);
    if (game::InventoryHUD::Instance() != nullptr) {
        Json items = Json::object();
        for (const game::InventoryItemComponent* item :
             engine::FindObjectsOfType<game::InventoryItemComponent>()) {
            // Items without data or with a hidden amount are left out. The key is the item's id,
            // so if two components show the same item the later one wins.
            if (item->ItemData() != nullptr && Shown(item->AmountText.Get()))
                items[item->ItemData()->id] = Read(item->AmountText);
        }
        hud["items"] = std::move(items);
    }
    // Null says that no HUD was found. An inventory without visible items still adds an empty
    // "items" object, so it does not count as empty.
    return hud.empty() ? Json(nullptr) : hud;
}

// Initialising this constant registers the section. The inner lambda builds all three parts afresh
// each time it is called.
[[maybe_unused]] const bool kSection = [] {
    RegisterStateSection("screen", [] {
        return Json{{"open", OpenWindows()}, {"dialogue", Dialogue()}, {"hud", Hud()}};
    });
    return true;
}();

} // namespace
} // namespace app
