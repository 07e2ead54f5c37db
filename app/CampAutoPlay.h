#pragma once
// The default run's player in the camp: plays the main road the way a person
// with the phone would, through the same input (a finger held and steered on
// the joystick area, taps on UI elements) and nothing else. It reads the game
// only to decide: a finished construction to collect, the open orders (the
// lowest building level first; one whose items all grow back gives way to the
// next), the nearest ready harvestable of an item an order still needs, the
// harvest tasks, where the order box is, what the widget offers. A long
// construction does not hold it: it goes to other work and comes back when the
// construction is done. Each decision is told as a "player: ..." line.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/Steering.h"
#include "core/ScriptableAssets.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
} // namespace engine

namespace game {
class DroppedEggController;
class BuildingController;
class HarvestableController;
class EnemyGroupController;
class SpecialOfferPanel;
class StackBox;
class TribeController;
} // namespace game

namespace app {

class CampAutoPlay {
public:
    /// Tells its decisions on `out`.
    explicit CampAutoPlay(std::ostream& out) : out_(out) {}
    CampAutoPlay(const CampAutoPlay&) = delete;
    CampAutoPlay& operator=(const CampAutoPlay&) = delete;

    /// The player's move before the next frame: at most one input change.
    void BeforeFrame();

private:
    enum class Step { Decide, Walk, Harvest, Deliver, Construct, Wait, Hunt, Hatch, Tribe, Grow, Idle, Chest, Boss, Invasion, Arena };

    /// What the player would do next, chosen from a look at the camp without moving.
    struct Plan {
        enum class Kind {
            Collect,          ///< tap complete on a finished construction
            Harvest,          ///< harvest `item` at `source` for the building's order
            Deliver,          ///< walk into the building's order box with what it carries
            CollectBox,       ///< walk into the stack box at `box`, which holds `item` the order needs
            WaitShown,        ///< an open building is out of sight for a moment
            HarvestTask,      ///< harvest at `source` for an open harvest task
            WaitRegrow,       ///< the building's items all grow back
            WaitConstruction, ///< stand by the building until its construction ends
            Idle,             ///< nothing to do until a level opens more (`why`)
        };
        Kind kind = Kind::Idle;
        game::BuildingController* building = nullptr;
        game::HarvestableController* source = nullptr;
        game::StackBox* box = nullptr;
        std::string item;
        int32_t missing = 0;
        int32_t held = 0;
        /// The carried items cover the whole order.
        bool covered = false;
        std::string why;
    };

