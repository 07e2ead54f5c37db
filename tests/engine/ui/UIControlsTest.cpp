// Controls and graphics as plain data: sliders, toggles, buttons, texts,
// images, scroll positions, and the UI tween shortcuts.
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Builds small element trees on a canvas, changes them through setters and public fields, and
// checks what the controls then report. Most checks follow the change directly with no frame
// stepped, so the controls have to answer correctly at once. The scroll and tween tests are the
// ones that run the loop, since inertia and tweens need time. The non-finite constants feed the
// slider and the clamped amounts, which must keep their previous value when given one.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class UIControlsTest : public UICanvasTest {
protected:
};

TEST_F(UIControlsTest, SliderClampsRoundsAndRefusesNonFiniteValues) {
    struct SliderCase {
        float min, max;
        bool whole;
        float set;
        float expected;
    };
    // Whole-number sliders round ties to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // Non-finite input expects 0.5 because that is the midpoint the slider is set to beforehand.
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},  {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 2.5f, 2.0f},   {0, 10, true, 3.5f, 4.0f},  {0, 10, true, 11.0f, 10.0f},
        {0, 1, false, kNaN, 0.5f},   {0, 1, false, kInf, 0.5f},  {0, 1, false, -kInf, 0.5f},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.set);
        // A new capture for each case, so the warning count below belongs to this slider alone. It
        // also covers the set-up calls, which therefore must not warn.
        LogCapture logs;
        auto* slider = UI::CreateElement("Slider", canvas->transform())->AddComponent<Slider>();
        slider->SetMaxValue(c.max);
        slider->SetMinValue(c.min);
        slider->SetWholeNumbers(c.whole);
        // Set before the listener is added, so this change isn't among the values seen. For the
        // range 0 to 10 it is 5, which no finite case expects, so each of those must notify.
        slider->SetValue(c.min + (c.max - c.min) * 0.5f);
        std::vector<float> seen;
        slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        bool changed = c.expected != c.min + (c.max - c.min) * 0.5f;
        // An accepted value is reported once, already clamped and rounded: setting 11 on 0 to 10
        // reports 10. A refused one reports nothing.
        EXPECT_EQ(seen, changed ? std::vector<float>{c.expected} : std::vector<float>{});
        EXPECT_EQ(logs.Count(LogLevel::Warning), std::isfinite(c.set) ? 0u : 1u);
    }
}

TEST_F(UIControlsTest, SliderRangeChangesReclampAndEmptyRangeReadsZero) {
    auto* slider = UI::CreateElement("Slider", canvas->transform())->AddComponent<Slider>();
    slider->SetMaxValue(100);
    slider->SetValue(80);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
    // Shrinking the range pulls the value along: 80 no longer fits and becomes 50.
    slider->SetMaxValue(50);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    slider->SetMaxValue(0);
    slider->SetMinValue(0);
    // With min equal to max the fraction would be 0 / 0, so an empty range has to be handled apart
    // and reads 0.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
    // The silent setter has to refuse NaN as well, leaving the 0 that the shrunken range forced.
    slider->SetValueWithoutNotify(kNaN);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(UIControlsTest, SliderMovesItsFillAndHandle) {
    GameObject* go = UI::CreateElement("Slider", canvas->transform());
    auto* slider = go->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Of(UI::CreateElement("Fill", go->transform()));
    RectTransform* handle = RectTransform::Of(UI::CreateElement("Handle", go->transform()));
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.3f);
    // The image is added after fillRect was assigned, so the slider has to notice it when the
    // value is next set. With a Filled image the value goes to the fill amount, where it went to
    // the anchor before.
    auto* filled = fill->gameObject()->AddComponent<Image>();
    filled->type = Image::Type::Filled;
    slider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(filled->fillAmount(), 0.6f);
}

TEST_F(UIControlsTest, ToggleGroupKeepsOneOn) {
    auto* group = UI::CreateElement("Group", canvas->transform())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto* t = UI::CreateElement("T" + std::to_string(i), group->transform())->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time the
        // listener runs, while the log outlives the loop and is shared by reference.
        t->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    // The toggle losing its place reports before the new one does, so a listener never hears of
    // two being on at once.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    toggles[1]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Skipping the listeners doesn't skip the group: the toggle still has to count as active
    // there.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
}

