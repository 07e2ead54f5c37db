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

namespace {
// Appends Excerpt(text) (ExcerptEnds when `ends`) with no copy of its own for a text short
// enough to be its own excerpt, as nearly all are.
void AppendExcerpt(std::string& out, std::string_view text, bool ends) {
    if (text.size() <= kExcerptLength) out += text;
    else out += ends ? ExcerptEnds(text) : Excerpt(text);
}
// Room for an excerpt of `text` and the words around it.
size_t ExcerptRoom(std::string_view text) { return std::min(text.size(), kExcerptLength) + 48; }
} // namespace

// Made for every reference a document holds, to name it should it not resolve: built in
// one buffer rather than from a temporary per piece.
std::string ReadContext::Where() const {
    const bool object = hasObject_ && !objectPath_.empty();
    std::string out;
    out.reserve(document_.size() + (object ? ExcerptRoom(objectPath_) : 0) +
                (component_.empty() ? 0 : ExcerptRoom(component_)) + (fieldPath_.empty() ? 0 : ExcerptRoom(fieldPath_)));
    out += document_;
    std::string_view sep = ": ";
    if (object) {
        out += sep;
        out += "object \"";
        AppendExcerpt(out, objectPath_, true);
        out += '"';
        sep = ", ";
    }
    if (!component_.empty()) {
        out += sep;
        out += "component \"";
        AppendExcerpt(out, component_, false);
        out += '"';
        sep = ", ";
    }
    if (!fieldPath_.empty()) {
        out += sep;
        out += "field \"";
        AppendExcerpt(out, fieldPath_, true);
        out += '"';
    }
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
