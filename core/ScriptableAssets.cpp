#include "core/ScriptableAssets.h"

#include <map>
#include <utility>

#include "core/ProcessLocal.h"

namespace game {
namespace {

struct Slot {
    ScriptableAssets::Factory factory;
    ScriptableAsset asset;
};

using Slots = std::map<std::string, Slot, std::less<>>;

// Moves on with every change to the table but the lazy making of an asset.
uint64_t g_generation = 1;

void DropMadeAssets();
bool NoneMade();

// The factories are registered as the program starts and stay; the assets made
// from them (and those put in place with Set) belong to one run.
Slots& Table() {
    static Slots table;
    static const ProcessReset reset{"ScriptableAssets", &DropMadeAssets, &NoneMade};
    (void)reset;
    return table;
}

void DropMadeAssets() {
    ++g_generation;
    std::erase_if(Table(), [](const auto& entry) { return !entry.second.factory; });
    for (auto& [id, slot] : Table()) slot.asset = {};
}

bool NoneMade() {
    for (const auto& [id, slot] : Table())
        if (slot.asset || !slot.factory) return false;
    return true;
}

} // namespace

bool ScriptableAssets::Register(std::string id, Factory factory) {
    ++g_generation;
    Table()[std::move(id)] = Slot{std::move(factory), {}};
    return true;
}

const ScriptableAsset& ScriptableAssets::Find(std::string_view id) {
    static const ScriptableAsset none;
    auto& table = Table();
    auto it = table.find(id);
    if (it == table.end()) return none;
    Slot& slot = it->second;
    if (!slot.asset && slot.factory) slot.asset = slot.factory();
    return slot.asset;
}

void ScriptableAssets::Set(std::string id, ScriptableAsset asset) {
    ++g_generation;
    Table()[std::move(id)].asset = std::move(asset);
}

uint64_t ScriptableAssets::Generation() { return g_generation; }

const ScriptableAsset& ScriptableAssets::Kept::Find(std::string_view id) {
    // An entry whose asset is not made yet is looked up again, so that its factory runs.
    if (entry_ == nullptr || generation_ != g_generation || !*entry_) {
        entry_ = &ScriptableAssets::Find(id);
        generation_ = g_generation;
    }
    return *entry_;
}

std::vector<std::string> ScriptableAssets::Ids() {
    std::vector<std::string> ids;
    for (const auto& [id, slot] : Table()) ids.push_back(id);
    return ids;
}

void ScriptableAssets::ResetForTests() { DropMadeAssets(); }

} // namespace game
