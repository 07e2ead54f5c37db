#pragma once
// The consent step of the boot scene. It tries the consent-form service first;
// when that has no form to show or fails, it takes the consent the advert SDK
// already holds, and failing that shows the game's own consent screen, whose
// only way forward is its accept button.
//
// The service's callbacks only record its answer, and the panel acts on it in
// its next frame update (the fallback request may come from any thread).
#include <atomic>
#include <functional>
#include <memory>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class GDPRPanel : public engine::ComponentT<GDPRPanel> {
public:
    /// Runs once consent is given, with whether personalised adverts and analytics
    /// are allowed (the form's answer; true from the game's own screen).
    using AcceptCallback = std::function<void(bool consent)>;

    /// The panel of the current boot scene, or null.
    static GDPRPanel* Instance();

    /// The game's own consent screen and its accept button.
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Button> AcceptButton;

    /// Starts the consent flow; acceptCallback runs at most once, on the main thread.
    void Open(AcceptCallback acceptCallback);
    /// The accept button.
    void OnAccept();

    /// Raises the fallback request only; safe from any thread.
    void TryBuiltInConsentInThread();

protected:
    void Awake() override;
    void Update() override;

private:
    /// What the service callbacks hand to the frame update; shared with them, so a
    /// late answer after the panel is gone touches nothing of it.
    struct Answers {
        std::atomic<bool> showBultInConsent{false};
        std::atomic<bool> formAccepted{false};
        std::atomic<bool> personalised{false};
    };
    static void OnConsentInfoUpdated(const std::shared_ptr<Answers>& answers, bool ok);
    static void OnLoadConsentForm(const std::shared_ptr<Answers>& answers, bool ok, int formId);
    static void OnShowForm(const std::shared_ptr<Answers>& answers, bool ok);

    void Accept(bool consent);
    void SetShown(bool shown);

    AcceptCallback acceptCallback;
    bool maxHasUserConsent = false;
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
};

} // namespace game
