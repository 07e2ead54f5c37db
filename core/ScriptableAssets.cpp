#include "core/ScriptableAssets.h"

#include <map>
#include <utility>

namespace game {
namespace {

struct Slot {
    ScriptableAssets::Factory factory;
    ScriptableAsset asset;
};

std::map<std::string, Slot, std::less<>>& Table() {
    static std::map<std::string, Slot, std::less<>> table;
    return table;
}

} // namespace

bool ScriptableAssets::Register(std::string id, Factory factory) {
    Table()[std::move(id)] = Slot{std::move(factory), {}};
    return true;
}

ScriptableAsset ScriptableAssets::Find(std::string_view id) {
    auto& table = Table();
    auto it = table.find(id);
    if (it == table.end()) return {};
    Slot& slot = it->second;
    if (!slot.asset && slot.factory) slot.asset = slot.factory();
    return slot.asset;
}

void ScriptableAssets::Set(std::string id, ScriptableAsset asset) { Table()[std::move(id)].asset = std::move(asset); }

std::vector<std::string> ScriptableAssets::Ids() {
    std::vector<std::string> ids;
    for (const auto& [id, slot] : Table()) ids.push_back(id);
    return ids;
}

void ScriptableAssets::ResetForTests() {
    for (auto& [id, slot] : Table()) slot.asset = {};
}

} // namespace game
