// Touch input at screen points, the way a player plays: taps, drags and holds,
// a tap on a UI element by its path, and which UI element a point hits. Each
// gesture command runs frames until the gesture has ended.
#include <cstdio>

#include "app/CommandTable.h"
#include "app/Gestures.h"
#include "app/StateDump.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UI.h"

namespace app {
namespace {

// Screen coordinates far outside any screen are typos.
constexpr double kMaxCoordinate = 100'000.0;
// Also bounds the work of PlayGestures: 600 seconds allow at most 600 * 240 + 240 = 144,240
// frames.
constexpr double kMaxGestureSeconds = 600.0;

// Empty when either number is refused. X is checked first and Y is not looked at if X fails, so
// one bad point gives one complaint. Negative values are accepted, since a drag may start or end
// off the screen.
std::optional<engine::Vector2> PointArgs(CommandContext& ctx, std::string_view command, const std::string& x,
                                         const std::string& y) {
    auto px = NumberArg(ctx, command, "X", x, -kMaxCoordinate, kMaxCoordinate);
    if (!px) return std::nullopt;
    auto py = NumberArg(ctx, command, "Y", y, -kMaxCoordinate, kMaxCoordinate);
    if (!py) return std::nullopt;
    return engine::Vector2(static_cast<float>(*px), static_cast<float>(*py));
}

const CommandRegistration kTap{"tap", "tap X Y", "tap the screen at pixel X, Y (y up from the bottom)",
                               [](CommandContext& ctx, CommandArgs args) {
                                   if (!ArgCount(ctx, "tap", args, 2, 2)) return false;
                                   auto p = PointArgs(ctx, "tap", args[0], args[1]);
                                   if (!p) return false;
                                   // The injector only queues the tap; the frames that
                                   // PlayGestures runs are what carry it out. The expected length
                                   // of 0 still leaves 240 frames for the press and the release.
                                   engine::InputInjector::Tap(*p);
                                   return PlayGestures(ctx, "tap", 0.0);
                               }};

const CommandRegistration kDrag{
    "drag", "drag X1 Y1 X2 Y2 SECONDS", "press at X1, Y1, move to X2, Y2 over SECONDS, lift",
    [](CommandContext& ctx, CommandArgs args) {
        // Every argument is checked before anything is queued, so a mistake in the last one cannot
        // leave a finger pressed on the screen.
        if (!ArgCount(ctx, "drag", args, 5, 5)) return false;
        auto from = PointArgs(ctx, "drag", args[0], args[1]);
        if (!from) return false;
        auto to = PointArgs(ctx, "drag", args[2], args[3]);
        if (!to) return false;
        auto seconds = NumberArg(ctx, "drag", "SECONDS", args[4], 0.0, kMaxGestureSeconds);
        if (!seconds) return false;
        engine::InputInjector::Drag(*from, *to, static_cast<float>(*seconds));
        return PlayGestures(ctx, "drag", *seconds);
    }};

const CommandRegistration kHold{"hold", "hold X Y SECONDS", "press at X, Y for SECONDS, then lift",
                                [](CommandContext& ctx, CommandArgs args) {
                                    if (!ArgCount(ctx, "hold", args, 3, 3)) return false;
                                    auto p = PointArgs(ctx, "hold", args[0], args[1]);
                                    if (!p) return false;
                                    auto seconds = NumberArg(ctx, "hold", "SECONDS", args[2], 0.0, kMaxGestureSeconds);
                                    if (!seconds) return false;
                                    // The same seconds go to the injector and to PlayGestures. If
                                    // the second value were smaller than the first, the frame
                                    // limit could run out during a valid hold and cancel it.
                                    engine::InputInjector::Hold(*p, static_cast<float>(*seconds));
                                    return PlayGestures(ctx, "hold", *seconds);
                                }};

const CommandRegistration kTapUi{"tapui", "tapui PATH",
                                 "tap the centre of the UI element at PATH (\"Canvas/Panel/Play\")",
                                 [](CommandContext& ctx, CommandArgs args) {
                                     // PATH is a single argument, so a path that the command line
                                     // splits into several is refused here by the count.
                                     if (!ArgCount(ctx, "tapui", args, 1, 1)) return false;
                                     // TapElement logs why it cannot (no such element, no rectangle).
                                     if (!engine::UI::TapElement(args[0])) return false;
                                     return PlayGestures(ctx, "tapui", 0.0);
                                 }};

// Keeps the order in which RaycastAll returns its results, which the `hit` command presents as
// top-most first.
engine::Json HitsAt(engine::Vector2 point) {
    engine::Json hits = engine::Json::array();
    for (const engine::RaycastResult& r : engine::UI::RaycastAll(point)) hits.push_back(engine::UI::PathOf(r.gameObject.Get()));
    return hits;
}

const CommandRegistration kHit{"hit", "hit X Y", "list the UI elements under pixel X, Y, top-most first",
                               [](CommandContext& ctx, CommandArgs args) {
                                   // Unlike the gesture commands, this one queues no input and
                                   // runs no frames. It describes the UI as it stands, so it can
                                   // be used before a `tap` to see what that tap would meet.
                                   if (!ArgCount(ctx, "hit", args, 2, 2)) return false;
                                   auto p = PointArgs(ctx, "hit", args[0], args[1]);
                                   if (!p) return false;
                                   // Printed with dump() and no indent, so the answer stays on one
                                   // line and a script can read it as one JSON value.
                                   engine::Json out = {{"point", engine::WriteField(*p)}, {"hits", HitsAt(*p)}};
                                   ctx.out << out.dump() << '\n';
                                   return true;
                               }};

// The pointer and what it is over, in every state dump.
const bool kPointerSection = [] {
    RegisterStateSection("pointer", [] {
        // The position is read once and used for both the output and the lookup, so `over` belongs
        // to exactly the `position` shown next to it. It is null when no UI element lies there.
        engine::Vector2 p = engine::Input::mousePosition();
        engine::GameObject* over = engine::UI::ElementAt(p);
        return engine::Json{{"position", engine::WriteField(p)},
                            {"held", engine::Input::GetMouseButton(0)},
                            {"over", over ? engine::Json(engine::UI::PathOf(over)) : engine::Json(nullptr)}};
    });
    return true;
}();

} // namespace

bool PlayGestures(CommandContext& ctx, std::string_view command, double seconds) {
    // The limit allows 240 frames for each expected second plus 240 more: a drag of 2 seconds gets
    // 2 * 240 + 240 = 720. At 60 frames a second it needs about 120, so only a gesture that is
    // stuck reaches the limit. The fixed part covers taps, whose expected length is 0.
    int limit = static_cast<int>(seconds * 240.0) + 240;
    int frames = 0;
    // The injector decides when to stop, not the expected time, so a gesture that ends early costs
    // no extra frames, and with nothing queued no frame runs at all.
    while (engine::InputInjector::Busy() && frames < limit) {
        engine::Engine::Step();
        ++frames;
    }
    // Asks the injector again instead of comparing `frames` with `limit`, because a gesture may
    // end exactly on the last allowed frame, and that is a success. A stuck gesture is cancelled
    // before the failure is reported, so that it does not run on into the next command.
    if (engine::InputInjector::Busy()) {
        engine::InputInjector::CancelGestures();
        return ctx.Fail(std::string(command) + ": the gesture did not end after " + std::to_string(frames) + " frames");
    }
    // Printed only on success, after the last frame, so the time shown is the moment the gesture
    // had ended.
    PrintClock(ctx.out);
    return true;
}

} // namespace app
