// The older account screen as a host creates it, against the development server: the player's information and a
// nickname change, the strong box opened, filled and emptied, the second password made, the tab bar's refusals
// for a guest, and the way back to the lobby.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "account_maker.h"
#include "account_service.h"
#include "account_store.h"
#include "core/app/app_object_link.h"
#include "core/msg_register.h"
#include "core/texts/game_msg_box_string.h"
#include "dev_server.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "hall/legacy_account/load_info_page.h"
#include "hall/legacy_account/load_rebewal_page.h"
#include "hall/legacy_account/load_safer_page.h"
#include "hall/legacy_account/load_sec_pwd_page.h"
#include "hall/legacy_account/tab.h"
#include "hall/lobby/lobby_scene.h"
#include "hall_lobby/lobby_fixture.h"

namespace {

namespace fs = std::filesystem;

std::int64_t CofferOpeningAward() {
    return devserver::AccountService::kCofferOpeningAward;
}

class OlderAccountScreen : public lobbytest::LobbyTest {
protected:
    OlderAccountScreen() = default;
    explicit OlderAccountScreen(engine::Size frame) : LobbyTest(frame) {}

    void SetUp() override {
        LobbyTest::SetUp();
        data_ = fs::temp_directory_path() / ("older-account-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        std::string error;
        {
            auto store = devserver::AccountStore::open(data_, error);
            ASSERT_TRUE(store) << error;
            auto made = devserver::makeAccount(*store);
            ASSERT_TRUE(made);
            account_ = made->account;
            digest_ = made->digest;
        }
        devserver::ServerOptions options;
        options.dataDirectory = data_;
        ASSERT_EQ(server_.start(options), "");

        app().vecGameList.clear();
        app().eLoginState = LoginState_Idle;
        app().Init();
        applink::setMsgProcReady(true);
        app().SetLoginServerAddress("127.0.0.1", server_.ports().login);
        app().Login(account_.c_str(), digest_.c_str());
        boxListener_ = CMsgRegister::GetInst()->ListenEvent(EvtGainSafer, [this](engine::CustomEvent*) { ++boxData_; });
        ASSERT_TRUE(pumpUntil([&] { return app().eLoginState == LoginState_InLobby; }));
    }

    void TearDown() override {
        CTab::ReleasePages();
        CMsgRegister::GetInst()->RemoveListen(boxListener_);
        app().Destroy();
        server_.stop();
        LobbyTest::TearDown();
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }

    /// Runs frames until the condition holds, or gives up after 20 s of real time.
    bool pumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            drawFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    /// The screen as a host makes it: the layout on the running scene and the five parts filed by key.
    void openScreen() {
        layout_ = engine::LayoutLoader::load("LegacyAccount/LoadAccount");
        ASSERT_NE(layout_, nullptr);
        scene()->addChild(layout_.get());
        auto tab = CTab::Create(layout_.get());
        ASSERT_NE(tab, nullptr);
        CGameApp& game = app();
        game.GetInfoPointer("pInfo") = CLoadInfoPage::Create(layout_.get());
        game.GetInfoPointer("pSafer") = CLoadSaferPage::Create(layout_.get());
        game.GetInfoPointer("pRenewal") = CLoadRebewalPage::Create(layout_.get());
        game.GetInfoPointer("pSecPwd") = CLoadSecPwdPage::Create(layout_.get());
        for (const char* key : CTab::kPageKeys)
            ASSERT_NE(game.GetInfoPointer(key), nullptr) << key;
        tab_ = tab;
        drawFrame();
    }

    template <class T = engine::Widget>
    T* find(const std::string& name) const {
        return layout_->findByName<T>(name);
    }
    void tapName(const std::string& name) { tap(find(name)); }

    /// Taps the box and types into it as the keyboard would.
    void type(engine::TextField* box, const std::string& text) {
        ASSERT_NE(box, nullptr);
        tap(box);
        box->setString("");
        box->insertText(text);
    }
    /// The edit box laid over the image of that name.
    engine::EditBox* boxOver(const std::string& image) const {
        const engine::Widget* under = find(image);
        if (under == nullptr || under->parent() == nullptr) return nullptr;
        for (engine::Node* child : under->parent()->children())
            if (auto* box = dynamic_cast<engine::EditBox*>(child); box && box->position() == under->position())
                return box;
        return nullptr;
    }

    /// The message box's text once one is up, and then closed by its button.
    std::string answer() {
        std::string text;
        pumpUntil([&] {
            text = shownBox();
            return !text.empty();
        });
        if (engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Ver))
            tap(box->findByName("Button_OK"));
        drawFrame();
        return text;
    }
    static std::string shownBox() {
        engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Ver);
        if (!box || !box->parent()) return {};
        engine::Widget* content = box->findByName("Label_Content");
        return content ? content->inspectText() : std::string();
    }
    static std::string clue(const char* key) { return app().GetClue(key); }
    static std::string message(const char* key) { return CGameMsgBoxString::GetContent(key); }
    static std::string nickname() { return app().lobbyUser.strNickName; }

