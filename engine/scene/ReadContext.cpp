#include "engine/scene/ReadContext.h"

#include <algorithm>

#include "engine/util/Excerpt.h"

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
        out += sep + "object \"" + ExcerptEnds(objectPath_) + "\"";
        sep = ", ";
    }
    if (!component_.empty()) {
        out += sep + "component \"" + Excerpt(component_) + "\"";
        sep = ", ";
    }
    if (!fieldPath_.empty()) out += sep + "field \"" + ExcerptEnds(fieldPath_) + "\"";
    return out;
}

void ReadContext::Error(std::string_view message) { ErrorRaw(Where() + ": " + std::string(message)); }

void ReadContext::ErrorRaw(std::string text) {
    ++errorCount_;
    if (errors_.size() < kKeptErrors) errors_.push_back(std::move(text));
}

std::string ReadContext::Summary(size_t limit) const {
    std::string out;
    size_t lines = 0;
    size_t shown = 0;
    for (; shown < errors_.size() && lines < limit; ++shown) {
        std::string_view error = errors_[shown];
        // An error may carry the lines of a template's own summary: count lines, not errors,
        // so that templates placing templates cannot multiply the text.
        for (size_t start = 0; start <= error.size() && lines < limit; ++lines) {
            size_t end = std::min(error.find('\n', start), error.size());
            if (!out.empty()) out += '\n';
            out += error.substr(start, end - start);
            start = end + 1;
        }
    }
    if (errorCount_ > shown) out += "\n(" + std::to_string(errorCount_ - shown) + " more errors)";
    return out;
}

} // namespace engine
