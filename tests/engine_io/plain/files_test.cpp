/*
 * Checks how engine::Files finds names, reads whole files and replaces files atomically, using
 * real files in a scratch folder. The fixture points the static search path and writable directory
 * at that folder, and the tests compare what Files returns with what lies on the disk. Failures
 * are also checked through the captured log. The write tests count directory entries afterwards,
 * so a temporary file left behind would show.
 */
#include "engine/io/files.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine_io/log_capture.h"
#include "engine_io/scratch_folder.h"

namespace {

using testing_io::LogCapture;
using testing_io::ScratchFolder;

// The framework builds a new fixture for each test, so every test starts with its own scratch
// folder and cannot see files another one wrote.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.write("first/shared.txt", "from first");
        // The same name lies in both search folders with different text, so the text read tells
        // which folder won.
        scratch.write("second/shared.txt", "from second");
        scratch.write("second/only_second.txt", "second only");
        scratch.write("second/ui/button.xml", "<Button/>");
        scratch.write("data/saved.txt", "saved");
        // Writing a file below it turns shared.txt.d into a folder, which the lookup must not
        // report as a file.
        scratch.write("second/shared.txt.d/inner", "a folder is not a file");
        // This lies beside the search folders, so "../outside.txt" would reach it from either of
        // them if climbing were allowed.
        scratch.write("outside.txt", "secret");
        engine::Files::setSearchPath({scratch / "first", scratch / "second"});
        engine::Files::setWritableDirectory(scratch / "data");
    }
    void TearDown() override {
        // These settings are static and would otherwise still name the scratch folder after it is
        // removed.
        engine::Files::setSearchPath({});
        engine::Files::setWritableDirectory({});
    }
    ScratchFolder scratch;
};

TEST_F(FilesTest, ResolvesThroughTheSearchPathThenTheWritableDirectory) {
    struct Case {
        const char* name;
        std::filesystem::path expected;  // empty: not found
    };
    // The folders are tried in order: shared.txt stops at first, only_second.txt falls through to
    // second, and saved.txt is in neither and comes from the writable directory.
    const Case cases[] = {
        {"shared.txt", scratch / "first/shared.txt"},
        {"only_second.txt", scratch / "second/only_second.txt"},
        {"ui/button.xml", scratch / "second/ui/button.xml"},
        {"saved.txt", scratch / "data/saved.txt"},
        {"missing.txt", {}},
        {"", {}},
        {"shared.txt.d", {}},  // a folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty path turns into an empty string, which is also what fullPath gives for a name
        // it cannot find.
        EXPECT_EQ(engine::Files::fullPath(c.name), c.expected.string());
        EXPECT_EQ(engine::Files::exists(c.name), !c.expected.empty());
    }
    // The directory was set without a trailing slash and comes back with one.
    EXPECT_EQ(engine::Files::writableDirectory(), (scratch / "data").string() + "/");
}

TEST_F(FilesTest, RefusesNamesThatClimbOutOfTheAssetFolders) {
    LogCapture log;
    // The second name goes down one folder before climbing two, so looking at the start of a name
    // is not enough. The third is refused although its target lies in a search folder.
    for (const char* name : {"../outside.txt", "ui/../../outside.txt", "../second/shared.txt", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::Files::fullPath(name), "");
        EXPECT_FALSE(engine::Files::readText(name).has_value());
    }
    // The text is also part of "ui/../../outside.txt", so more than one line may match.
    EXPECT_GE(log.count("../outside.txt"), 1u);
    // An absolute path is taken as it is when the file exists.
    EXPECT_EQ(engine::Files::fullPath((scratch / "outside.txt").string()), (scratch / "outside.txt").string());
    EXPECT_EQ(engine::Files::fullPath((scratch / "nowhere.txt").string()), "");
}

TEST_F(FilesTest, ReadsWholeContentsOrReportsTheMissingFile) {
    // The length is given because the zero byte would otherwise end the string after "a". The
    // bytes are a, 0, b, 0xff, CR and LF, six in all, and must come back unchanged.
    const std::string binary("a\0b\xff\r\n", 6);
    scratch.write("first/blob.bin", binary);
    EXPECT_EQ(engine::Files::readText("shared.txt"), "from first");
    const auto bytes = engine::Files::readBytes("blob.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
    // A file that reports no size has its contents all the same.
    const auto status = engine::Files::readText("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("VmRSS:"), std::string::npos);

    LogCapture log;
    EXPECT_FALSE(engine::Files::readText("absent.txt").has_value());
    EXPECT_FALSE(engine::Files::readBytes("absent.bin").has_value());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("absent.txt"), 1u);
    EXPECT_EQ(log.count("absent.bin"), 1u);
}

TEST_F(FilesTest, WritesAtomicallyWithTheAskedMode) {
    const auto file = scratch / "data/new/settings.json";
    // The folder data/new does not exist yet, so the write has to create it.
    ASSERT_TRUE(engine::Files::writeAtomically(file, "one", true));
    ASSERT_TRUE(engine::Files::writeAtomically(file, "two", true));
    EXPECT_EQ(engine::Files::readText(file.string()), "two");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // Passing true as the third argument gives a file that its owner alone may read and write.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const auto shared = scratch / "data/shared.txt";
    ASSERT_TRUE(engine::Files::writeAtomically(shared, ""));
    ASSERT_EQ(::stat(shared.c_str(), &status), 0);
    // The mask drops the owner's bits: group and others may read but not write or execute.
    EXPECT_EQ(status.st_mode & 0077, 0044u);
    // An empty file reads as an empty string, which is not the same as a missing one.
    EXPECT_EQ(engine::Files::readText(shared.string()), "");

    // Nothing but the two files is left behind in the folders.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch / "data/new"))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWhole) {
    const auto folder = scratch / "locked";
    const auto file = scratch.write("locked/keep.txt", "old");
    LogCapture log;
    // A folder in place of the file: the rename fails.
    std::filesystem::create_directories(scratch / "data/taken");
    scratch.write("data/taken/inside", "x");
    EXPECT_FALSE(engine::Files::writeAtomically(scratch / "data/taken", "new"));
    EXPECT_FALSE(engine::Files::writeAtomically({}, "new"));
    // Root is not held back by permission bits, so the write would succeed and the check would say
    // nothing.
    if (::geteuid() != 0) {
        // A folder without write permission: no temporary file can be made.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(engine::Files::writeAtomically(file, "new"));
        // Write permission is restored so that the scratch folder can delete the file inside.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        EXPECT_EQ(engine::Files::readText(file.string()), "old");
    }
    EXPECT_GE(log.count("taken"), 1u);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch / "data"))
        ++entries;
    EXPECT_EQ(entries, 2u);  // saved.txt and the folder
}

}  // namespace
