/*
 * Registers the settings as properties paired with their setters and not as plain fields, because
 * the setters also send the notice that layout inputs changed.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT(LayoutElement, PROPERTY(ignoreLayout, SetIgnoreLayout), PROPERTY(minWidth, SetMinWidth),
                    PROPERTY(preferredWidth, SetPreferredWidth), PROPERTY(flexibleWidth, SetFlexibleWidth),
                    PROPERTY(minHeight, SetMinHeight), PROPERTY(preferredHeight, SetPreferredHeight),
                    PROPERTY(flexibleHeight, SetFlexibleHeight), PROPERTY(layoutPriority, SetLayoutPriority));

} // namespace engine
