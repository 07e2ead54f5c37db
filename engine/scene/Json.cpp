/*
 * Walks a JSON value recursively and appends its text to one shared string; each call writes its
 * value without leading indentation, which the caller has already put out.
 */
#include "engine/scene/Json.h"

namespace engine {
namespace {

bool Plain(const Json& v) { return !v.is_array() && !v.is_object(); }

void Write(const Json& v, int indent, int depth, std::string& out) {
    // Members sit one level deeper than the closing bracket: indent 2 at depth 1 gives 4 and 2
    // spaces.
    const std::string pad(static_cast<size_t>(indent * (depth + 1)), ' ');
    const std::string close(static_cast<size_t>(indent * depth), ' ');
    if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        // One nested container, even an empty one, breaks up the whole list: [1, 2] stays
        // together, [1, {}] does not.
        bool inline_ = true;
        for (const Json& e : v) inline_ = inline_ && Plain(e);
        if (inline_) {
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
            out += ']';
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            Write(v[i], indent, depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += close + ']';
    } else if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += pad + Json(it.key()).dump() + ": ";
            Write(it.value(), indent, depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += close + '}';
    } else {
        out += v.dump();
    }
}

} // namespace

std::string PrettyJson(const Json& value, int indent) {
    std::string out;
    Write(value, indent, 0, out);
    return out;
}

} // namespace engine
