/*
 * Checks when three kinds of dialog run their button callbacks, hide themselves and forget the
 * callbacks. MakeDialog builds a bare object tree for the panel type asked for, and the tests then
 * work through Show and button clicks. The order differs by panel: ConfirmationPanel runs the
 * callback and then hides, while YesNoPanel hides first, which decides whether a dialog shown
 * again from its own callback stays up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/FoundationFixture.h"
#include "core/scene/SceneCache.h"
#include "engine/object/GameObject.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/dialogs/RVConfirmationPanel.h"
#include "ui/dialogs/YesNoPanel.h"

namespace game {
namespace {

// Builds a dialog of type D with the fields that type needs. The if constexpr branches not taken
// are dropped at compile time, so a D without YesButton or Title still compiles. The object stays
// inactive until its fields are set.
template <class D>
D* MakeDialog() {
    auto* go = engine::GameObject::Create("Dialog");
    go->SetActive(false);
    auto* container = engine::GameObject::Create("Container");
    container->transform()->SetParent(go->transform());
    auto* dialog = go->AddComponent<D>();
    dialog->Container = container;
    auto button = [&](const char* name) {
        auto* b = engine::GameObject::Create(name);
        b->transform()->SetParent(container->transform());
        return engine::Ref<engine::Button>(b->AddComponent<engine::Button>());
    };
    auto label = [&](const char* name) {
        auto* t = engine::GameObject::Create(name);
        t->transform()->SetParent(container->transform());
        return engine::Ref<engine::Text>(t->AddComponent<engine::Text>());
    };
    if constexpr (std::is_same_v<D, ConfirmationPanel>) {
        dialog->ConfirmationButton = button("Confirm");
    } else {
        dialog->YesButton = button("Yes");
        dialog->NoButton = button("No");
    }
    if constexpr (!std::is_same_v<D, RVConfirmationPanel>) {
        dialog->Title = label("Title");
        dialog->Description = label("Description");
    }
    go->SetActive(true);
    return dialog;
}

class DialogTest : public testing::FoundationTest {};

TEST_F(DialogTest, ConfirmationRunsItsCallbackThenHidesAndNeverRegisters) {
    auto* dialog = MakeDialog<ConfirmationPanel>();
    EXPECT_FALSE(dialog->IsShown());
    std::vector<std::string> seen;
    // The callback notes the panel's state at the moment it runs, so "shown" proves that it comes
    // before the hide.
    dialog->Show("Oops!", "No internet", [&] { seen.push_back(dialog->IsShown() ? "shown" : "hidden"); });
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Title->text(), "Oops!");
    EXPECT_EQ(dialog->Description->text(), "No internet");
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
    dialog->ConfirmationButton->Click();
    EXPECT_EQ(seen, (std::vector<std::string>{"shown"}));
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(DialogTest, ACallbackThatShowsTheDialogAgainHasItsNewCallbackForgotten) {
    struct Case {
        const char* name;
        bool shownAfter;  // the re-shown dialog is still up once the first callback returned
    };
    // Counts runs of callbacks that were set from inside another callback. It must end at 0,
    // because the panel clears its callback after running it and so loses the one just set. It
    // sits outside the blocks because the lambdas in all three refer to it.
    int second = 0;
    {
        auto* dialog = MakeDialog<ConfirmationPanel>();
        dialog->Show("a", "b", [&] { dialog->Show("c", "d", [&] { ++second; }); });
        dialog->ConfirmationButton->Click();
        EXPECT_FALSE(dialog->IsShown()) << "the hide comes last";
        EXPECT_EQ(dialog->Title->text(), "c");
        dialog->Show("e", "f", nullptr);
        dialog->ConfirmationButton->Click();
    }
    {
        auto* dialog = MakeDialog<YesNoPanel>();
        dialog->Show("a", "b", [&] { dialog->Show("c", "d", [&] { ++second; }, nullptr); }, nullptr);
        // Yes hides the panel, runs the callback, which shows it again, and then clears the
        // callback. The panel is left up, but the second click has nothing to run.
        dialog->YesButton->Click();
        EXPECT_TRUE(dialog->IsShown()) << "the hide comes first";
        dialog->YesButton->Click();
    }
    {
        auto* dialog = MakeDialog<RVConfirmationPanel>();
        dialog->Show([&] { dialog->Show([&] { ++second; }, nullptr); }, nullptr);
        dialog->YesButton->Click();
        EXPECT_FALSE(dialog->IsShown());
    }
    EXPECT_EQ(second, 0);
}

TEST_F(DialogTest, TwoButtonDialogsRunOnlyThePressedCallbackAndKeepTheOther) {
    auto* dialog = MakeDialog<YesNoPanel>();
    int yes = 0, no = 0;
    dialog->Show("Delete?", "Really?", [&] { ++yes; }, [&] { ++no; });
    dialog->NoButton->Click();
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(dialog->IsShown());
    dialog->YesButton->Click();  // hidden: a button of an inactive object does nothing
    EXPECT_EQ(yes, 0);
    dialog->OnYes();  // the yes callback was kept
    EXPECT_EQ(yes, 1);
    // The call before used up the callback, so this one leaves the count at 1.
    dialog->OnYes();
    EXPECT_EQ(yes, 1);

    auto* rv = MakeDialog<RVConfirmationPanel>();
    rv->Show(nullptr, nullptr);
    rv->NoButton->Click();  // no callbacks: the button only closes
    EXPECT_FALSE(rv->IsShown());
}

} // namespace
} // namespace game
