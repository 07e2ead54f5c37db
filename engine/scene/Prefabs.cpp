#include "engine/scene/Prefabs.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/object/DeferredActivation.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/DocumentLimits.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"
#include "engine/util/Excerpt.h"

namespace engine {
namespace {

struct BuiltTemplate {
    Ref<GameObject> root;
    int depth = 0;
    size_t objects = 0;
};

/// What is known of a template that did not fit: the most room it was given and did not
/// fit in, and why. A property of its document, so it holds for every placer.
struct TooBig {
    int levels = -1;   // levels left below its root
    int nesting = -1;  // templates that could still be placed inside each other, itself included
    std::string reason;
};

struct TemplateState {
    Scene scene;  // the dormant scene holding built templates
    std::map<std::string, BuiltTemplate, std::less<>> built;
    std::vector<std::string> chain;  // ids being built, the outermost first
    std::map<std::string, std::string, std::less<>> failed;  // ids that failed in the current build session
    std::map<std::string, TooBig, std::less<>> tooBig;       // so that a misfit is not built again
    int sessions = 0;                                        // document builds under way
    std::filesystem::path root;  // the content root the templates came from
    bool resetHooked = false;
};

TemplateState& State() {
    static TemplateState state;
    if (!state.resetHooked) {
        state.resetHooked = true;
        // Engine::Reset destroys every scene, the dormant one too.
        Engine::AddResetHandler([] {
            State().built.clear();
            State().failed.clear();
            State().tooBig.clear();
            State().scene = Scene();
        });
    }
    return state;
}

// The same text is the same root; only different texts need the slower comparison of paths.
bool SameRoot(const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.native() == b.native() || a == b;
}

std::string ResourceName(std::string_view id) { return "prefabs/" + std::string(id); }

Scene TemplateScene() {
    TemplateState& s = State();
    if (!s.scene.isLoaded()) s.scene = SceneManager::CreateDormantScene("_templates");
    return s.scene;
}

/// "a > b > c": templates being built, from `from` on, then `last`.
std::string ChainText(const std::vector<std::string>& chain, size_t from, std::string_view last) {
    std::string text;
    for (size_t i = from; i < chain.size(); ++i) text += Excerpt(chain[i], 60) + " > ";
    return ExcerptEnds(text + Excerpt(last, 60), 600);
}

/// The id stays on the chain while its document is built, whatever leaves the build.
class OnChain {
public:
    explicit OnChain(std::string_view id) { State().chain.emplace_back(id); }
    ~OnChain() { State().chain.pop_back(); }
    OnChain(const OnChain&) = delete;
    OnChain& operator=(const OnChain&) = delete;
};

Prefabs::Placement Build(std::string_view id, int levels, int nesting, std::string* error) {
    std::string source = ResourceName(id) + ".json";
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return Prefabs::Placement{};
    };
    std::string loadError;
    std::optional<Json> doc = LoadJsonResource(ResourceName(id), "template", &loadError);
    if (!doc) return fail(loadError);
    if (!doc->is_object()) return fail(source + ": expected one object description");

    TemplateState& s = State();
    OnChain onChain(id);
    // Placed inside another template, or with fewer levels left than a document has,
    // this one may not fit here and still be sound on its own.
    const bool constrained = levels < kMaxObjectDepth || s.chain.size() > 1;
    Prefabs::Placement placed;
    std::string summary;
    std::string misfitReason;
    Prefabs::Misfit misfit = Prefabs::Misfit::None;
    {
        DeferredActivation hold;  // templates never wake; nothing may wake while building either
        try {
            DocumentBuilder builder(source, levels, constrained);
            GameObject* root = builder.BuildRoot(*doc, TemplateScene());
            if (!builder.Finish()) {
                summary = builder.ErrorSummary();
                if (root) DestroyImmediate(root);
                root = nullptr;
            }
            placed = {root, builder.deepest(), builder.created(),
                      builder.notHere() ? builder.misfit() : Prefabs::Misfit::None};
            misfit = builder.misfit();
            misfitReason = builder.misfitReason();
        } catch (...) {
            hold.Cancel();  // a configuration asset the document names threw: nothing half built wakes
            throw;
        }
        hold.Cancel();
    }
    ReleaseDocument(*doc);
    if (placed.original == nullptr) {
        placed.depth = 0;
        placed.objects = 0;
        // A template that does not fit here is sound as far as it was built: the reason is
        // the placer's, and only that line goes up the templates placing it.
        if (error)
            *error = placed.notHere()  ? misfitReason
                     : summary.empty() ? source + ": the template could not be built"
                                       : summary;
    }
    if (misfit != Prefabs::Misfit::None) {
        // Given no more room, it will not fit again: later placements fail without a build.
        TooBig& known = s.tooBig[std::string(id)];
        if (misfit == Prefabs::Misfit::Depth) known.levels = std::max(known.levels, levels);
        else known.nesting = std::max(known.nesting, nesting);
        if (known.reason.empty()) known.reason = misfitReason;
    }
    return placed;
}

} // namespace

