#pragma once
// How each kind of field reads from JSON and writes back:
//   numbers              5, 6.5 (integers must be whole and in range)
//   bool                 true
//   string               "text"
//   enums                "Walk" (STONECLAW_ENUM names)
//   Vector2/3/4, Int     [1, 2, 3]
//   Quaternion           Euler angles in degrees [0, 90, 0]
//   Color                [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA" (also "#RGB", "#RGBA")
//   Rect                 [x, y, width, height]
//   LayerMask            ["Default", "Water"] (names or numbers)
//   std::vector<T>       [ ... ]
//   std::optional<T>     null or the value
//   records              {"field": value, ...} (STONECLAW_RECORD)
//   Ref<T>               {"ref": "Root/Child"} or {"ref": "Root/Child", "component": "Animator"}, or null
//   PrefabRef            "template_id" or null
//   AssetRef<T>          "asset_id" or null
// Other types can specialise FieldCodec<T> with static Read and Write.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Json.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/VectorInt.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/ContentRef.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/FieldInfo.h"
#include "engine/scene/ReadContext.h"
#include "engine/util/Excerpt.h"

namespace engine {

/// Specialise with `static void Read(T&, const Json&, ReadContext&)` and
/// `static Json Write(const T&)` for a kind of field not listed above.
template <class T>
struct FieldCodec {};

/// A record type with a field table (STONECLAW_RECORD beside it).
template <class T>
concept Record = requires(const T* t) {
    { StoneclawFields(t) } -> std::convertible_to<const FieldList<T>&>;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class A>
struct IsAssetRef<AssetRef<A>> : std::true_type {
    using Asset = A;
};

namespace detail {

/// The shortest decimal that reads back as the same float, as a JSON number ("0.1", not 0.100000001).
Json FloatJson(float value);
/// The JSON kind of a value, for messages ("a string", "an array", ...).
std::string JsonKind(const Json& value);
/// Reads N numbers of an array into out; false (error recorded) when it is not one.
bool ReadFloats(const Json& value, float* out, size_t n, ReadContext& ctx);
bool ReadInts(const Json& value, int* out, size_t n, ReadContext& ctx);
Json FloatsJson(const float* values, size_t n);
bool ReadColor(const Json& value, Color& out, ReadContext& ctx);
void ReadLayerMask(const Json& value, LayerMask& out, ReadContext& ctx);
Json LayerMaskJson(LayerMask mask);
/// Euler angles with float noise cleaned (89.99999 -> 90, 360 -> 0).
Vector3 CleanEuler(const Quaternion& q);
/// Checks that template `id` exists (error recorded when not).
void CheckPrefab(const std::string& id, ReadContext& ctx);
/// Checks that the scene `name` has a document (error recorded when not).
void CheckScene(const std::string& name, ReadContext& ctx);
/// The path of an object from its scene root ("Root/Child").
std::string ObjectPath(const GameObject& go);
/// A readable name of a C++ type (the registered name for components).
std::string TypeLabel(const std::type_info& type);
/// Reads {"ref": path[, "component": name]} and records a pending reference.
void ReadRefSpec(const Json& value, ReadContext& ctx,
                 std::function<std::string(GameObject*, const ComponentType*)> assign);
/// {"ref": path[, "component": name]} for a target object (and a component on it).
Json RefJson(const Object* target);

template <class T>
std::string AssignRef(GameObject* target, const ComponentType* named, const std::function<void(Ref<T>)>& set) {
    if constexpr (std::is_same_v<T, GameObject>) {
        if (named) return "a reference to a game object takes no \"component\"";
        set(Ref<T>(target));
    } else if constexpr (std::is_same_v<T, Transform>) {
        if (named) return "a reference to a Transform takes no \"component\"";
        set(Ref<T>(target->transform()));
    } else {
        T* found = nullptr;
        if (named) {
            Component* c = named->FindOn(*target);
            if (!c) return "\"" + target->name() + "\" has no " + named->name();
            found = detail::ComponentAs<T>(c);
            if (!found) return named->name() + " is not a " + TypeLabel(typeid(T));
        } else {
            found = target->GetComponent<T>();
            if (!found) return "\"" + target->name() + "\" has no " + TypeLabel(typeid(T));
        }
        set(Ref<T>(found));
    }
    return {};
}

} // namespace detail

/// Reads a reference field through `set` (called once the document's objects exist).
template <class T>
void ReadRef(const Json& value, ReadContext& ctx, std::function<void(Ref<T>)> set) {
    if (value.is_null()) {
        set(Ref<T>());
        return;
    }
    detail::ReadRefSpec(value, ctx, [set = std::move(set)](GameObject* target, const ComponentType* named) {
        return detail::AssignRef<T>(target, named, set);
    });
}

template <class T>
void ReadField(T& out, const Json& value, ReadContext& ctx);
template <class T>
Json WriteField(const T& value);

/// Reads the members of a JSON object into a record by its table; unknown members are errors.
template <class T>
void ReadRecord(T& out, const Json& value, ReadContext& ctx,
                std::initializer_list<std::string_view> skip = {}) {
    if (!value.is_object()) return ctx.Error("expected an object, got " + detail::JsonKind(value));
    const FieldList<T>& table = StoneclawFields(static_cast<const T*>(nullptr));
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || s == it.key();
        if (skipped) continue;
        auto scope = ctx.Member(it.key());
        const FieldInfo* field = table.Find(it.key());
        if (!field) {
            ctx.Error("unknown field");
            continue;
        }
        field->read(&out, it.value(), ctx);
    }
}

template <class T>
Json WriteRecord(const T& value) {
    Json out = Json::object();
    for (const FieldInfo& f : StoneclawFields(static_cast<const T*>(nullptr)).fields()) out[f.name] = f.write(&value);
    return out;
}

template <class T>
void ReadField(T& out, const Json& value, ReadContext& ctx) {
    using detail::JsonKind;
    if constexpr (requires { FieldCodec<T>::Read(out, value, ctx); }) {
        FieldCodec<T>::Read(out, value, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return ctx.Error("expected true or false, got " + JsonKind(value));
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) return ctx.Error("expected a whole number, got " + JsonKind(value));
        bool fits;
        if (value.is_number_unsigned()) {
            fits = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        } else {
            int64_t v = value.get<int64_t>();
            fits = std::is_signed_v<T> ? v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                             v <= static_cast<int64_t>(std::numeric_limits<T>::max())
                                       : v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
        }
        if (!fits) return ctx.Error("the number " + value.dump() + " is out of range");
        out = value.is_number_unsigned() ? static_cast<T>(value.get<uint64_t>()) : static_cast<T>(value.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return ctx.Error("expected a number, got " + JsonKind(value));
        double v = value.get<double>();
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Error("the number " + value.dump() + " is out of range");
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return ctx.Error("expected a string, got " + JsonKind(value));
        out = value.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (!value.is_string()) return ctx.Error("expected one of " + EnumNameList<T>() + ", got " + JsonKind(value));
        auto parsed = EnumFromName<T>(value.get_ref<const std::string&>());
        if (!parsed)
            return ctx.Error("\"" + Excerpt(value.get_ref<const std::string&>()) + "\" is not one of " +
                             EnumNameList<T>());
        out = *parsed;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        detail::ReadFloats(value, &out.x, 2, ctx);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        detail::ReadFloats(value, &out.x, 3, ctx);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        detail::ReadFloats(value, &out.x, 4, ctx);
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        detail::ReadInts(value, &out.x, 2, ctx);
    } else if constexpr (std::is_same_v<T, Vector3Int>) {
        detail::ReadInts(value, &out.x, 3, ctx);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        float e[3];
        if (detail::ReadFloats(value, e, 3, ctx)) out = Quaternion::Euler(e[0], e[1], e[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
        detail::ReadColor(value, out, ctx);
    } else if constexpr (std::is_same_v<T, Rect>) {
        float r[4];
        if (detail::ReadFloats(value, r, 4, ctx)) out = Rect(r[0], r[1], r[2], r[3]);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        detail::ReadLayerMask(value, out, ctx);
    } else if constexpr (std::is_same_v<T, PrefabRef>) {
        if (value.is_null()) {
            out = PrefabRef();
            return;
        }
        if (!value.is_string()) return ctx.Error("expected a template id, got " + JsonKind(value));
        out = PrefabRef(value.get<std::string>());
        detail::CheckPrefab(out.id, ctx);
    } else if constexpr (IsAssetRef<T>::value) {
        if (value.is_null()) {
            out = T();
            return;
        }
        if (!value.is_string()) return ctx.Error("expected an asset id, got " + JsonKind(value));
        out.id = value.get<std::string>();
        std::string error;
        out.asset = Assets::Load<typename IsAssetRef<T>::Asset>(out.id, &error);
        if (!out.asset) ctx.Error(error);
    } else if constexpr (IsRef<T>::value) {
        ReadRef(value, ctx, std::function<void(T)>([target = &out](T r) { *target = r; }));
    } else if constexpr (requires { out.emplace_back(); out.clear(); }) {
        using E = typename T::value_type;
        if (!value.is_array()) return ctx.Error("expected a list, got " + JsonKind(value));
        out.clear();
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            auto scope = ctx.Element(i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ReadField(b, value[i], ctx);
                out[i] = b;
            } else {
                ReadField(out[i], value[i], ctx);
            }
        }
    } else if constexpr (requires { out.reset(); out.emplace(); }) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        ReadField(*out, value, ctx);
    } else if constexpr (Record<T>) {
        ReadRecord(out, value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no way to read this kind of field: add a FieldCodec or a STONECLAW_RECORD");
    }
}

template <class T>
Json WriteField(const T& value) {
    if constexpr (requires { FieldCodec<T>::Write(value); }) {
        return FieldCodec<T>::Write(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::FloatJson(value);
    } else if constexpr (NamedEnum<T>) {
        std::string_view name = EnumToName(value);
        if (name.empty()) return static_cast<int64_t>(value);
        return std::string(name);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return detail::FloatsJson(&value.x, 2);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return detail::FloatsJson(&value.x, 3);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return detail::FloatsJson(&value.x, 4);
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vector3Int>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        Vector3 e = detail::CleanEuler(value);
        return detail::FloatsJson(&e.x, 3);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::FloatsJson(&value.r, 4);
    } else if constexpr (std::is_same_v<T, Rect>) {
        return detail::FloatsJson(&value.x, 4);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return detail::LayerMaskJson(value);
    } else if constexpr (std::is_same_v<T, PrefabRef>) {
        if (!value) return nullptr;
        return value.id;
    } else if constexpr (IsAssetRef<T>::value) {
        if (value.id.empty()) return nullptr;
        return value.id;
    } else if constexpr (IsRef<T>::value) {
        return detail::RefJson(value.GetObject());
    } else if constexpr (requires { value.begin(); value.size(); typename T::value_type; }) {
        Json out = Json::array();
        for (const auto& e : value) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                out.push_back(static_cast<bool>(e));
            } else {
                out.push_back(WriteField(e));
            }
        }
        return out;
    } else if constexpr (requires { value.has_value(); *value; }) {
        if (!value) return nullptr;
        return WriteField(*value);
    } else if constexpr (Record<T>) {
        return WriteRecord(value);
    } else {
        static_assert(sizeof(T) == 0, "no way to write this kind of field: add a FieldCodec or a STONECLAW_RECORD");
    }
}

} // namespace engine
