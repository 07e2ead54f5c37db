/*
 * Keeps the application's settings and flags in one AppState that the static methods share, and
 * answers questions about the host from environment variables and the data folder. A text override
 * wins while it is set; an empty one falls back to the environment or the build.
 * persistentDataPath creates the folder as a side effect and remembers it, so code about to write
 * there goes through it, while persistentDataFolder just computes the path. The state has no lock,
 * so the callers must share one thread.
 */
#include "engine/io/Application.h"

#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace engine {
namespace {

struct AppState {
    std::string dataPath;        // explicit folder; empty means the default
    std::string createdPath;     // the folder already made, so the check runs once
    std::string failedPath;      // the folder that could not be made, reported once
    std::string versionOverride;
    std::string languageOverride;
    int targetFrameRate = 60;
    bool focused = true;
    bool playing = true;
    bool quitRequested = false;
};

AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is skipped, not resolved against the working directory. With
    // XDG_DATA_HOME=/data the result is /data/stoneclaw; the working directory serves when neither
    // variable holds an absolute path.
    if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "stoneclaw").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (std::filesystem::path(home) / ".local/share/stoneclaw").string();
    return (std::filesystem::current_path() / "stoneclaw-data").string();
}

struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// ISO 639-1 codes (and the two Chinese scripts) to the English language names the game uses.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

} // namespace

std::string Application::persistentDataPath() {
    AppState& s = State();
    std::string path = persistentDataFolder();
    // Comparing paths instead of keeping a flag means that a folder set later through
    // SetPersistentDataPath is created too. After a failure createdPath still differs, so the next
    // call tries again, while failedPath keeps the same folder from being logged twice in a row.
    if (s.createdPath != path) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (!ec) {
            s.createdPath = path;
        } else if (s.failedPath != path) {
            s.failedPath = path;
            Debug::LogError("cannot create the data folder " + path + ": " + ec.message());
        }
    }
    // The path is returned even when the folder could not be made, so a caller learns of that from
    // its own file operation.
    return path;
}

std::string Application::persistentDataFolder() {
    const AppState& s = State();
    return s.dataPath.empty() ? DefaultDataPath() : s.dataPath;
}

void Application::SetPersistentDataPath(std::string_view path) { State().dataPath = std::string(path); }

bool Application::CheckPersistentDataPath(std::string* error) {
    AppState& s = State();
    const std::string path = persistentDataFolder();
    auto fail = [&](const std::string& reason) {
        if (error) *error = "the data folder " + path + " cannot be used: " + reason;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return fail(ec.message());
    if (!std::filesystem::is_directory(path, ec)) return fail("it is not a folder");
    s.createdPath = path;
    // A folder can exist and still refuse files (read-only, full): write what a save writes.
    const std::filesystem::path probe = std::filesystem::path(path) / ".write-check";
    std::string reason;
    if (!WriteFileAtomic(probe, "stoneclaw", &reason)) return fail(reason);
    // A failed removal is ignored: the probe was written, and that is what the result reports.
    std::filesystem::remove(probe, ec);
    return true;
}

std::string Application::version() {
    const AppState& s = State();
    return s.versionOverride.empty() ? std::string(STONECLAW_VERSION) : s.versionOverride;
}

void Application::SetVersion(std::string_view version) { State().versionOverride = std::string(version); }

std::string Application::LanguageFromLocale(std::string_view locale) {
    // "fr_FR.UTF-8" is cut at the underscore to "fr"; without a separator end is npos and substr
    // takes the whole text. "C.UTF-8" gives "C", which no row has, hence English.
    const size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    if (code == "zh") {
        // "zh_TW.UTF-8" gives "TW". "zh-Hant" gives "Ha", which is why the script name is searched
        // for separately, and plain "zh" counts as simplified. The npos test matters because end +
        // 1 would wrap to 0.
        const std::string_view region = end == std::string_view::npos ? "" : locale.substr(end + 1, 2);
        const bool traditional = region == "TW" || region == "HK" || region == "MO" ||
                                 locale.find("Hant") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& entry : kLanguages)
        if (entry.code == code) return std::string(entry.name);
    return "English";
}

std::string Application::systemLanguage() {
    const AppState& s = State();
    if (!s.languageOverride.empty()) return s.languageOverride;
    // The order follows POSIX: LC_ALL outranks the category variable and LANG comes last. An empty
    // variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0] != '\0') return LanguageFromLocale(value);
    }
    return "English";
}

void Application::SetSystemLanguage(std::string_view name) { State().languageOverride = std::string(name); }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::isFocused() { return State().focused; }
void Application::SetFocused(bool focused) { State().focused = focused; }
bool Application::isPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }
void Application::Quit() { State().quitRequested = true; }
bool Application::IsQuitRequested() { return State().quitRequested; }
void Application::ClearQuitRequest() { State().quitRequested = false; }

std::string Application::deviceUniqueIdentifier() {
    const std::filesystem::path file = std::filesystem::path(persistentDataPath()) / "device_id";
    std::string error;
    if (auto text = ReadFileBytes(file, 256, &error)) {
        // The file must hold exactly the 32 lowercase hex digits written below; even a trailing
        // newline makes 33 characters and gets the id replaced.
        const bool valid = text->size() == 32 && text->find_first_not_of("0123456789abcdef") == std::string::npos;
        if (valid) return *text;
        Debug::LogWarning("replacing the malformed device id in " + file.string());
    }
    std::random_device device;
    std::string id;
    // Four draws of eight zero-padded digits give the 32 characters the check above accepts; the
    // ninth byte of buf is the terminator.
    for (int i = 0; i < 4; ++i) {
        char buf[9];
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(device()));
        id += buf;
    }
    // The id is returned even when it could not be stored, and the next call then draws a
    // different one.
    if (!WriteFileAtomic(file, id, &error)) Debug::LogError("cannot store the device id: " + error);
    return id;
}

std::string Application::platform() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

// Clearing createdPath and failedPath with the rest makes the next persistentDataPath call create
// the folder again and report a failure anew.
void Application::ResetForTests() { State() = AppState(); }

} // namespace engine
