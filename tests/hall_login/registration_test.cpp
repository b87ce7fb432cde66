// The registration panel, reached from the login screen and used by taps against a development server in this
// process: by account name and by phone to the hall, the checks of the form, and the server's refusals.
#include <string>

#include <gtest/gtest.h>

#include "core/texts/game_msg_box_string.h"
#include "engine/ui/button.h"
#include "hall/login/login_logic.h"
#include "login_fixture.h"
#include "net/wire/password_digest.h"

namespace logintest {
namespace {

// Takes the registration panel from the login screen to the hall along its two routes, and checks
// what the form or the server refuses. The account name route goes straight to the details panel,
// while the phone route first asks for a number and a code. Both end on a success panel, which
// leads to the hall by countdown or by a tap, and the hall then logs in with the account just
// saved. Each test starts the server before it opens the panel, because the panel needs its
// connection before the first request. The form's own refusals are read right after the tap, the
// server's after a wait.
constexpr const char* kPassword = "pass12";

class RegistrationTest : public LoginFlowTest {
protected:
    // Passes the frame size on, so that the screenshot tests can go through the same steps at
    // other sizes.
    explicit RegistrationTest(engine::Size frame = {360, 640}) : LoginFlowTest(frame) {}

    void openRegistration() {
        openLoginScreen();
        tap("Button_btnReg");
        ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_Reg; }));
        advance(0.5f);
        // The registration connection is up before the first request.
        ASSERT_TRUE(waitFor([] { return CGameApp::Inst()->MsgHandler()->GetLoginServerConnected(); }));
    }

    // An empty account is skipped, not typed: the phone route takes the account from the number.
    // Text already in that box therefore stays, so a test that wants the box empty has to type
    // into it directly.
    void fillDetails(const std::string& account, const std::string& nickname, const std::string& password) {
        if (!account.empty()) type("Image_zhanghao", account);
        type("Image_nicheng", nickname);
        type("Image_denglumima", password);
    }

    // The search does not enter hidden nodes, so a widget inside a hidden panel counts as not
    // visible, whatever its own flag says.
    bool visible(const std::string& name) const { return find(name) != nullptr; }

    std::string clue(const std::string& key) { return CGameApp::Inst()->GetClue(key); }
};

TEST_F(RegistrationTest, ByAccountNameTheNewAccountIsSavedAsADigestAndTheHallFollows) {
    startServer();
    openRegistration();
    // Switches to registration by account name, which shows the details panel at once in place of
    // the phone panel.
    tap("CheckBox_ptReg");
    ASSERT_TRUE(visible("Panel_yanzhengma"));
    EXPECT_FALSE(visible("Panel_qingshuru"));

    // No byte of a Chinese character stays in the masked password box.
    fillDetails("walker01", "walker", "pa码ss12");
    auto* passwordBox = boxOver("Image_denglumima");
    ASSERT_NE(passwordBox, nullptr);
    EXPECT_EQ(passwordBox->string(), kPassword);
    EXPECT_EQ(passwordBox->shownText(), "******");

    tap("Button_queding");
    ASSERT_TRUE(waitFor([this] { return visible("Panel_zhucechenggong"); }));
    EXPECT_EQ(dynamic_cast<engine::Text*>(find("Label_zhanghao"))->string(), "walker01");
    EXPECT_FALSE(visible("Button_fanhui"));
    EXPECT_EQ(engine::Settings::instance().getString("Account"), "walker01");
    EXPECT_EQ(engine::Settings::instance().getString("Password"), ComplexMD5(kPassword));
    // SetUp turned automatic login off, so the registration itself must have turned it on for the
    // hall.
    EXPECT_TRUE(CGobalDataManager::GetInstance()->getIsAutoLogin());

    // The countdown shows the seconds left, and the hall comes on the eleventh tick.
    advance(1.05f);
    auto* back = dynamic_cast<engine::Button*>(find("Button_returnLogin"));
    EXPECT_EQ(back->titleText(), support::formatText(clue("strBackGameWithSec"), 10));
    advance(9.0f);
    EXPECT_EQ(RunningSceneTag(), SceneTag_Reg);
    ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_HallGameList; }));
    // The hall logs in by itself with the account just saved.
    ASSERT_TRUE(waitFor([] { return CGameApp::Inst()->eLoginState == LoginState_InLobby; }));
    EXPECT_EQ(everythingWritten().find(kPassword), std::string::npos);
}

