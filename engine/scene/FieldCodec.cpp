/*
 * Holds the non-template half of field reading and writing; the templates in the header pick a
 * branch by type and call in here. Readers check the JSON's shape first and record what is wrong
 * in the ReadContext, with the place it happened. References to scene objects are not looked up
 * while reading: they are queued with a callback that sets the field later. Writers favour short,
 * stable output, such as shortest decimals, rounded angles and layer names.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/util/Excerpt.h"

#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"

namespace engine::detail {

Json FloatJson(float value) {
    char buffer[32];
    // Without a precision, to_chars gives the fewest digits that identify this float. Widening
    // 0.1f straight to double would print as 0.10000000149011612; parsing the text "0.1" as a
    // double prints as 0.1. to_chars adds no terminator, which strtod needs.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

std::string JsonKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + value.dump();
        default: return "an unreadable value";
    }
}

namespace {
// Checks that `value` is a list of n numbers (whole ones when `whole`).
bool IsNumberList(const Json& value, size_t n, bool whole, ReadContext& ctx) {
    std::string expected = "expected a list of " + std::to_string(n) + (whole ? " whole numbers" : " numbers");
    if (!value.is_array() || value.size() != n) {
        ctx.Error(expected + ", got " + JsonKind(value));
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        // A whole number must be written as one: 2.0 is stored as a float and is refused here.
        if (whole ? !value[i].is_number_integer() : !value[i].is_number()) {
            ctx.Error(expected + ", item " + std::to_string(i) + " is " + JsonKind(value[i]));
            return false;
        }
    }
    return true;
}
} // namespace

bool ReadFloats(const Json& value, float* out, size_t n, ReadContext& ctx) {
    // The entire list is checked before the first write, so a wrong length or item leaves out
    // untouched.
    if (!IsNumberList(value, n, false, ctx)) return false;
    for (size_t i = 0; i < n; ++i) out[i] = value[i].get<float>();
    return true;
}

bool ReadInts(const Json& value, int* out, size_t n, ReadContext& ctx) {
    if (!IsNumberList(value, n, true, ctx)) return false;
    // Going through ReadField adds the range check for int. A number that does not fit is reported
    // in ctx and keeps its old slot value, while the result here is still true.
    for (size_t i = 0; i < n; ++i) ReadField(out[i], value[i], ctx);
    return true;
}

Json FloatsJson(const float* values, size_t n) {
    Json out = Json::array();
    for (size_t i = 0; i < n; ++i) out.push_back(FloatJson(values[i]));
    return out;
}

bool ReadColor(const Json& value, Color& out, ReadContext& ctx) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // The '#' is required up front, so a plain colour name is refused whatever the parser
        // accepts.
        if (s.starts_with('#') && Color::TryParseHtml(s, out)) return true;
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + Excerpt(s) + "\"");
        return false;
    }
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red. A list of any other length falls to the
    // four-number branch, whose error asks for 4.
    float c[4] = {0, 0, 0, 1};
    if (value.is_array() && value.size() == 3) {
        if (!ReadFloats(value, c, 3, ctx)) return false;
    } else if (!ReadFloats(value, c, 4, ctx)) {
        return false;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

void ReadLayerMask(const Json& value, LayerMask& out, ReadContext& ctx) {
    if (!value.is_array()) return ctx.Error("expected a list of layer names, got " + JsonKind(value));
    int bits = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& item = value[i];
        int layer = -1;
        if (item.is_string()) {
            layer = LayerMask::NameToLayer(item.get<std::string>());
            if (layer < 0) {
                // The scope must stay alive across the Error call, so that the message carries the
                // item's index. Reading then goes on, so one pass reports every bad item.
                auto scope = ctx.Element(i);
                ctx.Error("no layer is named \"" + Excerpt(item.get_ref<const std::string&>()) + "\"");
                continue;
            }
        } else if (item.is_number_integer() && item.get<int64_t>() >= 0 && item.get<int64_t>() < 32) {
            layer = item.get<int>();
        } else {
            auto scope = ctx.Element(i);
            ctx.Error("expected a layer name or a number 0..31, got " + JsonKind(item));
            continue;
        }
        // The shift is unsigned because layer 31 would reach the sign bit of an int. Layers 0 and
        // 4 give 1 | 16 = 17, and a repeated layer changes nothing.
        bits |= static_cast<int>(1u << layer);
    }
    out = LayerMask(bits);
}

Json LayerMaskJson(LayerMask mask) {
    Json out = Json::array();
    for (int layer = 0; layer < 32; ++layer) {
        if (!mask.Contains(layer)) continue;
        std::string name = LayerMask::LayerToName(layer);
        // A layer without a name is written as its number, which ReadLayerMask also takes.
        if (name.empty()) out.push_back(layer);
        else out.push_back(name);
    }
    return out;
}

Vector3 CleanEuler(const Quaternion& q) {
    Vector3 e = q.eulerAngles();
    float* parts[3] = {&e.x, &e.y, &e.z};
    for (float* p : parts) {
        float rounded = std::round(*p * 1000.0f) / 1000.0f;
        // This test must follow the rounding: 359.9999 becomes 360 first and only then wraps to 0.
        if (rounded >= 360.0f || rounded <= -360.0f) rounded = 0.0f;
        if (rounded == 0.0f) rounded = 0.0f;  // no "-0"
        *p = rounded;
    }
    return e;
}

void CheckPrefab(const std::string& id, ReadContext& ctx) {
    // Only records an error; ReadField has already stored the id by then.
    if (!Prefabs::Exists(id))
        ctx.Error("no template \"" + Excerpt(id) + "\" (expected prefabs/" + Excerpt(id) + ".json)");
}

void CheckScene(const std::string& name, ReadContext& ctx) {
    if (!SceneDocuments::Exists(name))
        ctx.Error("no scene \"" + Excerpt(name) + "\" (expected scenes/" + Excerpt(name) + ".json)");
}

std::string ObjectPath(const GameObject& go) {
    std::string path = go.name();
    for (Transform* t = go.transform()->parent(); t != nullptr; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

std::string TypeLabel(const std::type_info& type) {
    // Registered names come first, so messages use the same names that documents do.
    if (const ComponentType* registered = ComponentRegistry::Find(std::type_index(type))) return registered->name();
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. If demangling fails,
    // the raw name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void ReadRefSpec(const Json& value, ReadContext& ctx,
                 std::function<std::string(GameObject*, const ComponentType*)> assign) {
    // Each failure below returns before anything is queued, so a bad reference leaves the field as
    // it was.
    if (!ctx.allowsObjectRefs()) return ctx.Error("references to scene objects are not allowed here");
    if (!value.is_object())
        return ctx.Error("expected {\"ref\": \"path\"} (optionally with \"component\") or null, got " + JsonKind(value));
    PendingRef ref;
    bool hasPath = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "ref" && it->is_string()) {
            ref.path = it->get<std::string>();
            // An empty path counts as missing, so {"ref": ""} gets the error below.
            hasPath = !ref.path.empty();
        } else if (it.key() == "component" && it->is_string()) {
            ref.component = it->get<std::string>();
        } else if (it.key() == "ref" || it.key() == "component") {
            return ctx.Error("\"" + Excerpt(it.key()) + "\" must be a string, got " + JsonKind(*it));
        } else {
            return ctx.Error("unknown member \"" + Excerpt(it.key()) +
                             "\" in a reference (expected \"ref\" and \"component\")");
        }
    }
    if (!hasPath) return ctx.Error("a reference needs a non-empty \"ref\" path");
    // The place is saved as text now, since the reader's scopes will have closed when the
    // reference is resolved.
    ref.where = ctx.Where();
    ref.assign = std::move(assign);
    ctx.AddPendingRef(std::move(ref));
}

Json RefJson(const Object* target) {
    if (target == nullptr) return nullptr;
    if (const auto* go = dynamic_cast<const GameObject*>(target)) return {{"ref", ObjectPath(*go)}};
    const auto* c = dynamic_cast<const Component*>(target);
    if (c == nullptr || c->gameObject() == nullptr) return nullptr;
    Json out = {{"ref", ObjectPath(*c->gameObject())}};
    // A Transform is written by path alone, because AssignRef refuses a "component" for it. A
    // component of an unregistered type also gets just the path.
    if (dynamic_cast<const Transform*>(c) == nullptr) {
        if (const ComponentType* type = ComponentRegistry::Of(*c)) out["component"] = type->name();
    }
    return out;
}

} // namespace engine::detail
