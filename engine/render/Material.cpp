/*
 * Holds a material's keywords, queue and pass count, and passes a valid pass choice on to
 * Graphics, where later immediate draws pick it up.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/util/Debug.h"

namespace engine {

// At least one pass is kept, so SetPass(0) succeeds on any material.
Material::Material(std::string_view name, std::string_view shaderName, int passCount)
    : name_(name), shaderName_(shaderName), passCount_(passCount < 1 ? 1 : passCount) {}

void Material::EnableKeyword(std::string_view keyword) {
    // Testing first keeps each keyword in the list once, in the order of enabling.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

bool Material::SetPass(int pass) {
    // Valid passes run from 0 to passCount_ - 1. A refused one leaves the previously current pass
    // in force.
    if (pass < 0 || pass >= passCount_) {
        Debug::LogError("Material \"" + name_ + "\": SetPass(" + std::to_string(pass) + ") but its shader \"" +
                        shaderName_ + "\" has " + std::to_string(passCount_) + " pass(es)");
        return false;
    }
    Graphics::NotePass(*this, pass);
    return true;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    CopyPropertiesFrom(other);
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
}

} // namespace engine
