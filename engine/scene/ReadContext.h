#pragma once
// Where a document is being read, and what went wrong in it. Every error is
// stored with its location, so a message names the document, the object path,
// the component and the field ("scenes/Camp.json: object "Player/Hip",
// component "Animator", field "speed": expected a number").
//
// References to objects by path are collected while fields are read and
// resolved by the loader once every object of the document exists.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class ComponentType;

/// A reference read from a document, waiting for its target to exist.
struct PendingRef {
    /// "Root/Child/Leaf": the first name is a root object of the document.
    std::string path;
    /// The registered component type named by "component"; empty when not named.
    std::string component;
    /// The location prefix for messages about this reference.
    std::string where;
    /// Points the field at the target (the named component's type, when given). Returns
    /// an error text, or empty on success.
    std::function<std::string(GameObject* target, const ComponentType* named)> assign;
};

class ReadContext {
public:
    /// `document` names the source in messages (a resource path such as "scenes/Camp.json").
    explicit ReadContext(std::string document) : document_(std::move(document)) {}

    const std::string& document() const { return document_; }

    /// Sets the object path ("" outside objects) and clears the component and field.
    void SetObject(std::string path);
    /// Sets the component type ("" outside components) and clears the field path.
    void SetComponent(std::string type);

    /// Field path scopes: a member name or a list index, removed when the scope ends.
    class Scope {
    public:
        ~Scope() { context_.fieldPath_.resize(length_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class ReadContext;
        Scope(ReadContext& context, size_t length) : context_(context), length_(length) {}
        ReadContext& context_;
        size_t length_;
    };
    [[nodiscard]] Scope Member(std::string_view name);
    [[nodiscard]] Scope Element(size_t index);

    /// The errors kept with their text; later ones are only counted, so that a hostile
    /// document of a million faults cannot fill the memory with messages.
    static constexpr size_t kKeptErrors = 1000;

    /// Records an error at the current location.
    void Error(std::string_view message);
    /// Records an error text that already carries its location.
    void ErrorRaw(std::string text);
    /// "document: object "p", component "c", field "f"" for the current location (long
    /// names and paths shortened).
    std::string Where() const;

    size_t errorCount() const { return errorCount_; }
    bool ok() const { return errorCount_ == 0; }
    /// The first kKeptErrors errors.
    const std::vector<std::string>& errors() const { return errors_; }
    /// The errors, at most `limit` lines (an error may span several: a template's own
    /// faults), then how many more there are.
    std::string Summary(size_t limit = 20) const;

    /// Whether references to objects may appear (they may not in configuration assets).
    bool allowsObjectRefs() const { return allowObjectRefs_; }
    void SetAllowObjectRefs(bool allow) { allowObjectRefs_ = allow; }
    void AddPendingRef(PendingRef ref) { pending_.push_back(std::move(ref)); }
    /// Hands over the references collected so far.
    std::vector<PendingRef> TakePendingRefs() { return std::move(pending_); }

private:
    std::string document_;
    std::string objectPath_;
    std::string component_;
    std::string fieldPath_;
    bool hasObject_ = false;
    bool allowObjectRefs_ = true;
    std::vector<std::string> errors_;
    size_t errorCount_ = 0;
    std::vector<PendingRef> pending_;
};

} // namespace engine
