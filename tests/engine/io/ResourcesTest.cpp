/*
 * Checks how Resources turns extensionless names into files below a content root, and that no name
 * or link leads out of that root. The fixture builds a small content tree in a temporary folder,
 * with a file just outside it as bait, and makes it the root. As the root is a process-wide
 * setting, the earlier one is saved in SetUp and put back in TearDown. The last test, which uses
 * no fixture, depends on that restoring.
 */
#include "engine/io/Resources.h"
#include "engine/io/AtomicFile.h"
#include "tests/engine/io/TempFolderFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::ContentRoot();
        std::filesystem::create_directories(root);
        std::filesystem::create_directories(root / "Data/Game_Data");
        std::filesystem::create_directories(root / "scenes");
        Write(root / "Data/Game_Data/DINOS.csv", "id,name\n");
        Write(root / "Data/Game_Data/NOTES.txt", "notes");
        // Two files share one stem so that the extension order becomes visible: the .csv must win
        // over the .json.
        Write(root / "Data/Game_Data/BOTH.csv", "csv wins");
        Write(root / "Data/Game_Data/BOTH.json", "{}");
        Write(root / "scenes/Game_Scene.json", "{\"objects\":[]}");
        Write(root / "plain", "no extension");
        // Lies beside the root, not in it. It really exists, so a refused name is refused for
        // where it leads and not because the file is absent.
        Write(folder / "secret.csv", "outside");
        Resources::SetContentRoot(root);
    }
    void TearDown() override { Resources::SetContentRoot(previous); }

    static void Write(const std::filesystem::path& path, std::string_view text) {
        ASSERT_TRUE(WriteFileAtomic(path, text));
    }

    testing::TempFolder folder;
    // Built from folder, so it must be declared after it.
    std::filesystem::path root = folder / "content";
    std::filesystem::path previous;
};

TEST_F(ResourcesTest, NamesMapToFilesByExtensionOrder) {
    struct Case {
        const char* name;
        const char* text;
    };
    // A name may also carry its extension, as in the fifth case, or belong to a file that has
    // none, as in the last.
    const Case cases[] = {
        {"Data/Game_Data/DINOS", "id,name\n"},
        {"Data/Game_Data/NOTES", "notes"},
        {"Data/Game_Data/BOTH", "csv wins"},
        {"scenes/Game_Scene", "{\"objects\":[]}"},
        {"scenes/Game_Scene.json", "{\"objects\":[]}"},
        {"plain", "no extension"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Resources::Exists(c.name)) << c.name;
        EXPECT_EQ(Resources::LoadText(c.name), c.text) << c.name;
    }
    EXPECT_FALSE(Resources::Exists("Data/Game_Data/MISSING"));
    EXPECT_FALSE(Resources::LoadText("Data/Game_Data"));  // a folder is not a resource
    EXPECT_FALSE(Resources::Exists("data/game_data/dinos")); // names are case-sensitive
    EXPECT_EQ(Resources::Resolve("Data/Game_Data/DINOS")->filename(), "DINOS.csv");
}

TEST_F(ResourcesTest, NothingOutsideTheRootIsReachable) {
    // Three links: a file link and a folder link that lead out of the root, and one that stays
    // inside and must keep working.
    std::filesystem::create_symlink(folder / "secret.csv", root / "Data/link.csv");
    std::filesystem::create_directory_symlink(folder.path(), root / "Data/up");
    std::filesystem::create_symlink(root / "Data/Game_Data/DINOS.csv", root / "Data/inside.csv");
    const std::string absolute = (folder / "secret").string();
    // Several of these would reach DINOS.csv if the path were tidied up first, such as
    // "Data//Game_Data/DINOS" or the one with a trailing slash. Names are refused as written, not
    // normalised. The one with a zero byte needs its length given: 20 characters, the zero and
    // ".csv" make 25.
    const std::string rejected[] = {
        "",
        "/",
        absolute,
        "../secret",
        "Data/../../secret",
        "Data/Game_Data/../../../secret",
        "./Data/Game_Data/DINOS",
        "Data/./Game_Data/DINOS",
        "Data//Game_Data/DINOS",
        "Data/Game_Data/DINOS/",
        "..",
        "Data\\Game_Data\\DINOS",
        std::string("Data/Game_Data/DINOS\0.csv", 25),
        "Data/Game_Data/DI\nNOS",
        "Data/Game_Data/DINOS\x7f",
        "Data/link",  // a link leading outside
        "Data/up/secret",
    };
    for (const auto& name : rejected) {
        EXPECT_FALSE(Resources::Exists(name)) << name;
        EXPECT_FALSE(Resources::LoadText(name)) << name;
    }
    // A link that stays inside the root is followed.
    EXPECT_EQ(Resources::LoadText("Data/inside"), "id,name\n");
    // Listing follows the same rule as loading: a folder link out of the root gives an empty list,
    // not the names found there.
    EXPECT_TRUE(Resources::ListNames("Data/up").empty());
}

