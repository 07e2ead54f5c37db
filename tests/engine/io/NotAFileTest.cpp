// Data and content files that are no regular file: a FIFO (which a plain open
// waits on until someone writes), a folder, a device, a socket. Each is refused
// at once as "not a file" with its path.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"
#include "engine/scene/JsonText.h"
#include "tests/engine/io/TempFolderFixture.h"

namespace engine {
namespace {

/// Makes the entry at `path`; false when the system does not let it be made here.
using Maker = std::function<bool(const std::filesystem::path& path)>;

bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }
bool MakeFolder(const std::filesystem::path& path) { return std::filesystem::create_directory(path); }
// A character device of its own where the system allows it, else a link to one.
bool MakeDevice(const std::filesystem::path& path) {
    if (::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0) return true;
    std::error_code ec;
    std::filesystem::create_symlink("/dev/zero", path, ec);
    return !ec;
}
bool MakeSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket's entry stays in the folder
    return bound;
}

struct NotAFileCase {
    const char* name;
    Maker make;

    friend void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }
};

class NotAFile : public ::testing::TestWithParam<NotAFileCase> {
protected:
    void SetUp() override { previous_ = Resources::ContentRoot(); }
    void TearDown() override {
        ::alarm(0);
        Resources::SetContentRoot(previous_);
    }
    /// A read that waits on a FIFO would never return: the test then ends by the alarm.
    static void Watchdog() { ::alarm(10); }

    testing::TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_P(NotAFile, IsRefusedAtOnceNamingThePath) {
    const std::filesystem::path path = folder_ / "settings.json";
    if (!GetParam().make(path)) GTEST_SKIP() << "cannot make " << GetParam().name << " here";
    Watchdog();
    std::string error;
    EXPECT_FALSE(ReadFileBytes(path, 1 << 20, &error));
    EXPECT_EQ(error, "not a file: " + path.string());
}

TEST_P(NotAFile, AsContentIsListedAndNamedNotMissing) {
    const std::filesystem::path root = folder_ / "content";
    std::filesystem::create_directories(root / "scenes");
    const std::filesystem::path path = root / "scenes" / "Camp.json";
    if (!GetParam().make(path)) GTEST_SKIP() << "cannot make " << GetParam().name;
    // A link to a device elsewhere leads outside the content root, which is never reached.
    if (std::filesystem::is_symlink(path)) GTEST_SKIP() << "no device of its own here";
    Resources::SetContentRoot(root);
    Watchdog();
    // It is a resource that cannot be read, not an absent one: checks list it and name it.
    EXPECT_EQ(Resources::ListNames("scenes"), std::vector<std::string>{"scenes/Camp"});
    EXPECT_TRUE(Resources::Exists("scenes/Camp"));
    std::string reason;
    EXPECT_FALSE(Resources::LoadText("scenes/Camp", &reason));
    EXPECT_EQ(reason.rfind("not a file: ", 0), 0u) << reason;
    EXPECT_NE(reason.find("scenes/Camp.json"), std::string::npos) << reason;
    std::string error;
    EXPECT_FALSE(LoadJsonResource("scenes/Camp", "scene", &error));
    EXPECT_EQ(error.rfind("scenes/Camp.json: cannot be read (not a file: ", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(Entries, NotAFile,
                         ::testing::Values(NotAFileCase{"a_fifo", MakeFifo}, NotAFileCase{"a_folder", MakeFolder},
                                           NotAFileCase{"a_device", MakeDevice},
                                           NotAFileCase{"a_socket", MakeSocket}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourcesFolders, APlainFolderIsStillNoResource) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder / "content/Data/Game_Data");
    const std::filesystem::path previous = Resources::ContentRoot();
    Resources::SetContentRoot(folder / "content");
    EXPECT_FALSE(Resources::Exists("Data/Game_Data"));
    EXPECT_TRUE(Resources::ListNames("Data").empty());
    Resources::SetContentRoot(previous);
}

} // namespace
} // namespace engine