    /// Taps the strong-box tab and waits for the box data it asks for.
    void openStrongBox() {
        const int before = boxData_;
        tapName("Button_safer");
        ASSERT_TRUE(pumpUntil([&] { return boxData_ > before; }));
        drawFrame();
    }

    fs::path data_;
    devserver::DevServer server_;
    std::string account_;
    std::string digest_;
    engine::Ref<engine::Widget> layout_;
    std::shared_ptr<CTab> tab_;
    int boxData_ = 0;
    std::uint64_t boxListener_ = 0;
};

TEST_F(OlderAccountScreen, PlayerInformationShowsTheAccountAndSavesANewNicknameAndSex) {
    openScreen();
    EXPECT_TRUE(find("Panel_Xinxi")->isVisible());
    EXPECT_FALSE(find("Panel_Baoxianxiang")->isVisible());
    EXPECT_EQ(find<engine::TextField>("TextField_nicheng")->string(), nickname());
    EXPECT_EQ(find("AtlasLabel_ID")->inspectText(), std::to_string(app().lobbyUser.nUserID));
    EXPECT_EQ(find("AtlasLabel_youxidou")->inspectText(), std::to_string(app().lobbyUser.llGold));
    EXPECT_GT(app().lobbyUser.llGold, 0);
    EXPECT_EQ(find("TextField_zhanji")->inspectText(), "0胜/0负/0平 (0.0%)");
    EXPECT_FALSE(find("Button_chongzhi")->isVisible());
    shot("older_info");

    // Saving what is shown sends nothing; an empty nickname is refused.
    tapName("Button_baocunxiugai");
    drawFrame();
    EXPECT_EQ(shownBox(), "");
    type(find<engine::TextField>("TextField_nicheng"), "");
    tapName("Button_baocunxiugai");
    EXPECT_EQ(answer(), clue("strNickNameNotInput"));

    type(find<engine::TextField>("TextField_nicheng"), "老账号玩家");
    tapName("CheckBox_xingbienv");
    EXPECT_TRUE(find<engine::CheckBox>("CheckBox_xingbienv")->isSelected());
    EXPECT_FALSE(find<engine::CheckBox>("CheckBox_xingbienan")->isSelected());
    tapName("Button_baocunxiugai");
    EXPECT_EQ(answer(), message("msgOptionSuccess"));
    EXPECT_EQ(nickname(), "老账号玩家");
    EXPECT_EQ(app().lobbyUser.bySex, 1);

    // A guest may change nothing, nor open the strong box or the second password.
    app().setbGuest(true);
    tapName("Button_baocunxiugai");
    EXPECT_EQ(answer(), clue("strGuestForbidAlter"));
    tapName("Button_safer");
    EXPECT_EQ(answer(), clue("strGuestForbidSafer"));
    tapName("Button_erjimima");
    EXPECT_EQ(answer(), clue("strGuestForbidSafer"));
    EXPECT_TRUE(find("Panel_Xinxi")->isVisible());
    app().setbGuest(false);

    tapName("Button_Info_back");
    EXPECT_TRUE(pumpUntil([] { return dynamic_cast<CLobbyScene*>(engine::Director::instance().runningScene()); }));
}

