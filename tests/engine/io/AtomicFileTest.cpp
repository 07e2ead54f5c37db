/*
 * Drives the atomic file writer and the cleanup around it: whole-file replacement, injected
 * failures, reads with a size limit, removal of temporary files left by killed writers, and
 * batched folder syncs. The tests look at what remains on disk, mostly by reading the target back
 * and counting folder entries. Child supplies real process ids, because the cleanup decides by the
 * id embedded in a temporary file's name. The fault switches and the sync counter are static, so
 * the fixture resets the former and the batch test measures the latter as a difference.
 */
#include "engine/io/AtomicFile.h"
#include "tests/engine/io/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // An armed fault outlives the test that set it if no write uses it up, for example after an
    // early ASSERT, and would then hit an unrelated test.
    void TearDown() override { AtomicFileFaults::Reset(); }

    // Counts direct entries of any kind, so a leftover temporary file shows up as one more than
    // expected.
    size_t FilesInFolder() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.path()),
                                                 std::filesystem::directory_iterator()));
    }

    testing::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::filesystem::path file = folder / "save.bin";
};

TEST_F(AtomicFileTest, WritesReplacesAndReadsBack) {
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
    // The explicit length keeps the zero byte and the text after it: 3 + 1 + 3 = 7 bytes. Without
    // it the string would end at "sec".
    ASSERT_TRUE(WriteFileAtomic(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(ReadFileBytes(file, 100), std::string("sec\0ond", 7));
    ASSERT_TRUE(WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFileBytes(file, 100), "");
    EXPECT_EQ(FilesInFolder(), 1u); // no temporary file left behind
}

TEST_F(AtomicFileTest, StoppedAfterTheTemporaryWriteKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileAtomic(file, "old contents"));
    AtomicFileFaults::StopAfterTempWrite(true);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(file, "new contents", &error));
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(file, 100), "old contents");
    // One entry is the untouched target, the other the temporary file that was never renamed over
    // it.
    EXPECT_EQ(FilesInFolder(), 2u); // the killed write's temporary file stays
    // The fault fires once; the next write goes through.
    EXPECT_TRUE(WriteFileAtomic(file, "new contents"));
    EXPECT_EQ(ReadFileBytes(file, 100), "new contents");
}