Prefabs::Session::Session() { ++State().sessions; }

Prefabs::Session::~Session() {
    TemplateState& s = State();
    if (--s.sessions == 0) s.failed.clear();
}

bool Prefabs::Exists(std::string_view id) {
    if (id.empty()) return false;
    // A template built from the current content root came from its document: asking the
    // file system again (a canonical path per extension) costs more than copying it.
    TemplateState& s = State();
    if (SameRoot(s.root, Resources::ContentRoot())) {
        if (auto it = s.built.find(id); it != s.built.end() && it->second.root) return true;
    }
    return Resources::IsValidName(ResourceName(id)) && Resources::Exists(ResourceName(id));
}

GameObject* Prefabs::Get(std::string_view id, std::string* error) {
    return Place(id, kMaxObjectDepth, error).original;
}

Prefabs::Placement Prefabs::Place(std::string_view id, int levels, std::string* error) {
    TemplateState& s = State();
    if (!SameRoot(s.root, Resources::ContentRoot())) {
        Clear();
        s.root = Resources::ContentRoot();
    }
    auto fail = [&](std::string message, Misfit misfit) {
        if (error) *error = std::move(message);
        Placement none;
        none.misfit = misfit;
        return none;
    };
    // Only a failure names the document: a template found built makes no text.
    const auto source = [id] { return ResourceName(Excerpt(id)) + ".json"; };
    if (auto it = s.built.find(id); it != s.built.end()) {
        if (GameObject* go = it->second.root.Get()) {
            if (it->second.depth > levels)
                return fail(source() + ": the template's objects reach " + std::to_string(it->second.depth) +
                                " levels below its root; placed here they would sit deeper than " +
                                std::to_string(kMaxObjectDepth) + " levels",
                            Misfit::Depth);
            return {go, it->second.depth, it->second.objects, Misfit::None};
        }
        s.built.erase(it);
    }
    if (auto it = s.failed.find(id); it != s.failed.end()) return fail(it->second, Misfit::None);
    if (auto it = std::find(s.chain.begin(), s.chain.end(), id); it != s.chain.end())
        return fail(source() + ": the template contains itself: " +
                        ChainText(s.chain, static_cast<size_t>(it - s.chain.begin()), id),
                    Misfit::None);
    // Templates that may still be placed inside each other here, this one included.
    const int nesting = static_cast<int>(kMaxTemplateNesting) - static_cast<int>(s.chain.size());
    if (auto it = s.tooBig.find(id); it != s.tooBig.end()) {
        if (levels <= it->second.levels) return fail(it->second.reason, Misfit::Depth);
        if (nesting <= it->second.nesting) return fail(it->second.reason, Misfit::Nesting);
    }
    if (nesting <= 0)
        return fail(source() + ": templates are placed inside each other more than " +
                        std::to_string(kMaxTemplateNesting) + " deep: " + ChainText(s.chain, 0, id),
                    Misfit::Nesting);
    std::string message;
    Placement placed = Build(id, levels, nesting, &message);
    if (placed.original) {
        s.built.insert_or_assign(std::string(id),
                                 BuiltTemplate{Ref<GameObject>(placed.original), placed.depth, placed.objects});
    } else if (!placed.notHere() && s.sessions > 0) {
        s.failed.insert_or_assign(std::string(id), message);
    }
    if (error && !placed.original) *error = std::move(message);
    return placed;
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
    s.failed.clear();
    s.tooBig.clear();
    for (auto& [id, entry] : s.built) {
        if (GameObject* go = entry.root.Get()) DestroyImmediate(go);
    }
    s.built.clear();
}

} // namespace engine
