#include "platform/desktop_host.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine_io/log_capture.h"
#include "engine_io/scratch_folder.h"
#include "platform/host_bridge.h"

namespace {

using platform::DesktopHost;

/// A stand-in for the browser opener that writes the number of its arguments and the first one to a file.
class FakeOpener {
public:
    FakeOpener() {
        script_ = folder_.write("opener",
                                "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }
    std::string path() const { return script_.string(); }
    std::filesystem::path marker(const char* name) const { return folder_ / name; }
    bool ran() const { return std::filesystem::exists(args()); }

    /// The opener's record once it has run, or empty after ten seconds.
    std::string waitForArguments() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ran() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(args());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path args() const { return script_.string() + ".args"; }
    testing_io::ScratchFolder folder_;
    std::filesystem::path script_;
};

DesktopHost::Options withOpener(const FakeOpener& opener) {
    DesktopHost::Options options;
    options.opener = opener.path();
    return options;
}

TEST(DesktopHost, OnlyHttpAndHttpsAddressesCount) {
    for (const char* url : {"http://example.org", "HTTPS://example.org/m/Charge?a=1&b=2", "https://例子.cn/路径"}) {
        EXPECT_TRUE(DesktopHost::isWebAddress(url)) << url;
    }
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "httpx://a", "http:/example.org",
          "https://", "https://a b", "https://a\nb", "https://a\tb", "-https://a", "mailto:a@b.org", "xdg-open"}) {
        EXPECT_FALSE(DesktopHost::isWebAddress(url)) << url;
    }
}

TEST(DesktopHost, PageOpensWithTheAddressAsOneArgumentAndNoShell) {
    FakeOpener opener;
    DesktopHost host(withOpener(opener));
    const std::string touched = opener.marker("touched").string();
    const std::string url = "https://example.org/?q=$(touch${IFS}" + touched + ")&r=`touch${IFS}" + touched +
                            "`;touch${IFS}" + touched + "|x";
    ASSERT_TRUE(host.openInBrowser(url));
    EXPECT_EQ(opener.waitForArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(touched));
}

TEST(DesktopHost, OtherAddressesNeverReachTheOpener) {
    FakeOpener opener;
    testing_io::LogCapture log;
    platform::installHost(std::make_shared<DesktopHost>(withOpener(opener)));
    androidOpenURL("file:///etc/passwd");
    androidOpenURL("javascript:alert(document.cookie)");
    androidOpenURL(nullptr);
    EXPECT_EQ(log.count("only http and https"), 3u);
    // Run a good one last: once it has run, the refused ones would have too.
    androidOpenURL("https://example.org/after");
    EXPECT_EQ(opener.waitForArguments(), "1\nhttps://example.org/after\n");
    platform::installHost(nullptr);
}

TEST(DesktopHost, MissingOpenerIsReportedOnce) {
    testing_io::LogCapture log;
    DesktopHost::Options options;
    options.opener = "/nonexistent/opener";
    DesktopHost host(std::move(options));
    EXPECT_FALSE(host.openInBrowser("https://example.org/"));
    EXPECT_EQ(log.count("/nonexistent/opener"), 1u);
}

TEST(DesktopHost, SiblingGamesAndWeChatAreNotInstalledAndSecretsStayOutOfTheLog) {
    testing_io::LogCapture log;
    FakeOpener opener;
    bool exited = false;
    DesktopHost::Options options = withOpener(opener);
    options.onExit = [&] { exited = true; };
    platform::installHost(std::make_shared<DesktopHost>(std::move(options)));

    EXPECT_FALSE(androidGameExist("other.game"));
    EXPECT_EQ(androidLaunchAppWithParams("other.game", "mj://user:SECRETDIGEST@login?arg1=x"), -1);
    EXPECT_FALSE(AndroidIsWeChatInstalled());
    EXPECT_FALSE(AndroidIsWeChatTimeLineSupported());
    AndroidShareToWeChat(1, "t", "SECRETLINK", "d");
    androidOpenURL("https://pay.example/m/Charge?session=SECRETSESSION");
    EXPECT_TRUE(androidIsConnectToNetWork());
    androidExitApp();
    EXPECT_TRUE(exited);

    EXPECT_EQ(opener.waitForArguments(), "1\nhttps://pay.example/m/Charge?session=SECRETSESSION\n");
    EXPECT_GE(log.count("other.game"), 2u);
    EXPECT_EQ(log.count("pay.example"), 1u);
    EXPECT_EQ(log.count("SECRET"), 0u);
    platform::installHost(nullptr);
}

TEST(DesktopHost, LaunchUrlComesFromTheEnvironment) {
    ::unsetenv(DesktopHost::kLaunchUrlVariable);
    EXPECT_EQ(DesktopHost(DesktopHost::optionsFromEnvironment()).launchParams(), std::nullopt);
    ::setenv(DesktopHost::kLaunchUrlVariable, "mj://u:p@login?arg1=a", 1);
    EXPECT_EQ(DesktopHost(DesktopHost::optionsFromEnvironment()).launchParams(), "mj://u:p@login?arg1=a");
}

}  // namespace
