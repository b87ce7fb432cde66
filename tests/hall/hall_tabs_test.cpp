/*
 * Drives the hall scene with taps and the back key, then reads the result from its mediator and
 * widgets. A test puts the player's state into CGameApp, enters the hall through the fixture,
 * sends text commands to drive, and compares the tab or label. The title bar tests go the other
 * way: they start on a page of their own and check whether a tap leads to a hall. The last tests
 * draw the hall at two frame sizes and save pictures.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "engine/drive/frame_picture.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "hall/home/hall_game_list_scene.h"
#include "hall/title/user_title.h"
#include "hall_fixture.h"

namespace {

namespace fs = std::filesystem;
using hall_testing::gameList;
using hall_testing::HallTest;

// The place in this array is the tab number expectTab compares with, so CheckBox_gengduo stands
// for tab 3. Reordering the names breaks the checks.
constexpr const char* kBoxes[] = {"CheckBox_youxi", "CheckBox_shangcheng", "CheckBox_geren", "CheckBox_gengduo"};

/// Only the current tab's box is selected, and only it cannot be pressed.
void expectTab(CHallGameListScene* hall, int tab) {
    EXPECT_EQ(hall->mediator()->currentTab(), tab);
    for (int i = 0; i < 4; ++i) {
        auto* box = hall->layout()->findByName<engine::CheckBox>(kBoxes[i]);
        EXPECT_EQ(box->isSelected(), i == tab) << kBoxes[i];
        EXPECT_EQ(box->isEnabled(), i != tab) << kBoxes[i];
    }
    EXPECT_EQ(hall->layout()->findByName("Panel_Game_List")->isVisible(), tab == 0);
}

TEST_F(HallTest, TabsSwitchByTapAndTheBackKeyReturnsToTheGameTab) {
    serveList(gameList(1, url("/icons/")));
    CHallGameListScene* hall = enterHall();
    expectTab(hall, 0);
    drive("tap Panel_Menu/CheckBox_gengduo");
    expectTab(hall, 3);
    drive("back");
    expectTab(hall, 0);
    // The icon and the VIP button lead to the same tab 2. The test goes back to tab 0 between
    // them, or the second tap would pass without doing anything.
    drive("tap Panel_Info/Image_icon");
    expectTab(hall, 2);
    drive("tap Panel_Menu/CheckBox_youxi");
    expectTab(hall, 0);
    drive("tap Panel_Info/Button_vip");
    expectTab(hall, 2);
}

TEST_F(HallTest, AGuestCannotOpenTheShopAndStaysOnHisTab) {
    CGameApp::Inst()->setbGuest(true);
    CHallGameListScene* hall = enterHall();
    // Leaves tab 0 first, so that a refused shop tap that fell back to the game tab would be
    // noticed.
    drive("tap Panel_Menu/CheckBox_geren");
    drive("tap Panel_Menu/CheckBox_shangcheng");
    expectTab(hall, 2);
    // The same hall accepts the tap once the flag is off, so the flag counts at the moment of the
    // tap and not just on entering.
    CGameApp::Inst()->setbGuest(false);
    drive("tap Panel_Menu/CheckBox_shangcheng");
    expectTab(hall, 1);
}

TEST_F(HallTest, TheInfoStripShowsThePlayerAndFollowsCurrencyUpdates) {
    Varnesk::stLobbyUser& me = CGameApp::Inst()->lobbyUser;
    me.strNickName = "Tester";
    // The amount is above 4294967295, so a label that went through a 32-bit number would show
    // something else.
    me.llGold = 12345678901;
    me.wHeadID = 7;
    CHallGameListScene* hall = enterHall();
    auto* gold = hall->layout()->findByName<engine::AtlasText>("AtlasLabel_Youxidou");
    EXPECT_EQ(hall->layout()->findByName<engine::Text>("Label_Name")->string(), "Tester");
    EXPECT_EQ(gold->string(), "12345678901");
    // The event carries no data, so the label can get the 5 only from the shared player record.
    // The record therefore has to be written before the event is sent.
    me.llGold = 5;
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtCurrencyUpdated, nullptr);
    EXPECT_EQ(gold->string(), "5");
}

TEST_F(HallTest, ALayoutWithoutTabsOrInfoStripMakesNoHall) {
    engine::Widget* noMenu = engine::LayoutLoader::loadFromText(
        R"(<layout><panel name="Root"><panel name="Panel_Game_List"><panel name="Panel_Info"/></panel></panel></layout>)",
        "NoMenu.xml");
    // Proves that the layout itself was parsed. With a null widget here the next check would
    // merely repeat the one after it.
    ASSERT_NE(noMenu, nullptr);
    EXPECT_EQ(CControlHallLayMediator::CreateControlMediator(noMenu), nullptr);
    EXPECT_EQ(CControlHallLayMediator::CreateControlMediator(nullptr), nullptr);
}

TEST(UserTitleHeads, OnlyIdsWithAPictureNameTheirOwn) {
    EXPECT_EQ(CUserTitle::GetHeadIconID(7), "avatar/7.jpg");
    EXPECT_EQ(CUserTitle::GetHeadIconID(1), "avatar/1.jpg");
    EXPECT_EQ(CUserTitle::GetHeadIconID(10), "avatar/10.jpg");
    // These ids lie outside 1 to 10 and get the picture of id 0. -32768 is the lowest 16-bit
    // value; read as unsigned it would be 32768, which has no picture either.
    for (short id : {0, 11, -1, -32768})
        EXPECT_EQ(CUserTitle::GetHeadIconID(id), "avatar/0.jpg") << id;
}

// ATitleBarWithoutItsHolderIsLeftAlone cuts the Panel_Set element out by its exact text, so a
// change to that element has to be made there too.
constexpr const char* kTitleBar = R"(<layout><panel name="Root" width="640" height="200">
  <panel name="Panel_Set" width="10" height="10"/>
  <button name="Button_btnBack" normal="kit/round_red.png" x="60" y="100"/>
  <button name="Button_userAttr" normal="kit/round_gold.png" x="200" y="100"/>
  <button name="Button_task" normal="kit/round_green.png" x="340" y="100"/>
  <button name="Button_touxiang" normal="avatar/0.jpg" x="480" y="100"/>
  <textfield name="TextField_Name" x="560" y="60"/>
  <atlas name="AtlasLabel_Youxidou" picture="kit/digits_gold.png" cell="24,34" first="0" x="560" y="20"/>
</panel></layout>)";

TEST_F(HallTest, TheTitleBarFillsTheBarAndItsButtonsLeadToTheHall) {
    CGameApp::Inst()->lobbyUser.llGold = 98765432101;
    struct Case {
        int mode;
        const char* button;
        int hallTab;
    };
    for (const Case& c :
         {Case{CUserTitle::Mode_Lobby, "Button_btnBack", 0}, Case{CUserTitle::Mode_Lobby, "Button_userAttr", 2},
          Case{CUserTitle::Mode_Room, "Button_userAttr", 2}}) {
        SCOPED_TRACE(c.button);
        // A round needs a new page, because the tap of the round before replaced the running scene
        // with a hall.
        auto* page = engine::Scene::create();
        engine::Widget* bar = engine::LayoutLoader::loadFromText(kTitleBar, "TitleBar.xml");
        ASSERT_NE(bar, nullptr);
        page->addChild(bar);
        engine::Director::instance().replaceScene(page);
        frames(2);
        CUserTitle title;
        // The mode is set before InitUI; afterwards Button_task is hidden in lobby mode and
        // visible in room mode.
        title.SetMode(c.mode);
        title.InitUI(bar);
        EXPECT_EQ(bar->findByName("Button_task")->isVisible(), c.mode != CUserTitle::Mode_Lobby);
        EXPECT_EQ(bar->findByName<engine::AtlasText>("AtlasLabel_Youxidou")->string(), "98765432101");
        drive(std::string("tap ") + c.button);
        frames(2);
        // The cast gives null if the page is still running, so a tap that led nowhere stops the
        // test here.
        auto* hall = dynamic_cast<CHallGameListScene*>(engine::Director::instance().runningScene());
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->mediator()->currentTab(), c.hallTab);
    }
}

TEST_F(HallTest, ATitleBarWithoutItsHolderIsLeftAlone) {
    std::string layout = kTitleBar;
    layout.erase(layout.find(R"(<panel name="Panel_Set")"),
                 std::string(R"(<panel name="Panel_Set" width="10" height="10"/>)").size());
    auto* page = engine::Scene::create();
    engine::Widget* bar = engine::LayoutLoader::loadFromText(layout, "TitleBar.xml");
    ASSERT_NE(bar, nullptr);
    page->addChild(bar);
    engine::Director::instance().replaceScene(page);
    frames(2);
    // A non-zero amount, so that an empty label below means InitUI did not fill it.
    CGameApp::Inst()->lobbyUser.llGold = 42;
    CUserTitle title;
    title.InitUI(bar);
    EXPECT_EQ(bar->findByName<engine::AtlasText>("AtlasLabel_Youxidou")->string(), "");
    // The buttons stay without effect as well: after the tap the same page is still the running
    // scene.
    drive("tap Button_btnBack");
    frames(2);
    EXPECT_EQ(engine::Director::instance().runningScene(), page);
}

/// A phone that is taller for its width.
class TallHallTest : public HallTest {
protected:
    TallHallTest() : HallTest(1080, 2340) {}
};

/// The hall with a full list on its game tab and then on another tab, for looking at.
void drawHall(HallTest& test, const std::string& frame) {
    Varnesk::stLobbyUser& me = CGameApp::Inst()->lobbyUser;
    me.strNickName = "雀友八号";
    me.llGold = 1280000;
    me.wHeadID = 3;
    CHallGameListScene* hall = test.enterHallWithGames(6);
    // A failed ASSERT returns from this helper alone, and it compiles only because the helper
    // returns void.
    ASSERT_NE(hall, nullptr);
    fs::create_directories(HALL_SHOTS);
    test.drive(std::string("shot ") + HALL_SHOTS + "/hall-" + frame + ".png");
    test.drive("tap Panel_Menu/CheckBox_geren");
    test.frames(10);
    test.drive(std::string("shot ") + HALL_SHOTS + "/hall-tab2-" + frame + ".png");
}

TEST_F(HallTest, TheHallIsDrawnWhole) {
    drawHall(*this, "720x1280");
}

// The size in the text goes into the picture names only. The real frame size comes from the
// fixture's constructor, so the two must be kept equal by hand.
TEST_F(TallHallTest, TheHallIsDrawnWhole) {
    drawHall(*this, "1080x2340");
}

}  // namespace