TEST_F(ResourcesTest, ResolvedPathsAreCanonicalThroughLinksInsideTheRoot) {
    std::filesystem::create_directory_symlink(root / "Data/Game_Data", root / "Data/alias");
    // A relative link target is resolved from the link's own folder, so this points to
    // Data/Game_Data/NOTES.txt.
    std::filesystem::create_symlink("Game_Data/NOTES.txt", root / "Data/notes.txt");
    // The temporary folder may itself lie behind a link, so expected paths are built on the
    // canonical root, as resolved paths are.
    const std::filesystem::path real = std::filesystem::canonical(root);
    struct Case {
        const char* name;
        const char* file;  // below the canonical root; null when the name must not resolve
    };
    const Case cases[] = {
        {"Data/Game_Data/DINOS", "Data/Game_Data/DINOS.csv"},
        {"Data/alias/DINOS", "Data/Game_Data/DINOS.csv"},
        {"Data/notes", "Data/Game_Data/NOTES.txt"},
        {"scenes/Game_Scene", "scenes/Game_Scene.json"},
        {"plain", "plain"},
        {"plain/DINOS", nullptr},        // a file on the way is no folder
        {"nowhere/DINOS", nullptr},      // nor is a missing one
        {"Data/alias/MISSING", nullptr},
    };
    for (const auto& c : cases) {
        const auto path = Resources::Resolve(c.name);
        // The optional path is compared as a whole, so an unresolved name fails the check instead
        // of being dereferenced.
        if (c.file) EXPECT_EQ(path, real / c.file) << c.name;
        else EXPECT_FALSE(path) << c.name;
    }
}

TEST_F(ResourcesTest, SettingTheRootAgainFollowsItsLinkAnew) {
    const std::filesystem::path other = folder / "other";
    std::filesystem::create_directories(other / "Data/Game_Data");
    Write(other / "Data/Game_Data/DINOS.csv", "other rows");
    const std::filesystem::path link = folder / "current";
    std::filesystem::create_directory_symlink(root, link);

    Resources::SetContentRoot(link);
    EXPECT_EQ(Resources::LoadText("Data/Game_Data/DINOS"), "id,name\n");
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(other, link);
    // The path is the same as before, but the link now leads elsewhere. Setting the root must
    // resolve it again; a result remembered for the same path would still serve the old rows.
    Resources::SetContentRoot(link);
    EXPECT_EQ(Resources::LoadText("Data/Game_Data/DINOS"), "other rows");
    EXPECT_FALSE(Resources::Exists("Data/Game_Data/NOTES"));
    // A name leaving through the old target is still refused from the new one.
    std::filesystem::create_directory_symlink(root / "Data", other / "Data/back");
    EXPECT_FALSE(Resources::Exists("Data/back/Game_Data/NOTES"));

    Resources::SetContentRoot(root);
    EXPECT_EQ(Resources::LoadText("Data/Game_Data/NOTES"), "notes");
}

TEST_F(ResourcesTest, ListNamesGivesSortedResourceNames) {
    // BOTH has two files but is one resource, so it is listed once. Names come back with their
    // folder and without extension, ready to pass to LoadText.
    EXPECT_EQ(Resources::ListNames("Data/Game_Data"),
              (std::vector<std::string>{"Data/Game_Data/BOTH", "Data/Game_Data/DINOS", "Data/Game_Data/NOTES"}));
    // The empty name is no resource, yet as a folder it means the root itself. Data and scenes are
    // folders and are not listed, which leaves "plain".
    EXPECT_EQ(Resources::ListNames(""), (std::vector<std::string>{"plain"}));
    EXPECT_TRUE(Resources::ListNames("../content").empty());
    EXPECT_TRUE(Resources::ListNames("nowhere").empty());
}

TEST(ResourcesDefaultTest, DefaultRootIsTheBuildsContentFolder) {
    EXPECT_EQ(Resources::ContentRoot(), std::filesystem::path(::support::ContentDir()));
}

} // namespace
} // namespace engine
