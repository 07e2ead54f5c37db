#pragma once
// Named shader inputs ("_Color", "_OtlWidth", "_MainTex" ...), the common core
// of Material and MaterialPropertyBlock. Colours and vectors share one kind (a
// colour reads back as a vector and the other way round), floats and ints
// another; a texture property also carries its offset and scale. Reading a
// property that was never set gives zero, like an unset shader input.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderPropertyType { Float, Vector, Texture };

class ShaderProperties {
public:
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    bool HasFloat(std::string_view name) const { return Is(name, ShaderPropertyType::Float); }
    bool HasColor(std::string_view name) const { return Is(name, ShaderPropertyType::Vector); }
    bool HasVector(std::string_view name) const { return Is(name, ShaderPropertyType::Vector); }
    bool HasTexture(std::string_view name) const { return Is(name, ShaderPropertyType::Texture); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    /// Unset: transparent black.
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// Offset and scale of a texture property (the property is made when missing; scale 1, offset 0).
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;

    /// Names of the properties of a kind, in the order they were first set.
    std::vector<std::string> GetPropertyNames(ShaderPropertyType type) const;
    bool isEmpty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    /// Writes every property of `other` over this one's.
    void CopyPropertiesFrom(const ShaderProperties& other);

private:
    struct Entry {
        std::string name;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 value;  // x for floats; the four channels for vectors
        Vector2 scale = Vector2::one();
        Vector2 offset = Vector2::zero();
        std::shared_ptr<Texture> texture;
    };
    const Entry* Find(std::string_view name) const;
    /// The entry when it exists and is of that kind.
    const Entry* Find(std::string_view name, ShaderPropertyType type) const {
        const Entry* e = Find(name);
        return e != nullptr && e->type == type ? e : nullptr;
    }
    static Entry Fresh(std::string_view name, ShaderPropertyType type);
    Entry& Slot(std::string_view name, ShaderPropertyType type);
    bool Is(std::string_view name, ShaderPropertyType type) const { return Find(name, type) != nullptr; }

    // A handful of properties each: a flat list beats a map, and copies reuse its storage.
    std::vector<Entry> entries_;
};

} // namespace engine
