#include "platform/console/DebugConsole.h"

#include <algorithm>
#include <exception>

namespace platform {

void DebugConsole::AddButton(std::string category, std::string name, Action action) {
    Put({std::move(name), std::move(category), ConsoleEntryKind::Button, std::move(action), {}, {}, {}});
}

void DebugConsole::AddCheckedButton(std::string category, std::string name, CheckedAction action) {
    Put({std::move(name), std::move(category), ConsoleEntryKind::Button, {}, std::move(action), {}, {}});
}

void DebugConsole::AddProperty(std::string category, std::string name, Getter get, Setter set) {
    Put({std::move(name), std::move(category), ConsoleEntryKind::Property, {}, {}, std::move(get), std::move(set)});
}

void DebugConsole::Put(Entry entry) {
    if (Entry* existing = Find(entry.name)) *existing = std::move(entry);
    else entries_.push_back(std::move(entry));
}

DebugConsole::Entry* DebugConsole::Find(std::string_view name) {
    for (auto& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

void DebugConsole::Remove(std::string_view name) {
    std::erase_if(entries_, [name](const Entry& e) { return e.name == name; });
}

void DebugConsole::Clear() { entries_.clear(); }

bool DebugConsole::Has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [name](const Entry& e) { return e.name == name; });
}

std::vector<ConsoleEntryInfo> DebugConsole::List() const {
    std::vector<ConsoleEntryInfo> list;
    for (const auto& entry : entries_) {
        std::string value;
        if (entry.kind == ConsoleEntryKind::Property && entry.get) value = entry.get();
        list.push_back({entry.name, entry.category, entry.kind, std::move(value)});
    }
    return list;
}

std::vector<std::string> DebugConsole::Categories() const {
    std::vector<std::string> categories;
    for (const auto& entry : entries_)
        if (std::find(categories.begin(), categories.end(), entry.category) == categories.end())
            categories.push_back(entry.category);
    return categories;
}

ConsoleRunResult DebugConsole::Run(std::string_view name, std::optional<std::string> value) {
    Entry* found = Find(name);
    if (!found) return {false, {}, "no console entry named \"" + std::string(name) + "\""};
    // Copy the entry: an action may add or remove entries while it runs.
    Entry entry = *found;
    try {
        if (entry.kind == ConsoleEntryKind::Button) {
            if (value) return {false, {}, "console entry \"" + entry.name + "\" is a button and takes no value"};
            if (entry.checked) {
                std::string error;
                if (!entry.checked(error)) return {false, {}, error.empty() ? entry.name + " could not act" : error};
            }
            if (entry.action) entry.action();
            return {true, {}, {}};
        }
        if (value) {
            std::string error;
            if (!entry.set || !entry.set(*value, error))
                return {false, {}, "console entry \"" + entry.name + "\" refused the value" +
                                       (error.empty() ? std::string() : ": " + error)};
        }
        return {true, entry.get ? entry.get() : std::string(), {}};
    } catch (const std::exception& e) {
        if (reporter_) reporter_(e.what());
        return {false, {}, e.what()};
    }
}

} // namespace platform
