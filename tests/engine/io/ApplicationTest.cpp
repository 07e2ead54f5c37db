/*
 * Checks the process-wide state that Application keeps in static methods: data folder, device
 * identifier, language, quit flag, focus, version and frame rate. The fixture resets that state
 * after each test, so a test may rely on defaults it never set, such as 60 frames per second.
 * Paths handed to Application lie in a temporary folder owned by the fixture.
 */
#include "engine/io/Application.h"
#include "tests/engine/io/TempFolderFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Runs before the folder member is destroyed, so the state is reset while the folder still
    // exists.
    void TearDown() override { Application::ResetForTests(); }
    testing::TempFolder folder;
};

TEST_F(ApplicationTest, DataFolderIsCreatedOnDemand) {
    const auto path = folder / "deep/data";
    Application::SetPersistentDataPath(path.string());
    EXPECT_EQ(Application::persistentDataPath(), path.string());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // A later setenv may invalidate the pointer getenv returned, so the text is copied first.
    // After that savedXdg only tells whether the variable was set at all.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    EXPECT_EQ(Application::persistentDataPath(), (folder / "xdg/stoneclaw").string());
    unsetenv("XDG_DATA_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (folder / "home").c_str(), 1);
    EXPECT_EQ(Application::persistentDataPath(), (folder / "home/.local/share/stoneclaw").string());
    setenv("HOME", home.c_str(), 1);
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

TEST_F(ApplicationTest, DeviceIdentifierIsStablePerDataFolder) {
    Application::SetPersistentDataPath((folder / "a").string());
    const std::string id = Application::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
    Application::SetPersistentDataPath((folder / "b").string());
    EXPECT_NE(Application::deviceUniqueIdentifier(), id);
    // Going back to the first folder must give the first identifier again: it belongs to the data
    // folder, not to the process or the latest call.
    Application::SetPersistentDataPath((folder / "a").string());
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Chinese is the one language here split by region. Unknown codes such as xx_YY, the C and
    // POSIX locales and an empty locale fall back to English.
    const Case cases[] = {
        {"fr_FR.UTF-8", "French"}, {"de_DE", "German"},  {"en_GB.UTF-8", "English"},
        {"pt_BR.UTF-8", "Portuguese"}, {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW.UTF-8", "ChineseTraditional"},
        {"ja", "Japanese"},        {"C", "English"},     {"POSIX", "English"}, {"xx_YY", "English"}, {"", "English"},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
    Application::SetSystemLanguage("Spanish");
    EXPECT_EQ(Application::systemLanguage(), "Spanish");
}

TEST_F(ApplicationTest, QuitFocusVersionAndFrameRate) {
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::version(), STONECLAW_VERSION);
    Application::SetVersion("9.9.9");
    EXPECT_EQ(Application::version(), "9.9.9");
    EXPECT_TRUE(Application::isFocused());
    Application::SetFocused(false);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::platform(), "Linux");
}

} // namespace
} // namespace engine
