#include <gtest/gtest.h>

#include "engine/ui/layout_loader.h"
#include "hall/legacy_account/load_info_page.h"
#include "hall/legacy_account/load_rebewal_page.h"
#include "hall/legacy_account/load_safer_page.h"
#include "hall/legacy_account/load_sec_pwd_page.h"
#include "hall/legacy_account/tab.h"
#include "hall_lobby/lobby_fixture.h"

namespace {

using PageSetupTest = lobbytest::LobbyTest;

TEST_F(PageSetupTest, EachPartRefusesALayoutWithoutItsPanel) {
    engine::Ref<engine::Widget> bare = engine::LayoutLoader::loadFromText(
        R"(<layout><panel name="Panel_Other" width="10" height="10"/></layout>)", "bare.xml");
    ASSERT_NE(bare, nullptr);
    for (engine::Widget* layout : {bare.get(), static_cast<engine::Widget*>(nullptr)}) {
        EXPECT_EQ(CTab::Create(layout), nullptr);
        EXPECT_EQ(CLoadInfoPage::Create(layout), nullptr);
        EXPECT_EQ(CLoadSaferPage::Create(layout), nullptr);
        EXPECT_EQ(CLoadRebewalPage::Create(layout), nullptr);
        EXPECT_EQ(CLoadSecPwdPage::Create(layout), nullptr);
    }
    // The tab bar shows pages that exist and skips the others.
    engine::Ref<engine::Widget> screen = engine::LayoutLoader::load("LegacyAccount/LoadAccount");
    ASSERT_NE(screen, nullptr);
    scene()->addChild(screen.get());
    auto tab = CTab::Create(screen.get());
    ASSERT_NE(tab, nullptr);
    CGameApp::Inst()->GetInfoPointer("pInfo") = CLoadInfoPage::Create(screen.get());
    tab->CallBtnHeadSelect(CTab::Page_SecPwd);
    EXPECT_EQ(tab->CurrentPage(), CTab::Page_SecPwd);
    EXPECT_FALSE(screen->findByName("Panel_Xinxi")->isVisible());
    CTab::ReleasePages();
}

}  // namespace
