#pragma once
// The store's label of the rewarded-video skips left today: shown only while
// the basic advert removal (which brings the skips) is owned without the VIP one.
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class DailyRVSkipCount : public engine::ComponentT<DailyRVSkipCount> {
public:
    engine::Ref<engine::Text> RVSkipText;

    /// Shows or hides the label and writes the skips left.
    void Refresh();
    /// The daily shop reset: the skips return to the daily count.
    void OnDailyShopUpdate();
};

} // namespace game
