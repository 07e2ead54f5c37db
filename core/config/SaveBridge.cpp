/*
 * Sends reads and writes of saved values to the installed hooks, or to in-memory maps where a hook
 * is empty. Each operation tests its own hook, so installing one leaves the others in memory.
 */
#include "core/config/SaveBridge.h"

#include <map>

namespace game {
namespace {

struct State {
    SaveBridge::Hooks hooks;
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> bools;
};

State& Get() {
    static State state;
    return state;
}

} // namespace

std::optional<std::string> SaveBridge::GetString(const std::string& key) {
    auto& s = Get();
    if (s.hooks.getString) return s.hooks.getString(key);
    auto it = s.texts.find(key);
    if (it == s.texts.end()) return std::nullopt;
    return it->second;
}

void SaveBridge::SetString(const std::string& key, const std::string& value, bool save) {
    auto& s = Get();
    if (s.hooks.setString) return s.hooks.setString(key, value, save);
    // The in-memory store has no use for `save`; a later write under the same key replaces the
    // text.
    s.texts[key] = value;
}

bool SaveBridge::GetBool(const std::string& key, bool fallback) {
    auto& s = Get();
    if (s.hooks.getBool) return s.hooks.getBool(key, fallback);
    auto it = s.bools.find(key);
    return it == s.bools.end() ? fallback : it->second;
}

// Replaces all three hooks at once; values already held in memory are not passed on to them.
void SaveBridge::SetHooks(Hooks hooks) { Get().hooks = std::move(hooks); }

// Drops the hooks too, not just the values.
void SaveBridge::ResetForTests() { Get() = State{}; }

// Writes to the map directly, so GetBool sees the value only while no getBool hook is set.
void SaveBridge::SetBoolForTests(const std::string& key, bool value) { Get().bools[key] = value; }

} // namespace game