    /// Tells what the adverts do on the screen: the banner coming and going, the
    /// countdown, an interstitial played. The player only watches them; true while an
    /// advert (or its fade) covers the screen.
    bool WatchAdverts();
    /// Taps Collect on a finished task's card; true when it tapped (or waits to tap).
    bool CollectTask();
    /// With nothing to do, taps "Auto" so idle play takes the rider; true when it did.
    bool HandToIdle(const std::string& why);
    /// While idle play has the rider: tells its steps, and takes the rider back when work waits.
    void TickIdle();
    /// A hunt, an egg, an order or a harvest task the player would go for now.
    bool WorkWaiting() const;
    /// The nearest herd the tasks want hunted, or one dropping the eggs a growth task needs
    /// (then `forEggs` is set); null when none.
    game::EnemyGroupController* FindHerd(bool* forEggs = nullptr) const;
    game::DroppedEggController* FindEgg() const;
    /// Answers the dialog on top when it only asks to be read (a message's OK); true while
    /// a dialog covers the screen.
    bool AnswerDialogs();
    /// Taps the dialogue, the level-up panel or the feature unlock overlay when one wants
    /// a tap; true when the screen belongs to one of them.
    bool AnswerOverlays();
    /// Closes an advert-removal offer that popped up: the default run buys nothing. Sets
    /// `anyOpen` when one of the panels it looks at is open (shown or not).
    bool CloseOffers(bool& anyOpen);
    /// Taps the revive overlay's revive (a video, free or gems) or gives up without gems;
    /// true while the overlay is open or the dead player waits for it.
    bool AnswerRevive();
    /// The perk offer that pops up after a level-up: the run keeps its gems and closes it.
    bool AnswerPerkOffer();
    /// A chest mini-game's panel: takes the free option once the game has settled; true while
    /// one is open.
    bool AnswerChestGames();
    /// Starts a hunt when a shown task needs kills and an open herd stands; true when it did.
    bool StartHunt();
    void TickHunt();
    /// Walks to an egg lying inside the land circle that the player can hatch (free, by a
    /// video, or with the gems held) and presses its widget's button.
    bool StartHatch();
    void TickHatch();
    /// Walks to a tribe of an open region that waits for its first meeting or has a task to
    /// claim; true when it set out.
    bool StartTribe();
    /// By the tribe: taps its widget's meeting or panel button once a tap there reaches it.
    void TickTribe();
    /// The button stays covered where the player stands: walks to the tribe's next stand, or
    /// leaves the tribe for a while after the last.
    void StepAsideFrom(game::TribeController& tribe);
    /// The tribe panel: claims the claimable task's row, else closes it; true while it is open.
    bool AnswerTribePanel();
    /// Walks to an open boss cave while a ticket is held (not right after a fight there);
    /// true when it set out.
    bool StartBoss();
    /// At the cave: taps Enter on its widget.
    void TickBoss();
    /// The boss entrance panel: Enter when the player came to fight, else Close; true while open.
    bool AnswerBossPanel();
    /// In a boss fight: bites the nearest enemy, Continue on the win panel, and leaves (yes)
    /// once it has fought long enough; true while the fight has the screen.
    bool PlayBossFight();
    /// Walks to the unlocked arena building while an attempt is left (not right after a
    /// match); true when it set out.
    bool StartArena();
    /// In the building's zone: taps Play on its widget.
    void TickArena();
    /// The arena's camp panels: Enter on the entry panel when the player came to play (else
    /// Close), the matchmaking count, Collect on the result; true while one is open.
    bool AnswerArenaPanels();
    /// In a match: bites the nearest bot, gives up when knocked out; true while the arena
    /// has the screen.
    bool PlayArenaMatch();
    /// Sets out against the camp's invasion while it locks resources (not right after
    /// giving one up); true when it did.
    bool StartInvasionFight();
    /// Bites the nearest living invader until the invasion is cleared (or given up for now).
    void TickInvasion();
    /// Answers the leave question it asked itself; true while it shows.
    bool AnswerLeaveQuestion();
    /// Every screen the player answers, from the leave question to the arena's panels, in
    /// that order; true when one of them has the screen.
    bool AnswerScreens();
    /// Opens the dinosaur list when a shown task wants a growth and an owned dinosaur can
    /// grow (or grows already); true when it did.
    bool StartGrowth();
    /// Through the list and the dinosaur panel: grow, wait out the timer, complete, close.
    void TickGrowth();
    /// While a shown task wants chests: walks to the nearest chest it can take; true when it set out.
    bool StartChest();
    /// By the chest: taps the widget's payment or Open button (a world chest opens by itself).
    void TickChest();
    /// A chest the shown tasks want stands ready to be taken.
    bool ChestWaiting() const;
    /// The screen passes taps on to the UI (a camera highlight switches that off a while).
    static bool TakesTaps();
    /// A tap at the centre of the element reaches it (nothing else is drawn over it there).
    static bool OnTop(const engine::GameObject* element);
    /// Taps a shown button by its place on the screen; true when the tap went out.
    bool TapButton(const engine::Ref<engine::Button>& button, const std::string& line);
    Plan Choose() const;
    void Decide();
    game::HarvestableController* NearestReady(const std::string& item) const;
    /// The player gave up walking to `h` a short while ago.
    bool GivenUp(const game::HarvestableController& h) const;
    void TickWalk();
    void TickHarvest();
    void TickDeliver();
    void TickConstruct();

    void WalkTo(engine::Vector3 target, float reach, Step then);
    void LiftFinger();
    void Say(const std::string& line);
    /// Says a waiting line once until something else is said.
    void SayOnce(const std::string& line);
    double Now() const;
    double SinceStep() const { return Now() - stepStart_; }
    void Enter(Step step);

