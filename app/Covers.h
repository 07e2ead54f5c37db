#pragma once
// What stands between a player and the camp now: the message dialogs and the
// consent screen on screen (they are no panels, so the open-panel registry
// does not know them), the dialog or panel a touch lands on instead of the
// camp, and what holds the player still. For `show panels`, `walk`'s errors
// and the default run, which answers the dialogs it understands.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace app {

struct ShownDialog {
    /// Its object, and that object's name as its controls' paths show it ("ConfirmationPanel").
    engine::Ref<engine::GameObject> object;
    std::string name;
    /// Its title, when it has one ("Oops!").
    std::string title;
    /// Its text, when it has one.
    std::string text;
    /// The button that answers a message which only asks to be read ("OK"); none for a
    /// question (yes or no, watch a video), which is the player's to decide.
    engine::Ref<engine::Button> acknowledge;
};

/// The dialogs shown now, in the order they are drawn (the last on top).
std::vector<ShownDialog> ShownDialogs();

/// The dialog or panel that takes a touch at `point` instead of the camp, named for a
/// person ("the dialog ConfirmationPanel \"Oops!\"", "the panel levelup_panel", or the
/// top-level element under the canvas); "" when the touch reaches the camp.
std::string CoverAt(engine::Vector2 point);

/// What holds the player still now, named the same way (an open dialog or panel, the
/// dialogue, a camera highlight, the growing land circle); "" when nothing does.
std::string WhatHoldsThePlayer();

} // namespace app
