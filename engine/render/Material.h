#pragma once
// A material: a shader name and a bag of named properties (ShaderProperties).
// Shared through std::shared_ptr; renderers hand out per-renderer copies
// ("instances") when asked for material() so that changing one object's look
// leaves the shared one untouched. A copy is a new material with the same
// shader, queue, keywords and property values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderProperties.h"

namespace engine {

/// Common render queues (a shader's default is Geometry).
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

class Material : public ShaderProperties {
public:
    explicit Material(std::string_view name = "Material", std::string_view shaderName = "Standard",
                      int passCount = 1);
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = std::string(name); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string_view shader) { shaderName_ = std::string(shader); }

    /// The queue it draws in: the one set, or the shader's (Geometry) when none was.
    int renderQueue() const { return renderQueue_ < 0 ? RenderQueue::Geometry : renderQueue_; }
    /// -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { ShaderProperties::SetColor("_Color", c); }
    using ShaderProperties::SetColor;
    /// "_MainTex" and its offset and scale.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    /// Passes of its shader.
    int passCount() const { return passCount_; }
    /// Makes a pass current for immediate drawing (Graphics::DrawMeshNow). False, logged, when
    /// the pass does not exist.
    bool SetPass(int pass);

    /// Takes the other material's properties, keywords and queue (not its name or shader).
    void CopyPropertiesFromMaterial(const Material& other);

private:
    std::string name_;
    std::string shaderName_;
    int renderQueue_ = -1;
    int passCount_ = 1;
    std::vector<std::string> keywords_;
};

} // namespace engine
