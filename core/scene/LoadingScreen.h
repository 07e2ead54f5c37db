#pragma once
// The full-screen cover that fades in and out over scene changes and adverts,
// on real time (the game's time scale does not slow it), with a callback when
// the fade ends. A fade-in holds the full cover for fadeinDelay x time seconds
// before it completes.
#include <functional>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class LoadingScreen : public MonoBehaviourSingleton<LoadingScreen> {
public:
    using Callback = std::function<void()>;

    /// The cover's root object.
    engine::Ref<engine::GameObject> Container;
    /// Whose alpha is the cover's opacity.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The normal cover contents, and those shown while an advert is prepared.
    engine::Ref<engine::GameObject> NormalContainer;
    engine::Ref<engine::GameObject> AdContainer;

    /// A fade is running.
    bool execute = false;
    /// The running fade covers the screen; as authored, whether the cover shows at start.
    bool fadeIn = false;
    /// The fade's progress.
    float currentValue = 0;
    /// Seconds of one full fade.
    float time = 0;
    /// Extra progress past full cover before a fade-in completes.
    float fadeinDelay = 0;
    /// Real time (seconds since start-up) when the fade last advanced.
    float lastTime = 0;

    /// Starts a fade, replacing one that runs (its callback is dropped). The delay
    /// counts only for a fade-in.
    void Fade(bool fadeIn, Callback callback, float time, float fadeinDelay);
    /// The same with the advert contents shown; ignored while a fade runs.
    void FadeAd(bool fadeIn, Callback callback, float time, float fadeinDelay);

protected:
    void AwakeSingleton() override;
    void Update() override;

private:
    void Begin(bool fadeIn, Callback callback, float time, float fadeinDelay, bool advert);
    void SetAlpha(float alpha);

    Callback callback;
};

} // namespace game
