#include "platform/host_bridge.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/recording_host.h"

namespace {

using platform::RecordingHost;

class HostBridge : public ::testing::Test {
protected:
    void SetUp() override { platform::installHost(host); }
    void TearDown() override { platform::installHost(nullptr); }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(HostBridge, CallsReachTheHostAsRecordedLines) {
    androidOpenURL("https://pay.example/m/Charge?user=1");
    androidCallPhone("4000000000");
    AndroidShareToWeChat(1, "标题", "正文", nullptr);
    ShareToWeChat(2, "a", "b", "c");
    androidDownloadGame("game.apk", "某游戏");
    androidShowTipDialog("t", "x", 0, 0);
    androidShowToast("toast");
    androidCheckUpdate();
    androidExitApp();
    androidVibrate(100);
    EXPECT_EQ(host->takeCalls(), (std::vector<std::string>{
                                     "openUrl(https://pay.example/m/Charge?user=1)",
                                     "callPhone(4000000000)",
                                     "shareToWeChat(1, 标题, 正文, )",
                                     "shareToWeChat(2, a, b, c)",
                                     "downloadGame(game.apk, 某游戏)",
                                     "showTipDialog(t, x)",
                                     "showToast(toast)",
                                     "checkUpdate()",
                                     "exitApp()",
                                 }));
    EXPECT_TRUE(host->takeCalls().empty());
}

TEST_F(HostBridge, AnswersComeFromTheHost) {
    auto& answers = host->answers();
    answers.versionCode = 31;
    answers.launchParams = "mj://login";
    answers.downloadResult = 5;
    answers.gamesInstalled = true;
    answers.weChatInstalled = true;
    answers.timeLineSupported = true;
    answers.phoneModel = "华为 玥";
    answers.uuid = "id";
    EXPECT_EQ(androidGetVersionCode(), 31);
    EXPECT_EQ(androidGetLaunchParams(), "mj://login");
    EXPECT_EQ(androidDownloadGame("a", "b"), 5);
    EXPECT_TRUE(androidGameExist("other.game"));
    EXPECT_TRUE(IsWeChatInstalled());
    EXPECT_TRUE(IsWeChatTimeLineSupported());
    EXPECT_EQ(androidGetUUID(), "id");
    EXPECT_EQ(androidGetVersion(), std::nullopt);
    EXPECT_TRUE(androidIsConnectToNetWork());
    // The model goes to the servers, so it comes back in GBK.
    EXPECT_EQ(androidGetPhoneModel(), "\xBB\xAA\xCE\xAA \xAB\x68");
}

TEST_F(HostBridge, LaunchSucceedsOnlyWhenTheHostSaysSo) {
    EXPECT_EQ(androidLaunchAppWithParams("other.game", "mj://u:p@login"), -1);
    host->answers().launchSucceeds = true;
    EXPECT_EQ(androidLaunchAppWithParams("other.game", "mj://u:p@login"), 0);
    EXPECT_EQ(host->takeCalls(), (std::vector<std::string>{"launchGame(other.game, mj://u:p@login)",
                                                           "launchGame(other.game, mj://u:p@login)"}));
}

TEST(NoHost, EveryCallAnswersNeutrally) {
    platform::installHost(nullptr);
    EXPECT_EQ(androidGetVersionCode(), 0);
    EXPECT_EQ(androidGetLaunchParams(), std::nullopt);
    EXPECT_EQ(androidDownloadGame("a", "b"), 0);
    EXPECT_FALSE(androidGameExist("a"));
    EXPECT_EQ(androidLaunchAppWithParams("a", "b"), -1);
    EXPECT_EQ(androidGetPhoneModel(), "");
    EXPECT_FALSE(AndroidIsWeChatInstalled());
    EXPECT_FALSE(AndroidIsWeChatTimeLineSupported());
    EXPECT_EQ(androidGetUUID(), std::nullopt);
    EXPECT_FALSE(androidIsConnectToNetWork());
    androidOpenURL("https://example.org");
    androidExitApp();
}

}  // namespace
