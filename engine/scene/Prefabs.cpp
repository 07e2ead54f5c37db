#include "engine/scene/Prefabs.h"

#include <map>
#include <set>

#include "engine/io/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/object/DeferredActivation.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {

struct TemplateState {
    Scene scene;  // the dormant scene holding built templates
    std::map<std::string, Ref<GameObject>, std::less<>> built;
    std::set<std::string, std::less<>> building;  // ids being built, to catch a template inside itself
    std::filesystem::path root;                   // the content root the templates came from
    bool resetHooked = false;
};

TemplateState& State() {
    static TemplateState state;
    if (!state.resetHooked) {
        state.resetHooked = true;
        // Engine::Reset destroys every scene, the dormant one too.
        Engine::AddResetHandler([] {
            State().built.clear();
            State().scene = Scene();
        });
    }
    return state;
}

std::string ResourceName(std::string_view id) { return "prefabs/" + std::string(id); }

Scene TemplateScene() {
    TemplateState& s = State();
    if (!s.scene.isLoaded()) s.scene = SceneManager::CreateDormantScene("_templates");
    return s.scene;
}

GameObject* Build(std::string_view id, std::string* error) {
    std::string source = ResourceName(id) + ".json";
    auto fail = [&](std::string message) -> GameObject* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    std::string loadError;
    std::optional<Json> doc = LoadJsonResource(ResourceName(id), "template", &loadError);
    if (!doc) return fail(loadError);
    if (!doc->is_object()) return fail(source + ": expected one object description");

    TemplateState& s = State();
    s.building.insert(std::string(id));
    GameObject* root = nullptr;
    std::string summary;
    {
        DeferredActivation hold;  // templates never wake; nothing may wake while building either
        try {
            DocumentBuilder builder(source);
            root = builder.BuildRoot(*doc, TemplateScene());
            if (!builder.Finish()) {
                summary = builder.ErrorSummary();
                if (root) DestroyImmediate(root);
                root = nullptr;
            }
        } catch (...) {
            // A configuration asset the document names may throw: nothing half built wakes.
            hold.Cancel();
            s.building.erase(s.building.find(id));
            throw;
        }
        hold.Cancel();
    }
    s.building.erase(s.building.find(id));
    if (root == nullptr) return fail(summary.empty() ? source + ": the template could not be built" : summary);
    return root;
}

} // namespace

bool Prefabs::Exists(std::string_view id) {
    return !id.empty() && Resources::IsValidName(ResourceName(id)) && Resources::Exists(ResourceName(id));
}

GameObject* Prefabs::Get(std::string_view id, std::string* error) {
    TemplateState& s = State();
    if (s.root != Resources::ContentRoot()) {
        Clear();
        s.root = Resources::ContentRoot();
    }
    if (auto it = s.built.find(id); it != s.built.end()) {
        if (GameObject* go = it->second.Get()) return go;
        s.built.erase(it);
    }
    if (s.building.count(id)) {
        if (error) *error = ResourceName(id) + ".json: the template contains itself";
        return nullptr;
    }
    GameObject* root = Build(id, error);
    if (root) s.built.insert_or_assign(std::string(id), Ref<GameObject>(root));
    return root;
}

namespace {
// The template for an Instantiate call; null (logged, and in *error) when it cannot be had.
GameObject* Original(std::string_view id, std::string* error) {
    std::string message;
    GameObject* original = Prefabs::Get(id, &message);
    if (original == nullptr) {
        Debug::LogError("Prefabs::Instantiate \"" + std::string(id) + "\": " + message);
        if (error) *error = message;
    }
    return original;
}
} // namespace

GameObject* Prefabs::Instantiate(std::string_view id, Transform* parent, std::string* error) {
    GameObject* original = Original(id, error);
    return original ? engine::Instantiate(original, parent, false) : nullptr;
}

GameObject* Prefabs::Instantiate(std::string_view id, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent, std::string* error) {
    GameObject* original = Original(id, error);
    return original ? engine::Instantiate(original, position, rotation, parent) : nullptr;
}

std::vector<std::string> Prefabs::Ids() {
    std::vector<std::string> ids;
    for (const std::string& name : Resources::ListNames("prefabs")) ids.push_back(name.substr(name.find('/') + 1));
    return ids;
}

void Prefabs::Clear() {
    TemplateState& s = State();
    for (auto& [id, ref] : s.built) {
        if (GameObject* go = ref.Get()) DestroyImmediate(go);
    }
    s.built.clear();
}

} // namespace engine
