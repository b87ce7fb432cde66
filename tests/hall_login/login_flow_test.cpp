// The login and registration screens, reached and used by taps against a development server in this process.
#include <string>

#include <gtest/gtest.h>

#include "core/msg_register.h"
#include "core/texts/game_msg_box_string.h"
#include "hall/login/login_ctrl_layer.h"
#include "hall/login/login_logic.h"
#include "login_fixture.h"
#include "net/wire/password_digest.h"

namespace logintest {
namespace {

// Drives the login screen by taps and typed text against a server in the same process, and judges
// each outcome by what a player or the disk would show: the message box, the running scene, the
// settings and the written files. Most tests add an account, start the server and then open the
// screen, in that order, because the account goes straight into the database before the server
// opens it and starting the server rewrites the configuration the screen fetches from. Refusals
// made by the form can be read right after the tap, while server answers need a wait. The login
// logic, settings and application object are shared by the process, so some tests plant values in
// them first.
constexpr const char* kPlayer = "player01";
constexpr const char* kPassword = "abc123";

class LoginScreenTest : public LoginFlowTest {
protected:
    // Returns without waiting for an answer. The tap draws one frame after the release, so a local
    // refusal is already on screen, but a server's reply is not. A failed assertion inside type or
    // tap leaves only that helper, and the steps after it still run.
    void login(const std::string& account, const std::string& password) {
        type("Image_imgAccInputBg", account);
        type("Image_imgPwdInputBg", password);
        tap("Button_btnLogin");
    }

