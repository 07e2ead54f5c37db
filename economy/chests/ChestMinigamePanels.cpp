// The games' panels, opened by their chests. The choice chest counts one more
// opened chest for the tasks (two in all); it tells its panel whether it was a
// video chest, whose take-all then goes by video even with a gem card.
#include "camp/tasks/TaskController.h"
#include "economy/chests/ChestMinigameController.h"
#include "screens/chests/ChestChoicePanel.h"
#include "screens/chests/ChestLuckyTrailPanel.h"
#include "screens/chests/ChestMultiplierPanel.h"
#include "screens/chests/ChestWheelPanel.h"

namespace game {

void ChestChoiceController::OpenPanel() {
    if (ChestChoicePanel* panel = ChestChoicePanel::Instance()) panel->Display(IsRV);
    TaskController::Instance().Track(TaskType::OpenChest, 1, std::nullopt);
}

void ChestLuckyTrailController::OpenPanel() {
    if (ChestLuckyTrailPanel* panel = ChestLuckyTrailPanel::Instance()) panel->Display();
}

void ChestMultiplierController::OpenPanel() {
    if (ChestMultiplierPanel* panel = ChestMultiplierPanel::Instance()) panel->Display();
}

void ChestWheelController::OpenPanel() {
    if (ChestWheelPanel* panel = ChestWheelPanel::Instance()) panel->Display();
}

} // namespace game
