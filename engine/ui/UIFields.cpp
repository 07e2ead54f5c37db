// The authored fields of the UI components, for scene and template documents
// (an object's "rect" key holds its RectTransform fields).
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// WorldSpace is the mode whose hit tests go through a camera; under the other two, canvas
// coordinates are already screen pixels.
STONECLAW_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
STONECLAW_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
STONECLAW_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
STONECLAW_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight);
STONECLAW_ENUM(Image::Type, Simple, Sliced, Tiled, Filled);
STONECLAW_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
STONECLAW_ENUM(Selectable::Transition, None, ColorTint, SpriteSwap, Animation);
STONECLAW_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
STONECLAW_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
STONECLAW_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
STONECLAW_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical);
STONECLAW_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
STONECLAW_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);

// A nested record: Selectable holds it whole as `colors`, so Button, Toggle and Slider take it
// over through their base.
STONECLAW_RECORD(Selectable::ColorBlock, FIELD(normalColor), FIELD(highlightedColor), FIELD(pressedColor),
                 FIELD(selectedColor), FIELD(disabledColor));
// The four sides of a layout group's `padding`.
STONECLAW_RECORD(RectOffset, FIELD(left), FIELD(right), FIELD(top), FIELD(bottom));

// Anchors before the position, so that the anchored position is placed in the final anchor box.
STONECLAW_COMPONENT(RectTransform, PROPERTY(anchorMin, SetAnchorMin), PROPERTY(anchorMax, SetAnchorMax),
                    PROPERTY(pivot, SetPivot), PROPERTY(sizeDelta, SetSizeDelta),
                    PROPERTY(anchoredPosition, SetAnchoredPosition));

// PROPERTY names a setter to write through, FIELD just the member. An empty worldCamera is
// allowed: a world-space canvas is then seen through the main camera. In hit tests sortingOrder
// ranks canvases only among overlay roots or among the others, as overlay ones come first whatever
// their order.
STONECLAW_COMPONENT(Canvas, PROPERTY(renderMode, SetRenderMode), PROPERTY(scaleFactor, SetScaleFactor),
                    PROPERTY(sortingOrder, SetSortingOrder), FIELD(pixelPerfect), FIELD(planeDistance),
                    FIELD(worldCamera));
// For raycasts, a group with blocksRaycasts false also stops hits on everything below it. With a
// parent group false and a child group true, the child stays unhittable unless its
// ignoreParentGroups is set, when its own flag alone decides.
STONECLAW_COMPONENT(CanvasGroup, PROPERTY(alpha, SetAlpha), FIELD(interactable), FIELD(blocksRaycasts),
                    FIELD(ignoreParentGroups));
// This scaleFactor is the scaler's own and apart from the Canvas property of that name. Each value
// here goes through a setter.
STONECLAW_COMPONENT(CanvasScaler, PROPERTY(uiScaleMode, SetUiScaleMode), PROPERTY(scaleFactor, SetScaleFactor),
                    PROPERTY(referenceResolution, SetReferenceResolution),
                    PROPERTY(screenMatchMode, SetScreenMatchMode), PROPERTY(matchWidthOrHeight, SetMatchWidthOrHeight));
// Has no fields, but its presence counts: an enabled nested canvas without an enabled raycaster of
// its own gives no hits for its graphics, even if the canvas above has one.
STONECLAW_COMPONENT(GraphicRaycaster);
STONECLAW_COMPONENT(EventSystem, FIELD(pixelDragThreshold));

// Base of Image, RawImage and Text, which list only what they add. Clearing raycastTarget takes a
// graphic out of hit tests, yet a Mask on the same object still clips.
STONECLAW_COMPONENT(Graphic, PROPERTY(color, SetColor), FIELD(materialName), FIELD(raycastTarget));
// "type" names the component in a document, so the image type is authored as "imageType".
STONECLAW_COMPONENT_BASE(Image, Graphic, FIELD(sprite), FIELD_AS("imageType", type), FIELD(fillMethod), FIELD(fillOrigin),
                         FIELD(fillClockwise), FIELD(preserveAspect), PROPERTY(fillAmount, SetFillAmount));
