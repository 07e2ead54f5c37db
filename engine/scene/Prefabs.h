#pragma once
// Object templates by id: content/prefabs/ID.json holds one object document
// (see DocumentBuilder.h). A template is built once, into a dormant scene
// where it never wakes and is never found, and each Instantiate copies it with
// the engine's Instantiate (Awake and OnEnable run inside the call; the copy is
// named "<name>(Clone)").
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ContentRef.h"

namespace engine {

class Prefabs {
public:
    /// Whether a template document with this id exists (it is not built).
    static bool Exists(std::string_view id);
    /// The template's root object (dormant), built on first use. Null on failure, with
    /// *error naming the document, object path and field.
    static GameObject* Get(std::string_view id, std::string* error = nullptr);

    /// A copy of template `id` under `parent` (the active scene's root when null), at the
    /// template's local placement. Null on failure (logged, and in *error).
    static GameObject* Instantiate(std::string_view id, Transform* parent = nullptr, std::string* error = nullptr);
    /// A copy at a world position and rotation.
    static GameObject* Instantiate(std::string_view id, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr, std::string* error = nullptr);
    static GameObject* Instantiate(const PrefabRef& ref, Transform* parent = nullptr) {
        return Instantiate(ref.id, parent);
    }
    static GameObject* Instantiate(const PrefabRef& ref, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr) {
        return Instantiate(ref.id, position, rotation, parent);
    }
    /// The copy's component T (null when the copy failed or has none).
    template <class T>
    static T* Instantiate(std::string_view id, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr) {
        GameObject* go = Instantiate(id, position, rotation, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    /// Why a template does not fit where it is placed (see DocumentLimits.h).
    enum class Misfit {
        None,
        /// Its objects would sit deeper than kMaxObjectDepth.
        Depth,
        /// The templates it places would nest deeper than kMaxTemplateNesting.
        Nesting,
    };
    /// What a document being built needs to place a template (see DocumentBuilder).
    struct Placement {
        /// The template, or null when it cannot be placed (the reason is in *error).
        GameObject* original = nullptr;
        /// Levels of children below the template's root, its own templates' insides counted.
        int depth = 0;
        /// Game objects and components a copy makes.
        size_t objects = 0;
        /// Set when it cannot be placed here, though it may be elsewhere (with more levels,
        /// or fewer templates around it).
        Misfit misfit = Misfit::None;

        bool notHere() const { return misfit != Misfit::None; }
    };
    /// The template `id` for a copy whose objects may reach `levels` levels below its root.
    /// Templates being built when this is called are the ones placing it.
    static Placement Place(std::string_view id, int levels, std::string* error);

    /// Held while a document is built: a template that fails meanwhile is not built
    /// again until the outermost build ends, so a document that places a broken
    /// template a thousand times (or templates that place it twice, each) builds it once.
    class Session {
    public:
        Session();
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    };

    /// Every template id of content/prefabs, sorted.
    static std::vector<std::string> Ids();
    /// Destroys the built templates (they are built again on next use).
    static void Clear();
};

} // namespace engine
