#pragma once
// The developer console's options page: entries grouped by category, each a
// button bound to an action or a text property with a getter and a setter.
// The command line lists and runs entries by name ("cheat NAME [VALUE]").
// An error an entry throws goes to the crash reporter the console reports to
// (as a caught exception) and comes back as the run's error: the game goes on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ConsoleEntryKind { Button, Property };

/// What a listing shows of an entry.
struct ConsoleEntryInfo {
    std::string name;
    std::string category;
    ConsoleEntryKind kind = ConsoleEntryKind::Button;
    /// The property's current text; empty for buttons.
    std::string value;
};

/// Outcome of running an entry: ok, the property's value after the run, or what went wrong.
struct ConsoleRunResult {
    bool ok = false;
    std::string value;
    std::string error;
};

class DebugConsole {
public:
    using Action = std::function<void()>;
    using Getter = std::function<std::string()>;
    /// Returns false (and may set the error text) when the value is refused.
    using Setter = std::function<bool(const std::string& value, std::string& error)>;
    /// A button that may be unable to act (its object is absent): false with the error set.
    using CheckedAction = std::function<bool(std::string& error)>;
    /// Where errors thrown by entries are reported.
    using ErrorReporter = std::function<void(const std::string& message)>;

    /// Adds a button, or replaces the entry of that name. An empty category means none.
    void AddButton(std::string category, std::string name, Action action);
    /// Adds a button that says why it could not act, or replaces the entry of that name.
    void AddCheckedButton(std::string category, std::string name, CheckedAction action);
    /// Adds a text property field, or replaces the entry of that name.
    void AddProperty(std::string category, std::string name, Getter get, Setter set);
    void Remove(std::string_view name);
    void Clear();

    /// Every entry in the order added (a replaced entry keeps its place).
    std::vector<ConsoleEntryInfo> List() const;
    /// The categories in order of first appearance.
    std::vector<std::string> Categories() const;
    bool Has(std::string_view name) const;

    /// Runs a button, or sets a property to value (without a value, reads it).
    /// An error thrown by an action is caught and returned as the error text.
    ConsoleRunResult Run(std::string_view name, std::optional<std::string> value = std::nullopt);

    /// Errors thrown by entries go to `reporter` from now on (none: only returned).
    void ReportThrowsTo(ErrorReporter reporter) { reporter_ = std::move(reporter); }

    /// The game's options object, which the game makes on first use and which lives as
    /// long as the console (its entries point into it); null before.
    const std::shared_ptr<void>& Options() const { return options_; }
    void KeepOptions(std::shared_ptr<void> options) { options_ = std::move(options); }

private:
    struct Entry {
        std::string name;
        std::string category;
        ConsoleEntryKind kind;
        Action action;
        CheckedAction checked;
        Getter get;
        Setter set;
    };
    Entry* Find(std::string_view name);
    void Put(Entry entry);

    std::vector<Entry> entries_;
    ErrorReporter reporter_;
    std::shared_ptr<void> options_;
};

} // namespace platform
