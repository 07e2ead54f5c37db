#include "engine/io/AtomicFile.h"
#include "tests/engine/io/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFileFaults::Reset(); }

    size_t FilesInFolder() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.path()),
                                                 std::filesystem::directory_iterator()));
    }

    testing::TempFolder folder;
    std::filesystem::path file = folder / "save.bin";
};

TEST_F(AtomicFileTest, WritesReplacesAndReadsBack) {
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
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
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicFileTest, ReadRefusesMissingOversizedAndFolders) {
    std::string error;
    EXPECT_FALSE(ReadFileBytes(folder / "absent", 10, &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
    ASSERT_TRUE(WriteFileAtomic(file, "0123456789"));
    EXPECT_TRUE(ReadFileBytes(file, 10));
    EXPECT_FALSE(ReadFileBytes(file, 9, &error));
    EXPECT_NE(error.find("larger than 9"), std::string::npos) << error;
    EXPECT_FALSE(ReadFileBytes(folder.path(), 100, &error));
}

} // namespace
} // namespace engine