    std::ostream& out_;
    Step step_ = Step::Decide;
    double stepStart_ = 0;
    double nextTap_ = 0;
    double waitUntil_ = 0;
    /// The finger on the joystick area (lifted when the player is destroyed).
    FingerSteer finger_;
    /// The current step has said that it waits.
    bool toldWait_ = false;
    engine::Ref<game::EnemyGroupController> herd_;
    engine::Ref<game::DroppedEggController> egg_;
    engine::Ref<game::TribeController> tribe_;
    /// Which of the tribe's stands the player walked to, and since when its widget's button
    /// has been covered there (-1: it is not).
    size_t tribeStand_ = 0;
    double coveredSince_ = -1;
    /// Taps on each tribe's widget (by object id) since its panel last opened.
    std::map<uint64_t, int32_t> tribeTapsUnanswered_;
    /// The chest the player goes to take.
    engine::Ref<engine::GameObject> chest_;
    /// The boss cave the player walks to, and whether it came to fight (the panel's Enter).
    std::string boss_;
    bool bossEnter_ = false;
    /// When the current fight was first seen (-1: none), and when the player may try a boss again.
    double fightStart_ = -1;
    double bossNextTry_ = 0;
    bool leaving_ = false;
    /// The player came to the arena building to play (the entry panel's Enter), when the
    /// current match was first seen (-1: none), and when the player may go again.
    bool arenaEnter_ = false;
    /// Collect has been tapped on the last match's result (told once).
    bool arenaCollected_ = false;
    double matchStart_ = -1;
    double arenaNextTry_ = 0;
    /// When the player may take on an invasion it gave up again.
    double invasionNextTry_ = 0;
    /// The dinosaur being grown for the tasks, and the stage it stood at when the player began.
    std::string growDino_;
    int32_t growFrom_ = 0;
    /// The hunt is for a growth task's eggs rather than for kills.
    bool eggHunt_ = false;
    engine::Vector3 walkTarget_;
    float walkReach_ = 0;
    Step afterWalk_ = Step::Decide;
    engine::Ref<game::BuildingController> building_;
    engine::Ref<game::HarvestableController> source_;
    std::string item_;
    int32_t wanted_ = 0;
    /// The order lines when the player stepped into the box, and the total when it last moved.
    std::vector<int32_t> linesAtStart_;
    int32_t deliveredLast_ = 0;
    /// The building's level when the player stepped into the box: a building whose level
    /// gain needs no construction has a new order once the old one filled.
    int32_t levelAtStart_ = 0;
    double lastProgress_ = 0;
    /// When the player waiting by a construction next looks round for other work.
    double lookRoundAt_ = 0;
    std::string lastSaid_;
    /// The task whose Collect was tapped last (told once however often it is tapped).
    const void* collectTapped_ = nullptr;
    /// The idle play's step last told.
    std::string idleSaid_;
    /// Harvestables the player could not reach (by object id), and until when it leaves them
    /// be: from elsewhere the way may be clear.
    std::map<uint64_t, double> unreachable_;
    /// The special offer controller's panels as CloseOffers last saw them, each with its offer
    /// screen (null when it is none): the type test runs once per panel object, not each frame.
    struct OfferPanelSeen {
        uint64_t object = 0;
        const void* panel = nullptr;
        game::SpecialOfferPanel* screen = nullptr;
    };
    std::vector<OfferPanelSeen> offerPanels_;
    /// What decides whether a panel is open or a manager exists: the world's structure stamp
    /// (objects and components made, destroyed, moved or switched on or off: while it stands
    /// still every activeSelf reads, and every search for a manager finds, as before), the
    /// handle epoch (liveness), the managers' cache epoch and the special offer controller's
    /// list of panels. A panel's container is an authored link that stays put.
    struct PanelStamps {
        std::uint64_t structure = 0;
        std::uint64_t handles = 0;
        std::uint64_t singletons = 0;
        std::uint64_t offerPanels = 0;
        static PanelStamps Take();
        bool operator==(const PanelStamps&) const = default;
    };
    /// A finding that there is nothing to answer (none of some panels open, no manager of a
    /// kind), taken at `at`: it holds while the stamps stand still.
    struct KeptNone {
        bool none = false;
        PanelStamps at;
        bool Holds(const PanelStamps& now) const { return none && at == now; }
        /// Keeps the finding made from `before`, unless looking moved the stamps (a search
        /// that set a manager up).
        void Keep(const PanelStamps& before) {
            none = PanelStamps::Take() == before;
            at = before;
        }
    };
    /// T::Instance(), or none without a search while `kept` holds.
    template <class T> static T* InstanceOrKeptNone(KeptNone& kept) {
        const PanelStamps stamps = PanelStamps::Take();
        if (kept.Holds(stamps)) return nullptr;
        kept = {};
        T* found = T::Instance();
        if (found == nullptr) kept.Keep(stamps);
        return found;
    }
    /// The panels CloseOffers looks at and the level-up, feature unlock and reward overlays.
    KeptNone overlaysClosed_;
    /// The arena's and the leaderboard's camp panels.
    KeptNone arenaPanelsClosed_;
    /// The chest mini-games' panels.
    KeptNone chestGamesClosed_;
    /// No arena match and no boss fight runs.
    KeptNone noMatch_;
    KeptNone noFight_;
    /// A pass of AnswerScreens that found nothing to answer. Besides what the stamps decide,
    /// that pass read only two things that move without them, asked again each frame: the
    /// dialogue's own state and whether the player lives.
    KeptNone screensQuiet_;
    /// What WatchAdverts last saw.
    bool bannerSeen_ = false;
    bool countdownSeen_ = false;
    size_t interstitialsSeen_ = 0;
    /// What WatchAdverts last read of the stand-in, and the versions it read at (0: none yet;
    /// the stand-in's versions are never 0).
    struct AdvertsRead {
        std::uint64_t banners = 0;
        std::string bannerUnit;
        bool bannerShown = false;
        std::uint64_t calls = 0;
        size_t interstitials = 0;
        /// The ad manager's asset (what MediationAdManager::Asset() gives), looked up again only
        /// after the asset table changed.
        game::ScriptableAssets::Kept manager;
        /// The countdown showing and the loading cover's advert shown, read at the stamps
        /// `screens` holds (none: read them again).
        bool counting = false;
        bool covered = false;
        KeptNone screens;
    };
    AdvertsRead adverts_;
};

} // namespace app
