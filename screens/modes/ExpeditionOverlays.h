#pragma once
// The two short banners of a generated level: one when the level is built,
// one when its objective is reached. Expeditions and hunting grounds share them.
#include "screens/results/TimedOverlay.h"

namespace game {

class ExpeditionStartOverlay : public TimedOverlay<ExpeditionStartOverlay> {};
class ExpeditionEndOverlay : public TimedOverlay<ExpeditionEndOverlay> {};

/// Displays the banner of the scene, when it has one.
void DisplayExpeditionStartOverlay();
void DisplayExpeditionEndOverlay();

} // namespace game
