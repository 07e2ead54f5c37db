#pragma once
// The one component of the boot scene: it prepares the services, waits for
// the player's advertising consent, lets the remote values arrive, migrates
// stored data of older versions, then opens the intro story (first start) or
// the camp.
#include <optional>

#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class BootLoader : public engine::ComponentT<BootLoader> {
public:
    static constexpr const char* INTRO_LOADED_KEY = "intro_story_loaded";
    static constexpr const char* INTRO_SCENE = "Game_Intro";
    static constexpr const char* CAMP_SCENE = "Game_Scene";

    /// Set once the player has consented.
    bool loadScene = false;

    /// The consent panel's accept callback. consent is the player's answer on
    /// personalised adverts and analytics (true from the game's own accept screen).
    void AllowSceneLoad(bool consent = true);
    /// Loads "Game_Scene" when the intro has been opened before; otherwise marks it
    /// opened (saved at the next forced save) and loads "Game_Intro".
    static void TryLoadIntroStory();

    /// The consent answer of this run, once the player has given it; the camp scene
    /// passes it on again.
    static std::optional<bool>& ConsentOutcome();

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Routine Boot(engine::Ref<BootLoader> self);
};

} // namespace game
