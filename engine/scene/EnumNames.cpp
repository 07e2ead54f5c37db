/*
 * Cuts the text of an enum macro's argument list into names, and strips the namespaces off a type
 * name, in both cases returning views into the caller's text instead of copies.
 */
#include "engine/scene/EnumNames.h"

#include "engine/scene/Registration.h"

namespace engine::detail {

std::vector<std::string_view> SplitEnumNames(std::string_view list) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view name = list.substr(start, comma - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.front() == '\n')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n')) name.remove_suffix(1);
        // Dropping empty pieces lets a trailing comma pass: "A, B," gives two names, matching its
        // two values.
        if (!name.empty()) names.push_back(name);
        start = comma + 1;
    }
    return names;
}

std::string_view ShortTypeName(std::string_view qualified) {
    size_t colons = qualified.rfind("::");
    return colons == std::string_view::npos ? qualified : qualified.substr(colons + 2);
}

} // namespace engine::detail
