/*
 * Counts running offers down against the wall clock, keeps a HUD label for each where a container
 * is set, and opens queued offer panels one by one on a free screen. Waking restores the saved
 * list and takes off the time away; after that the per-frame update counts, refreshes the labels,
 * drops ended offers and saves. Panels register themselves, and showing one both queues it and
 * starts its offer. All counting goes through a single stored time, so the same stretch is not
 * subtracted twice. Labels hold an offer's id rather than a pointer and ask the controller for the
 * rest.
 */
#include "economy/offers/SpecialOffersController.h"

#include <algorithm>
#include <memory>

#include "core/ProcessLocal.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/session/PlayerData.h"
#include "core/util/ConversionUtils.h"
#include "core/util/SameText.h"
#include "core/util/Utils.h"
#include "economy/iap/IAPManager.h"
#include "engine/math/Mathf.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Clock.h"
#include "engine/util/Debug.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game {

// ---- the HUD label ----

const ActiveSpecialOffer* SpecialOfferHUDLabel::activeSpecialOffer() const {
    // Resolved through the controller on each call, so the answer turns null by itself once the
    // offer is removed from the list.
    const SpecialOffersController* offers =
        SpecialOffersController::HasInstance() ? SpecialOffersController::Instance() : nullptr;
    return offers != nullptr ? offers->GetActiveOffer(specialOfferId) : nullptr;
}

// May run again on the same label: the click handler is removed before it is added, and
// subscribed_ guards the event, so neither is registered twice. The id must be set before
// RefreshTimer, which finds the countdown through it, and the offer must already be in the
// controller's list.
void SpecialOfferHUDLabel::Init(const ActiveSpecialOffer& offer) {
    specialOfferId = offer.Id;
    const SpecialOfferData* row = DataLoader::Instance().GetSpecialOfferData(offer.Id);
    if (Icon && row != nullptr) Icon->sprite = Utils::GetIcon(row->hudIcon);
    if (Button) {
        Button->onClick.Remove(this, &SpecialOfferHUDLabel::OnSelect);
        Button->onClick.Add(this, &SpecialOfferHUDLabel::OnSelect);
    }
    if (Notification) Notification->SetActive(false);
    RefreshTimer();
    if (!subscribed_)
        if (SpecialOffersController* offers = SpecialOffersController::Instance()) {
            offers->onFirstClose.Add(this, &SpecialOfferHUDLabel::OnFirstClose);
            subscribed_ = true;
        }
}

void SpecialOfferHUDLabel::RefreshTimer() {
    if (!Timer) return;
    const ActiveSpecialOffer* offer = activeSpecialOffer();
    if (offer == nullptr) {
        // The remembered value goes with the text, so an offer started later under this id is
        // formatted afresh.
        Timer->SetText(std::string());
        shown_.reset();
        return;
    }
    // The text is the whole seconds left: it is formatted again only when they change, or
    // when other code has written over it since.
    const int seconds = engine::Mathf::RoundToInt(offer->ActiveDuration);
    if (shown_ && shown_->seconds == seconds && SameText(Timer->text(), shown_->text)) return;
    shown_ = ShownTimer{seconds, ConversionUtils::ToDynamicTimer(seconds)};
    Timer->SetText(shown_->text);
}

void SpecialOfferHUDLabel::OnSelect() {
    // The click does not open the panel itself. ShowOffer queues it, and the controller's Update
    // opens it once no other panel is open.
    if (SpecialOffersController* offers = SpecialOffersController::Instance()) offers->ShowOffer(specialOfferId);
}

void SpecialOfferHUDLabel::OnFirstClose(const std::string& id) {
    // Each subscribed label hears the event for any offer, so it answers to its own id alone. The
    // empty check keeps a label that has no id yet from matching an empty one.
    if (id.empty() || id != specialOfferId) return;
    GameUtils::FocusAnimateUI(transform(), nullptr);
}

void SpecialOfferHUDLabel::OnDestroy() {
    if (subscribed_ && SpecialOffersController::HasInstance())
        if (SpecialOffersController* offers = SpecialOffersController::Instance())
            offers->onFirstClose.Remove(this, &SpecialOfferHUDLabel::OnFirstClose);
    subscribed_ = false;
}

// ---- the controller ----