    // True as soon as the scene changes, false after the fixture's one-minute limit, hence the
    // ASSERT_TRUE around each call. The lobby login may still be under way then; a test that needs
    // it finished waits for LoginState_InLobby as well.
    bool inHall() {
        return waitFor([] { return RunningSceneTag() == SceneTag_HallGameList; });
    }
};

TEST_F(LoginScreenTest, EachRefusalShowsItsTextAndTheRightPasswordEntersTheHall) {
    addAccount(kPlayer, kPassword);
    startServer();
    openLoginScreen();

    // The password box is masked.
    type("Image_imgPwdInputBg", "secret9");
    // This pointer is used again after the wrong password below, which works because both refusals
    // leave the same login scene running.
    auto* passwordBox = boxOver("Image_imgPwdInputBg");
    ASSERT_NE(passwordBox, nullptr);
    // Seven typed characters give seven stars. This password is never submitted, yet it is
    // searched for in the written files at the end.
    EXPECT_EQ(passwordBox->shownText(), "*******");

    // The password is a valid one for another account, so only the unknown account name can cause
    // the refusal.
    login("nobody", kPassword);
    ASSERT_TRUE(waitFor([this] { return !boxText().empty(); }));
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgNoUser"));
    // The box has to go before the next attempt, or the next wait would be met at once by this old
    // text.
    closeBox();

    // Plants a saved digest both on disk and in the logic's memory, so that the empty values
    // checked after the refusal can only come from clearing them.
    engine::Settings::instance().setString("Password", ComplexMD5("old"));
    CLoginLogic::GetInstance()->setLoginPwdSaved(ComplexMD5("old"));
    login(kPlayer, "wrong1");
    ASSERT_TRUE(waitFor([this] { return !boxText().empty(); }));
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgPwdError"));
    EXPECT_EQ(passwordBox->string(), "");
    // A wrong password forgets the saved one, so that the mask is offered no more.
    EXPECT_EQ(engine::Settings::instance().getString("Password"), "");
    EXPECT_EQ(CLoginLogic::GetInstance()->getLoginPwdSaved(), "");
    closeBox();

    login(kPlayer, kPassword);
    ASSERT_TRUE(inHall());
    EXPECT_EQ(engine::Settings::instance().getString("Account"), kPlayer);
    EXPECT_EQ(engine::Settings::instance().getString("Password"), ComplexMD5(kPassword));

    // Gathers the data directory's files and the log lines after a success, a refusal and an
    // unsent entry, so that a password leaking on one of these paths is found.
    const std::string written = everythingWritten();
    for (const char* typed : {kPassword, "wrong1", "secret9"})
        EXPECT_EQ(written.find(typed), std::string::npos) << typed;
}

TEST_F(LoginScreenTest, EmptyFieldsAreRefusedBeforeAnythingIsSent) {
    startServer();
    openLoginScreen();
    // An empty text still clears the box, but inserts nothing. The box text is read without a
    // wait, so the refusal must come from the form within the frame that the tap draws.
    login("", kPassword);
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgAccEmpty"));
    closeBox();
    login(kPlayer, "");
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgPwdEmpty"));
    // The idle state shows that neither refused tap began a login.
    EXPECT_EQ(CGameApp::Inst()->eLoginState, LoginState_Idle);
}

TEST_F(LoginScreenTest, ALongTypedPasswordIsDigestedToo) {
    // Twenty-three characters. The logic stores a value that is already a digest as it stands, so
    // this checks that a long typed password is not mistaken for one and saved in the clear.
    const std::string longPassword = "abcdefghij0123456789xyz";
    addAccount(kPlayer, longPassword);
    startServer();
    openLoginScreen();
    login(kPlayer, longPassword);
    ASSERT_TRUE(inHall());
    EXPECT_EQ(engine::Settings::instance().getString("Password"), ComplexMD5(longPassword.c_str()));
    EXPECT_EQ(everythingWritten().find(longPassword), std::string::npos);
}

TEST_F(LoginScreenTest, ASavedPasswordLogsInBehindTheMask) {
    addAccount(kPlayer, kPassword);
    engine::Settings::instance().setString("Account", kPlayer);
    engine::Settings::instance().setString("Password", ComplexMD5(kPassword));
    // Loads the pair just stored into the logic before the screen opens, so that the screen finds
    // a saved digest to stand behind the mask.
    CLoginLogic::GetInstance()->ReadSavedAccountInfoFromFile();
    startServer();
    openLoginScreen();
    auto* passwordBox = boxOver("Image_imgPwdInputBg");
    ASSERT_NE(passwordBox, nullptr);
    EXPECT_EQ(passwordBox->string(), CLoginLogic::kSavedPasswordMask);
    // Nothing is typed: the box still holds the mask, and the login has to use the saved digest in
    // its place.
    tap("Button_btnLogin");
    ASSERT_TRUE(inHall());
    // The stored value is still the digest of the real password, not a digest of the mask
    // characters.
    EXPECT_EQ(engine::Settings::instance().getString("Password"), ComplexMD5(kPassword));
}

TEST_F(LoginScreenTest, WithTheServerDownATapFetchesAgainAndTheNextOneLogsIn) {
    // Needs no running server, since the account is written through the store itself; the server
    // started later opens the same folder.
    addAccount(kPlayer, kPassword);
    openLoginScreen();
    // No pending request means that the fetch has ended, and the zero port below that it brought
    // no login server.
    ASSERT_TRUE(waitFor([] { return engine::Http::instance().pending() == 0; }));
    EXPECT_EQ(CLoginLogic::GetInstance()->getLoginServerPort(), 0u);
    // The busy overlay of the failed fetch stays until it gives up.
    advance((CWaittingLayer::kTimeoutTicks + 1) * CWaittingLayer::kTimeoutInterval + 1);
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgValiBusy"));
    closeBox();

    // With no login server known, this tap only starts another fetch, so the login scene stays and
    // no refusal appears.
    login(kPlayer, kPassword);
    ASSERT_TRUE(waitFor([] { return engine::Http::instance().pending() == 0; }));
    EXPECT_EQ(RunningSceneTag(), SceneTag_Login);
    EXPECT_EQ(boxText(), "");

    // Starting the server also rewrites the configuration and has the logic read it again, so the
    // next tap fetches from the new port. The account and password typed above are still in their
    // boxes.
    startServer();
    tap("Button_btnLogin");
    ASSERT_TRUE(waitFor([] { return CLoginLogic::GetInstance()->getLoginServerPort() != 0; }));
    // The first tap gets the server's address but does not go on to log in by itself; that takes
    // the second tap.
    EXPECT_EQ(RunningSceneTag(), SceneTag_Login);
    tap("Button_btnLogin");
    ASSERT_TRUE(inHall());
}

TEST_F(LoginScreenTest, BackFromTheHallToTheLoginScreenLogsInAgain) {
    addAccount(kPlayer, kPassword);
    startServer();
    openLoginScreen();
    login(kPlayer, kPassword);
    ASSERT_TRUE(inHall());
    advance(0.5f);
    CGameApp::Inst()->setMsgProcReady(true);  // as the hall does once it has entered
    // Waits for the lobby login to finish, not just for the scene, so that going back has to end a
    // completed login.
    ASSERT_TRUE(waitFor([] { return CGameApp::Inst()->eLoginState == LoginState_InLobby; }));

    openLoginScreen();
    // Opening the login screen must reset the state left by the hall, or the next tap would not
    // start from idle.
    EXPECT_EQ(CGameApp::Inst()->eLoginState, LoginState_Idle);
    tap("Button_btnLogin");  // the saved digest behind the mask
    // The streamed details explain a timeout. HasInstance is asked first, so that printing them
    // does not create an overlay.
    ASSERT_TRUE(inHall()) << boxText() << " state " << CGameApp::Inst()->eLoginState << " waiting "
                          << (CWaittingLayer::HasInstance() && CWaittingLayer::CreateInstance()->parent());
}

TEST_F(LoginScreenTest, TheHallsLoginReportsToItsCallbackAndAFailureLeadsBackToTheLoginScreen) {
    addAccount(kPlayer, kPassword);
    startServer();
    // Enters the hall directly, with no login made, so the layer added below is the one that logs
    // in.
    CSceneFactory::EnterScene(CSceneFactory::SceneName_HallGameList, nullptr);
    ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_HallGameList; }));
    advance(0.5f);
    CGameApp::Inst()->setMsgProcReady(true);

    CLoginCtrlLayer* layer = CLoginCtrlLayer::create();
    running()->addChild(layer);
    layer->Init();
    // Keeps each report in order, so the comparisons below also catch a repeated or an extra one,
    // not just a wrong last value.
    std::vector<bool> told;
    layer->setDoneCallback([&told](bool done) { told.push_back(done); });
    CLoginLogic& logic = *CLoginLogic::GetInstance();
    // No callback is given, so the arrival of the configuration is seen by the port turning
    // nonzero.
    logic.ReadLoginIniFromServer(nullptr);
    ASSERT_TRUE(waitFor([&logic] { return logic.getLoginServerPort() != 0; }));

    logic.WriteAccountInfoToFile(kPlayer, ComplexMD5(kPassword));
    // Without arguments the login uses the account and digest just written; the later call passes
    // its own pair.
    logic.LoginToServer();
    ASSERT_TRUE(waitFor([&told] { return !told.empty(); }));
    EXPECT_EQ(told, std::vector<bool>{true});
    // The hall is not the login screen: nothing is saved from its boxes.
    EXPECT_EQ(engine::Settings::instance().getString("Account"), kPlayer);

    // Starting over at once: what the old lobby connection still delivers is passed over, so the next login's
    // connect finds the login state it set.
    CGameApp::Inst()->Relogin();
    logic.LoginToServer(kPlayer, ComplexMD5("wrong1"));
    ASSERT_TRUE(waitFor([this] { return !boxText().empty(); }));
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgPwdError"));
    // The failure adds one false after the earlier true: the callback stays set for the second
    // login.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    closeBox();
    // The way back to the login screen is awaited only after the box is closed.
    ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_Login; }));
}

