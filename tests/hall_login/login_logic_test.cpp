// The login logic: reading the login configuration's reply, and keeping the saved account in its stored form.
#include "hall/login/login_logic.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/game_app.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "net/wire/password_digest.h"
#include "platform/host.h"
#include "platform/recording_host.h"

namespace {

// Checks the login logic without a screen or a network: replies are handed to its handler as
// strings, and accounts are written and read through its own calls. Each test gets a temporary
// folder with a small configuration file, an own settings file and a recording host, all in place
// before the test body touches the logic. The logic and the application object live as long as the
// process, so what one test leaves in them is still there in the next, and tests set the values
// they depend on.
class LoginLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side apart. Tests within one
        // process reuse the name, which works because each TearDown removes the folder.
        folder = std::filesystem::temp_directory_path() / ("login-logic-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(folder / "WebIni.xml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<WebIni>
  <strAndroidReleaseURL value="http://127.0.0.1:1/login.txt"/>
  <strGameListJsonURL_Android_Release value="http://127.0.0.1:1/gamelist.json"/>
  <strGameID value="1001"/>
  <strLoginIP value="10.0.0.1"/>
  <strLoginPort value="7001"/>
</WebIni>)";
        // The folder is the only search path, so the configuration cannot come from the game's own
        // assets.
        engine::Files::setSearchPath({folder});
        engine::Settings::instance().open(folder / "settings.json");
        host = std::make_shared<platform::RecordingHost>();
        // The installed version that a reply's first line is compared with: 12 asks for nothing,
        // 13 leads to checkUpdate().
        host->answers().versionCode = 12;
        platform::installHost(host);
    }

    void TearDown() override {
        platform::installHost(nullptr);
        std::error_code ignored;
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    /// Hands the body to the reply handler as a successful reply; what `done` was told, or nothing.
    std::optional<bool> reply(const std::string& body, bool succeeded = true) {
        // Starts out empty, so a callback that never comes equals neither true nor false. The
        // lambda holds a reference to this local, so the handler has to call it before returning.
        std::optional<bool> told;
        logic().OnLoginIniResponse(succeeded, body, [&told](bool read) { told = read; });
        return told;
    }

    static CLoginLogic& logic() { return *CLoginLogic::GetInstance(); }

    std::filesystem::path folder;
    std::shared_ptr<platform::RecordingHost> host;
};

TEST_F(LoginLogicTest, ReadsTheConfigurationFileOnFirstUse) {
    // The test makes no reading call before this: using the instance is enough. If another test
    // created it earlier, the value is the same, as each SetUp writes the same file.
    EXPECT_EQ(logic().strAndroidReleaseURL, "http://127.0.0.1:1/login.txt");
    logic().SetGameListURL();
    EXPECT_EQ(logic().getGameListJsonURL(), "http://127.0.0.1:1/gamelist.json");
    // Takes the address and port from strLoginIP and strLoginPort; they are checked right after
    // the call, with no reply to wait for.
    logic().ReadLoginIniFromServer_WIN32(nullptr);
    EXPECT_EQ(CGameApp::Inst()->GetLoginServerAddress(), "10.0.0.1");
    EXPECT_EQ(CGameApp::Inst()->GetLoginServerPort(), 7001);
}

