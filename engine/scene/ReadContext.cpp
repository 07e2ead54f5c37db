#include "engine/scene/ReadContext.h"

namespace engine {

void ReadContext::SetObject(std::string path) {
    objectPath_ = std::move(path);
    hasObject_ = true;
    component_.clear();
    fieldPath_.clear();
}

void ReadContext::SetComponent(std::string type) {
    component_ = std::move(type);
    fieldPath_.clear();
}

ReadContext::Scope ReadContext::Member(std::string_view name) {
    size_t length = fieldPath_.size();
    if (!fieldPath_.empty()) fieldPath_ += '.';
    fieldPath_ += name;
    return Scope(*this, length);
}

ReadContext::Scope ReadContext::Element(size_t index) {
    size_t length = fieldPath_.size();
    fieldPath_ += '[' + std::to_string(index) + ']';
    return Scope(*this, length);
}

std::string ReadContext::Where() const {
    std::string out = document_;
    std::string sep = ": ";
    if (hasObject_ && !objectPath_.empty()) {
        out += sep + "object \"" + objectPath_ + "\"";
        sep = ", ";
    }
    if (!component_.empty()) {
        out += sep + "component \"" + component_ + "\"";
        sep = ", ";
    }
    if (!fieldPath_.empty()) out += sep + "field \"" + fieldPath_ + "\"";
    return out;
}

void ReadContext::Error(std::string_view message) { errors_.push_back(Where() + ": " + std::string(message)); }

std::string ReadContext::Summary(size_t limit) const {
    std::string out;
    for (size_t i = 0; i < errors_.size() && i < limit; ++i) {
        if (!out.empty()) out += '\n';
        out += errors_[i];
    }
    if (errors_.size() > limit) out += "\n(" + std::to_string(errors_.size() - limit) + " more errors)";
    return out;
}

} // namespace engine
