/*
 * Tests CDownLoader: which local name a URL gets, when a request is sent and what is on disk
 * afterwards. The fixture pairs a loopback server with a fresh writable directory, and download()
 * starts a transfer and pumps engine::Http on the test's thread until the callback has run. The
 * server counts its requests, which tells a reused file from one fetched again. Failure cases put
 * an old file in place first and check that its content survives.
 */
#include "core/support/down_loader.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/object.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 10s;

// A file that cannot be opened reads as an empty string, not as an error, so a test that compares
// two readings has to rule out that both are empty.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A loopback server whose pages count their requests, and a fresh writable directory.
class DownLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a buffer it may change;
        // the folder is taken from that buffer afterwards.
        std::string pattern = (fs::temp_directory_path() / "downloads-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine::Files::setWritableDirectory(folder);
        // The settings file lies in the directory that also receives the downloads, so a download
        // called settings.json would land on top of it.
        engine::Settings::instance().open(folder / "settings.json");

        server.Get("/pics/b.png", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            // This server leaves the body of a GET unread, so its length stands for it.
            requestDataLength = req.get_header_value("Content-Length");
            res.set_content(version, "image/png");
        });
        server.Get("/missing.json", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = 404;
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        engine::FramePool::drain();
        engine::Http::instance().shutdown();
        server.stop();
        // The thread ends only after stop(). The folder is removed last, through the overload that
        // reports an error instead of throwing.
        listener.join();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }

    /// Downloads and pumps the HTTP answers until the callback has run; nothing when it never does.
    std::optional<bool> download(CDownLoader& loader, int type, const std::string& from, bool force) {
        // Three outcomes: true, false, or empty when the callback never ran. Comparing with either
        // value fails on the empty one, so a timeout cannot pass for a refusal.
        std::optional<bool> answer;
        loader.DownLoadFileByURL(
            type, from, [&answer](bool ok) { answer = ok; }, force);
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!answer && std::chrono::steady_clock::now() < until) {
            engine::Http::instance().pump();
            std::this_thread::sleep_for(1ms);
        }
        return answer;
    }

    fs::path folder;
    httplib::Server server;
    std::thread listener;
    int port = 0;
    // Raised on the server's thread and read on the test's, hence atomic.
    std::atomic<int> requests{0};
    std::string version = "first";
    std::string requestDataLength;
};

