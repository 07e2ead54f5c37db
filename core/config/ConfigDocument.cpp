/*
 * Checks a document in stages, from syntax to object, type and id, and stops at the first failure,
 * so a call reports at most one fault.
 */
#include "core/config/ConfigDocument.h"

namespace game {

std::optional<nlohmann::json> ParseConfigDocument(std::string_view text, std::string_view source,
                                                  std::string_view expectedType, DataFaults& faults) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        faults.Report({std::string(source), 0, "", "", "the document is not valid JSON"});
        return std::nullopt;
    }
    if (!doc.is_object()) {
        faults.Report({std::string(source), 0, "", "", "the document is not a JSON object"});
        return std::nullopt;
    }
    auto type = doc.find("type");
    // An empty expectedType accepts any text as the type, but the member must still be there.
    if (type == doc.end() || !type->is_string() || (!expectedType.empty() && *type != expectedType)) {
        faults.Report({std::string(source), 0, "", "type",
                       expectedType.empty() ? "the document names no type"
                                            : "expected the type \"" + std::string(expectedType) + "\""});
        return std::nullopt;
    }
    auto id = doc.find("id");
    // A missing id passes; only one of the wrong kind is refused.
    if (id != doc.end() && !id->is_string()) {
        faults.Report({std::string(source), 0, "", "id", "expected a text"});
        return std::nullopt;
    }
    return doc;
}

} // namespace game