TEST_F(AtomicFileTest, FailuresLeaveTheOldFileAndNameTheFile) {
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    AtomicFileFaults::FailNextWrite(true);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(file, "new", &error));
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(file, 100), "old");

    EXPECT_FALSE(WriteFileAtomic(folder / "missing/x.bin", "data", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // Unlike the simulated kill, an ordinary failure leaves no temporary file, and writing into a
    // missing folder does not create that folder.
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicFileTest, ReadRefusesMissingOversizedAndFolders) {
    std::string error;
    EXPECT_FALSE(ReadFileBytes(folder / "absent", 10, &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
    ASSERT_TRUE(WriteFileAtomic(file, "0123456789"));
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
    EXPECT_TRUE(ReadFileBytes(file, 10));
    EXPECT_FALSE(ReadFileBytes(file, 9, &error));
    EXPECT_NE(error.find("larger than 9"), std::string::npos) << error;
    EXPECT_FALSE(ReadFileBytes(folder.path(), 100, &error));
}

TEST(AtomicTempFileName, IsTheWritersPatternOnly) {
    long pid = 0;
    EXPECT_TRUE(IsAtomicTempFileName("savefile.sav.tmp-4242-7", &pid));
    EXPECT_EQ(pid, 4242);
    EXPECT_TRUE(IsAtomicTempFileName("prefs.json.tmp-1-0"));
    // Near misses of target name, ".tmp-", process id, "-", counter: an empty target name, a
    // missing counter, signs, letters, trailing text, and an id of twenty digits that overflows a
    // long.
    for (const char* other : {"savefile.sav", ".tmp-1-2", "a.tmp-1", "a.tmp--1-2", "a.tmp-+1-2", "a.tmp-x-2",
                              "a.tmp-1-2.bak", "a.tmp-1-", "a.tmp-99999999999999999999-1"})
        EXPECT_FALSE(IsAtomicTempFileName(other)) << other;
}

/// A child process for as long as it lives: a copy of this program that waits,
/// or another program (sleep) when `program` is set.
class Child {
public:
    explicit Child(const char* program = nullptr) {
        pid_ = ::fork();
        // The child must never leave this branch, or a second copy of the test run would continue.
        // If execl fails it falls through to the pause loop and waits there.
        if (pid_ == 0) {
            if (program) ::execl(program, program, "60", static_cast<char*>(nullptr));
            for (;;)
                ::pause();
        }
        // Until exec has replaced the copy, the child still runs this program.
        for (int i = 0; program && i < 500 && Program() != std::filesystem::path(program); ++i)
            ::usleep(2000);
    }
    ~Child() { End(); }
    void End() {
        // Makes a second call harmless, as when the destructor follows an explicit End. The check
        // also matters because kill with an id of -1 signals every process the caller may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Kept so that pid() can still name the process after it has been killed and reaped, which
        // is how the tests get an id that is no longer in use.
        ended_ = pid_;
        pid_ = -1;
    }
    long pid() const { return pid_ > 0 ? pid_ : ended_; }
    std::filesystem::path Program() const {
        std::error_code ec;
        // On failure this yields an empty path, which differs from the wanted program, so the
        // constructor's wait loop simply tries again.
        return std::filesystem::read_symlink("/proc/" + std::to_string(pid_) + "/exe", ec);
    }

private:
    pid_t pid_ = -1;
    pid_t ended_ = -1;
};

TEST_F(AtomicFileTest, StaleTemporaryFilesOfKilledWritesAreRemovedOnlyThose) {
    Child dead;
    dead.End(); // its id names no process any more
    // The /proc exe link shows the resolved path. Where /bin is a link to /usr/bin, comparing with
    // "/bin/sleep" would never match and the constructor would wait out all its tries.
    const std::string sleep =
        std::filesystem::canonical(std::filesystem::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep");
    Child otherProgram(sleep.c_str());
    Child sameProgram;
    auto name = [](long pid) { return "savefile.sav.tmp-" + std::to_string(pid) + "-3"; };
    struct Case {
        const char* what;
        std::string name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"this process's own (none is in flight at start)", name(::getpid()), true},
        {"a process that is gone", name(dead.pid()), true},
        {"a live process of another program", "prefs.json.tmp-" + std::to_string(otherProgram.pid()) + "-0",
         true},
        {"a live process of this program, which may be writing", name(sameProgram.pid()), false},
        {"not the writer's pattern", "savefile.sav.tmp-" + std::to_string(dead.pid()) + "-3.bak", false},
        {"the target itself", "savefile.sav", false},
    };
    for (const Case& c : cases)
        std::ofstream(folder / c.name) << "partial";
    // Matches the pattern and carries a dead process's id, so only its being a folder can keep it
    // from removal.
    std::filesystem::create_directory(folder / ("x.tmp-" + std::to_string(dead.pid()) + "-1"));

    const std::vector<std::filesystem::path> removed = RemoveStaleTempFiles(folder.path());
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed) << c.what;
        // The returned list must agree with the disk: a removed file appears exactly once, a kept
        // one not at all.
        EXPECT_EQ(std::count(removed.begin(), removed.end(), folder / c.name), c.removed ? 1 : 0) << c.what;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / ("x.tmp-" + std::to_string(dead.pid()) + "-1")))
        << "the writer makes files only";
    EXPECT_TRUE(RemoveStaleTempFiles(folder / "absent").empty());
}

TEST_F(AtomicFileTest, ABatchSyncsEachFolderOnceAtItsEndAndTheWritesAreInPlaceBefore) {
    const std::filesystem::path other = folder / "other";
    std::filesystem::create_directory(other);
    // The counter covers the whole process, so only its growth from here on means anything.
    const unsigned long long before = FolderSyncBatch::FolderSyncs();
    {
        FolderSyncBatch outer;
        ASSERT_TRUE(WriteFileAtomic(file, "a"));
        {
            FolderSyncBatch inner; // nested: the outermost one syncs
            ASSERT_TRUE(WriteFileAtomic(folder / "b.bin", "b"));
            ASSERT_TRUE(WriteFileAtomic(other / "c.bin", "c"));
        }
        EXPECT_EQ(FolderSyncBatch::FolderSyncs(), before);
        // Another thread's write is in no batch of its own: it syncs at once.
        std::thread([&] { EXPECT_TRUE(WriteFileAtomic(other / "d.bin", "d")); }).join();
        EXPECT_EQ(FolderSyncBatch::FolderSyncs(), before + 1);
        ASSERT_TRUE(WriteFileAtomic(file, "a2"));
        EXPECT_EQ(ReadFileBytes(file, 100), "a2");
        EXPECT_EQ(ReadFileBytes(other / "c.bin", 100), "c");
    }
    // One sync came from the other thread. The outer batch adds one for the fixture's folder,
    // despite three writes there, and one for "other": 1 + 2 = 3.
    EXPECT_EQ(FolderSyncBatch::FolderSyncs(), before + 3); // the two folders, once each
    ASSERT_TRUE(WriteFileAtomic(file, "a3"));               // no batch: its own sync
    EXPECT_EQ(FolderSyncBatch::FolderSyncs(), before + 4);
}

} // namespace
} // namespace engine
