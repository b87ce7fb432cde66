/*
 * Runs FileMgr against real files in a temporary folder of its own. Names are resolved through
 * engine::Files, whose writable directory is set to that folder, while paths are used as given.
 * Saving answers 1 or 0, and reading something absent gives an empty text.
 */
#include "core/utilities/file_mgr.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/files.h"

namespace {

namespace fs = std::filesystem;

class FileMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("file_mgr_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same seed and test name may have left, so that
        // no test finds an old file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // With no search path, a bare name can be found only through the writable directory set
        // next.
        engine::Files::setSearchPath({});
        engine::Files::setWritableDirectory(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileMgrTest, SavedTextIsFoundByNameAndByPath) {
    const std::string path = (dir / "notes.txt").string();
    ASSERT_EQ(FileMgr::saveToFile("first", path), 1);
    ASSERT_EQ(FileMgr::saveToFile("second", path), 1) << "an existing file is replaced";
    EXPECT_TRUE(FileMgr::isExistFileForName("notes.txt"));
    EXPECT_TRUE(FileMgr::isExistFileForPath(path));
    EXPECT_EQ(FileMgr::getFileDataForName("notes.txt"), "second");
    EXPECT_EQ(FileMgr::getFileDataForPath(path), "second");
}

TEST_F(FileMgrTest, MissingFilesGiveNothing) {
    EXPECT_FALSE(FileMgr::isExistFileForName("absent.txt"));
    EXPECT_FALSE(FileMgr::isExistFileForPath((dir / "absent.txt").string()));
    EXPECT_FALSE(FileMgr::isExistFileForPath(dir.string())) << "a folder is no file";
    EXPECT_EQ(FileMgr::getFileDataForName("absent.txt"), "");
    EXPECT_EQ(FileMgr::getFileDataForPath((dir / "absent.txt").string()), "");
    EXPECT_EQ(FileMgr::getFileDataForName(""), "");
}

TEST_F(FileMgrTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const std::string path = (dir / "kept.txt").string();
    ASSERT_EQ(FileMgr::saveToFile("old", path), 1);
    // kept.txt is a regular file, so nothing can be created beneath it.
    EXPECT_EQ(FileMgr::saveToFile("new", (dir / "kept.txt" / "inner.txt").string()), 0) << "a file is no folder";
    EXPECT_EQ(FileMgr::saveToFile("new", dir.string()), 0) << "a folder cannot be replaced by a file";
    EXPECT_EQ(FileMgr::saveToFile("new", ""), 0);
    // None of the three failed writes may have touched the earlier content.
    EXPECT_EQ(FileMgr::getFileDataForPath(path), "old");
}

}  // namespace
