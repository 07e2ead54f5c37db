#pragma once
// A component's own transform kept on the component, for reads made every frame: they reach it
// without a load of the object first. An object keeps its transform for life, so the kept one
// never goes stale; a copy (Instantiate copies components) starts empty and takes the transform
// of the object it is made for.
#include "engine/object/GameObject.h"

namespace engine {

class KeptTransform {
public:
    KeptTransform() = default;
    KeptTransform(const KeptTransform&) {}
    KeptTransform& operator=(const KeptTransform&) { return *this; }

    /// The transform of `owner`, the component this is kept on; taken on the first call.
    Transform* Of(const Component& owner) const {
        if (at_ == nullptr) [[unlikely]]
            at_ = owner.transform();
        return at_;
    }

private:
    mutable Transform* at_ = nullptr;
};

} // namespace engine