TEST(DownLoaderNames, LocalNamesAreSingleSegmentsOfOurOwn) {
    engine::Files::setWritableDirectory(fs::temp_directory_path());
    engine::Settings::instance().open(fs::temp_directory_path() / "settings.json");
    struct Case {
        int type;
        const char* url;
        const char* name;  // "" for a refused name
    };
    // The name is what follows the last slash, or the whole string without one, with the type and
    // an underscore in front unless the type is -1. Empty segments, those beginning with a dot,
    // those with a backslash and the names of the app's own files are refused. With a type,
    // settings.json is allowed, because 5_settings.json is a different file.
    const Case cases[] = {
        {7, "http://host/match/b.png", "7_b.png"},
        {-1, "http://host/match/b.png", "b.png"},
        {-1, "gamelist.json", "gamelist.json"},
        {3, "b.png", "3_b.png"},
        {-1, "http://host/dir/", ""},
        {-1, "http://host/..", ""},
        {-1, "http://host/.", ""},
        {-1, "http://host/.settings.json.Ab12Cd", ""},
        {-1, "http://host/a\\..\\..\\etc", ""},
        {-1, "http://host/settings.json", ""},
        {-1, "http://host/account.json", ""},
        {5, "http://host/settings.json", "5_settings.json"},
        {-1, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDownLoader::GetLocalFileName(c.type, c.url), c.name) << c.type << " " << c.url;
    // The length is given because the string holds a zero byte. Built from the literal alone it
    // would end at "a", which is an acceptable name.
    EXPECT_EQ(CDownLoader::GetLocalFileName(-1, std::string("http://host/a\0b", 15)), "");
}

TEST(DownLoaderNames, LongNamesAreCutOnACharacterBoundary) {
    std::string segment;
    // Stops at 1032 bytes, 344 characters, which is over the limit of 1020.
    while (segment.size() < 1030)
        segment += "图";  // three bytes each
    const std::string name = CDownLoader::GetLocalFileName(-1, "http://host/" + segment);
    // 1020 is divisible by three, so nothing more comes off and 340 whole characters remain.
    EXPECT_EQ(name.size(), 1020u - 1020u % 3u);
    EXPECT_EQ(name, segment.substr(0, name.size()));
}

TEST_F(DownLoaderTest, FetchesOnceThenReusesUntilRefreshed) {
    engine::Ref<CDownLoader> loader = CDownLoader::create();
    EXPECT_EQ(download(*loader, 7, url("/pics/b.png"), false), true);
    EXPECT_EQ(loader->localPath(), (folder / "7_b.png").string());
    EXPECT_EQ(readFile(folder / "7_b.png"), "first");
    // The GET carries a body of 22 bytes; the server sees only its length.
    EXPECT_EQ(requestDataLength, std::to_string(std::string_view("method=events.all.list").size()));

    // The page changes while the file stays, so a reused file still reads "first" and one fetched
    // again reads "second".
    version = "second";
    EXPECT_EQ(download(*loader, 7, url("/pics/b.png"), false), true);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(readFile(folder / "7_b.png"), "first");

    EXPECT_EQ(download(*loader, 7, url("/pics/b.png"), true), true);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(readFile(folder / "7_b.png"), "second");
}

TEST_F(DownLoaderTest, FailedRequestKeepsTheOldFile) {
    // The temporary stream is closed at the end of the statement, so the old content is on disk
    // before the download starts.
    std::ofstream(folder / "missing.json") << "old";
    engine::Ref<CDownLoader> loader = CDownLoader::create();
    // The refresh is forced; otherwise the existing file would be reused and no request would
    // fail.
    EXPECT_EQ(download(*loader, -1, url("/missing.json"), true), false);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(readFile(folder / "missing.json"), "old");
}

TEST_F(DownLoaderTest, FailedWriteFailsAndKeepsTheOldFile) {
    std::ofstream(folder / "b.png") << "old";
    version = "a reply longer than the files this process may now write";
    // A file size limit makes the write fail whoever runs the test; the signal it raises is ignored.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    tiny.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    engine::Ref<CDownLoader> loader = CDownLoader::create();
    // The answer is stored and checked later. The limit holds for the whole process, so it and the
    // signal handler are put back before an expectation can write anything.
    const std::optional<bool> answer = download(*loader, -1, url("/pics/b.png"), true);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(answer, false);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(readFile(folder / "b.png"), "old");
}

TEST_F(DownLoaderTest, HostileSegmentFailsWithoutARequest) {
    engine::Settings::instance().setBool("effect", false);
    // Written out now, so that there is a file on disk whose content the refused downloads could
    // have changed.
    ASSERT_TRUE(engine::Settings::instance().flush());
    const std::string settingsBefore = readFile(folder / "settings.json");
    engine::Ref<CDownLoader> loader = CDownLoader::create();
    // The last segments are "..", the name of the settings file and nothing at all. Each has to
    // answer false through the callback, not stay silent.
    for (const char* path : {"/pics/..", "/settings.json", "/pics/"}) {
        EXPECT_EQ(download(*loader, -1, url(path), true), false) << path;
        EXPECT_TRUE(loader->localPath().empty());
    }
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(readFile(folder / "settings.json"), settingsBefore);
    // Without this, a settings file missing both times would read as two equal empty strings and
    // pass.
    EXPECT_FALSE(settingsBefore.empty());
}

TEST_F(DownLoaderTest, DestroyedDownloaderCallsNothing) {
    bool called = false;
    {
        engine::Ref<CDownLoader> loader = CDownLoader::create();
        loader->DownLoadFileByURL(
            -1, url("/pics/b.png"), [&called](bool) { called = true; }, true);
        // Gives up the pool's hold on the loader, so that the Ref is its last owner. The closing
        // brace then destroys it with the request still unanswered, as nothing has been pumped
        // yet.
        engine::FramePool::drain();
    }
    const auto until = std::chrono::steady_clock::now() + 2s;
    // The request itself may still run to its end. Pumping until none is pending gives its late
    // answer every chance to reach the destroyed loader.
    while (std::chrono::steady_clock::now() < until && engine::Http::instance().pending() > 0) {
        engine::Http::instance().pump();
        std::this_thread::sleep_for(1ms);
    }
    engine::Http::instance().pump();
    EXPECT_FALSE(called);
    // Storing the file is the loader's work as well, so without a loader there is no file either.
    EXPECT_FALSE(fs::exists(folder / "b.png"));
}

}  // namespace
