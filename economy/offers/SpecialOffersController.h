#pragma once
// The special offers that are running: their countdowns (also across the time
// the game was closed or in the background), a HUD timer label for each, the
// queue that opens one offer panel at a time on a free screen, and the offers
// that may be bought only once. Other features ask whether an offer runs (the
// battle pass runs while its offer "battle_pass_0" does) and find an offer's
// HUD label to fly icons to.
//
// The offer panels are screens (a later layer): they reach the controller
// through ISpecialOfferPanel and register themselves when they are created.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/AdventureRecords.h"
#include "core/save/Database.h"
#include "core/save/SaveJson.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"

namespace game {

SAVE_RECORD(ActiveSpecialOffer, Id, ActiveDuration)

/// What the controller needs of an offer screen.
class ISpecialOfferPanel {
public:
    virtual ~ISpecialOfferPanel() = default;
    /// The offer's id (also its store product).
    virtual const std::string& OfferId() const = 0;
    virtual void DisplayOffer() = 0;
    virtual void CloseOffer() = 0;
    virtual bool IsOfferOpen() const = 0;
    /// The offer was started (again): the screen starts its own state over.
    virtual void ResetOffer() = 0;
    /// The offer's product is an owned non-consumable.
    virtual bool IsNonConsumablePurchased() = 0;
    /// Refreshes the shown countdown (the controller calls it each frame for the panel on display).
    virtual void UpdateTimerView() = 0;
};

/// The HUD timer label of one running offer. It is bound to its offer by id, so it shows
/// the controller's countdown as it runs.
class SpecialOfferHUDLabel : public engine::ComponentT<SpecialOfferHUDLabel> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> Timer;
    /// The dot; only the battle pass drives it.
    engine::Ref<engine::GameObject> Notification;

    /// The id of the running offer it shows.
    std::string specialOfferId;

    /// The running offer it shows, or null once it ended.
    const ActiveSpecialOffer* activeSpecialOffer() const;
    /// Binds the label to the offer: icon, timer, button.
    void Init(const ActiveSpecialOffer& offer);
    /// The timer text from the offer's seconds left.
    void RefreshTimer();
    /// The button: shows the offer's panel again.
    void OnSelect();
    /// After the first close of a panel whose offer a level-up started: the label flies to the centre.
    void OnFirstClose(const std::string& id);

protected:
    void OnDestroy() override;

private:
    bool subscribed_ = false;
    /// The timer text last written and the whole seconds it shows.
    struct ShownTimer {
        int seconds = 0;
        std::string text;
    };
    std::optional<ShownTimer> shown_;
};

class SpecialOffersController : public MonoBehaviourSingleton<SpecialOffersController> {
public:
    static constexpr const char* kActiveOffersKey = "active_offers";
    static constexpr const char* kActiveOfferTimeKey = "active_offer_time";
    static constexpr const char* kDontDisplayPrefix = "dont_display_offer_";
    /// More running offers than this and level-ups start no new one.
    static constexpr size_t kMostOffers = 3;

    struct PanelEntry {
        ISpecialOfferPanel* panel = nullptr;
        engine::Ref<engine::Object> object;
        bool Alive() const { return panel != nullptr && static_cast<bool>(object); }
    };

    // ---- authored ----
    engine::PrefabRef SpecialOfferHUDLabelPrefab;
    engine::Ref<engine::Transform> SpecialOfferHUDLabelContainer;

    // ---- state ----
    std::vector<PanelEntry> SpecialOfferPanels;
    /// The running offers, in activation order.
    std::vector<ActiveSpecialOffer> ActiveSpecialOffers;
    /// One label per running offer.
    std::vector<engine::Ref<SpecialOfferHUDLabel>> SpecialOfferHUDLabels;
    std::vector<PanelEntry> OfferDisplayQueue;
    PanelEntry DisplayingOffer;

    /// Raised when an offer panel closes for the first time after a level-up started its
    /// offer, with the offer id; the offer's label answers with its focus flight.
    engine::Event<const std::string&> onFirstClose;

    /// Set once the first scene with the controller has been unloaded: from then on a
    /// registering panel whose offer runs does not open again by itself.
    static bool& ShownFirstTime();

    void AddOfferPanel(ISpecialOfferPanel& panel, engine::Object* object);
    /// Moves on whenever any controller's AddOfferPanel, the one writer of SpecialOfferPanels,
    /// changes its list. One count for every controller, so a check that compares it reads it
    /// without reaching the manager; never reset (it is only compared with itself).
    static uint64_t panelsVersion() { return panelsVersion_; }
    /// Queues the panel and starts its offer (nothing for a buy-once offer already taken).
    void AddOfferToDisplayQueue(ISpecialOfferPanel& panel);
    /// Queues the first registered panel of the offer.
    void ShowOffer(std::string_view offerId);
    /// The offer was bought or completed.
    void OnRewardSpecialOffer(ISpecialOfferPanel* panel, const SpecialOfferData& row);

    /// The running offer with that id, or null.
    const ActiveSpecialOffer* GetActiveOffer(std::string_view id) const;
    bool IsOfferActive(std::string_view id) const { return GetActiveOffer(id) != nullptr; }
    /// More than kMostOffers offers run.
    bool IsTooManyOffers() const { return ActiveSpecialOffers.size() > kMostOffers; }
    /// The HUD label whose offer has that id, or null.
    SpecialOfferHUDLabel* GetHudLabel(std::string_view id) const;
    /// The first registered panel of type P, or null.
    template <class P> P* GetPanel() const {
        for (const PanelEntry& entry : SpecialOfferPanels)
            if (entry.Alive())
                if (P* panel = dynamic_cast<P*>(entry.panel)) return panel;
        return nullptr;
    }
    /// The first registered panel of the offer, or null.
    ISpecialOfferPanel* GetPanel(std::string_view offerId) const;
    /// The label container's canvas group: shown or hidden, interactable as given.
    void SetHUDInterctability(bool interactable);
    void CleanupDislayQueue() { OfferDisplayQueue.clear(); }
    /// "dont_display_offer_" + id: a buy-once offer was taken.
    static bool IsNeverShownAgain(std::string_view offerId);

    /// Starts an offer as its panel's level-up would, without queueing a panel (the console).
    bool StartOffer(std::string_view offerId);
    /// Counts the wall-clock time since the timers were last counted (start and resume).
    void UpdateActiveOfferTimers();

protected:
    void AwakeSingleton() override;
    void OnSceneUnloaded(engine::Scene scene) override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPause(bool pause);
    void UpdateActiveOffers();
    void UpdateDisplayOfferQueue();
    void AddActiveOffer(const std::string& id);
    void RemoveActiveOffer(const std::string& id);
    void BuildSpecialOfferHUD(const ActiveSpecialOffer& offer);
    /// Seconds of wall clock since the last count (never negative); stores now as the last count.
    double TakeElapsed();
    void Save();

    bool listeningPause_ = false;
    static inline uint64_t panelsVersion_ = 0;
    /// Both are read and written every frame an offer runs.
    Database::Slot offersSlot_{kActiveOffersKey, true};
    Database::Slot countTimeSlot_{kActiveOfferTimeKey, true};
    /// The list last stored in offersSlot_ (the slot shares it).
    std::shared_ptr<std::vector<ActiveSpecialOffer>> saved_;
};

} // namespace game
