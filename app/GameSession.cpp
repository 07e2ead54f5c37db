/*
 * Drives the game frame by frame from outside: through the consent screen and intro to the camp,
 * for a length of time or a number of frames, and finally through the quit broadcast. The loop
 * towards the camp looks at the screen, starts a tap if one is due and then runs a short stretch
 * of frames, so each decision is made on fresh state. The frame loops test for a requested quit
 * before every step and stop between frames. They do not run the quit themselves; that is left to
 * the caller, which uses QuitGame and learns from its result whether a save ran and failed.
 */
#include "app/GameSession.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/CampState.h"
#include "app/CommandTable.h"
#include "app/QuitSignals.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/GamePlaytimeController.h"
#include "core/session/PlayerData.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "ui/panels/GDPRPanel.h"
#include "ui/panels/IntroSlidesPanel.h"

namespace app {
namespace {

constexpr const char* kAcceptButton = "Canvas/GDPR/Consent/Window/Accept";
constexpr const char* kIntroCaption = "Canvas/Caption";

bool ConsentScreenShown() {
    game::GDPRPanel* panel = game::GDPRPanel::Instance();
    return panel && panel->Container && panel->Container->activeInHierarchy();
}

// The scene name alone is not enough, because the loading cover can still be running over the
// camp. A cover that does not exist counts as gone.
bool CampReady() {
    if (engine::SceneManager::GetActiveScene().name() != kCampScene) return false;
    game::LoadingScreen* cover = game::LoadingScreen::Instance();
    return cover == nullptr || !cover->execute;
}

/// The player's next move, if one is due: true when a tap was started.
bool PlayersMove(std::ostream& out) {
    // One gesture at a time: while a tap is still being played, its effect has not shown yet, and
    // a second look at the same screen would start the same tap again.
    if (engine::InputInjector::Busy()) return false;
    if (ConsentScreenShown()) {
        if (!engine::UI::TapElement(kAcceptButton)) return false;
        out << "player: taps Accept on the consent screen\n";
        return true;
    }
    game::IntroSlidesPanel* intro = engine::FindObjectOfType<game::IntroSlidesPanel>();
    // Waits out the slide animation and the time before the first slide, when the index is still
    // negative. A tap is due only on a slide that stands still.
    if (intro && !intro->animating && intro->index >= 0) {
        // These two only choose the words of the report; the tap is the same. They are taken
        // before the tap so that they describe the screen the player saw. With 4 slides, index 3
        // is the last (3 + 1 >= 4), but while its caption is still being typed the message says
        // "shows the whole caption", because typing is tested first.
        bool typing = intro->Description && intro->visibleCharacterCount < intro->Description->characterCount();
        bool last = intro->index + 1 >= static_cast<int>(intro->Slides.size());
        if (!engine::UI::TapElement(kIntroCaption)) return false;
        out << "player: taps the intro on slide " << intro->index + 1 << " of " << intro->Slides.size() << " ("
            << (typing ? "shows the whole caption" : last ? "leaves the intro" : "next slide") << ")\n";
        return true;
    }
    return false;
}

} // namespace

bool PlayUntilCamp(std::ostream& out, std::ostream& err, double limitSeconds) {
    double end = engine::Time::unscaledTime() + limitSeconds;
    std::string scene = engine::SceneManager::GetActiveScene().name();
    while (!CampReady()) {
        // Returns without a message, so false with nothing on `err` means a quit was requested,
        // while the time limit below does write its reason.
        if (QuitRequested()) return false;  // closed on the way: the caller runs the quit path
        if (engine::Time::unscaledTime() > end) {
            err << "stoneclaw: the camp did not open (still in \"" << engine::SceneManager::GetActiveScene().name()
                << "\")\n";
            return false;
        }
        // The result is not needed: whether or not a tap was started, frames have to run for the
        // game to move on.
        PlayersMove(out);
        // Asks for about one frame's time, so that the camp, the quit request and the scene name
        // are checked again almost every frame and short-lived scenes are still reported.
        Play(engine::Engine::realtime() ? 1.0 / 60 : engine::Engine::frameDelta());
        std::string now = engine::SceneManager::GetActiveScene().name();
        if (now != scene) {
            out << "scene: " << now << '\n';
            scene = now;
        }
    }
    return true;
}

void Play(double seconds, const std::function<void()>& beforeFrame) {
    // With simulated time and no callback there is nothing to pace or call, so the time is turned
    // into a frame count and run straight through.
    if (!engine::Engine::realtime() && !beforeFrame) {
        PlayFrames(engine::Engine::FramesFor(seconds));
        return;
    }
    const double end = engine::Time::unscaledTime() + seconds;
    // A target rate of zero or less sets no usable pace and would break the division below, so 60
    // is used instead.
    const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    // Half a frame of slack: float time need not land exactly on the end.
    const double slack = 0.5 * (engine::Engine::realtime() ? 1.0 / fps : engine::Engine::frameDelta());
    // An example of the slack: with frames of 0.1 s and an end at 1.0, ten frames may add up to
    // 0.9999999. The loop stops from 0.95 on, so no eleventh frame runs.
    while (engine::Time::unscaledTime() < end - slack && !QuitRequested()) {
        const auto start = std::chrono::steady_clock::now();
        if (beforeFrame) beforeFrame();
        engine::Engine::Step();
        if (engine::Engine::realtime()) {
            // Sleeps until a point measured from the start of the frame, not for a fixed time, so
            // the work done in the frame counts towards its length. At 60 frames a second, a step
            // of 4 ms leaves about 12.7 ms. A frame that took too long does not sleep at all.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
        }
    }
}

int PlayFrames(int frames) {
    int ran = 0;
    for (; ran < frames && !QuitRequested(); ++ran) engine::Engine::Step();
    return ran;
}

std::string QuitSave::Describe() const {
    if (!error.empty()) return "the save failed: " + error + " (the save before it is kept)";
    return saved ? "saved to " + game::Database::SaveFilePath() : "nothing to save";
}

QuitSave QuitGame() {
    const game::Database& db = game::Database::Instance();
    const int before = db.forcedSaves();
    engine::Engine::SendApplicationQuit();  // the camp root saves on the way out
    QuitSave result;
    // The count of forced saves before and after the broadcast tells whether one ran on the way
    // out. The error is copied only in that case; otherwise the failure of some earlier save would
    // be reported as this quit's.
    result.saved = db.forcedSaves() > before;
    if (result.saved) result.error = db.lastSaveError();
    return result;
}

bool EndSessionIfTheGameQuit(CommandContext& ctx) {
    // True here means nothing to do: the session is already ending by command, kill or signal, or
    // the game did not ask to quit. Testing these first keeps the quit broadcast from being sent a
    // second time.
    if (ctx.quitRequested || ctx.killed || QuitSignal() != 0 || !engine::Application::IsQuitRequested()) return true;
    const QuitSave save = QuitGame();
    ctx.out << "the game quit\n";
    // Set before the save is judged, so the session ends even if the save failed, and a later call
    // returns early.
    ctx.quitRequested = true;
    return save.error.empty() || ctx.Fail("the game quit: " + save.Describe());
}

std::string CampStatus() {
    char line[200];
    // The counts are cast to long long to match %lld whatever their own types are. snprintf cuts
    // the text at the buffer's size rather than writing past it, and the economy part is appended
    // as a string, outside that limit.
    std::snprintf(line, sizeof line, "playtime %lld s, ad-free time %.1f s, wallet %lld, %zu saved keys",
                  static_cast<long long>(game::GamePlaytimeController::Instance().PlayTimeSec()),
                  static_cast<double>(game::PlayerData::adFreeGameplayTime()),
                  static_cast<long long>(game::PlayerData::scWallet()), game::Database::Instance().SavedKeys().size());
    return std::string(line) + "; " + CampEconomyStatus();
}

} // namespace app
