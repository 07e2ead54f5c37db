/*
 * Loads JSON configuration assets by id and caches them with their C++ type. LoadErased looks in
 * the cache, marks the id as being read and calls Read, which checks the document and runs the
 * reader registered for its "type". The result is cached only when its type is the one requested.
 * CheckAll calls Read directly, so the assets it checks are not cached by it.
 */
#include "engine/scene/Assets.h"

#include "engine/util/Excerpt.h"

#include <map>
#include <set>
#include <unordered_map>

#include "engine/io/Resources.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonText.h"

namespace engine {
namespace {

struct AssetType {
    std::string name;
    std::type_index type;
    Assets::Reader reader;
};

// The pointer is void, so the type is kept beside it: LoadErased must compare it before Load casts
// the pointer to T.
struct Loaded {
    std::type_index type;
    std::shared_ptr<const void> asset;
};

struct AssetState {
    std::map<std::string, AssetType, std::less<>> types;
    std::map<std::string, Loaded, std::less<>> loaded;
    std::set<std::string, std::less<>> loading;  // ids being read, to catch cycles
    std::filesystem::path root;                  // the content root the cache belongs to
};

AssetState& State() {
    // A function-local static, so it exists by the time a STONECLAW_ASSET registration reaches it
    // during static initialisation.
    static AssetState state;
    return state;
}

const AssetType* TypeOf(std::type_index type) {
    // The map is keyed by name, so a type lookup scans it; a type registered under two names
    // yields the first in name order.
    for (const auto& [name, t] : State().types)
        if (t.type == type) return &t;
    return nullptr;
}

// Reads and builds the asset `id`; errors (with locations) go to ctx.
std::shared_ptr<const void> Read(std::string_view id, const AssetType** typeOut, ReadContext& ctx) {
    std::string source = "config/" + Excerpt(id) + ".json";
    if (id.empty() || !Resources::IsValidName("config/" + std::string(id))) {
        ctx.ErrorRaw("\"" + Excerpt(id) + "\" is not a valid asset id");
        return nullptr;
    }
    std::string reason;
    std::optional<std::string> text = Resources::LoadText("config/" + std::string(id), &reason);
    if (!text) {
        // Looked up only after the read has failed, to tell a missing file from an unreadable one.
        const bool missing = !Resources::Exists("config/" + std::string(id));
        ctx.ErrorRaw(source + (missing ? ": no such configuration asset" : ": cannot be read (" + reason + ")"));
        return nullptr;
    }
    std::string error;
    std::optional<Json> doc = ParseJsonText(*text, source, &error);
    if (!doc) {
        ctx.ErrorRaw(error);
        return nullptr;
    }
    if (!doc->is_object()) {
        ctx.ErrorRaw(source + ": expected an object {\"type\": ..., \"id\": ..., ...}");
        return nullptr;
    }
    auto typeIt = doc->find("type");
    if (typeIt == doc->end() || !typeIt->is_string()) {
        ctx.ErrorRaw(source + ": field \"type\": expected the asset's type name");
        return nullptr;
    }
    auto registered = State().types.find(typeIt->get<std::string>());
    if (registered == State().types.end()) {
        ctx.ErrorRaw(source + ": field \"type\": unknown asset type \"" + Excerpt(typeIt->get_ref<const std::string&>()) +
                     "\"");
        return nullptr;
    }
    // The id may be left out, but one that is present must match: config/A.json with "id": "B"
    // fails.
    if (auto idIt = doc->find("id"); idIt != doc->end()) {
        if (!idIt->is_string() || idIt->get<std::string>() != id) {
            ctx.ErrorRaw(source + ": field \"id\": expected \"" + std::string(id) + "\" (the file's name), got " +
                         detail::JsonKind(*idIt));
            return nullptr;
        }
    }
    *typeOut = &registered->second;
    // A separate context lets ok() below judge this reader's errors alone; they are then passed on
    // to the caller's ctx.
    ReadContext inner(source);
    inner.SetAllowObjectRefs(false);
    std::shared_ptr<const void> asset = registered->second.reader(*doc, *text, inner);
    for (const std::string& e : inner.errors()) ctx.ErrorRaw(e);
    if (!inner.ok() || !asset) {
        // A reader may return null without an error; this gives that failure a message too.
        if (inner.ok()) ctx.ErrorRaw(source + ": the asset could not be read");
        return nullptr;
    }
    return asset;
}

} // namespace

void Assets::RegisterType(std::string typeName, std::type_index type, Reader reader) {
    // Registering a name again replaces its earlier type and reader.
    State().types.insert_or_assign(typeName, AssetType{typeName, type, std::move(reader)});
}

std::string Assets::TypeName(std::type_index type) {
    const AssetType* t = TypeOf(type);
    return t ? t->name : std::string();
}

std::shared_ptr<const void> Assets::LoadErased(std::string_view id, std::type_index type, std::string* error) {
    AssetState& s = State();
    // The same id can name another file under a new root, so the old cache is dropped before any
    // lookup.
    if (s.root != Resources::ContentRoot()) {
        s.loaded.clear();
        s.root = Resources::ContentRoot();
    }
    auto fail = [&](std::string message) -> std::shared_ptr<const void> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    std::string source = "config/" + std::string(id) + ".json";
    const AssetType* wanted = TypeOf(type);
    if (wanted == nullptr) return fail(source + ": the requested C++ type is not a registered asset type");
    if (auto it = s.loaded.find(id); it != s.loaded.end()) {
        if (it->second.type != type) return fail(source + ": the asset is not a " + wanted->name);
        return it->second.asset;
    }
    // A reader that loads other assets comes back through here. If A loads B and B loads A, the
    // second request for A finds it still in `loading` and fails instead of recursing without end.
    if (s.loading.count(id)) return fail(source + ": the asset refers back to itself");
    s.loading.insert(std::string(id));
    ReadContext ctx(source);
    const AssetType* found = nullptr;
    std::shared_ptr<const void> asset = Read(id, &found, ctx);
    // Erased before the result is examined, so a failed load can be tried again.
    s.loading.erase(s.loading.find(id));
    if (!asset) return fail(ctx.Summary());
    // Read sets `found` whenever it returns an asset, so it is not null here. A mismatch returns
    // before the cache is written.
    if (found->type != type) return fail(source + ": the asset is a " + found->name + ", not a " + wanted->name);
    s.loaded.insert_or_assign(std::string(id), Loaded{type, asset});
    return asset;
}

std::vector<std::string> Assets::CheckAll() {
    std::vector<std::string> errors;
    for (const std::string& name : Resources::ListNames("config")) {
        // Cuts the name after its first slash: "config/ui/Shop" gives the id "ui/Shop".
        std::string id = name.substr(name.find('/') + 1);
        ReadContext ctx("config/" + id + ".json");
        std::string reason;
        std::optional<std::string> text = Resources::LoadText(name, &reason);
        std::string error;
        std::optional<Json> doc = text ? ParseJsonText(*text, ctx.document(), &error) : std::nullopt;
        if (!doc) {
            errors.push_back(text ? error : ctx.document() + ": cannot be read (" + reason + ")");
            continue;
        }
        auto typeIt = doc->is_object() ? doc->find("type") : doc->end();
        // Read would report these documents as errors, so those that are not objects or have no
        // registered type are passed over first.
        if (typeIt == doc->end() || !typeIt->is_string() || !State().types.count(typeIt->get<std::string>()))
            continue;  // a kind of asset read elsewhere
        const AssetType* found = nullptr;
        Read(id, &found, ctx);
        errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    }
    return errors;
}

// Registered types stay, and an asset that a caller still holds lives on through its shared_ptr.
void Assets::Clear() { State().loaded.clear(); }

} // namespace engine
