// The controls on screen, as a player sees them: `buttons` lists what can be
// pressed now (path, label, screen point) and `press` taps one by its label or
// name, so nobody has to dig a widget's path out of the state dump.
#include "app/Controls.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "app/Gestures.h"
#include "engine/object/Find.h"
#include "engine/object/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace app {
namespace {

// Its first non-empty text.
std::string LabelOf(const engine::GameObject& go) {
    // The raw text decides which label counts, but visibleText() is returned, and that is the form
    // `press` compares with the word typed.
    for (const engine::Text* text : go.GetComponentsInChildren<engine::Text>()) {
        if (!text->text().empty()) return text->visibleText();
    }
    return "";
}

// Climbs the parents from the element hit, so a tap landing on a button's caption or icon counts
// as landing on the button. A null hit belongs to nothing and gives false.
bool IsSelfOrInside(const engine::GameObject* hit, const engine::GameObject* control) {
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (t->gameObject() == control) return true;
    }
    return false;
}

std::string Describe(const Control& c) {
    // Two longs of up to 20 characters each, with "at ", a space and the terminator, need 45
    // bytes.
    char point[48];
    std::snprintf(point, sizeof point, "at %ld %ld", std::lround(c.at.x), std::lround(c.at.y));
    std::string line = c.path + "  \"" + c.label + "\"  " + point;
    if (!c.interactable) line += "  inert";
    // At most one of these three remarks is added. Off screen comes first because Controls() tests
    // for a hit only on screen, so for other controls the hit and coveredBy fields say nothing.
    if (!c.onScreen) {
        line += "  off screen";
    } else if (!c.coveredBy.empty()) {
        line += "  covered by " + c.coveredBy;
    } else if (!c.hit) {
        line += "  takes no taps at its centre";
    }
    return line;
}

const CommandRegistration kButtons{
    "buttons", "buttons [all]",
    "list the controls a player can press now: path, label, screen point (all: inert and hidden ones too)",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "buttons", args, 0, 1)) return false;
        const bool all = args.size() == 1;
        if (all && args[0] != "all") return ctx.Fail("buttons: the only word it takes is \"all\", got \"" + args[0] + "\"");
        int shown = 0;
        for (const Control& c : Controls()) {
            // Without "all", the list holds exactly the controls `press` can choose from, as both
            // rely on Pressable().
            if (!all && !c.Pressable()) continue;
            ctx.out << Describe(c) << '\n';
            ++shown;
        }
        if (shown == 0) ctx.out << (all ? "no active controls\n" : "nothing to press (\"buttons all\" lists every control)\n");
        return true;
    }};

const CommandRegistration kPress{
    "press", "press LABEL", "tap the control a player can press now whose label or name is LABEL (\"press Complete\")",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "press", args, 1, 1)) return false;
        // The match is exact, including case, so a label with spaces has to be quoted on the
        // command line to arrive as one word.
        std::vector<Control> matches = PressableControls(args[0]);
        if (matches.empty()) {
            return ctx.Fail("press: nothing labelled or named \"" + args[0] +
                            "\" can be pressed now (\"buttons\" lists what can)");
        }
        // Several controls can share a label. Rather than tap the first one, the command fails and
        // lists each path, so the caller can name one of them.
        if (matches.size() > 1) {
            std::string paths;
            for (const Control& c : matches) paths += "\n  " + c.path;
            return ctx.Fail("press: " + std::to_string(matches.size()) + " controls match \"" + args[0] +
                            "\"; tap one by its path (tapui PATH):" + paths);
        }
        // Printed before the tap, so the output names the chosen control even if the tap then
        // fails.
        ctx.out << "press " << matches[0].path << '\n';
        if (!engine::UI::TapElement(matches[0].path)) return false;
        return PlayGestures(ctx, "press", 0.0);
    }};

} // namespace

// Takes a fresh snapshot on each call. The entries hold copied strings and values rather than
// pointers to the objects, so they stay readable, though possibly out of date, after the screen
// changes.
std::vector<Control> Controls() {
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    std::vector<Control> out;
    for (engine::Selectable* selectable : engine::FindObjectsOfType<engine::Selectable>()) {
        engine::GameObject* go = selectable->gameObject();
        const engine::RectTransform* rect = engine::RectTransform::Of(go);
        if (rect == nullptr || !selectable->IsActive()) continue;
        Control c;
        c.path = engine::UI::PathOf(go);
        c.name = go->name();
        c.label = LabelOf(*go);
        c.at = engine::UI::ScreenCenterOf(rect);
        c.interactable = selectable->IsInteractable();
        // The edges count as on screen: at a width of 800, centres at x = 0 and x = 800 both pass,
        // and x = 801 doesn't.
        c.onScreen = c.at.x >= 0 && c.at.y >= 0 && c.at.x <= screen.x && c.at.y <= screen.y;
        if (c.onScreen) {
            const engine::GameObject* top = engine::UI::ElementAt(c.at);
            c.hit = top != nullptr;
            // hit stays true when something else is on top; coveredBy is what then makes
            // Pressable() false. An element inside the control itself is not a cover.
            if (top != nullptr && !IsSelfOrInside(top, go)) c.coveredBy = engine::UI::PathOf(top);
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<Control> PressableControls(std::string_view labelOrName) {
    std::vector<Control> out;
    for (Control& c : Controls()) {
        // A control whose label and name both match is still added once. Moving out of c is fine
        // because the list from Controls() is a temporary used by this loop alone.
        if (c.Pressable() && (c.label == labelOrName || c.name == labelOrName)) out.push_back(std::move(c));
    }
    return out;
}

} // namespace app