bool& SpecialOffersController::ShownFirstTime() {
    // Kept outside the instance, so a controller made for a later scene still sees the value an
    // earlier one set.
    static ProcessLocal<bool> value{"SpecialOffersController::ShownFirstTime", false};
    return *value;
}

bool SpecialOffersController::IsNeverShownAgain(std::string_view offerId) {
    // A missing key reads as false: an offer counts as available until OnRewardSpecialOffer marks
    // it.
    return Database::Instance().GetData(kDontDisplayPrefix + std::string(offerId), false);
}

// The order matters: the list is cleaned, the time away is taken off, and then the labels are
// built. An offer that ran out while the game was closed is gone by then and gets no label.
void SpecialOffersController::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    auto saved = Database::Instance().GetData(kActiveOffersKey, std::make_shared<std::vector<ActiveSpecialOffer>>());
    ActiveSpecialOffers = saved ? *saved : std::vector<ActiveSpecialOffer>();
    // A damaged save: an offer the sheet no longer has, or one listed twice, is dropped.
    std::vector<ActiveSpecialOffer> kept;
    for (const ActiveSpecialOffer& offer : ActiveSpecialOffers) {
        const bool known = DataLoader::Instance().GetSpecialOfferData(offer.Id) != nullptr;
        // The first entry of an id wins: A, B, A becomes A, B. Two entries would break the pairing
        // with labels, since RemoveActiveOffer erases one entry but the labels of that id
        // together.
        const bool twice = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.Id == offer.Id; });
        if (!known || twice) {
            engine::Debug::LogWarning("active_offers: the offer \"" + offer.Id + "\" in the save is " +
                                      (known ? "listed twice" : "not in the special offers sheet") +
                                      "; it is dropped");
            continue;
        }
        kept.push_back(offer);
    }
    ActiveSpecialOffers = std::move(kept);
    UpdateActiveOfferTimers();
    for (const ActiveSpecialOffer& offer : ActiveSpecialOffers) BuildSpecialOfferHUD(offer);
    SceneAttachment::ListenPause(this, &SpecialOffersController::OnPause);
    listeningPause_ = true;
}

// Reading the time also moves the stored count time to now, so the caller must take the result off
// the running offers or drop it on purpose. With nothing stored yet, now stands in for the last
// count and the result is zero.
double SpecialOffersController::TakeElapsed() {
    const engine::DateTime now = engine::Clock::UtcNow();
    const engine::DateTime last = countTimeSlot_.Get(now);
    countTimeSlot_.Set(now);
    // A clock set back counts as no time at all, never as time gained.
    return std::max(0.0, (now - last).TotalSeconds());
}

void SpecialOffersController::UpdateActiveOfferTimers() {
    const double elapsed = TakeElapsed();
    // The ids are gathered first because RemoveActiveOffer erases from the list this loop walks.
    std::vector<std::string> ended;
    for (ActiveSpecialOffer& offer : ActiveSpecialOffers) {
        // After 600 seconds away, an offer with 3600 left goes on with 3000, while one with 300
        // left reaches -300 and ends. One that lands on exactly zero stays until the next count.
        offer.ActiveDuration = static_cast<float>(static_cast<double>(offer.ActiveDuration) - elapsed);
        if (offer.ActiveDuration < 0) ended.push_back(offer.Id);
    }
    for (const std::string& id : ended) RemoveActiveOffer(id);
    // Saved even when nothing ended: the count time has already moved, and the shortened durations
    // have to be stored with it.
    Save();
}

void SpecialOffersController::OnPause(bool pause) {
    // Pausing needs no work. The count time stays at the last count, so the resume takes off the
    // whole gap in one step.
    if (!pause) UpdateActiveOfferTimers();
}

void SpecialOffersController::Update() {
    // While one of these animations plays, or until the store is initialised, neither the timers
    // nor the queue move. The time is not lost: the next count still measures from the stored
    // time, so a five second animation comes off at once afterwards.
    if (CameraHighlightController::HasInstance())
        if (CameraHighlightController* camera = CameraHighlightController::Instance())
            if (camera->IsAnimating()) return;
    if (CircleLandController::IsCircleAnimating() || !IAPManager::IAPInitialized()) return;
    UpdateActiveOffers();
    UpdateDisplayOfferQueue();
}

