/*
 * Checks that the engine::Settings singleton keeps typed values in a JSON file, and that the file
 * stays whole through unfit values, corrupt input and a killed process. The tests call no save: a
 * change reaches the file by itself, so they reopen the file or read it directly. Since the
 * singleton is shared, each test first opens a file in its own scratch folder. The kill test saves
 * in a forked child and lets the parent inspect what is left.
 */
#include "engine/io/settings.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine_io/log_capture.h"
#include "engine_io/scratch_folder.h"

namespace {

using testing_io::LogCapture;
using testing_io::ScratchFolder;

// Reads the file without going through Settings or Files. A file that cannot be opened gives an
// empty string, which the kill test relies on while it waits for the first save.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsTest, ValuesSurviveAReopenWithTheirTypes) {
    ScratchFolder scratch;
    const auto file = scratch / "settings.json";
    auto& settings = engine::Settings::instance();
    settings.open(file);
    settings.setBool("effect", false);
    settings.setInt("count", -42);
    // A whole number stored as a double must stay a double on disk; below, getInt on this key
    // gives the fallback 7 instead of 2.
    settings.setDouble("volume", 2.0);
    settings.setString("name", "玩家 \"quoted\"\n");
    settings.setString("gone", "x");
    settings.remove("gone");

    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Switching to another file empties the store, so the values checked after the next open must
    // come from disk and not from memory.
    settings.open(scratch / "elsewhere.json");
    EXPECT_FALSE(settings.has("effect"));
    settings.open(file);
    EXPECT_FALSE(settings.getBool("effect", true));
    EXPECT_EQ(settings.getInt("count"), -42);
    EXPECT_EQ(settings.getDouble("volume"), 2.0);
    EXPECT_EQ(settings.getDouble("count"), -42.0);  // an integer is a number too
    EXPECT_EQ(settings.getString("name"), "玩家 \"quoted\"\n");
    EXPECT_FALSE(settings.has("gone"));
    // Another type than the stored one, or a missing key, gives the fallback.
    EXPECT_EQ(settings.getInt("volume", 7), 7);
    EXPECT_EQ(settings.getString("count", "none"), "none");
    EXPECT_TRUE(settings.getBool("missing", true));

    // A value that JSON cannot hold leaves the store and its file as they were.
    const std::string before = contentsOf(file);
    LogCapture log;
    settings.setDouble("volume", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(settings.getDouble("volume"), 2.0);
    EXPECT_EQ(contentsOf(file), before);
    EXPECT_EQ(log.count("volume"), 1u);
}

TEST(SettingsTest, ACorruptFileGivesOneLineAndAnEmptyStore) {
    ScratchFolder scratch;
    auto& settings = engine::Settings::instance();
    // The texts are JSON cut short, valid JSON that is an array instead of an object, and bytes
    // that are not JSON at all.
    for (const char* text : {"{\"effect\": true, \"count\": ", "[1, 2]", "\xff\xfe garbage"}) {
        SCOPED_TRACE(text);
        const auto file = scratch.write("settings.json", text);
        LogCapture log;
        settings.open(file);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(file.string()), 1u);
        // The first text holds this key before the cut, so nothing may be kept from a half-parsed
        // file.
        EXPECT_FALSE(settings.has("effect"));
        // The next change replaces the broken file with a whole one.
        settings.setInt("count", 3);
        settings.open(file);
        EXPECT_EQ(settings.getInt("count"), 3);
    }
}

TEST(SettingsTest, AKillWhileSavingLeavesTheOldOrTheNewFile) {
    ScratchFolder scratch;
    const auto file = scratch / "settings.json";
    constexpr int kRounds = 5;
    constexpr std::size_t kPayloadBytes = 256 * 1024;  // long enough for a kill to land during a write
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto& settings = engine::Settings::instance();
            settings.open(file);
            // The child stays in this loop until it is killed, so it never returns into the test
            // framework or removes the scratch folder that the parent still uses.
            for (std::int32_t counter = 1;; ++counter) {
                // The payload is saved before the counter, so a file that has a counter has a
                // payload too. The letter changes with each save but the length does not, so one
                // length check fits the old and the new file.
                settings.setString("payload", std::string(kPayloadBytes, static_cast<char>('a' + counter % 26)));
                settings.setInt("counter", counter);
            }
        }
        // Let the child get some saves done; the kill lands wherever it is then.
        for (int waited = 0; waited < 2000 + round * 137; ++waited) {
            // From the second round on, the file already holds a counter from the round before, so
            // the minimum wait matters: round 0 can stop at step 1, round 4 not before step 201.
            // This moves the kill to different moments.
            if (contentsOf(file).find("\"counter\"") != std::string::npos && waited > round * 50) break;
            ::usleep(1000);
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Once the child is reaped, nothing writes to the file any more and it can be read at
        // rest.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::string text = contentsOf(file);
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        ASSERT_FALSE(document.HasParseError()) << "round " << round;
        ASSERT_TRUE(document.IsObject());
        ASSERT_TRUE(document.HasMember("payload"));
        EXPECT_EQ(document["payload"].GetStringLength(), kPayloadBytes);
    }
    // The next start clears away what a cut-short save left, and nothing else.
    const auto leftover = scratch.write(".settings.json.Ab12Cd", "{\"payload\": \"aaa");
    const auto unrelated = scratch.write(".settings.json.keep", "mine");
    engine::Settings::instance().open(file);
    EXPECT_TRUE(engine::Settings::instance().has("payload"));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(unrelated));
}

}  // namespace
