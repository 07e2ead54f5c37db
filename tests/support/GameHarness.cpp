/*
 * Builds and tears down the process-wide world around a test, and drives it through the same
 * command table as the console. Construction makes a temporary data folder and then runs
 * ResetWorld, which Restart uses again on the same folder, so files written there survive a
 * restart while the services start anew. The input helpers only format a command line and hand it
 * to Run, which gathers printed output and logged problems into one result. Since the state is
 * shared by the process, two harnesses alive at once would reset each other's world.
 */
#include "tests/support/GameHarness.h"

#include "platform/iap/StoreServiceStandIn.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "app/CommandTable.h"
#include "core/boot/ProcessState.h"
#include "core/save/Database.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/object/LayerMask.h"
#include "engine/render/Screen.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "tests/support/BuildPaths.h"

namespace support {
namespace {

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stoneclaw-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so after success pattern holds the name of the
    // folder that was really created.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder: " + pattern);
    return pattern;
}

} // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

// The folder must exist before ResetWorld runs, because that points the application's persistent
// data path at it.
GameHarness::GameHarness(Options options) : options_(std::move(options)), dataDir_(MakeTempFolder()) {
    ResetWorld();
}

GameHarness::~GameHarness() {
    engine::InputInjector::CancelGestures();
    engine::Engine::Reset();
    engine::Clock::Reset();
    engine::Prefabs::Clear();
    engine::Assets::Clear();
    // Puts the shipped content back, so a fixture root chosen by this harness does not stay in
    // force for code that runs after it.
    engine::Resources::SetContentRoot(::support::ContentDir());
    // Scene loads after the harness build nothing from its content.
    engine::SceneManager::SetSceneBuilder(nullptr);
    engine::Application::ResetForTests();
    platform::Services::Reset();
    game::ResetGameProcessState();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

// Order matters: the resets come before the values set on top of them, and the data path is set
// before the preferences reload so that they are read from this harness's folder. The content root
// returns to the one in the options, so a root chosen later through UseContent does not outlast a
// Restart.
void GameHarness::ResetWorld() {
    engine::InputInjector::CancelGestures();
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::RoutineScheduler::Instance().Clear();
    engine::Clock::Reset();
    engine::Random::InitState(options_.seed);
    engine::LayerMask::ResetLayerNames();
    engine::Screen::Reset();
    engine::Application::ResetForTests();
    // The same texts whatever the host's locale; a test picks another with "device.language".
    engine::Application::SetSystemLanguage("English");
    engine::Application::SetPersistentDataPath(dataDir_.string());
    engine::PlayerPrefs::Reload();
    engine::AtomicFileFaults::Reset();
    platform::Services::Reset();
    standIns_ = platform::Services::InstallStandIns(options_.settings);
    game::ResetGameProcessState();
    UseContent(options_.content.empty() ? std::filesystem::path(::support::ContentDir()) : options_.content);
    engine::SceneDocuments::Install();
}

void GameHarness::Restart() {
    // The store keeps the account's open orders across runs of the app.
    std::vector<platform::OrderRecord> orders;
    if (standIns_.store) orders = standIns_.store->Orders();
    ResetWorld();
    if (standIns_.store) standIns_.store->CarryOver(orders);
}

void GameHarness::UseContent(const std::filesystem::path& root) {
    // Templates and assets built from the old root are dropped, so that the same names are loaded
    // afresh from the new one.
    engine::Prefabs::Clear();
    engine::Assets::Clear();
    engine::Resources::SetContentRoot(root);
}

std::filesystem::path GameHarness::Fixture(std::string_view relative) {
    return std::filesystem::path(::support::FixturesDir()) / relative;
}

bool GameHarness::LoadScene(std::string_view name, std::string* error, bool additive) {
    return engine::SceneManager::LoadSceneImmediate(
        name, additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single, error);
}

void GameHarness::StepFrames(int frames) { engine::Engine::StepFrames(frames); }

int GameHarness::StepSeconds(double seconds) { return engine::Engine::StepSeconds(seconds); }

CommandResult GameHarness::Run(std::string_view line) {
    std::ostringstream out, err;
    app::CommandContext ctx{out, err};
    CommandResult result;
    {
        // The capture lives only as long as the command. Its warnings and errors are appended
        // after the command's own error text, so a command can succeed and still leave "warning:
        // ..." in err.
        engine::LogCapture logs;
        result.ok = app::RunCommandLine(line, ctx);
        for (const engine::LogEntry& e : logs.Entries()) {
            if (e.level == engine::LogLevel::Info) continue;
            err << (e.level == engine::LogLevel::Error ? "error: " : "warning: ") << e.message << '\n';
        }
    }
    result.out = out.str();
    result.err = err.str();
    return result;
}

CommandResult GameHarness::Tap(float x, float y) { return Run(engine::Format("tap {0} {1}", x, y)); }

CommandResult GameHarness::Drag(float x1, float y1, float x2, float y2, float seconds) {
    return Run(engine::Format("drag {0} {1} {2} {3} {4}", x1, y1, x2, y2, seconds));
}

CommandResult GameHarness::Hold(float x, float y, float seconds) {
    return Run(engine::Format("hold {0} {1} {2}", x, y, seconds));
}

CommandResult GameHarness::TapUI(std::string_view path) {
    std::string quoted = "\"";
    // Quotes and backslashes are escaped so the path stays one argument: a "b" is sent as "a
    // \"b\"", spaces included.
    for (char c : path) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return Run("tapui " + quoted + "\"");
}

} // namespace support