void SpecialOffersController::UpdateActiveOffers() {
    // The count time grows old while nothing runs; AddActiveOffer brings it up to date before it
    // adds the first offer.
    if (ActiveSpecialOffers.empty()) return;
    // The wall clock's time since the last count, not the frame's: a clock moved on while
    // the game runs (or a frame held by a long load) counts as time the offers ran.
    const double elapsed = TakeElapsed();
    std::vector<std::string> ended;
    for (ActiveSpecialOffer& offer : ActiveSpecialOffers) {
        offer.ActiveDuration = static_cast<float>(static_cast<double>(offer.ActiveDuration) - elapsed);
        if (offer.ActiveDuration < 0) ended.push_back(offer.Id);
    }
    for (const auto& label : SpecialOfferHUDLabels)
        if (label) label->RefreshTimer();
    // Each removal saves the whole list, with the new seconds of the offers that stay, so the
    // plain save below is needed only when none ended.
    for (const std::string& id : ended) RemoveActiveOffer(id);
    // The seconds left go with the count time they were counted to: saved apart, a kill
    // would give back all the time run since the last start or end of an offer.
    if (ended.empty()) Save();
}

void SpecialOffersController::UpdateDisplayOfferQueue() {
    // An entry whose object was destroyed is forgotten without a call, because its raw panel
    // pointer can no longer be used. A closed panel is forgotten too.
    if (DisplayingOffer.Alive()) {
        DisplayingOffer.panel->UpdateTimerView();
        if (!DisplayingOffer.panel->IsOfferOpen()) DisplayingOffer = {};
    } else {
        DisplayingOffer = {};
    }
    std::erase_if(OfferDisplayQueue, [](const PanelEntry& e) { return !e.Alive(); });
    // Any open panel holds the queue back, not just an offer's. Waiting entries keep their order.
    if (SceneCache::Instance().IsAnyPanelOpen() || OfferDisplayQueue.empty()) return;
    DisplayingOffer = OfferDisplayQueue.front();
    OfferDisplayQueue.erase(OfferDisplayQueue.begin());
    // An owned product is not offered again: its offer ends instead, and the next queued panel
    // gets its turn in a later update. The id is copied because the entry that leads to the panel
    // is cleared before the removal.
    if (DisplayingOffer.panel->IsNonConsumablePurchased()) {
        const std::string id = DisplayingOffer.panel->OfferId();
        DisplayingOffer = {};
        RemoveActiveOffer(id);
        return;
    }
    DisplayingOffer.panel->DisplayOffer();
}

void SpecialOffersController::AddOfferPanel(ISpecialOfferPanel& panel, engine::Object* object) {
    // A dead entry does not count as listed, so a new panel that happens to get the address of a
    // destroyed one can still register.
    const bool listed = std::any_of(SpecialOfferPanels.begin(), SpecialOfferPanels.end(),
                                    [&](const PanelEntry& e) { return e.panel == &panel && e.Alive(); });
    if (listed) return;
    std::erase_if(SpecialOfferPanels, [](const PanelEntry& e) { return !e.Alive(); });
    SpecialOfferPanels.push_back({&panel, engine::Ref<engine::Object>(object)});
    ++panelsVersion_;
    // Until the first scene unload, a panel whose offer is already running, for instance from the
    // save, queues itself here. Later panels just register.
    if (!ShownFirstTime() && IsOfferActive(panel.OfferId())) ShowOffer(panel.OfferId());
}

void SpecialOffersController::AddOfferToDisplayQueue(ISpecialOfferPanel& panel) {
    if (IsNeverShownAgain(panel.OfferId())) return;
    const bool queued = std::any_of(OfferDisplayQueue.begin(), OfferDisplayQueue.end(),
                                    [&](const PanelEntry& e) { return e.panel == &panel; });
    // The registered entry is copied because it carries the object reference that Alive checks. A
    // panel already waiting is not added twice, so two quick clicks on a label open it once.
    if (!queued) {
        for (const PanelEntry& entry : SpecialOfferPanels)
            if (entry.panel == &panel && entry.Alive()) OfferDisplayQueue.push_back(entry);
    }
    AddActiveOffer(panel.OfferId());
}

void SpecialOffersController::ShowOffer(std::string_view offerId) {
    // Without a live registered panel nothing happens, so the offer is not started this way
    // either. StartOffer does not need a panel.
    if (ISpecialOfferPanel* panel = GetPanel(offerId)) AddOfferToDisplayQueue(*panel);
}

