#pragma once
// The content of one flying reward icon: its picture and an optional
// highlight marker with a label.
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class IconController : public engine::ComponentT<IconController> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::Text> HighlightText;

    /// Sets the picture; shows the highlight and its label with `highlightText` when that
    /// is not empty, hides both otherwise.
    void Init(const std::string& icon, const std::string& highlightText);
};

} // namespace game
