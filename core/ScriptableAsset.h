#pragma once
// A handle to one configuration asset (tuning values, id tables, the advert and
// analytics managers, ...), as a scene lists it: the shared asset object, the
// types it can be read as, and its set-up when it has one.
//
//   auto entry = game::ScriptableAsset::Of(std::make_shared<MyConfig>());
//   auto base = game::ScriptableAsset::Of<Derived, Base>(derived);   // also read as a Base
//   if (std::shared_ptr<MyConfig> config = entry.As<MyConfig>()) ...
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/IRequiresInitScriptable.h"

namespace game {

class ScriptableAsset {
public:
    /// No asset.
    ScriptableAsset() = default;

    /// The asset, readable as T and as each of Bases (base classes of T). Its set-up is
    /// IRequiresInitScriptable::Initialize when T implements it, else an Initialize()
    /// member T may have.
    template <class T, class... Bases>
    static ScriptableAsset Of(std::shared_ptr<T> asset) {
        using U = std::remove_const_t<T>;
        ScriptableAsset entry;
        if (!asset) return entry;
        // Assets held const (loaded once, never written) are stored like the others.
        std::shared_ptr<U> held = std::const_pointer_cast<U>(std::move(asset));
        entry.views_.push_back({&typeid(U), held.get()});
        (entry.views_.push_back({&typeid(Bases), static_cast<std::remove_const_t<Bases>*>(held.get())}), ...);
        if constexpr (std::is_base_of_v<IRequiresInitScriptable, T>) {
            entry.init_ = [](void* p) { static_cast<IRequiresInitScriptable*>(static_cast<U*>(p))->Initialize(); };
        } else if constexpr (requires(U& t) { t.Initialize(); }) {
            entry.init_ = [](void* p) { static_cast<U*>(p)->Initialize(); };
        }
        entry.asset_ = std::move(held);
        return entry;
    }

    /// The asset as a T, sharing its ownership; null when it cannot be read as one.
    template <class T>
    std::shared_ptr<T> As() const {
        for (const View& v : views_) {
            if (*v.type == typeid(T)) return std::shared_ptr<T>(asset_, static_cast<std::remove_const_t<T>*>(v.object));
        }
        return nullptr;
    }

    /// Whether the asset has a set-up to run.
    bool RequiresInit() const { return init_ != nullptr; }
    /// Runs the set-up, if any.
    void Initialize() const {
        if (init_ && asset_) init_(asset_.get());
    }

    explicit operator bool() const { return asset_ != nullptr; }
    /// Same asset object.
    bool operator==(const ScriptableAsset& other) const { return asset_ == other.asset_; }

private:
    struct View {
        const std::type_info* type;
        void* object;
    };
    std::shared_ptr<void> asset_;
    std::vector<View> views_;
    void (*init_)(void*) = nullptr;
};

} // namespace game
