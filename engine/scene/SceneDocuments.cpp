/*
 * Turns JSON scene documents into objects inside a scene that the caller supplies. Build reads the
 * resource and passes it to BuildDocument, which checks the outer shape, feeds the entries to one
 * DocumentBuilder and lets Finish decide the result. Install plugs this path into the scene
 * manager, and CheckAll runs it over the whole content into scratch scenes. On failure the caller
 * has to clear the scene, as it may already hold objects.
 */
#include "engine/scene/SceneDocuments.h"

#include <exception>

#include "engine/io/Resources.h"
#include "engine/object/DeferredActivation.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/World.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Excerpt.h"

namespace engine {
namespace {

// Carries no extension: "Camp" gives "scenes/Camp", and Build adds ".json" only for messages.
std::string ResourceName(std::string_view name) { return "scenes/" + std::string(name); }

} // namespace

void SceneDocuments::Install() {
    SceneManager::SetSceneBuilder([](Scene& scene, std::string_view name, std::string* error) {
        return Build(scene, name, error);
    });
}

bool SceneDocuments::Exists(std::string_view name) {
    return !name.empty() && Resources::IsValidName(ResourceName(name)) && Resources::Exists(ResourceName(name));
}

bool SceneDocuments::Build(Scene& scene, std::string_view name, std::string* error) {
    std::string loadError;
    std::optional<Json> doc = LoadJsonResource(ResourceName(name), "scene", &loadError);
    if (!doc) {
        if (error) *error = std::move(loadError);
        return false;
    }
    const bool built = BuildDocument(scene, *doc, ResourceName(name) + ".json", error);
    ReleaseDocument(*doc);
    return built;
}

bool SceneDocuments::BuildDocument(Scene& scene, const Json& doc, const std::string& source, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (!doc.is_object()) return fail(source + ": expected {\"objects\": [...]}");
    // An unknown key is refused rather than ignored, so a misspelt one gets reported. These shape
    // checks come before anything is created.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects")
            return fail(source + ": unknown key \"" + Excerpt(it.key()) + "\" (expected \"objects\")");
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        return fail(source + ": \"objects\" must be a list of object descriptions");

    // The scene manager already holds activation back; this covers direct callers too.
    DeferredActivation hold;
    DocumentBuilder builder(source);
    try {
        // Finish must wait until the loop is over, because an object may refer to one described
        // later in the list.
        for (const Json& spec : *objects) builder.BuildRoot(spec, scene);
    } catch (...) {
        hold.Cancel();  // a configuration asset the document names threw: nothing half built wakes
        throw;
    }
    if (!builder.Finish()) {
        hold.Cancel();
        return fail(builder.ErrorSummary());
    }
    return true;
}

std::vector<std::string> SceneDocuments::Names() {
    std::vector<std::string> names;
    // Cuts through the first slash only: "scenes/Camp" becomes "Camp", and a further slash would
    // stay in the name.
    for (const std::string& n : Resources::ListNames("scenes")) names.push_back(n.substr(n.find('/') + 1));
    return names;
}

std::vector<std::string> SceneDocuments::CheckAll() {
    std::vector<std::string> faults;
    // A document whose build throws (a configuration asset it names is broken) is a fault
    // of that document; the others are still checked.
    auto thrown = [&faults](const std::string& document, const std::exception& e) {
        faults.push_back(document + ": " + e.what());
    };
    for (const std::string& id : Prefabs::Ids()) {
        std::string error;
        try {
            // Templates that build here stay built until Prefabs::Clear.
            if (!Prefabs::Get(id, &error)) faults.push_back(error);
        } catch (const std::exception& e) {
            thrown("prefabs/" + id + ".json", e);
        }
    }
    for (const std::string& name : Names()) {
        Scene scratch = SceneManager::CreateDormantScene("_check_" + name);
        std::string error;
        try {
            if (!Build(scratch, name, &error)) faults.push_back(error);
        } catch (const std::exception& e) {
            thrown("scenes/" + name + ".json", e);
        }
        // Runs after success, failure and a caught exception alike. The entry is erased directly
        // because UnloadScene refuses dormant scenes, and no sceneUnloaded event is raised for a
        // scratch scene.
        if (detail::SceneData* data = detail::FindScene(scratch.handle())) {
            detail::DestroySceneObjects(*data);
            detail::GetWorld().scenes.erase(scratch.handle());
        }
    }
    return faults;
}

} // namespace engine
