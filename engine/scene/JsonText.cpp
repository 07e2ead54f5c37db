#include "engine/scene/JsonText.h"

#include <unordered_set>

#include <vector>

#include "engine/io/Resources.h"
#include "engine/scene/JsonQuickRead.h"
#include "engine/util/Excerpt.h"

namespace engine {
namespace {

// Line and column (both from 1) of the byte at `offset` (1-based, as the parser counts).
std::string Position(std::string_view text, size_t offset) {
    size_t end = offset == 0 ? 0 : std::min(offset - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's reason without its own "[json.exception...] parse error at ...: " prefix.
std::string Reason(const char* what) {
    std::string s = what;
    size_t column = s.find("column ");
    size_t colon = column == std::string::npos ? s.find(": ") : s.find(": ", column);
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

/// Builds the document from the parser's events, refusing a key repeated in one object
/// and nesting beyond kMaxJsonDepth. (The parser's own callback form rescans an array at
/// every object closing inside it, and its objects look their keys up one by one: both
/// take quadratic time on a long list, which a hostile document is.)
class DocumentEvents {
public:
    struct TooDeep {};

    explicit DocumentEvents(Json& root) : root_(root) {}

    bool null() { return Add(nullptr) != nullptr; }
    bool boolean(bool value) { return Add(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Add(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value) != nullptr; }
    bool number_float(Json::number_float_t value, const std::string&) { return Add(value) != nullptr; }
    bool string(std::string& value) { return Add(std::move(value)) != nullptr; }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))) != nullptr; }

    bool start_object(size_t) { return Open(Json::object(), true); }
    bool key(std::string& key) {
        if (!keys_.back().insert(key).second) {
            duplicate_ = Excerpt(key);
            return false;  // stops the parse
        }
        // The key is new: it goes to the end without the object searching for it.
        Json::object_t& object = *open_.back()->get_ptr<Json::object_t*>();
        object.emplace_back(std::move(key), nullptr);
        slot_ = &object.back().second;
        return true;
    }
    bool end_object() {
        keys_.pop_back();
        open_.pop_back();
        return true;
    }
    bool start_array(size_t) { return Open(Json::array(), false); }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(size_t, const std::string&, const Exception& e) {
        throw e;
    }

    /// The key seen twice, when that stopped the parse.
    const std::string& duplicate() const { return duplicate_; }

private:
    Json* Add(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Open(Json value, bool object) {
        // Stop at once: reading, copying and writing a value recurse once per level.
        if (open_.size() >= kMaxJsonDepth) throw TooDeep{};
        open_.push_back(Add(std::move(value)));
        if (object) keys_.emplace_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;  // the arrays and objects being filled, outermost first
    std::vector<std::unordered_set<std::string>> keys_;  // the keys of each open object
    Json* slot_ = nullptr;                               // where the value of the last key goes
    std::string duplicate_;
};

} // namespace

std::optional<Json> ParseJsonText(std::string_view text, std::string_view source, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<Json> {
        if (error) *error = std::string(source) + message;
        return std::nullopt;
    };
    // A sound document is read directly; the general parser reads the rest and names the fault.
    if (Json quick; detail::QuickReadJson(text, &quick)) return quick;
    Json doc;
    DocumentEvents events(doc);
    try {
        if (!Json::sax_parse(text.begin(), text.end(), &events))
            return fail(": bad JSON: the key \"" + events.duplicate() + "\" appears twice in one object");
        return doc;
    } catch (const Json::parse_error& e) {
        return fail(":" + Position(text, e.byte) + ": bad JSON: " + Excerpt(Reason(e.what())));
    } catch (const Json::exception& e) {
        return fail(": bad JSON: " + Excerpt(Reason(e.what())));
    } catch (const DocumentEvents::TooDeep&) {
        return fail(": bad JSON: values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
}

void ReleaseDocument(Json& doc) {
    if (Json::array_t* array = doc.get_ptr<Json::array_t*>()) {
        for (Json& value : *array) ReleaseDocument(value);
        array->clear();
    } else if (Json::object_t* object = doc.get_ptr<Json::object_t*>()) {
        for (auto& member : *object) ReleaseDocument(member.second);
        object->clear();
    }
}

std::optional<Json> LoadJsonResource(std::string_view name, std::string_view kind, std::string* error) {
    std::string source = std::string(name) + ".json";
    auto fail = [&](std::string message) -> std::optional<Json> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // One look-up of the file: a name that does not resolve (a malformed one neither) is missing.
    std::string reason;
    bool missing = false;
    std::optional<std::string> text = Resources::LoadText(name, &reason, &missing);
    if (missing) return fail(source + ": no such " + std::string(kind));
    if (!text) return fail(source + ": cannot be read (" + reason + ")");
    return ParseJsonText(*text, source, error);
}

} // namespace engine
