/*
 * Stores named shader inputs in a flat list that is searched from the front. Writes go through
 * Slot, which finds or makes the entry and settles its kind. Reads go through Find with the
 * expected kind, so a name that is missing and a name held as another kind both give the getter's
 * default.
 */
#include "engine/render/ShaderProperties.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// The names are a handful of characters ("_MainTex", "_ShnIntense") asked for every frame:
// up to sixteen are compared as two overlapping words, longer ones by the library.
bool SameName(const std::string& held, std::string_view name) {
    const size_t n = name.size();
    if (held.size() != n) return false;
    const char* a = held.data();
    const char* b = name.data();
    // The two 8-byte loads cover the whole name only in this range: for n = 11 they read bytes 0
    // to 7 and 3 to 10. A shorter name would be read out of bounds and a longer one would leave
    // its middle uncompared, so both go to memcmp.
    if (n >= 8 && n <= 16) {
        uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 8, 8);
        std::memcpy(&b1, b + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return std::memcmp(a, b, n) == 0;
}

} // namespace

const ShaderProperties::Entry* ShaderProperties::Find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (SameName(e.name, name)) return &e;
    }
    return nullptr;
}

ShaderProperties::Entry ShaderProperties::Fresh(std::string_view name, ShaderPropertyType type) {
    Entry e;
    e.name = std::string(name);
    e.type = type;
    return e;
}

// The reference points into entries_, so a later call that adds an entry may invalidate it; use it
// at once, as the setters do.
ShaderProperties::Entry& ShaderProperties::Slot(std::string_view name, ShaderPropertyType type) {
    for (Entry& e : entries_) {
        if (!SameName(e.name, name)) continue;
        // One name, one kind: a property set again as another kind starts over.
        if (e.type != type) e = Fresh(name, type);
        return e;
    }
    // Made in place: a block emptied and filled again every frame (a flash on an object
    // without renderers) builds no temporary entry to move in and destroy.
    Entry& e = entries_.emplace_back();
    e.name.assign(name.data(), name.size());
    e.type = type;
    return e;
}

void ShaderProperties::SetFloat(std::string_view name, float value) {
    Slot(name, ShaderPropertyType::Float).value = {value, 0, 0, 0};
}

float ShaderProperties::GetFloat(std::string_view name) const {
    const Entry* e = Find(name, ShaderPropertyType::Float);
    return e != nullptr ? e->value.x : 0.0f;
}

Color ShaderProperties::GetColor(std::string_view name) const {
    Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void ShaderProperties::SetVector(std::string_view name, const Vector4& value) {
    Slot(name, ShaderPropertyType::Vector).value = value;
}

Vector4 ShaderProperties::GetVector(std::string_view name) const {
    const Entry* e = Find(name, ShaderPropertyType::Vector);
    return e != nullptr ? e->value : Vector4::zero();
}

void ShaderProperties::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, ShaderPropertyType::Texture).texture = std::move(texture);
}

std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    const Entry* e = Find(name, ShaderPropertyType::Texture);
    return e != nullptr ? e->texture : nullptr;
}

void ShaderProperties::SetTextureOffset(std::string_view name, const Vector2& offset) {
    // On a name not yet set this makes a texture property without a texture: HasTexture then
    // returns true while GetTexture returns null.
    Slot(name, ShaderPropertyType::Texture).offset = offset;
}

Vector2 ShaderProperties::GetTextureOffset(std::string_view name) const {
    const Entry* e = Find(name, ShaderPropertyType::Texture);
    return e != nullptr ? e->offset : Vector2::zero();
}

void ShaderProperties::SetTextureScale(std::string_view name, const Vector2& scale) {
    Slot(name, ShaderPropertyType::Texture).scale = scale;
}

Vector2 ShaderProperties::GetTextureScale(std::string_view name) const {
    const Entry* e = Find(name, ShaderPropertyType::Texture);
    // The fallback equals the default in Entry, so an unset name reads like a texture whose scale
    // was never changed.
    return e != nullptr ? e->scale : Vector2::one();
}

std::vector<std::string> ShaderProperties::GetPropertyNames(ShaderPropertyType type) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) {
        if (e.type == type) out.push_back(e.name);
    }
    return out;
}

void ShaderProperties::CopyPropertiesFrom(const ShaderProperties& other) {
    if (&other == this) return;
    // Replaces the whole entry, kind, offset and scale included; properties that `other` lacks
    // stay. After the check above, src lies in another list, so growth of entries_ cannot
    // invalidate it.
    for (const Entry& src : other.entries_) Slot(src.name, src.type) = src;
}

} // namespace engine
