// The games' panels, opened by their chests.
#include "camp/tasks/TaskController.h"
#include "economy/chests/ChestMinigameController.h"

namespace game {

void ChestChoiceController::OpenPanel() {
    TaskController::Instance().Track(TaskType::OpenChest, 1, std::nullopt);
}

void ChestLuckyTrailController::OpenPanel() {}

void ChestMultiplierController::OpenPanel() {}

void ChestWheelController::OpenPanel() {}

} // namespace game