TEST_F(UIControlsTest, ButtonClicksOnlyWhenActiveAndInteractable) {
    struct ButtonCase {
        const char* name;
        std::function<void(Button*, CanvasGroup*)> change;
        bool clicks;
        // The state doesn't tell whether a click is taken: a disabled or inactive button refuses
        // clicks but still reads Normal, while one that isn't interactable reads Disabled.
        Selectable::SelectionState state;
    };
    const ButtonCase cases[] = {
        {"plain", [](Button*, CanvasGroup*) {}, true, Selectable::SelectionState::Normal},
        {"not interactable", [](Button* b, CanvasGroup*) { b->SetInteractable(false); }, false,
         Selectable::SelectionState::Disabled},
        {"group not interactable", [](Button*, CanvasGroup* g) { g->interactable = false; }, false,
         Selectable::SelectionState::Disabled},
        {"group ignoring a non-interactable parent",
         [](Button* b, CanvasGroup* g) {
             g->interactable = false;
             // The button's own group cuts off the panel's refusal above it and allows interaction
             // itself, so the click goes through.
             b->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true, Selectable::SelectionState::Normal},
        {"disabled", [](Button* b, CanvasGroup*) { b->SetEnabled(false); }, false,
         Selectable::SelectionState::Normal},
        {"inactive", [](Button* b, CanvasGroup*) { b->gameObject()->SetActive(false); }, false,
         Selectable::SelectionState::Normal},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* panel = UI::CreateElement("Panel", canvas->transform());
        auto* group = panel->AddComponent<CanvasGroup>();
        auto* button = UI::CreateElement("Button", panel->transform())->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Add([&] { ++clicks; });
        c.change(button, group);
        // Called directly and not through the pointer, so panels left on the canvas by earlier
        // cases can't cover this button.
        button->Click();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(button->currentSelectionState(), c.state);
    }
}

TEST_F(UIControlsTest, InteractabilityFollowsEveryChangeOfTheGroupsAbove) {
    // Panel (a group) > Holder > Button; each control keeps the list of groups above it, so
    // it is asked once before each change.
    struct Tree {
        Canvas* canvas;
        CanvasGroup* group;
        GameObject* holder;
        Button* button;
    };
    struct GroupCase {
        const char* name;
        bool groupAllows;  // the panel group's flag before the change
        std::function<void(Tree&)> change;
        bool interactable;
    };
    const GroupCase cases[] = {
        {"the group's flag is cleared", true, [](Tree& t) { t.group->interactable = false; }, false},
        {"the group's flag is set", false, [](Tree& t) { t.group->interactable = true; }, true},
        {"a refusing group arrives between", true,
         [](Tree& t) { t.holder->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"a group between turns to ignore its parents", false,
         [](Tree& t) {
             auto* between = t.holder->AddComponent<CanvasGroup>();
             // Asking here makes the button take the new group into its list first. What is tested
             // next is then the flag alone changing on a group already listed.
             t.button->IsInteractable();
             between->ignoreParentGroups = true;
         },
         true},
        {"the group is disabled", false, [](Tree& t) { t.group->SetEnabled(false); }, true},
        {"the group's object is deactivated", false, [](Tree& t) { t.group->gameObject()->SetActive(false); }, true},
        {"the group is destroyed", false, [](Tree& t) { Destroy(t.group); }, true},
        {"the button moves out from under it", false,
         [](Tree& t) { t.button->transform()->SetParent(t.canvas->transform(), false); }, true},
        {"the button moves under another refusing group", true,
         [](Tree& t) {
             GameObject* other = UI::CreateElement("Other", t.canvas->transform());
             other->AddComponent<CanvasGroup>()->interactable = false;
             // The answer is renewed after the other group appears, so the move itself has to make
             // the kept list out of date.
             t.button->IsInteractable();
             t.button->transform()->SetParent(other->transform(), false);
         },
         false},
        // The groups are kept past changes under other roots: one comes first, then the change.
        {"a refusing group arrives after a change under another root", true,
         [](Tree& t) {
             UI::CreateCanvas("Elsewhere");
             // Brings the kept list up to date with the new canvas, so the group added next is the
             // one change left to notice.
             t.button->IsInteractable();
             t.holder->AddComponent<CanvasGroup>()->interactable = false;
         },
         false},
        {"the button moves to another root under a refusing group", true,
         [](Tree& t) {
             Canvas* elsewhere = UI::CreateCanvas("Elsewhere");
             elsewhere->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
             // Asked once more while still under the old root. The move then has to be noticed
             // although nothing changes in the new tree except the button's arrival.
             t.button->IsInteractable();
             t.button->transform()->SetParent(elsewhere->transform(), false);
         },
         false},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears what the case before built, the second canvas included, so the
        // resolution and the whole tree are set up again and no pointer from an earlier Tree is
        // used.
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Tree t{};
        t.canvas = UI::CreateCanvas("Canvas");
        GameObject* panel = UI::CreateElement("Panel", t.canvas->transform());
        t.group = panel->AddComponent<CanvasGroup>();
        t.group->interactable = c.groupAllows;
        t.holder = UI::CreateElement("Holder", panel->transform());
        t.button = UI::CreateElement("Button", t.holder->transform())->AddComponent<Button>();
        // More than a check of the starting state: this question fills the button's list of
        // groups. Without it the change would be seen by a first look, and a stale list would go
        // unnoticed.
        EXPECT_EQ(t.button->IsInteractable(), c.groupAllows);
        c.change(t);
        // No frame runs between the change and this question, so even a destroyed group has to
        // stop counting at once.
        EXPECT_EQ(t.button->IsInteractable(), c.interactable);
        // The static query must agree with the button's own answer, whichever of the two is asked.
        EXPECT_EQ(CanvasGroup::GroupsAllowInteraction(t.button->gameObject()), c.interactable);
    }
}

TEST_F(UIControlsTest, TextKeepsMarkupAndLimitsVisibleCharacters) {
    auto* text = UI::CreateElement("Label", canvas->transform())->AddComponent<Text>();
    text->SetText("<color=#50BC31>+15</color> Été");
    EXPECT_EQ(text->text(), "<color=#50BC31>+15</color> Été");
    EXPECT_EQ(text->parsedText(), "+15 Été");
    // Characters are counted, not bytes: the tags are gone, and the two accented letters take two
    // bytes each in UTF-8, so 9 bytes are 7 characters.
    EXPECT_EQ(text->characterCount(), 7);
    // A plain field with no setter, so the limit has to be applied when the visible text is read.
    // It counts parsed characters, and 5 ends just after the accented capital without splitting
    // it.
    text->maxVisibleCharacters = 5;
    EXPECT_EQ(text->visibleText(), "+15 É");
    text->maxVisibleCharacters = 0;
    EXPECT_EQ(text->visibleText(), "");
    text->richText = false;
    // Zero hides everything, while -1 means no limit. With rich text off the tags count as
    // ordinary text and are shown.
    text->maxVisibleCharacters = -1;
    EXPECT_EQ(text->visibleText(), text->text());
    text->SetText("a < b > c");  // not a tag
    // The text was set while markup was off, so switching it on has to parse the text already
    // there.
    text->richText = true;
    EXPECT_EQ(text->parsedText(), "a < b > c");
}

TEST_F(UIControlsTest, FillAmountAndAlphaAreClamped) {
    auto* image = UI::CreateElement("Bar", canvas->transform())->AddComponent<Image>();
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    // The 1 paired with NaN is not used: the expected value is replaced by 0.5 below.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {-1, 0}, {2, 1}, {kNaN, 1}}) {
        // Back to 0.5 each time, a value no finite case expects, so a setter that ignored its
        // input would be caught and a refused NaN can be told from one clamped to 0 or 1.
        image->SetFillAmount(0.5f);
        group->SetAlpha(0.5f);
        image->SetFillAmount(in);
        group->SetAlpha(in);
        float expected = std::isnan(in) ? 0.5f : out;
        EXPECT_FLOAT_EQ(image->fillAmount(), expected);
        EXPECT_FLOAT_EQ(group->alpha(), expected);
    }
    auto* child = UI::CreateElement("Child", image->transform())->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    child->SetAlpha(0.5f);
    // Alphas multiply down the tree: 0.5 * 0.5 = 0.25. Ignoring the parents leaves just the
    // child's own 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(child->gameObject()), 0.25f);
    child->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(child->gameObject()), 0.5f);
}