TEST_F(LoginScreenTest, EveryRefusalCodeShowsItsOwnText) {
    struct Case {
        // The event is part of the key because the two servers number their refusals separately:
        // code 1 is msgAuthError from the login server but msgAccLanded from the lobby.
        EEvtID event;
        std::int32_t code;
        const char* key;  // empty: the fixed text for an unknown code
    };
    const Case cases[] = {
        {EvtLoginServRlt, 1, "msgAuthError"},
        {EvtLoginServRlt, 2, "msgNoUser"},
        {EvtLoginServRlt, 3, "msgPwdError"},
        {EvtLoginServRlt, 4, "msgBind"},
        {EvtLoginServRlt, 5, "msgForbidEnter"},
        {EvtLoginServRlt, 6, "msgAccFreeze"},
        {EvtLoginServRlt, 7, "msgAccInv"},
        {EvtLoginServRlt, 8, "msgAccLanded"},
        {EvtLoginServRlt, 9, "msgSystemBusy"},
        {EvtLoginServRlt, 10, "msgDynPwdError"},
        {EvtLoginServRlt, 11, ""},
        {EvtLoginServRlt, -1, ""},
        {EvtLoginLobbyRlt, 1, "msgAccLanded"},
        {EvtLoginLobbyRlt, 2, "msgViolateUserRules"},
        {EvtLoginLobbyRlt, 3, "msgSystemBusy"},
        {EvtLoginLobbyRlt, 4, "msgAuthError"},
        {EvtLoginLobbyRlt, 5, ""},
    };
    startServer();
    openLoginScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << " " << c.code);
        // The event carries a pointer to non-const data and the case is const, so the code is
        // copied first.
        std::int32_t code = c.code;
        // Raises the event directly instead of logging in, which reaches codes that are hard to
        // provoke from a real server.
        CMsgRegister::GetInst()->dispatchCustomEvent(c.event, &code);
        drawFrame(kFrame);
        const std::string expected = *c.key ? CGameMsgBoxString::GetContent(c.key) : CLoginCtrlLayer::kUnknownError;
        EXPECT_EQ(boxText(), expected);
        // If a key had no text, both sides above could agree on this placeholder and the
        // comparison would pass.
        EXPECT_NE(expected, "unknown string");
        closeBox();
    }
    EXPECT_EQ(RunningSceneTag(), SceneTag_Login);
}

TEST_F(LoginScreenTest, TheBackKeyAsksBeforeTheGameEnds) {
    startServer();
    openLoginScreen();
    engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, true);
    engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
    drawFrame(kFrame);
    engine::Widget* box = CPopupBox::GetInst().GetTwoBtnBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->findByName<engine::Text>("Label_Content")->string(), CGameMsgBoxString::GetContent("msgExitApp"));
    // Empties the record of host calls, so that the check after Cancel sees only what that tap
    // caused.
    host->takeCalls();
    tap(box->findByName("Button_Cancel"));
    EXPECT_TRUE(host->takeCalls().empty());

    // The release alone brings the box up again, so the key acts when it is let go.
    engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
    drawFrame(kFrame);
    tap(CPopupBox::GetInst().GetTwoBtnBox()->findByName("Button_OK"));
    // The whole list is compared: confirming makes exactly one host call.
    EXPECT_EQ(host->takeCalls(), std::vector<std::string>{"exitApp()"});
}

}  // namespace
}  // namespace logintest
