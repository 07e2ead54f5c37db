// `key`, `wheel` and `flash`: a developer's keyboard and mouse wheel, and a
// flash of an object's toon shine or sprite overlay to look at in `show effects`.
#include <algorithm>

#include "app/KeyInput.h"
#include "app/StateDump.h"
#include "app/GameSession.h"
#include "core/util/Utils.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Excerpt.h"
#include "fx/effects/ToonMaterialFlasher.h"

namespace app {
namespace {

// Registers three console commands through static CommandRegistration objects and runs them. Each
// handler checks its words first and returns false on a bad one, before any input is injected or
// any object is changed. The key and wheel handlers then inject input, let PlayFrames run the
// frames that see it, and print the clock. The flash handler starts an effect and calls no
// PlayFrames itself.
constexpr double kMaxSeconds = 600.0;
// A wheel moves a few notches a frame; larger numbers are typos.
constexpr double kMaxWheel = 1000.0;

/// The frames S seconds take, at least one.
int FramesOf(double seconds) { return std::max(1, engine::Engine::FramesFor(seconds)); }

bool FlashCommand(CommandContext& ctx, CommandArgs args) {
    if (!ArgCount(ctx, "flash", args, 2, 2)) return false;
    const std::string& kind = args[1];
    if (kind != "toon" && kind != "sprite")
        return ctx.Fail("flash: the kind is toon or sprite, not \"" + engine::Excerpt(kind) + "\"");
    engine::GameObject* target = FindObjectByPath(args[0]);
    if (target == nullptr) return ctx.Fail("flash: no object at \"" + engine::Excerpt(args[0]) + "\"");
    if (kind == "toon") {
        // Passing true here and false in the sprite branch makes the two checks differ: a sprite
        // flash is refused when the object has no active sprite, while a toon flash needs just
        // some renderer below the target.
        if (target->GetComponentsInChildren<engine::Renderer>(true).empty())
            return ctx.Fail("flash: \"" + engine::Excerpt(args[0]) + "\" has no renderer to shine");
        // The game flashes only objects that carry a flasher; a developer flashes any model.
        if (target->GetComponent<game::ToonMaterialFlasher>() == nullptr)
            target->AddComponent<game::ToonMaterialFlasher>();
        // A flasher added above is left on the object, so a second toon flash of the same object
        // finds it and adds none.
        game::Utils::FlashToon(target);
    } else {
        if (target->GetComponentsInChildren<engine::SpriteRenderer>(false).empty())
            return ctx.Fail("flash: \"" + engine::Excerpt(args[0]) + "\" has no active sprite to overlay");
        game::Utils::FlashSprite(target);
    }
    ctx.out << "flash " << kind << " on " << args[0] << '\n';
    return true;
}

// PressKeyCommand and TurnWheelCommand can be named here, ahead of their bodies, because
// KeyInput.h declares them with external linkage.
const CommandRegistration kKey{"key", "key KEY [S]",
                               "hold a key (a, 1, space, up, f1, ...) S seconds (one frame without S), then lift it",
                               PressKeyCommand};
const CommandRegistration kWheel{"wheel", "wheel DY [S]",
                                 "turn the mouse wheel DY (up positive) in the next frame, then run S seconds",
                                 TurnWheelCommand};
const CommandRegistration kFlash{"flash", "flash PATH toon|sprite",
                                 "flash the object's toon shine or its sprites' white overlay", FlashCommand};

} // namespace

bool PressKeyCommand(CommandContext& ctx, CommandArgs args) {
    if (!ArgCount(ctx, "key", args, 1, 2)) return false;
    engine::KeyCode key = engine::KeyCode::None;
    if (!engine::ParseKey(args[0], key))
        return ctx.Fail("key: no key \"" + engine::Excerpt(args[0]) +
                        "\" (a..z, 0..9, space, return, escape, backspace, tab, left shift, up, down, left, right, f1..f12)");
    double seconds = 0.0;
    if (args.size() == 2) {
        // An empty result means the number was refused; the handler adds no message of its own and
        // stops before the key goes down.
        auto s = NumberArg(ctx, "key", "S", args[1], 0.0, kMaxSeconds);
        if (!s) return false;
        seconds = *s;
    }
    engine::InputInjector::PressKey(key);
    // Frames must run between press and release. With "key space" seconds is 0, FramesOf raises
    // the count to 1, and the command plays two frames in all: one held, one lifted.
    PlayFrames(FramesOf(seconds));
    engine::InputInjector::ReleaseKey(key);
    PlayFrames(1);
    PrintClock(ctx.out);
    return true;
}

bool TurnWheelCommand(CommandContext& ctx, CommandArgs args) {
    if (!ArgCount(ctx, "wheel", args, 1, 2)) return false;
    auto dy = NumberArg(ctx, "wheel", "DY", args[0], -kMaxWheel, kMaxWheel);
    if (!dy) return false;
    double seconds = 0.0;
    if (args.size() == 2) {
        auto s = NumberArg(ctx, "wheel", "S", args[1], 0.0, kMaxSeconds);
        if (!s) return false;
        seconds = *s;
    }
    engine::InputInjector::Scroll(engine::Vector2(0.0f, static_cast<float>(*dy)));
    PlayFrames(1);
    // This calls FramesFor directly, without the minimum of one that FramesOf gives, because the
    // frame that sees the scroll has already run. "wheel 2 0.5" plays that frame and then
    // FramesFor(0.5) more.
    if (seconds > 0.0) PlayFrames(engine::Engine::FramesFor(seconds));
    PrintClock(ctx.out);
    return true;
}

} // namespace app