TEST_F(RegistrationTest, ByPhoneTheCodeIsCheckedAndTheAccountIsTheNumberAfterAnM) {
    startServer();
    openRegistration();
    ASSERT_TRUE(visible("Panel_qingshuru"));

    type("Image_shoujihaokuang", "13912345678");
    tap("Button_send");
    // The server hands the code back in its reply, and the panel puts it into the code box.
    ASSERT_TRUE(waitFor([this] { return boxText() == CGameMsgBoxString::GetContent("msgVaildCodeOK"); }));
    closeBox();
    auto* codeBox = boxOver("Image_shoujihaokuang_0");
    ASSERT_NE(codeBox, nullptr);
    // The code itself is not known to the test, so only its length is checked.
    EXPECT_EQ(codeBox->string().size(), 6u);
    // One tick of the resend wait: the button shows 60 and takes no touches, so a second code
    // cannot be requested yet.
    advance(1.05f);
    auto* send = dynamic_cast<engine::Button*>(find("Button_send"));
    EXPECT_FALSE(send->isTouchEnabled());
    EXPECT_EQ(send->titleText(), support::formatText(clue("strReSendWithSec"), 60));

    // Goes on with the code that the panel filled in; a wrong or missing one would keep the
    // details panel from opening.
    tap("Button_xiayibu");
    ASSERT_TRUE(waitFor([this] { return visible("Panel_yanzhengma"); }));
    EXPECT_FALSE(visible("Panel_laySelectRegType"));
    // No account is given, and the name expected below is the letter m followed by the phone
    // number.
    fillDetails("", "phoner", "abc123");
    tap("Button_queding");
    ASSERT_TRUE(waitFor([this] { return visible("Panel_zhucechenggong"); }));
    EXPECT_EQ(dynamic_cast<engine::Text*>(find("Label_zhanghao"))->string(), "m13912345678");
    EXPECT_EQ(engine::Settings::instance().getString("Account"), "m13912345678");
    EXPECT_EQ(engine::Settings::instance().getString("Password"), ComplexMD5("abc123"));

    // A tap goes to the hall at once, without waiting for the countdown to run out.
    tap("Button_returnLogin");
    ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_HallGameList; }));
    ASSERT_TRUE(waitFor([] { return CGameApp::Inst()->eLoginState == LoginState_InLobby; }));
    EXPECT_EQ(everythingWritten().find("abc123"), std::string::npos);
}

TEST_F(RegistrationTest, TheFormRefusesBadInputWithoutAsking) {
    startServer();
    openRegistration();
    // Eleven digits, as many as the accepted number below, so it is not the length that gets it
    // refused.
    type("Image_shoujihaokuang", "12345678901");
    tap("Button_send");
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgPhoneInv"));
    closeBox();
    type("Image_shoujihaokuang", "13912345678");
    // The phone number is now valid and the code has five digits where the server's has six, so
    // only the code can be at fault.
    type("Image_shoujihaokuang_0", "12345");
    tap("Button_xiayibu");
    EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent("msgInputValideCode"));
    closeBox();

    tap("CheckBox_ptReg");
    // Each row spoils one field and keeps the others valid, so the expected text points to a
    // single check.
    struct Case {
        const char* account;
        const char* nickname;
        const char* password;
        const char* key;
    };
    // Nicknames are measured in GBK bytes: walke has five and is too short, while nine Chinese
    // characters make eighteen and are too long. Of the passwords, pass1 has five characters, one
    // fewer than the accepted pass12; the other two are long enough but are all letters or all
    // digits.
    const Case cases[] = {
        {"", "walker", kPassword, "msgAccEmpty"},
        {"123456", "walker", kPassword, "msgAccountAllNumber_not"},
        {"walker01", "", kPassword, "msgNickNameEmpty"},
        {"walker01", "walke", kPassword, "msgNickNameInv"},
        {"walker01", "九个汉字的长昵称呀", kPassword, "msgNickNameInv"},
        {"walker01", "walker", "pass1", "msgPwdInv"},
        {"walker01", "walker", "password", "msgPwdTypeError"},
        {"walker01", "walker", "123456", "msgPwdTypeError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The account is typed here because fillDetails would skip the empty one in the first row
        // and leave whatever the box held.
        type("Image_zhanghao", c.account);
        fillDetails("", c.nickname, c.password);
        tap("Button_queding");
        EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent(c.key));
        // Each box is closed, so that the next row cannot pass on the text of the one before.
        closeBox();
    }
    // Six Chinese characters are twelve bytes in GBK: a nickname of the right length.
    fillDetails("walker01", "六个汉字昵称", kPassword);
    tap("Button_queding");
    // The same form, refused eight times, now reaches the server and succeeds, so the refusals
    // left nothing behind that blocks it.
    ASSERT_TRUE(waitFor([this] { return visible("Panel_zhucechenggong"); }));
}