STONECLAW_COMPONENT_BASE(RawImage, Graphic, FIELD(textureName));
STONECLAW_COMPONENT_BASE(Text, Graphic, PROPERTY(text, SetText), FIELD(font), FIELD(fontSize), FIELD(alignment),
                         FIELD(richText), FIELD(lineSpacing), FIELD(maxVisibleCharacters));

// Base of Button, Toggle and Slider; a field added here reaches all three.
STONECLAW_COMPONENT(Selectable, PROPERTY(interactable, SetInteractable), FIELD(transition), FIELD(colors),
                    FIELD(targetGraphic));
STONECLAW_COMPONENT_BASE(Button, Selectable);
// isOn is written without notifying, so loading a document does not set off the toggle's
// listeners. `group` needs hand-written accessors because the toggle deals in plain pointers and
// the document in a Ref: reading wraps the pointer, writing unwraps it, and an empty Ref passes
// null to SetGroup.
STONECLAW_COMPONENT_BASE(Toggle, Selectable, PROPERTY(isOn, SetIsOnWithoutNotify), FIELD(graphic),
                         ::engine::Property<Self>(
                             "group", [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); },
                             [](Toggle& t, Ref<ToggleGroup> g) { t.SetGroup(g.Get()); }));
STONECLAW_COMPONENT(ToggleGroup, FIELD(allowSwitchOff));
// Limits before the value, so that the value is clamped to the authored range.
STONECLAW_COMPONENT_BASE(Slider, Selectable, PROPERTY(minValue, SetMinValue), PROPERTY(maxValue, SetMaxValue),
                         PROPERTY(wholeNumbers, SetWholeNumbers), PROPERTY(direction, SetDirection),
                         PROPERTY(value, SetValueWithoutNotify), FIELD(fillRect), FIELD(handleRect));
STONECLAW_COMPONENT(ScrollRect, FIELD(content), FIELD(viewport), FIELD(horizontal), FIELD(vertical),
                    FIELD(movementType), FIELD(elasticity), FIELD(inertia), FIELD(decelerationRate),
                    FIELD(scrollSensitivity));

STONECLAW_COMPONENT(LayoutGroup, FIELD(padding), FIELD(childAlignment));
// Holds everything the horizontal and vertical groups share; those two add no fields, so a change
// here alters both.
STONECLAW_COMPONENT_BASE(HorizontalOrVerticalLayoutGroup, LayoutGroup, FIELD(spacing), FIELD(childForceExpandWidth),
                         FIELD(childForceExpandHeight), FIELD(childControlWidth), FIELD(childControlHeight),
                         FIELD(childScaleWidth), FIELD(childScaleHeight), FIELD(reverseArrangement));
STONECLAW_COMPONENT_BASE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup);
STONECLAW_COMPONENT_BASE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup);
// Derives from LayoutGroup directly: it has padding and childAlignment, but none of the child
// control, expand or scale switches, and its spacing is a separate member.
STONECLAW_COMPONENT_BASE(GridLayoutGroup, LayoutGroup, FIELD(cellSize), FIELD(spacing), FIELD(startCorner),
                         FIELD(startAxis), FIELD(constraint), FIELD(constraintCount));
// Every value has a setter, so keep new ones as PROPERTY where a setter exists.
STONECLAW_COMPONENT(LayoutElement, PROPERTY(ignoreLayout, SetIgnoreLayout), PROPERTY(minWidth, SetMinWidth),
                    PROPERTY(preferredWidth, SetPreferredWidth), PROPERTY(flexibleWidth, SetFlexibleWidth),
                    PROPERTY(minHeight, SetMinHeight), PROPERTY(preferredHeight, SetPreferredHeight),
                    PROPERTY(flexibleHeight, SetFlexibleHeight), PROPERTY(layoutPriority, SetLayoutPriority));
STONECLAW_COMPONENT(ContentSizeFitter, FIELD(horizontalFit), FIELD(verticalFit));
// Clips hit tests only when its object also has a graphic; without one, points outside still reach
// the children.
STONECLAW_COMPONENT(Mask, FIELD(showMaskGraphic));
// Unlike Mask, clips hit tests by its rectangle alone, with no graphic needed.
STONECLAW_COMPONENT(RectMask2D);

} // namespace engine
