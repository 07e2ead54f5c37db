#pragma once
// Facts about the running application and its host: the data folder, the
// version, the system language, focus and quit requests. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    /// The folder for saves and preferences; created on first use. Default:
    /// $XDG_DATA_HOME/stoneclaw, else ~/.local/share/stoneclaw.
    static std::string persistentDataPath();
    /// The data folder's path, without making it (reading a file that may be there).
    static std::string persistentDataFolder();
    /// Replaces the data folder (the --data-dir flag, test folders). Empty restores the default.
    static void SetPersistentDataPath(std::string_view path);
    /// Makes the data folder when it is missing and proves that it takes a new file
    /// (written, then removed). False, with *error naming the folder and the reason, when
    /// the game could not save there.
    static bool CheckPersistentDataPath(std::string* error = nullptr);

    /// The build's version text; SetVersion overrides it (empty restores the build's).
    static std::string version();
    static void SetVersion(std::string_view version);

    /// English name of the system language ("English", "French", "ChineseSimplified", ...),
    /// from LC_ALL, LC_MESSAGES or LANG; "English" when unset or not known.
    static std::string systemLanguage();
    /// Overrides the system language (empty restores the host's).
    static void SetSystemLanguage(std::string_view name);
    /// The language name of a locale text such as "fr_FR.UTF-8"; "English" when not known.
    static std::string LanguageFromLocale(std::string_view locale);

    /// Frames a second the real-time runner aims at (default 60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    /// Whether the application has the input focus (the runner and tests change it).
    static bool isFocused();
    static void SetFocused(bool focused);

    /// False only in authoring tools; the game always runs playing.
    static bool isPlaying();
    static void SetPlaying(bool playing);

    /// Asks the runner to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    /// A stable random id for this installation, kept in the data folder ("device_id").
    static std::string deviceUniqueIdentifier();

    /// The host's operating system ("Linux", "macOS", "Windows", "Unknown").
    static std::string platform();

    /// Back to the defaults (data folder, version, language, focus, quit flag, frame rate).
    static void ResetForTests();
};

} // namespace engine