TEST_F(LoginLogicTest, TakesTheLoginServerFromTheSecondEndedLine) {
    // The column read is what the callback is told; host and port are what both the logic and the
    // application must hold afterwards.
    struct Case {
        const char* body;
        bool succeeded;
        bool read;
        const char* host;
        std::uint32_t port;
        bool asksUpdate;
    };
    // In the second row 13 is above the installed 12, so an update is asked for, and the ended
    // second line splits at its colon into login.example and 8001. For 80x the digits before the
    // letter count, giving port 80.
    const Case cases[] = {
        {"12\n127.0.0.1:8001\n", true, true, "127.0.0.1", 8001, false},
        {"13\nlogin.example:8001\n", true, true, "login.example", 8001, true},
        {"13\n127.0.0.1:8001", true, false, "", 0, false},  // the address line is not ended
        {"13\n127.0.0.1\n", true, false, "", 0, false},     // no colon: no version check either
        {"12\nhost:\n", true, true, "host", 0, false},      // a host without a port
        {"12\nhost:80x\n", true, true, "host", 80, false},
        {"", true, false, "", 0, false},
        {"12\n127.0.0.1:8001\n", false, false, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        host->takeCalls();
        // A stale address makes the failing rows meaningful: they must clear the application's
        // server, not merely leave it alone.
        CGameApp::Inst()->SetLoginServerAddress("stale", 1);
        EXPECT_EQ(reply(c.body, c.succeeded), c.read);
        EXPECT_EQ(logic().getLoginServerIP(), c.host);
        EXPECT_EQ(logic().getLoginServerPort(), c.port);
        EXPECT_EQ(CGameApp::Inst()->GetLoginServerAddress(), c.host);
        EXPECT_EQ(CGameApp::Inst()->GetLoginServerPort(), static_cast<int>(c.port));
        const std::vector<std::string> calls = host->takeCalls();
        // Looks for this one call among whatever else the host recorded. The 13 row without a
        // colon must not have it, although its version is newer.
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "checkUpdate()") != calls.end(), c.asksUpdate);
    }
}

TEST_F(LoginLogicTest, SavesTheDigestAndNeverThePassword) {
    engine::Settings& settings = engine::Settings::instance();
    // A plain password is digested on the way in, and the digest goes both to the settings and to
    // the logic's memory.
    logic().WriteAccountInfoToFile("player01", "abc");
    EXPECT_EQ(settings.getString("Account"), "player01");
    EXPECT_EQ(settings.getString("Password"), ComplexMD5("abc"));
    EXPECT_EQ(logic().getLoginPwdSaved(), ComplexMD5("abc"));

    // The mask stands for the saved digest, which is kept and written again.
    settings.setString("Password", "");
    logic().WriteAccountInfoToFile("player02", CLoginLogic::kSavedPasswordMask);
    EXPECT_EQ(settings.getString("Account"), "player02");
    EXPECT_EQ(settings.getString("Password"), ComplexMD5("abc"));

    // A stored value is already a digest.
    const std::string digest = ComplexMD5("other1");
    // A digest passed in is stored unchanged; digesting it a second time would make it useless for
    // the next login.
    logic().WriteAccountInfoToFile("player03", digest);
    EXPECT_EQ(settings.getString("Password"), digest);

    // Reads the file while the settings are still open, so the changes must already have reached
    // the disk.
    std::ifstream file(folder / "settings.json");
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The quotes limit the search to a whole stored value, since the bare three letters could also
    // occur inside other text.
    EXPECT_EQ(written.find("\"abc\""), std::string::npos);
    // Finding the last digest proves that the file was really read; on an empty text the check
    // above would pass for nothing.
    EXPECT_NE(written.find(digest), std::string::npos);
}

TEST_F(LoginLogicTest, ASavedAccountNeedsASavedPassword) {
    engine::Settings& settings = engine::Settings::instance();
    settings.setString("Account", "player01");
    settings.setString("Password", "");
    // An account without a password counts as nothing saved, but the name is still loaded, so it
    // can be offered again.
    EXPECT_FALSE(logic().ReadSavedAccountInfoFromFile());
    EXPECT_EQ(logic().getLoginAccSaved(), "player01");
    settings.setString("Password", ComplexMD5("abc123"));
    EXPECT_TRUE(logic().ReadSavedAccountInfoFromFile());
    EXPECT_EQ(logic().getLoginPwdSaved(), ComplexMD5("abc123"));

    // Clears the stored pair and the copy in memory alike; the reading below would otherwise bring
    // the old account back.
    logic().ClearSavedAccountInfoFromFile();
    EXPECT_EQ(settings.getString("Account"), "");
    EXPECT_EQ(settings.getString("Password"), "");
    EXPECT_EQ(logic().getLoginAccSaved(), "");
    EXPECT_FALSE(logic().ReadSavedAccountInfoFromFile());
}

}  // namespace