TEST_F(UIControlsTest, ScrollRectNormalizedPosition) {
    RectTransform* view = Box(canvas->transform(), "View", 0, 0, 400, 400);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = RectTransform::Of(UI::CreateElement("Content", view->transform()));
    // Stretched across the view's width but pinned to its top edge, so the size delta's y is the
    // full height of 1000. With the pivot also at the top, an anchored y of 0 lines up both top
    // edges.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top shown
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The hidden part is 1000 - 400 = 600, so the bottom is reached at y = 600 and the middle at
    // 300.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);

    // Pushed past the end with inertia, it springs back inside and stops.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The content stands at 300 here, half-way, and the speed carries it towards the end at 600,
    // where the velocity has to drop to zero too.
    scroll->SetVelocity({0, 5000});
    Engine::StepSeconds(5.0);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    scroll->SetVelocity({0, -300});
    scroll->StopMovement();
    // At 60 frames a second a speed of 300 would carry the content about 15 px in three frames, so
    // a stop that failed would show.
    Engine::StepFrames(3);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
}

TEST_F(UIControlsTest, TweenShortcutsAnimateAndEndWithTheirTarget) {
    auto* group = UI::CreateElement("Panel", canvas->transform())->AddComponent<CanvasGroup>();
    auto* image = UI::CreateElement("Icon", group->transform())->AddComponent<Image>();
    RectTransform* rect = image->rectTransform();
    group->SetAlpha(0);
    Tweens::Fade(*group, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::ColorTo(*image, Color::red(), 0.5f).SetEase(Ease::Linear);
    Tweens::AnchorPos(*rect, {100, 50}, 0.5f).SetEase(Ease::Linear);
    Tweens::SizeDelta(*rect, {10, 10}, 0.5f).SetEase(Ease::Linear);
    // Twice the length of the tweens, so this also shows that the values hold after the end.
    Engine::StepSeconds(1.0);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(image->color(), Color::red());
    ExpectNear2(rect->anchoredPosition(), {100, 50});
    ExpectNear2(rect->sizeDelta(), {10, 10});

    Tween fade = Tweens::Fade(*image, 0.0f, 1.0f);
    // Just the new fade counts: the finished colour tween on the same image must no longer be
    // listed.
    EXPECT_EQ(Tweens::CountTweensOf(image), 1);
    Destroy(image->gameObject());
    // Three frames are far less than the fade's one second, so it can't have ended by running out;
    // losing its target ended it.
    Engine::StepFrames(3);
    EXPECT_FALSE(fade.IsActive());
}

} // namespace
} // namespace enginetest