TEST_F(OlderAccountScreen, SecondPasswordIsCheckedThenMadeAndTheStrongBoxOpenedFilledAndEmptied) {
    openScreen();
    openStrongBox();
    EXPECT_EQ(find("Label_SaferState")->inspectText(), clue("strHintSaferNotOpen"));
    EXPECT_TRUE(find("Panel_Baoxianxiang")->isVisible());
    EXPECT_FALSE(find("Panel_Xinxi")->isVisible());
    shot("older_safer_closed");
    tapName("Button_OK");
    EXPECT_EQ(answer(), clue("strNotSecPwd"));

    // The first visit shows the privacy note; the form's checks come in order.
    tapName("Button_erjimima");
    ASSERT_TRUE(tab_->MessageBox()->isVisible());
    EXPECT_EQ(tab_->MessageBox()->findByName("Label_Content")->inspectText(), clue("strPrivacy"));
    shot("older_privacy");
    tap(tab_->MessageBox()->findByName("Button_OK"));
    EXPECT_FALSE(tab_->MessageBox()->isVisible());
    EXPECT_TRUE(find("Panel_Erjimima")->isVisible());
    EXPECT_TRUE(find("Button_RefSecondPwd")->isVisible());
    EXPECT_FALSE(find("Button_alter")->isVisible());
    EXPECT_EQ(find("Label_paperType")->inspectText(), clue("strPaperType"));

    engine::EditBox* password = boxOver("Image_shurukuang1");
    engine::EditBox* again = boxOver("Image_shurukuang2");
    ASSERT_NE(password, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(password->inputFlag(), engine::InputFlag::Password);
    type(password, "abc1234五5");
    EXPECT_EQ(password->string(), "abc12345") << "a Chinese character is dropped";
    EXPECT_EQ(password->shownText(), "********") << "the password is masked";
    type(again, "abc12346");
    tapName("Button_RefSecondPwd");
    EXPECT_EQ(answer(), clue("strSecPwdTwoNotEqual"));
    type(again, "abc12345");
    tapName("Button_RefSecondPwd");
    EXPECT_EQ(answer(), clue("strNotSelectPaperType"));

    tapName("Label_paperType");
    ASSERT_TRUE(find("Panel_paperTypeList")->isVisible());
    auto* papers = find<engine::ListView>("ListView_paperType");
    ASSERT_GE(papers->itemCount(), 4u);
    shot("older_paper_list");
    tap(papers->item(0));  // the identity card, whose number is checked
    EXPECT_FALSE(find("Panel_paperTypeList")->isVisible());
    EXPECT_EQ(find("Label_paperType")->inspectText(), papers->item(0)->inspectText());
    type(boxOver("Image_shurukuang4"), "12345");
    tapName("Button_RefSecondPwd");
    EXPECT_EQ(answer(), clue("strPaperIDError"));
    tapName("Label_paperType");
    tap(papers->item(1));
    tapName("Button_RefSecondPwd");
    EXPECT_EQ(answer(), clue("strNotSelectAnswer"));
    tapName("Label_question");
    tap(find<engine::ListView>("ListView_question")->item(0));
    tapName("Button_RefSecondPwd");
    EXPECT_EQ(answer(), clue("strQuestionNotInput"));
    type(boxOver("Image_shurukuang6"), "北京");
    shot("older_secpwd_filled");
    tapName("Button_RefSecondPwd");
    EXPECT_EQ(answer(), message("msgOptionSuccess"));
    EXPECT_EQ(app().lobbyUser.bSecPwdSet, 1);
    EXPECT_FALSE(find("Button_RefSecondPwd")->isVisible());
    EXPECT_TRUE(find("Button_alter")->isVisible());
    EXPECT_EQ(password->string(), "") << "the form is cleared after the answer";

    // Opening the box for three months needs no password.
    openStrongBox();
    EXPECT_EQ(app().bankData.bSecPwdSet, 1);
    tapName("Button_xufei");
    EXPECT_TRUE(find("Panel_Xufei")->isVisible());
    EXPECT_FALSE(find("Panel_Baoxianxiang")->isVisible());
    EXPECT_TRUE(find("TextField_1yue")->isVisible());
    tapName("Label_3yue");
    EXPECT_TRUE(find<engine::CheckBox>("CheckBox_3yue")->isSelected());
    EXPECT_FALSE(find<engine::CheckBox>("CheckBox_1yue")->isSelected());
    EXPECT_TRUE(find("TextField_3yue")->isVisible());
    EXPECT_FALSE(find("TextField_1yue")->isVisible());
    const std::int64_t beforeOpening = app().bankData.llGold;
    shot("older_renewal");
    tapName("Button_RewOK");
    EXPECT_EQ(answer(), message("msgOptionSuccess"));
    ASSERT_TRUE(pumpUntil([] { return app().bankData.byCofferState == 2; }));
    // The price shown is the one paid; opening the box pays its award on top.
    EXPECT_EQ(app().bankData.llGold,
              beforeOpening - std::stoll(find("TextField_3yue")->inspectText()) + CofferOpeningAward());

    // Storing asks for no password: its row goes and the button takes its place.
    openStrongBox();
    EXPECT_NE(find("Label_SaferState")->inspectText().find('/'), std::string::npos) << "the expiry date";
    const engine::Vec2 okWhenTaking = find("Button_OK")->position();
    tapName("Image_cunru");
    EXPECT_TRUE(find<engine::CheckBox>("CheckBox_store")->isSelected());
    EXPECT_FALSE(find("Image_secondPswBg")->isVisible());
    EXPECT_EQ(find("Button_OK")->position().y, okWhenTaking.y + CLoadSaferPage::kButtonShift);
    shot("older_safer_store");
    const std::int64_t onHand = app().bankData.llGold;
    type(boxOver("Image_gameBeanBg"), std::to_string(onHand + 1));
    tapName("Button_OK");
    EXPECT_EQ(answer(), clue("strBeanInputError"));
    type(boxOver("Image_gameBeanBg"), "5000");
    tapName("Button_OK");
    EXPECT_EQ(answer(), message("msgOptionSuccess"));
    ASSERT_TRUE(pumpUntil([&] { return find("AtlasLabel_gameBean_Safer")->inspectText() == "5000"; }));

    tapName("CheckBox_take");
    EXPECT_TRUE(find("Image_secondPswBg")->isVisible());
    EXPECT_EQ(find("Button_OK")->position(), okWhenTaking);
    type(boxOver("Image_gameBeanBg"), "1000");
    tapName("Button_OK");
    EXPECT_EQ(answer(), clue("strPwdNotInput"));
    type(boxOver("Image_secondPswBg"), "wrong123");
    tapName("Button_OK");
    EXPECT_EQ(answer(), message("msgSePswError"));
    type(boxOver("Image_gameBeanBg"), "1000");
    type(boxOver("Image_secondPswBg"), "abc12345");
    tapName("Button_OK");
    EXPECT_EQ(answer(), message("msgOptionSuccess"));
    ASSERT_TRUE(pumpUntil([&] { return find("AtlasLabel_gameBean_Safer")->inspectText() == "4000"; }));
    shot("older_safer_moved");
}

class TallOlderAccountScreen : public OlderAccountScreen {
protected:
    TallOlderAccountScreen() : OlderAccountScreen({1080, 2340}) {}
};

TEST_F(TallOlderAccountScreen, TheTabBarKeepsToTheTopOfATallPhoneAboveThePages) {
    openScreen();
    const engine::Size visible = engine::Director::instance().visibleSize();
    const engine::Rect head = find("Panel_Head")->worldRect();
    EXPECT_NEAR(head.origin.y + head.size.height, visible.height, 1.0f);
    for (const char* page : {"Panel_Xinxi", "Panel_Baoxianxiang", "Panel_Xufei", "Panel_Erjimima"}) {
        const engine::Rect area = find(page)->worldRect();
        EXPECT_LE(area.origin.y + area.size.height, head.origin.y) << page;
        EXPECT_GE(area.origin.y, 0.0f) << page;
    }
    shot("older_info_1080x2340");
}

}  // namespace