bool SpecialOffersController::StartOffer(std::string_view offerId) {
    if (IsNeverShownAgain(offerId)) return false;
    AddActiveOffer(std::string(offerId));
    // True also when the offer was already running; false when the sheet has no row for it or its
    // duration is not positive.
    return IsOfferActive(offerId);
}

void SpecialOffersController::AddActiveOffer(const std::string& id) {
    // A running offer keeps its countdown; showing its panel again does not restart it.
    if (IsOfferActive(id)) return;
    const SpecialOfferData* row = DataLoader::Instance().GetSpecialOfferData(id);
    if (row == nullptr || row->activeDuration <= 0) return;
    // With no offer running the stored count time is old: the new offer starts from now.
    if (ActiveSpecialOffers.empty()) (void)TakeElapsed();
    // Added before the label is built, since the label's Init reads the countdown back from this
    // list and would show an empty timer otherwise.
    ActiveSpecialOffers.push_back({id, static_cast<float>(row->activeDuration)});
    BuildSpecialOfferHUD(ActiveSpecialOffers.back());
    Save();
    if (ISpecialOfferPanel* panel = GetPanel(id)) panel->ResetOffer();
    // A started offer (and the state its panel reset) survives a kill right after it.
    PlayerData::Save();
}

// The id is still read after the erase, so it must not refer to the Id inside the list. The
// callers pass copies or the sheet row's id.
void SpecialOffersController::RemoveActiveOffer(const std::string& id) {
    auto it = std::find_if(ActiveSpecialOffers.begin(), ActiveSpecialOffers.end(),
                           [&](const ActiveSpecialOffer& o) { return o.Id == id; });
    if (it == ActiveSpecialOffers.end()) return;
    ActiveSpecialOffers.erase(it);
    for (auto label = SpecialOfferHUDLabels.begin(); label != SpecialOfferHUDLabels.end();) {
        // References to labels already destroyed are swept out in the same pass.
        if (!*label || (*label)->specialOfferId == id) {
            if (*label) {
                // Gone from the layout at once, so the labels left close up this frame.
                (*label)->gameObject()->SetActive(false);
                engine::Destroy((*label)->gameObject());
            }
            label = SpecialOfferHUDLabels.erase(label);
        } else {
            ++label;
        }
    }
    Save();
}

void SpecialOffersController::BuildSpecialOfferHUD(const ActiveSpecialOffer& offer) {
    // Without a container the offer still runs and counts down, just with no label.
    if (!SpecialOfferHUDLabelContainer) return;
    std::string error;
    engine::GameObject* object =
        engine::Prefabs::Instantiate(SpecialOfferHUDLabelPrefab.id, SpecialOfferHUDLabelContainer.Get(), &error);
    SpecialOfferHUDLabel* label = object != nullptr ? object->GetComponent<SpecialOfferHUDLabel>() : nullptr;
    if (label == nullptr) {
        engine::Debug::LogError("SpecialOffersController: the label template \"" + SpecialOfferHUDLabelPrefab.id +
                                "\" " + (object == nullptr ? "did not load: " + error : "has no SpecialOfferHUDLabel"));
        // An instance without the label component would stay in the row as a stray, so it is
        // destroyed.
        if (object != nullptr) engine::Destroy(object);
        return;
    }
    // Named by its offer, so a player (and the console's `press`) finds it by the offer id.
    object->SetName(offer.Id);
    label->Init(offer);
    SpecialOfferHUDLabels.emplace_back(label);
}

void SpecialOffersController::OnRewardSpecialOffer(ISpecialOfferPanel* panel, const SpecialOfferData& row) {
    // Empties the whole queue, so panels of other offers that were waiting do not open after the
    // reward until they are queued again.
    CleanupDislayQueue();
    if (panel != nullptr && DisplayingOffer.panel == panel) DisplayingOffer = {};
    // From now on AddOfferToDisplayQueue and StartOffer refuse this id. An offer without the flag
    // may be started again later.
    if (row.buyOnlyOnce) Database::Instance().SetData(kDontDisplayPrefix + row.id, true, true);
    RemoveActiveOffer(row.id);
}

