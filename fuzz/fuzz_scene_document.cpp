// Scene and template documents from arbitrary text: any input builds, or fails
// with messages of bounded size, and never crashes, overflows the stack or
// grows without bound. The shipped templates are there to be placed, so the
// seeds (the shipped scenes and templates) reach every component's fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/boot/GameLayers.h"
#include "engine/object/DeferredActivation.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/World.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"

namespace {

// The faults of one document stay readable whatever it holds.
constexpr size_t kMaxSummaryBytes = 64 * 1024;

void Discard(const engine::Scene& scene) {
    if (engine::detail::SceneData* data = engine::detail::FindScene(scene.handle())) {
        engine::detail::DestroySceneObjects(*data);
        engine::detail::GetWorld().scenes.erase(scene.handle());
    }
}

void Check(bool ok, const std::string& error) {
    if (!ok && (error.empty() || error.size() > kMaxSummaryBytes)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    game::NameGameLayers();
    engine::SceneDocuments::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::Json> doc = engine::ParseJsonText(text, "fuzz.json", &error);
    if (!doc) {
        Check(false, error);
        return 0;
    }
    engine::Scene scratch = engine::SceneManager::CreateDormantScene("_fuzz");
    {
        engine::DeferredActivation hold;  // nothing built here wakes
        try {
            // As a scene ({"objects": [...]}), or else as a template (one object).
            if (doc->is_object() && doc->contains("objects")) {
                Check(engine::SceneDocuments::BuildDocument(scratch, *doc, "scenes/fuzz.json", &error), error);
            } else {
                engine::DocumentBuilder builder("prefabs/fuzz.json");
                builder.BuildRoot(*doc, scratch);
                const bool ok = builder.Finish();
                Check(ok, builder.ErrorSummary());
            }
        } catch (const std::exception&) {
            // A configuration asset the document names may refuse with an exception; the
            // game reports that as broken content.
        }
        hold.Cancel();
    }
    Discard(scratch);
    return 0;
}