TEST_F(RegistrationTest, AServerRefusalShowsItsClueAndKeepsTheStep) {
    // Takes the account name in advance. The nickname typed later differs from the one stored with
    // it, so the name alone causes the clash.
    addAccount("walker01", kPassword);
    startServer();
    openRegistration();
    tap("CheckBox_ptReg");
    fillDetails("walker01", "walker2", kPassword);
    tap("Button_queding");
    ASSERT_TRUE(waitFor([this] { return !boxText().empty(); }));
    EXPECT_EQ(boxText(), clue("strRegAccExsit"));
    // The details stay open for another try, and the empty account setting below shows that a
    // refused registration is not saved.
    EXPECT_TRUE(visible("Panel_yanzhengma"));
    EXPECT_FALSE(visible("Button_fanhui"));
    EXPECT_EQ(engine::Settings::instance().getString("Account"), "");
}

TEST_F(RegistrationTest, TheBackButtonReturnsToTheLoginScreen) {
    startServer();
    openRegistration();
    // The back button is there on the first step; the tests above find it gone on the details and
    // success panels.
    tap("Button_fanhui");
    ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_Login; }));
}

/// The screens at the two phone sizes, for looking at.
class ScreenShots : public RegistrationTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The parameter can be read this early because GoogleTest sets it before it constructs the
    // test object.
    ScreenShots() : RegistrationTest(GetParam()) {}
    // Gives names such as 720x1280, so that the pictures of the two sizes do not overwrite each
    // other.
    std::string size() const {
        return std::to_string(static_cast<int>(GetParam().width)) + "x" +
               std::to_string(static_cast<int>(GetParam().height));
    }
};

TEST_P(ScreenShots, LoginAndRegistration) {
    startServer();
    openLoginScreen();
    type("Image_imgAccInputBg", "player01");
    shot("login_" + size());
    ASSERT_TRUE(visible("Image_imgLogo"));
    tap("Button_btnReg");
    ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_Reg; }));
    advance(0.5f);
    // The connection must be up before the details are sent; the steps are repeated here because
    // openRegistration leaves no place for a picture of the login screen.
    ASSERT_TRUE(waitFor([] { return CGameApp::Inst()->MsgHandler()->GetLoginServerConnected(); }));
    shot("register_phone_" + size());
    tap("CheckBox_ptReg");
    fillDetails("walker01", "walker", kPassword);
    shot("register_details_" + size());
    tap("Button_queding");
    ASSERT_TRUE(waitFor([this] { return visible("Panel_zhucechenggong"); }));
    // Lets the countdown tick once, so that the picture shows the button with its seconds.
    advance(1.05f);
    shot("register_done_" + size());
    // A text looked up under a missing key leaves this phrase in the log, so the whole walk also
    // checks that the texts exist.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("unknown string"), std::string::npos) << line;
}

// The first size has the 9:16 shape of the default frame; the second is much taller for its width,
// which tests the layout on a long screen.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenShots, ::testing::Values(engine::Size{720, 1280}, engine::Size{1080, 2340}));

}  // namespace
}  // namespace logintest