// The pointer leads into the list and holds only until an offer is added or removed, so look it up
// again rather than keep it.
const ActiveSpecialOffer* SpecialOffersController::GetActiveOffer(std::string_view id) const {
    for (const ActiveSpecialOffer& offer : ActiveSpecialOffers) {
        if (SameText(offer.Id, id)) return &offer;
    }
    return nullptr;
}

SpecialOfferHUDLabel* SpecialOffersController::GetHudLabel(std::string_view id) const {
    for (const auto& label : SpecialOfferHUDLabels) {
        if (label && SameText(label->specialOfferId, id)) return label.Get();
    }
    return nullptr;
}

ISpecialOfferPanel* SpecialOffersController::GetPanel(std::string_view offerId) const {
    for (const PanelEntry& entry : SpecialOfferPanels)
        if (entry.Alive() && entry.panel->OfferId() == offerId) return entry.panel;
    return nullptr;
}

void SpecialOffersController::SetHUDInterctability(bool interactable) {
    if (!SpecialOfferHUDLabelContainer) return;
    engine::CanvasGroup* group = SpecialOfferHUDLabelContainer->gameObject()->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = SpecialOfferHUDLabelContainer->gameObject()->AddComponent<engine::CanvasGroup>();
    // The container stays active while hidden, so its labels keep their place and their timers go
    // on being refreshed.
    group->SetAlpha(interactable ? 1.0f : 0.0f);
    group->interactable = interactable;
    group->blocksRaycasts = interactable;
}

void SpecialOffersController::Save() {
    // Saved every frame while an offer runs: the list the slot holds is brought up to date
    // in place, unless the slot lost it or someone else shares it.
    if (saved_ && saved_.use_count() == 2 && offersSlot_.Holds(saved_.get())) {
        // Two owners means just this controller and the slot, so a change made in place reaches
        // the stored list and nobody else's.
        std::vector<ActiveSpecialOffer>& kept = *saved_;
        // An offer came or went: the contents are replaced, but the list object stays the one the
        // slot holds.
        if (kept.size() != ActiveSpecialOffers.size()) {
            kept = ActiveSpecialOffers;
            return;
        }
        // Mostly only the seconds left moved: an id is copied only where it differs. These are
        // the record's two fields; a third would have to be copied here too.
        struct IdAndSeconds {
            std::string id;
            float seconds;
        };
        // The local struct serves only as a measure: a record whose size departs from these two
        // fields stops the build.
        static_assert(sizeof(ActiveSpecialOffer) == sizeof(IdAndSeconds));
        for (size_t i = 0; i < kept.size(); ++i) {
            if (!SameText(kept[i].Id, ActiveSpecialOffers[i].Id)) kept[i].Id = ActiveSpecialOffers[i].Id;
            kept[i].ActiveDuration = ActiveSpecialOffers[i].ActiveDuration;
        }
        return;
    }
    // Taken on the first save after waking and whenever the slot's list cannot be reused. Later
    // saves then find the two owners again.
    saved_ = std::make_shared<std::vector<ActiveSpecialOffer>>(ActiveSpecialOffers);
    offersSlot_.Set(saved_);
}

void SpecialOffersController::OnSceneUnloaded(engine::Scene scene) {
    ShownFirstTime() = true;
    MonoBehaviourSingleton::OnSceneUnloaded(scene);
    // The listener is removed here or in OnDestroy, whichever comes first; the cleared flag makes
    // the other skip it.
    if (listeningPause_ && SceneAttachment::HasInstance()) SceneAttachment::RemovePause(this, &SpecialOffersController::OnPause);
    listeningPause_ = false;
}

void SpecialOffersController::OnDestroy() {
    if (listeningPause_ && SceneAttachment::HasInstance()) SceneAttachment::RemovePause(this, &SpecialOffersController::OnPause);
    listeningPause_ = false;
}

// Only the authored references are listed. The offer id and the remembered timer text are filled
// at run time by Init and RefreshTimer.
STONECLAW_COMPONENT(SpecialOfferHUDLabel, FIELD(Icon), FIELD(Button), FIELD(Timer), FIELD(Notification));
STONECLAW_COMPONENT(SpecialOffersController, FIELD(SpecialOfferHUDLabelPrefab), FIELD(SpecialOfferHUDLabelContainer));

} // namespace game
