/*
 * Runs CGameApp's update check against a real HTTP server on loopback. The file it serves has the
 * newest version on its first line and the login server as host:port on its second. The server
 * answers on its own thread, but the result reaches the app only while the test pumps
 * engine::Http, so check() does both steps before any expectation. The outcome is read from the
 * login address, the checked flag and the calls recorded by the host.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "engine/base/object.h"
#include "engine/io/http.h"
#include "platform/host.h"
#include "platform/recording_host.h"

namespace {

using namespace std::chrono_literals;

// An upper bound, so that a lost answer ends in a failed expectation and not in a hanging test.
constexpr auto kPatience = 10s;
constexpr const char* kFilePath = "/phone/phonesrv_tumj_android_release.ini";

/// An update server on loopback whose configuration file the test writes, and a host that records its calls.
class CheckUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs on the server's thread. The tests set status and body before the request goes out
        // and read contentType once the answer is in.
        server.Get(kFilePath, [this](const httplib::Request& req, httplib::Response& res) {
            contentType = req.get_header_value("Content-Type");
            res.status = status;
            res.set_content(body, "text/plain");
        });
        // The system picks a free port, so test processes running side by side do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        // httplib's stop() acts only on a running server, so TearDown depends on this wait.
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
        host = std::make_shared<platform::RecordingHost>();
        // The installed version is 5; the tests serve 6 as newer and 5 as equal.
        host->answers().versionCode = 5;
        platform::installHost(host);
        app.SetUpdateServerAddress("127.0.0.1", port);
        // Present from the start, so that the check has to replace the address or clear it.
        app.SetLoginServerAddress("stale.example", 1);
    }
    void TearDown() override {
        engine::FramePool::drain();
        // The client side ends first, then the server. The join must come after stop(), since
        // until then the listener thread does not return.
        engine::Http::instance().shutdown();
        server.stop();
        listener.join();
        platform::installHost(nullptr);
    }

    /// Runs the check and pumps answers until the flag comes back or the patience ends.
    void check() {
        app.CheckUpdate(false);
        // Starting a check takes the flag back. The answer cannot have set it again yet, because
        // nothing has been pumped.
        EXPECT_FALSE(CGameAppLogic::Inst()->getbCheckUpdated());
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (engine::Http::instance().pending() > 0 && std::chrono::steady_clock::now() < until) {
            engine::Http::instance().pump();
            std::this_thread::sleep_for(1ms);
        }
        // One more pump, in case the pending count fell to 0 with an answer still to be delivered.
        engine::Http::instance().pump();
    }

    CGameApp& app = *CGameApp::Inst();
    httplib::Server server;
    std::thread listener;
    int port = 0;
    int status = 200;
    std::string body;
    std::string contentType;
    std::shared_ptr<platform::RecordingHost> host;
};

TEST_F(CheckUpdateTest, TakesTheLoginServerAndAsksForANewerVersion) {
    body = "6\nlogin.example:7001\n";
    check();
    EXPECT_EQ(contentType, "application/json; charset=utf-8");
    EXPECT_TRUE(CGameAppLogic::Inst()->getbCheckUpdated());
    EXPECT_EQ(app.GetLoginServerAddress(), "login.example");
    EXPECT_EQ(app.GetLoginServerPort(), 7001);
    const std::vector<std::string> calls = host->takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "checkUpdate()"), calls.end());
}

TEST_F(CheckUpdateTest, AnEqualVersionAsksForNoUpdate) {
    // The address line has no line break at its end here and must be read all the same.
    body = "5\nlogin.example:7001";
    check();
    EXPECT_EQ(app.GetLoginServerPort(), 7001);
    const std::vector<std::string> calls = host->takeCalls();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "checkUpdate()"), calls.end());
}

TEST_F(CheckUpdateTest, AFailureOrALineWithoutPortForgetsTheAddress) {
    struct Case {
        int status;
        const char* body;
    };
    // Three ways to fail: a good body under a 404, an address without a port, and no second line
    // at all. The first shows that the body of a failed request is not used.
    for (const Case c : {Case{404, "6\nlogin.example:7001\n"}, Case{200, "6\nlogin.example\n"}, Case{200, "6"}}) {
        status = c.status;
        body = c.body;
        // Set again on each pass, because the case before has just cleared it.
        app.SetLoginServerAddress("stale.example", 1);
        check();
        EXPECT_FALSE(CGameAppLogic::Inst()->getbCheckUpdated()) << c.body;
        EXPECT_EQ(app.GetLoginServerAddress(), "") << c.body;
        EXPECT_EQ(app.GetLoginServerPort(), 0) << c.body;
    }
}

}  // namespace
