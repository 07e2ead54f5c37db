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
#include <type_traits>
#include <typeinfo>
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
        /// Find(id).As<T>() as a plain pointer, for a caller that does not keep it past the
        /// table's next change: the type's view is looked up again only once the entry was
        /// found anew (a made asset changes only with the table).
        template <class T> T* Get(std::string_view id) {
            const ScriptableAsset& asset = Find(id);
            if (typedGeneration_ != generation_ || typedAs_ != &typeid(T)) {
                if (!asset) return nullptr;  // not made (yet): its factory runs on the next lookup
                typed_ = const_cast<std::remove_const_t<T>*>(asset.As<T>().get());
                typedAs_ = &typeid(T);
                typedGeneration_ = generation_;
            }
            return static_cast<T*>(typed_);
        }

    private:
        const ScriptableAsset* entry_ = nullptr;
        uint64_t generation_ = 0;
        /// What Get last gave, and the lookup it was taken from.
        void* typed_ = nullptr;
        const std::type_info* typedAs_ = nullptr;
        uint64_t typedGeneration_ = 0;
    };
    /// Drops every asset made or put in place so far (the factories stay): the next
    /// lookups make new ones. A new run of the process state does this too.
    static void ResetForTests();
};

} // namespace game
