#pragma once
// The configuration assets of the game by id, one object each for the whole
// run: scenes list them by id and every scene that lists an id gets the same
// object. Each asset type registers how its asset is made in one way only: a
// static in its own .cpp, so every id is known from start-up; the asset itself
// is made on the first lookup.
//
//   [[maybe_unused]] const bool registered = game::ScriptableAssets::Register("AnalyticsManager",
//       [] { return game::ScriptableAsset::Of(std::make_shared<AnalyticsManager>()); });
//   game::ScriptableAsset a = game::ScriptableAssets::Find("AnalyticsManager");
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScriptableAsset.h"

namespace game {

class ScriptableAssets {
public:
    using Factory = std::function<ScriptableAsset()>;

    /// Declares how the asset `id` is made. A second registration of an id replaces the
    /// first (and drops an asset already made from it). Returns true, so a registration
    /// can initialise a static.
    static bool Register(std::string id, Factory factory);
    /// The asset of id, made on the first lookup; none for an unknown id. Read per
    /// frame (`Find(id).As<T>()`), so it is not copied: the entry holds until the
    /// next Register, Set or reset.
    static const ScriptableAsset& Find(std::string_view id);
    /// Puts a given asset under id (tests, or an asset loaded elsewhere).
    static void Set(std::string id, ScriptableAsset asset);
    /// Registered ids, in id order.
    static std::vector<std::string> Ids();
    /// Moves on with every Register, Set and reset: a looked-up entry holds while it stands.
    static uint64_t Generation();
    /// A lookup of one id kept from call to call, for ids asked every frame: Find again only
    /// after the table changed.
    class Kept {
    public:
        const ScriptableAsset& Find(std::string_view id);

    private:
        const ScriptableAsset* entry_ = nullptr;
        uint64_t generation_ = 0;
    };
    /// Drops every asset made or put in place so far (the factories stay): the next
    /// lookups make new ones. A new run of the process state does this too.
    static void ResetForTests();
};

} // namespace game
