#pragma once
// A chest that opens a game of chance instead of bursting: the player stands
// by it and presses the open button of its widget; once the screen is free it
// counts for the chest tasks, shows its game's panel and goes. One class per
// game: choice, lucky trail, multiplier, wheel.
#include "economy/chests/ChestController.h"
#include "engine/loop/Routine.h"

namespace game {

class ChestMinigameController : public engine::ComponentT<ChestMinigameController, ChestController> {
public:
    /// For the choice chest: its take-all goes by a video even when an offer costs gems.
    bool IsRV = false;
    /// The open button may be used: set when the chest has landed, cleared when opening starts.
    bool Interactable = false;

    bool IsPlayerActivated() const { return playerActivated_; }
    /// The game's name as the console and the widget tell it ("choice", "wheel", ...).
    virtual const char* GameName() const { return "minigame"; }

    /// The open button: starts the opening once.
    void Open();
    /// Destroys the chest; these chests never burst.
    float Reward(bool highlight) override;
    /// Waits for a free screen, counts the chest, shows the game's panel and destroys the chest.
    static engine::Routine TryOpen(engine::Ref<ChestMinigameController> self);
    /// The opening's own part: counts and shows the panel (the choice chest counts twice).
    virtual void OpenPanel() {}

protected:
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool playerActivated_ = false;
};

class ChestChoiceController : public engine::ComponentT<ChestChoiceController, ChestMinigameController> {
public:
    const char* GameName() const override { return "choice"; }
    void OpenPanel() override;
};

class ChestLuckyTrailController : public engine::ComponentT<ChestLuckyTrailController, ChestMinigameController> {
public:
    const char* GameName() const override { return "trail"; }
    void OpenPanel() override;
};

class ChestMultiplierController : public engine::ComponentT<ChestMultiplierController, ChestMinigameController> {
public:
    const char* GameName() const override { return "multiplier"; }
    void OpenPanel() override;
};

class ChestWheelController : public engine::ComponentT<ChestWheelController, ChestMinigameController> {
public:
    const char* GameName() const override { return "wheel"; }
    void OpenPanel() override;
};

} // namespace game
