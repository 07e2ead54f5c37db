// The console's view of the world widgets and sounds: `floating_text` shows a
// floating text at a world point, and the state dump gains a "widgets" section
// (attached, pooled and floating widgets) and a "sounds" section (the sounds
// playing, the idle audio objects and the two volumes).
#include <cmath>
#include <string>

#include "app/CommandTable.h"
#include "app/StateDump.h"
#include "core/util/Utils.h"
#include "engine/object/Find.h"
#include "engine/object/Transform.h"
#include "fx/audio/AudioController.h"
#include "fx/audio/AudioPoolReturner.h"
#include "ui/widgets/ContextUIController.h"
#include "ui/widgets/FloatingContextUI.h"

namespace app {
namespace {

using engine::Json;

// Bound on both sides of zero for X, Y and Z alike. Near this size a float still tells steps of
// 0.0625 apart, so the narrowing to float in the handler keeps a point usable.
constexpr double kMaxWorld = 1'000'000.0;

// Drops z, since widget positions are screen positions: `floating_text` prints the same x and y as
// "at screen".
Json Point(const engine::Vector3& p) { return Json::array({p.x, p.y}); }

const CommandRegistration kFloatingText{
    "floating_text", "floating_text X Y Z TEXT [WIDGET]",
    "show TEXT as a floating text at the world point (X, Y, Z); WIDGET defaults to floating_text",
    [](CommandContext& ctx, CommandArgs args) {
        // TEXT must arrive as a single argument. With 1 2 3 Hi there as five separate arguments,
        // "there" would be taken as the WIDGET id.
        if (!ArgCount(ctx, "floating_text", args, 4, 5)) return false;
        engine::Vector3 at;
        // One pass per coordinate: i chooses both the name used in an error and the member
        // written. The nested conditional yields the member itself, so with i = 1 the value lands
        // in at.y. A bad number ends the command before anything is shown.
        for (int i = 0; i < 3; ++i) {
            auto v = NumberArg(ctx, "floating_text", i == 0 ? "X" : i == 1 ? "Y" : "Z", args[static_cast<size_t>(i)],
                               -kMaxWorld, kMaxWorld);
            if (!v) return false;
            (i == 0 ? at.x : i == 1 ? at.y : at.z) = static_cast<float>(*v);
        }
        const std::string id = args.size() > 4 ? args[4] : "floating_text";
        // Checked ahead of the display call so that a scene without the manager gets its own
        // message, apart from the unknown widget id reported below.
        if (game::ContextUIController::Instance() == nullptr)
            return ctx.Fail("floating_text: no widget manager (ContextUIController) in the loaded scenes");
        game::FloatingTextContextUI* widget = game::Utils::DisplayFloatingText(args[3], at, id, false);
        if (widget == nullptr) return ctx.Fail("floating_text: no floating text widget \"" + id + "\"");
        // Read straight after the call with no engine step between, so this is where the text
        // starts. lround rounds halves away from zero: 12.5 prints as 13.
        const engine::Vector3 s = widget->transform()->position();
        ctx.out << "floating_text " << id << " at screen " << std::lround(s.x) << " " << std::lround(s.y) << '\n';
        return true;
    }};

// Without a manager the section is an empty object, so a reader must expect "attached", "pooled"
// and "floating" to be missing, not just empty.
Json WidgetsSection() {
    Json out = Json::object();
    game::ContextUIController* manager = game::ContextUIController::Instance();
    if (manager == nullptr) return out;
    Json attached = Json::array();
    for (const auto& [key, entry] : manager->contextUis) {
        (void)key;
        // An entry is listed only while both its widget and the object it is attached to exist;
        // the name and position below dereference both.
        const game::ContextUI* w = entry.widget.Get();
        if (w == nullptr || !entry.attached) continue;
        attached.push_back({{"object", entry.attached->name()},
                            {"id", w->data.id},
                            {"visible", w->IsVisible()},
                            {"position", Point(w->transform()->position())},
                            {"overlapOffsetX", w->overlapOffsetX}});
    }
    out["attached"] = std::move(attached);
    Json pooled = Json::object();
    // Gives the number of pooled widgets per id, not the widgets themselves.
    for (const auto& [id, list] : manager->pool) pooled[id] = list.size();
    out["pooled"] = std::move(pooled);
    Json floating = Json::array();
    // Floating widgets come from a search of the scene, not from the manager's tables read above.
    for (const game::FloatingContextUI* w : engine::FindObjectsOfType<game::FloatingContextUI>()) {
        Json item = {{"id", w->data.id}, {"position", Point(w->transform()->position())}};
        // "text" appears only for floating widgets of the text kind whose text component is set;
        // other entries simply lack the key.
        if (const auto* text = dynamic_cast<const game::FloatingTextContextUI*>(w))
            if (text->text) item["text"] = text->text->text();
        floating.push_back(std::move(item));
    }
    out["floating"] = std::move(floating);
    return out;
}

Json SoundsSection() {
    Json out = Json::object();
    game::AudioController* audio = game::AudioController::Instance();
    if (audio == nullptr) return out;
    Json playing = Json::array();
    for (const game::AudioPoolReturner* r : engine::FindObjectsOfType<game::AudioPoolReturner>()) {
        // Both links must be set before the source is dereferenced; a returner lacking either has
        // no sound to report.
        if (!r->audioClipPoolItem || !r->audioClipPoolItem->audioSource) continue;
        const engine::AudioSource& source = *r->audioClipPoolItem->audioSource;
        if (!source.isPlaying()) continue;
        // A source without a clip gets an empty name. "spatial" is a yes or no: a blend of 0.2
        // already counts as spatial.
        playing.push_back({{"id", r->audioClipPoolItem->id},
                           {"clip", source.clip() ? source.clip()->name() : ""},
                           {"spatial", source.spatialBlend() > 0},
                           {"pitch", source.pitch()}});
    }
    out["playing"] = std::move(playing);
    out["idle"] = audio->pooledItems.size();
    // The two volumes travel in one vector: x is written as "volume", y as "music".
    const engine::Vector2 volumes = audio->GetAudioVolumes();
    out["volume"] = volumes.x;
    out["music"] = volumes.y;
    return out;
}

// Nothing reads this constant; it exists so that its initialiser runs during static initialisation
// and registers both sections. Order between source files is not fixed there, so the lambda should
// not lean on other files' globals.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("widgets", WidgetsSection);
    RegisterStateSection("sounds", SoundsSection);
    return true;
}();

} // namespace
} // namespace app
