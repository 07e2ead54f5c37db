#pragma once
// ContentSizeFitter: sizes its own object to what its layout elements ask for
// (a scroll list's content growing with its rows, a label growing with its
// text). Re-fits at the end of a frame when those sizes changed.
#include <cstdint>

#include "engine/object/ComponentT.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class ContentSizeFitter final : public ComponentT<ContentSizeFitter>, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other)
        : ComponentT(other), horizontalFit(other.horizontalFit), verticalFit(other.verticalFit) {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    /// Whether the next end of frame would fit it again.
    bool NeedsLayout() const { return dirty_ || Signature() != signature_; }

protected:
    void OnEnable() override { dirty_ = true; }
    void LateUpdate() override;

private:
    friend class LayoutRebuilder;
    void Fit(int axis);
    uint64_t Signature() const;
    void MarkLaidOut();

    bool dirty_ = true;
    uint64_t signature_ = 0;
};

} // namespace engine
