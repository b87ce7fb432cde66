// The personal centre's pages, reached by taps in the hall and used against the development server.
#include <string>

#include <gtest/gtest.h>

#include "core/app/app_object_link.h"
#include "core/scenes/switch_scene.h"
#include "core/texts/game_content_string.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "hall/account/phone_logic.h"
#include "hall/personal/coffer_control_layer.h"
#include "hall/personal/create_lv_widget.h"
#include "hall/personal/inviting_record_control_layer.h"
#include "hall/personal/vip_control_layer.h"
#include "personal_fixture.h"

namespace personaltest {
namespace {

// Seconds run with advance() after a tap that moves a page or a row, so that positions and the
// current page are read at rest. Changes that depend on a server answer are awaited with waitFor
// or answered() instead, as they have no fixed length.
constexpr float kSettle = 0.5f;

// Changes the nickname, the sex and the head one after another, each as its own request with its
// own message box. The values are read from CIndividual after the answer, and the root page's
// label is checked last, so both the stored data and its display are covered.
TEST_F(PersonalTest, TheProfileChangesAreStoredByTheServerAndShownOnTheRootPage) {
    enterPersonalCentre();
    tapAt("Panel_Geren/Button_Info");
    advance(kSettle);
    ASSERT_EQ(centre()->currentPage()->name(), "Panel_Attribute");
    // The root page's buttons stay disabled while a sub-page is open.
    EXPECT_FALSE(centre()->container()->findByName("Button_Info")->isEnabled());

    // The text is typed as UTF-8, where these two characters take 6 bytes, but by the GBK count
    // they make 4 and are refused as a wrong length. The four-character name that follows makes 8
    // and passes.
    typeAt("Panel_Attribute/Image_shurukuang", "新名");  // 4 GBK bytes
    tapAt("Panel_Attribute/Button_baocunxiugai");
    EXPECT_TRUE(answered("msgNickNameLengthError"));
    typeAt("Panel_Attribute/Image_shurukuang", "麻将高手");  // 8 GBK bytes
    tapAt("Panel_Attribute/Button_baocunxiugai");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().strNickName, "麻将高手");

    tapAt("Panel_Attribute/CheckBox_xingbienv");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().bySex, 1);
    // The selected box stays selected and a second tap sends nothing.
    tapAt("Panel_Attribute/CheckBox_xingbienv");
    // A message that must not come cannot be waited for, so a fixed stretch of time is run before
    // the box text is checked to be empty.
    advance(kSettle);
    EXPECT_TRUE(boxText().empty());
    EXPECT_TRUE(at("Panel_Attribute/CheckBox_xingbienv")->isVisible());
    EXPECT_TRUE(dynamic_cast<engine::CheckBox*>(at("Panel_Attribute/CheckBox_xingbienv"))->isSelected());

    tapAt("Panel_Attribute/Image_Touxiangkuang");
    auto* heads = dynamic_cast<engine::ListView*>(at("Panel_SelectAvatar/ListView_Avatar"));
    ASSERT_NE(heads, nullptr);
    ASSERT_EQ(heads->itemCount(), 10u);
    // Scrolls the list along before item 6 is tapped. Items count from 0 and head numbers from 1,
    // so item 6 is the seventh head and wHeadID must become 7 below.
    heads->jumpToPercentHorizontal(60);
    advance(0.1f);
    tap(heads->item(6));
    tapAt("Panel_SelectAvatar/Button_Accept");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    EXPECT_TRUE(overlayGone());
    // A copy taken after the last change. The sex and the nickname are checked again beside the
    // head, because a head change must not put back older values of the other fields.
    const Varnesk::stLobbyUser me = CIndividual::Instance()->GetMyUserData();
    EXPECT_EQ(me.wHeadID, 7);
    EXPECT_EQ(me.bySex, 1);
    EXPECT_EQ(me.strNickName, "麻将高手");
    shot("personal-profile");

    tapAt("Panel_Attribute/Button_back");
    advance(kSettle);
    EXPECT_EQ(centre()->currentPage()->name(), "Panel_Geren");
    // The container's x tells which page is in view: 0 is the root page, minus one width a
    // sub-page, and minus two widths the strong box's renewal panel.
    EXPECT_EQ(centre()->container()->position().x, 0);
    EXPECT_EQ(dynamic_cast<engine::Text*>(at("Panel_Gerenxinxi/Label_nichen"))->string(), "麻将高手");
    EXPECT_TRUE(centre()->container()->findByName("Button_Info")->isEnabled());
    shot("personal-root");
}

// Runs the form through its refusals, then creates a password, changes it, and proves the change
// at the strong box. This account starts without a second password, so makeSecondPassword() must
// not be called first: the page would then offer the change instead of the creation.
TEST_F(PersonalTest, TheSecondPasswordIsCheckedHereCreatedAndChangedWithTheServersChecks) {
    enterPersonalCentre();
    tapAt("Panel_Geren/Button_erjimima");
    // Without a second password the button first asks in a two-button popup, and the page opens
    // only after its OK.
    ASSERT_TRUE(waitFor([] { return CPopupBox::GetInst().IsPopupBoxShow(); }));
    tap(CPopupBox::GetInst().GetTwoBtnBox()->findByName("Button_OK"));
    advance(kSettle);
    ASSERT_EQ(centre()->currentPage()->name(), "Panel_SePsw");
    // at() finds visible widgets only, so a null result here means hidden. The two buttons exclude
    // each other: one creates the password, the other, Button_alter, changes it once there is one.
    EXPECT_NE(at("Panel_SePsw/Button_RefSecondPwd"), nullptr);
    EXPECT_EQ(at("Panel_SePsw/Button_alter"), nullptr);

    // Fills the whole form. A paper of -1 leaves the kind of paper unpicked, other values are item
    // indexes in its list. The question is item 1 and the answer "answer" on each call, so a later
    // change can differ from the creation in the paper alone.
    const auto fill = [this](const std::string& password, const std::string& again, int paper, const char* number) {
        typeAt("Panel_SePsw/Image_Shurukuang1", password);
        typeAt("Panel_SePsw/Image_Shurukuang2", again);
        if (paper >= 0) {
            tapAt("Panel_SePsw/Image_Shurukuang3");
            tap(dynamic_cast<engine::ListView*>(at("Panel_RegSecPwdPaperTypeBg/ListView_paperType"))->item(paper));
        }
        typeAt("Panel_SePsw/Image_Shurukuang4", number);
        tapAt("Panel_SePsw/Image_Shurukuang5");
        tap(dynamic_cast<engine::ListView*>(at("Panel_RegSecPwdAnsBg/ListView_RegSecPwdAnswer"))->item(1));
        typeAt("Panel_SePsw/Image_Shurukuang6", "answer");
    };
    struct Refusal {
        const char* password;
        const char* again;
        int paper;
        const char* number;
        const char* key;
    };
    // One cause of refusal per row, with the message it must bring: a repeat that differs in its
    // last character, a password of five characters, one of digits only, no paper picked, and then
    // numbers refused for paper items 0 and 3.
    const Refusal refusals[] = {
        {"abc12345", "abc12346", 1, "X1", "msgSePswComfirm"},
        {"abc12", "abc12", 1, "X1", "msgSePswLengthError"},
        {"12345678", "12345678", 1, "X1", "msgSePswUncomplicated"},
        {"abc12345", "abc12345", -1, "X1", "msgCardTypeNotSelected"},
        {"abc12345", "abc12345", 0, "123", "msgCardIdError"},
        {"abc12345", "abc12345", 3, "12345", "msgPhineNumError"},
    };
    for (const Refusal& each : refusals) {
        // The form is filled afresh for each row. The row with paper -1 relies on the clearing
        // after the row before it: if item 1 were still picked there, msgCardTypeNotSelected could
        // not come.
        fill(each.password, each.again, each.paper, each.number);
        tapAt("Panel_SePsw/Button_RefSecondPwd");
        EXPECT_TRUE(answered(each.key)) << each.key;
        // A refused form is cleared, the picks included.
        EXPECT_EQ(dynamic_cast<engine::TextField*>(at("Panel_SePsw/TextField_paperType"))->string(), "") << each.key;
    }

    // Paper item 2 and E7654321 are what the later change is compared with, so these values and
    // the ones in the second change below must stay the same.
    fill("abc12345", "abc12345", 2, "E7654321");
    tapAt("Panel_SePsw/Button_RefSecondPwd");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    EXPECT_TRUE(overlayGone());
    EXPECT_NE(CIndividual::Instance()->GetMyUserData().bSecPwdSet, 0);
    EXPECT_NE(at("Panel_SePsw/Button_alter"), nullptr);
    EXPECT_EQ(at("Panel_SePsw/Button_RefSecondPwd"), nullptr);

    // The change is checked against the paper and question given when it was made.
    fill("xyz98765", "xyz98765", 1, "E7654321");
    // Number, question and answer agree with the creation and only the paper is item 1 instead of
    // 2, so the refusal can come from nothing but the kind of paper.
    tapAt("Panel_SePsw/Button_alter");
    EXPECT_TRUE(answered("msgCardTypeError"));
    fill("xyz98765", "xyz98765", 2, "E7654321");
    tapAt("Panel_SePsw/Button_alter");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    shot("personal-second-password");

    // The strong box now takes only the new password.
    tapAt("Panel_SePsw/Button_back");
    advance(kSettle);
    tapAt("Panel_Geren/Button_baoxianxiang");
    ASSERT_TRUE(waitFor([this] { return centre()->currentPage()->name() == "Panel_Coffer"; }));
    tapAt("Panel_Coffer/Button_kaitong");
    EXPECT_TRUE(answeredText(openingAward()));
    // The box names run against their effect: CheckBox_take selects putting money into the strong
    // box, which needs no password, and CheckBox_store selects taking it out, which does.
    tapAt("Panel_Coffer/CheckBox_take");
    typeAt("Panel_Coffer/Image_gameBeanBg", "10");
    tapAt("Panel_Coffer/Button_OK");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    tapAt("Panel_Coffer/CheckBox_store");
    // The old password must fail and the new one pass with the same amount. Amount and password
    // are typed again on each round.
    for (const auto& [password, key] : {std::pair{"abc12345", "msgSePswError"}, {"xyz98765", "msgOptionSuccess"}}) {
        typeAt("Panel_Coffer/Image_gameBeanBg", "5");
        typeAt("Panel_cofferSePsw/Image_secondPswBg", password);
        tapAt("Panel_Coffer/Button_OK");
        EXPECT_TRUE(answered(key)) << password;
    }
    // 10 put in less the single accepted withdrawal of 5 leaves 5.
    EXPECT_TRUE(waitFor([] { return CCoffer::Instance()->GetBankData().llCofferGold == 5; }));
}

// Follows one sum of money through opening, deposit, withdrawal and renewal. The amounts in
// CCoffer and in CIndividual are separate copies of the player's money, so both are compared after
// the movements.
TEST_F(PersonalTest, TheStrongBoxOpensStoresTakesAndRenewsAndTheMoneyAgrees) {
    enterPersonalCentre();
    makeSecondPassword();
    tapAt("Panel_Geren/Button_baoxianxiang");
    // The page opens only once the box data is there.
    ASSERT_TRUE(waitFor(
        [this] { return centre()->currentPage() != nullptr && centre()->currentPage()->name() == "Panel_Coffer"; }));
    advance(kSettle);
    EXPECT_TRUE(overlayGone());
    EXPECT_NE(at("Panel_Coffer/Button_kaitong"), nullptr);
    tapAt("Panel_Coffer/Button_kaitong");
    // The opening award's message follows the success at once and takes its place.
    EXPECT_TRUE(answeredText(openingAward()));
    ASSERT_TRUE(
        waitFor([] { return CCoffer::Instance()->GetBankData().byCofferState == Varnesk::CofferState_Active; }));
    advance(kSettle);
    // The starting point for the sums below, read only after the box is active and the page has
    // settled. Money credited after this line, such as a late opening award, would upset each
    // comparison with onHand.
    const std::int64_t onHand = CCoffer::Instance()->GetBankData().llGold;

    tapAt("Panel_Coffer/CheckBox_take");
    advance(kSettle);
    // A deposit needs no second password, so its row is hidden, and at() gives null for a hidden
    // widget.
    EXPECT_EQ(at("Panel_Coffer/Panel_cofferSePsw"), nullptr);
    // Leading zeros are dropped, not refused: "0010" counts as 10, and with the 990 that follows
    // the box holds exactly 1000.
    typeAt("Panel_Coffer/Image_gameBeanBg", "0010");
    tapAt("Panel_Coffer/Button_OK");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    typeAt("Panel_Coffer/Image_gameBeanBg", "990");
    tapAt("Panel_Coffer/Button_OK");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    ASSERT_TRUE(waitFor([] { return CCoffer::Instance()->GetBankData().llCofferGold == 1000; }));
    EXPECT_EQ(CCoffer::Instance()->GetBankData().llGold, onHand - 1000);
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, onHand - 1000);

    // Amounts that must be refused: no number, zero, and a number too long for 64 bits, which must
    // be neither wrapped nor cut to some valid amount. The balance of 600 checked further down
    // would also show money moved by one of these.
    const struct {
        const char* amount;
        const char* key;
    } refusals[] = {{"abc", "msgGameCurrencyInputError"},
                    {"0", "msgGameCurrencyInputError"},
                    {"99999999999999999999999", "msgGameCurrencyInputError"}};
    for (const auto& each : refusals) {
        typeAt("Panel_Coffer/Image_gameBeanBg", each.amount);
        tapAt("Panel_Coffer/Button_OK");
        EXPECT_TRUE(answered(each.key)) << each.amount;
    }

    tapAt("Panel_Coffer/CheckBox_store");
    advance(kSettle);
    ASSERT_NE(at("Panel_Coffer/Panel_cofferSePsw"), nullptr);
    typeAt("Panel_Coffer/Image_gameBeanBg", "400");
    tapAt("Panel_Coffer/Button_OK");
    EXPECT_TRUE(answered("msgSePswEmpty"));
    // Only the password is typed here, the 400 from the refused attempt being left in its box.
    // After the wrong password both fields are typed again.
    typeAt("Panel_cofferSePsw/Image_secondPswBg", "wrong123");
    tapAt("Panel_Coffer/Button_OK");
    EXPECT_TRUE(answered("msgSePswError"));
    typeAt("Panel_Coffer/Image_gameBeanBg", "400");
    typeAt("Panel_cofferSePsw/Image_secondPswBg", kSecondPassword);
    tapAt("Panel_Coffer/Button_OK");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    // 1000 less 400 leaves 600 in the box, so the player is now 600 below onHand.
    ASSERT_TRUE(waitFor([] { return CCoffer::Instance()->GetBankData().llCofferGold == 600; }));
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, onHand - 600);
    shot("personal-coffer");

    // Renewal: its own panel one page further, left first by the back key.
    const std::uint32_t expiry = CCoffer::Instance()->GetBankData().nCofferExpire;
    tapAt("Panel_Coffer/Button_xufei");
    advance(kSettle);
    // The renewal panel belongs to the strong box page and lies two widths from the root, not one,
    // so both the page's own state and the container's position are checked.
    ASSERT_TRUE(centre()->cofferPage()->inRenewal());
    EXPECT_EQ(centre()->container()->position().x, -2 * centre()->container()->contentSize().width);
    tapAt("Panel_Xufei/CheckBox_3yue");
    tapAt("Panel_Xufei/CheckBox_zorvanebi");
    EXPECT_EQ(centre()->cofferPage()->renewMonths(), 3);
    EXPECT_EQ(centre()->cofferPage()->renewCurrencyKind(), 1);
    // Looks just for the digit 3, the number of months picked, so the label's wording stays free.
    EXPECT_NE(dynamic_cast<engine::Text*>(at("Panel_Xufei/Label_currencyNeeded"))->string().find('3'),
              std::string::npos);
    shot("personal-coffer-renewal");
    tapAt("Panel_Xufei/Button_RewOK");
    // The renewal has its own password box and its own check; the password typed earlier for the
    // withdrawal does not carry over.
    EXPECT_TRUE(answered("msgSePswEmpty"));
    typeAt("Panel_Xufei/Image_SecPwdBg", kSecondPassword);
    tapAt("Panel_Xufei/Button_RewOK");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    // Compares with the expiry read before the renewal and asks only that it grew, not by how
    // much. It is awaited because the new bank data need not be there when the message is closed.
    ASSERT_TRUE(waitFor([expiry] { return CCoffer::Instance()->GetBankData().nCofferExpire > expiry; }));

    // The back key goes one step at a time: the first press leaves the renewal for the strong box,
    // the second leaves the strong box for the root page.
    engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
    advance(kSettle);
    EXPECT_FALSE(centre()->cofferPage()->inRenewal());
    EXPECT_EQ(centre()->currentPage()->name(), "Panel_Coffer");
    engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
    advance(kSettle);
    EXPECT_EQ(centre()->currentPage()->name(), "Panel_Geren");
    EXPECT_EQ(centre()->container()->position().x, 0);
}

// Starts new movements while earlier ones are still running and checks the resting places exactly.
// A movement measured from wherever the widget happens to be, rather than from a fixed place,
// would leave an offset here.
TEST_F(PersonalTest, MovementsEndInTheirPlaceHoweverFastTheyAreAskedForAndWithdrawalAlwaysShowsThePassword) {
    enterPersonalCentre();
    makeSecondPassword();
    tapAt("Panel_Geren/Button_baoxianxiang");
    ASSERT_TRUE(waitFor(
        [this] { return centre()->currentPage() != nullptr && centre()->currentPage()->name() == "Panel_Coffer"; }));
    advance(kSettle);
    CCofferControlLayer* coffer = centre()->cofferPage();
    // The widgets are fetched once through findByName and kept, as at() would return null for the
    // password row while it is hidden.
    engine::Widget* panel = centre()->container()->findByName("Panel_Coffer");
    engine::Widget* ok = panel->findByName("Button_OK");
    engine::Widget* row = panel->findByName("Panel_cofferSePsw");
    // The variables are named for what the boxes do, so they are crossed with the widget names:
    // CheckBox_store is the withdrawal and CheckBox_take the deposit.
    auto* take = panel->findByName<engine::CheckBox>("CheckBox_store");
    auto* store = panel->findByName<engine::CheckBox>("CheckBox_take");
    // The page opens on withdrawal with the password row shown, so this is the OK button's place
    // with the row. With the row hidden it must rest kOkShift higher.
    const engine::Vec2 withRow = ok->position();

    // Taps a frame apart, far quicker than the movement.
    for (int i = 0; i < 5; ++i) {
        tap(store);
        tap(take);
    }
    // Eleven taps in all, the last on the deposit, so the row must end hidden and the button
    // shifted once, not once per tap.
    tap(store);
    advance(kSettle);
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(ok->position().y, withRow.y + CCofferControlLayer::kOkShift);
    // The second tap falls on a box that is already selected and must not switch back to the
    // deposit.
    tap(take);
    tap(take);
    advance(kSettle);
    EXPECT_TRUE(coffer->isTaking());
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(ok->position().y, withRow.y);

    // An expired box forces withdrawal, shows the row and refuses a deposit.
    tap(store);
    // The expired state is made locally from a copy, without the server. It goes both into CCoffer
    // and, through FillDataToUI, into the page, so logic and display agree. The deposit tapped
    // just before has not settled yet, so its movement must be overruled as well.
    Varnesk::stBankData expired = CCoffer::Instance()->GetBankData();
    expired.byCofferState = Varnesk::CofferState_Expired;
    expired.llCofferGold = 321;
    CCoffer::Instance()->SetBankData(expired);
    coffer->FillDataToUI(expired);
    advance(kSettle);
    EXPECT_TRUE(coffer->isTaking());
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(ok->position().y, withRow.y);
    // The refused tap must not leave the deposit selected: after the message the page is still on
    // withdrawal with its password row.
    tap(store);
    EXPECT_TRUE(answered("msgCofferOutOfDate"));
    advance(kSettle);
    EXPECT_TRUE(coffer->isTaking());
    EXPECT_TRUE(row->isVisible());

    // The slides of the container: quick switches end on the last one asked for.
    engine::Widget* container = centre()->container();
    const float width = container->contentSize().width;
    // Three slides asked for without a frame between them; the last one decides, so the container
    // must rest at minus two widths.
    coffer->SwitchToRenewal();
    coffer->ReturnToCoffer();
    coffer->SwitchToRenewal();
    advance(kSettle);
    EXPECT_EQ(container->position().x, -2 * width);
    coffer->ReturnToCoffer();
    // One frame lets the slide back begin, so the next three requests interrupt a movement under
    // way instead of merely replacing one that has not started.
    drawFrame(1.0f / 60);
    centre()->ReturnToRoot();
    centre()->SwitchToVipUI();
    centre()->ReturnToRoot();
    advance(kSettle);
    EXPECT_EQ(container->position().x, 0);
    centre()->SwitchToPhoneBind();
    advance(kSettle);
    EXPECT_EQ(container->position().x, -width);
}

// Goes through the refusals first, from no second password at all to an empty and a wrong one, and
// then buys once with each currency, checking that only the chosen one is charged.
TEST_F(PersonalTest, VipIsBoughtWithEitherCurrencyAndRefusedWithoutThePassword) {
    enterPersonalCentre();
    tapAt("Panel_Geren/Button_huiyuan");
    advance(kSettle);
    typeAt("Panel_Vip/Image_shurukuang", "abc");
    tapAt("Panel_Vip/Button_OK");
    // Without a second password the typed text does not matter: the message says that none exists,
    // not that it is wrong.
    EXPECT_TRUE(answered("msgNoSePsw"));
    tapAt("Panel_Vip/Button_back");
    advance(kSettle);
    makeSecondPassword();
    // The page is left and opened again around the making of the password, which goes through the
    // account logic and not through this page.
    tapAt("Panel_Geren/Button_huiyuan");
    advance(kSettle);
    EXPECT_EQ(dynamic_cast<engine::Text*>(at("Panel_Vip/Label_huiyuanshijian"))->string(),
              CGameContentString::GetContent("vipDisable"));

    typeAt("Panel_Vip/Image_shurukuang", "");
    tapAt("Panel_Vip/Button_OK");
    EXPECT_TRUE(answered("msgSePswEmpty"));
    typeAt("Panel_Vip/Image_shurukuang", "wrong123");
    tapAt("Panel_Vip/Button_OK");
    EXPECT_TRUE(answered("msgSePswError"));

    // Copies from before and after the first purchase. The first gives the price paid in llGold,
    // the second shows below that buying with the other currency leaves llGold alone.
    const Varnesk::stLobbyUser before = CIndividual::Instance()->GetMyUserData();
    typeAt("Panel_Vip/Image_shurukuang", kSecondPassword);
    tapAt("Panel_Vip/Button_OK");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    const Varnesk::stLobbyUser after = CIndividual::Instance()->GetMyUserData();
    EXPECT_EQ(after.llGold, before.llGold - CVipControlLayer::kGamePricePerMonth);
    EXPECT_NE(after.byVipLevel, 0);
    EXPECT_NE(dynamic_cast<engine::Text*>(at("Panel_Vip/Label_huiyuanshijian"))->string(),
              CGameContentString::GetContent("vipDisable"));

    // Tapped twice on purpose: the second tap on the selected box must not clear it, or the price
    // of 10 and the charge below would be for the wrong currency.
    tapAt("Panel_Vip/CheckBox_goldCurrency");
    tapAt("Panel_Vip/CheckBox_goldCurrency");
    EXPECT_NE(dynamic_cast<engine::Text*>(at("Panel_Vip/Label_huafei"))->string().find("10"), std::string::npos);
    typeAt("Panel_Vip/Image_shurukuang", kSecondPassword);
    tapAt("Panel_Vip/Button_OK");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().fGoldCurrency, before.fGoldCurrency - 10);
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, after.llGold);
    shot("personal-vip");

    tapAt("Panel_Vip/Button_back");
    advance(kSettle);
    // Back on the root page, a member sees Image_info there, while Label_state is hidden.
    EXPECT_TRUE(at("Panel_Huiyuan/Image_info") != nullptr);
    EXPECT_EQ(at("Panel_Huiyuan/Label_state"), nullptr);
}

// Binds a phone, turns on logging in with it and unbinds it again. Binding and unbinding each use
// a code that the fixture reads from the server's log.
TEST_F(PersonalTest, APhoneIsBoundWithItsCodeUsedForLoggingInAndUnbound) {
    enterPersonalCentre();
    tapAt("Panel_Geren/Button_shezhi");
    advance(kSettle);
    EXPECT_NE(at("Panel_Bangding/Button_Bind"), nullptr);
    EXPECT_EQ(at("Panel_Bangding/Button_Unbind"), nullptr);
    EXPECT_EQ(at("Panel_Bangding/CheckBox_PhoneLogin"), nullptr);
    EXPECT_EQ(at("Panel_Bangding/Label_PhoneLogin"), nullptr) << "the label goes with its box";

    typeAt("Panel_Bangding/Image_shurukuang", "12345");
    tapAt("Panel_Bangding/Button_ValidCode");
    EXPECT_TRUE(answered("msgPhoneInv"));
    typeAt("Panel_Bangding/Image_shurukuang", "13812345678");
    tapAt("Panel_Bangding/Button_ValidCode");
    EXPECT_TRUE(answered("msgVaildCodeOK"));
    // code() is read only after the message that the code was sent, when the server has logged it.
    // Just its first five digits are entered, which must be refused as an incomplete code.
    typeAt("Panel_Bangding/Image_70", code().substr(0, 5));
    tapAt("Panel_Bangding/Button_Bind");
    EXPECT_TRUE(answered("msgInputValideCode"));
    // Read before the binding, because the award of 2000 is credited with it.
    const std::int64_t before = CIndividual::Instance()->GetMyUserData().llGold;
    typeAt("Panel_Bangding/Image_70", code());
    tapAt("Panel_Bangding/Button_Bind");
    ASSERT_TRUE(waitFor([this] { return !boxText().empty(); }));
    EXPECT_EQ(boxText(),
              support::formatText(CGameMsgBoxString::GetContent("msgGetPhoneBindAwardSuccess"), std::int64_t{2000}));
    closeBox();
    ASSERT_TRUE(waitFor([] { return CPhoneLogic::Instance()->IsBindPhone(); }));
    advance(kSettle);
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, before + 2000);
    EXPECT_EQ(at("Panel_Bangding/Button_Bind"), nullptr);
    ASSERT_NE(at("Panel_Bangding/Button_Unbind"), nullptr);
    EXPECT_NE(at("Panel_Bangding/Label_PhoneLogin"), nullptr);
    shot("personal-phone-bound");

    tapAt("Panel_Bangding/CheckBox_PhoneLogin");
    EXPECT_TRUE(answered("msgOptionSuccess"));
    ASSERT_TRUE(waitFor([] { return CPhoneLogic::Instance()->IsUsingPhoneLogin(); }));

    // The code button counts down the minute from the first code: 60 down to 1, then its plain title again.
    auto* button = dynamic_cast<engine::Button*>(at("Panel_Bangding/Button_ValidCode"));
    EXPECT_FALSE(button->isEnabled());
    // The countdown has been running since the first code. 62 seconds are more than the whole
    // minute, so it is over however much had already passed.
    advance(62.0f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->titleText(), CGameContentString::GetContent("textGetValidCode"));
    tapAt("Panel_Bangding/Button_ValidCode");
    EXPECT_TRUE(answered("msgVaildCodeOK"));
    // Just over one second, so that exactly the first step of the countdown has been shown. That
    // step writes 60, not 59.
    advance(1.02f);
    EXPECT_EQ(button->titleText(), CGameContentString::GetContent("textGetValidCode") + "(60s)");
    EXPECT_FALSE(button->isEnabled());

    // code() returns the latest code logged, which is now the second one. The code used for the
    // binding is not entered again.
    typeAt("Panel_Bangding/Image_70", code());
    tapAt("Panel_Bangding/Button_Unbind");
    EXPECT_TRUE(answered("msgUnbindSuccess"));
    ASSERT_TRUE(waitFor([] { return !CPhoneLogic::Instance()->IsBindPhone(); }));
    advance(kSettle);
    EXPECT_NE(at("Panel_Bangding/Button_Bind"), nullptr);
    EXPECT_TRUE(overlayGone());
}

// Builds lists straight from small XML files, with no login or hall. The text item serves as the
// pattern for the rows.
TEST_F(PersonalTest, AListFileGivesItemsAtTheirPositionsAndAppendsOnesBeyondTheEnd) {
    // Positions count all child elements, not only lag ones. The three lag elements stand at 0, 2
    // and 3, and these numbers go into names and tags, while the list has no gaps: position 2
    // arrives when the list holds one item and becomes item 1. A lag without str still makes a
    // row.
    writeAsset("Lags.xml", R"(<r><lag str="一"/><other/><lag str="三"/><lag/></r>)");
    writeAsset("Broken.xml", R"(<r><lag str="x">)");
    engine::ListView* list = engine::ListView::create();
    engine::Text* item = engine::Text::create();
    const engine::Ref<engine::ListView> keepList(list);
    const engine::Ref<engine::Text> keepItem(item);
    CCreateLVWidget().CreateLVWidgetFromXMLByLaeblItem(list, item, "Lags.xml");
    ASSERT_EQ(list->itemCount(), 3u);
    EXPECT_EQ(list->item(0)->name(), "paperTypeItem_0");
    EXPECT_EQ(list->item(1)->name(), "paperTypeItem_2");
    EXPECT_EQ(list->item(1)->tag(), 2);
    EXPECT_EQ(dynamic_cast<engine::Text*>(list->item(1))->string(), "三");
    EXPECT_EQ(list->item(2)->tag(), 3);
    EXPECT_FALSE(item->isVisible());

    // The successful run hid the pattern item. It is shown again so that the two failing files can
    // be seen to leave it untouched and the list empty. Broken.xml has unclosed elements and
    // Missing.xml is never written.
    item->setVisible(true);
    engine::ListView* other = engine::ListView::create();
    const engine::Ref<engine::ListView> keepOther(other);
    for (const char* file : {"Broken.xml", "Missing.xml"}) {
        CCreateLVWidget().CreateLVWidgetFromXMLByLaeblItem(other, item, file);
        EXPECT_EQ(other->itemCount(), 0u) << file;
        EXPECT_TRUE(item->isVisible()) << file;
    }
}

TEST_F(PersonalTest, TheBackKeyLeavesEverySubPageAndAGuestOpensNone) {
    enterPersonalCentre();
    // Root page buttons with the page each must open. Button_erjimima is not among them, as it
    // asks in a popup first when there is no second password.
    const struct {
        const char* button;
        const char* page;
    } pages[] = {{"Button_Info", "Panel_Attribute"},
                 {"Button_huiyuan", "Panel_Vip"},
                 {"Button_baoxianxiang", "Panel_Coffer"},
                 {"Button_shezhi", "Panel_Bangding"}};
    for (const auto& each : pages) {
        tapAt(std::string("Panel_Geren/") + each.button);
        // currentPage() may be null on the way, and the strong box opens only when its data has
        // come, so the page is awaited with a null check rather than read at once.
        ASSERT_TRUE(waitFor([this, &each] {
            return centre()->currentPage() != nullptr && centre()->currentPage()->name() == each.page;
        })) << each.page;
        advance(kSettle);
        EXPECT_TRUE(overlayGone()) << each.page;
        engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
        advance(kSettle);
        EXPECT_EQ(centre()->currentPage()->name(), "Panel_Geren") << each.page;
        EXPECT_EQ(centre()->container()->position().x, 0) << each.page;
    }
    // On the root page the back key leaves the tab for the game list.
    engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
    advance(kSettle);
    EXPECT_FALSE(centre()->container()->isVisible());
    tap("CheckBox_geren");
    ASSERT_TRUE(centre()->container()->isVisible());

    // The guest flag is set on the application object alone, so the same logged-in player now
    // counts as a guest and each button must answer with the message and stay on the root page.
    CGameApp::Inst()->setbGuest(true);
    for (const auto& each : pages) {
        tapAt(std::string("Panel_Geren/") + each.button);
        EXPECT_TRUE(answered("msgGuestForbid")) << each.button;
        EXPECT_EQ(centre()->currentPage()->name(), "Panel_Geren") << each.button;
    }
    // CGameApp is shared by the tests in this process, so the flag has to be put back. The loop
    // above uses EXPECT, not ASSERT, so a failed check there still reaches this line.
    CGameApp::Inst()->setbGuest(false);
}

// Drives the page alone, on a freshly loaded layout without a hall or a login, and hands it the
// records directly.
TEST_F(PersonalTest, TheInvitingRecordListsWhatItIsHandedAndEmptiesWhenShownAgain) {
    const engine::Ref<engine::Widget> layout(engine::LayoutLoader::load("Hall/Individual"));
    ASSERT_TRUE(layout);
    const engine::Ref<CInvitingRecordControlLayer> page(
        CInvitingRecordControlLayer::CreateControlMediator(layout.get(), nullptr));
    ASSERT_TRUE(page);
    auto* list = layout->findByName<engine::ListView>("ListView_Inviting");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemCount(), 0u);
    EXPECT_FALSE(layout->findByName("Panel_ListItem")->isVisible());

    const std::uint32_t noon = 1456833600;  // 1 March 2016, 12:00 UTC: the same date in any zone within 11 hours
    // Each record holds the time, the invited account and its progress, where 0 reads as
    // processing and 1 as completed.
    page->SetRecords({{noon, 10007, 0}, {noon, 10008, 1}});
    ASSERT_EQ(list->itemCount(), 2u);
    const auto textOf = [list](int item, const char* name) {
        return list->item(item)->findByName<engine::Text>(name)->string();
    };
    EXPECT_EQ(textOf(0, "Label_time"), "2016/03/01");
    EXPECT_EQ(textOf(0, "Label_account"), "10007");
    EXPECT_EQ(textOf(0, "Label_progress"), CGameContentString::GetContent("txtProcessing"));
    EXPECT_EQ(textOf(1, "Label_progress"), CGameContentString::GetContent("txtCompleted"));
    // Panel_ListItem, the pattern in the layout, is hidden, but the rows in the list must be
    // visible.
    EXPECT_TRUE(list->item(1)->isVisible());

    // Each showing asks afresh, so the old rows go until the new ones come.
    page->SetLayVisible(true);
    EXPECT_EQ(list->itemCount(), 0u);
}

// The same list as in the test before, now filled by the server: two records, with account numbers
// made from the player's own, so player 7 would get 71 and 72.
TEST_F(PersonalTest, TheInvitingRecordShowsTheServersRecordsEachTimeItIsOpened) {
    enterPersonalCentre();
    auto* hall = dynamic_cast<CHallGameListScene*>(running());
    ASSERT_NE(hall, nullptr);
    auto* list = centre()->container()->findByName<engine::ListView>("ListView_Inviting");
    ASSERT_NE(list, nullptr);
    const auto user = static_cast<std::int32_t>(CIndividual::Instance()->GetMyUserData().nUserID);
    const auto textOf = [list](int item, const char* name) {
        return list->item(item)->findByName<engine::Text>(name)->string();
    };
    // The benefit centre's way in; the second time round the records must be fetched afresh, not added again.
    for (int round = 0; round < 2; ++round) {
        hall->mediator()->JumpToUI(CControlHallLayMediator::LayerToJump_InvitingRecord);
        ASSERT_TRUE(waitFor([list] { return list->itemCount() == 2u; })) << round;
        advance(kSettle);
        // waitFor stops at the first moment the list holds two rows. Counting again after the
        // settling time catches rows that a second answer adds late.
        EXPECT_EQ(list->itemCount(), 2u) << round;
        EXPECT_EQ(centre()->currentPage()->name(), "Panel_InvitingRecord");
        EXPECT_EQ(textOf(0, "Label_account"), std::to_string(user * 10 + 1));
        EXPECT_EQ(textOf(0, "Label_progress"), CGameContentString::GetContent("txtCompleted"));
        EXPECT_EQ(textOf(1, "Label_account"), std::to_string(user * 10 + 2));
        EXPECT_EQ(textOf(1, "Label_progress"), CGameContentString::GetContent("txtProcessing"));
        tapAt("Panel_InvitingRecord/Button_back");
        advance(kSettle);
        EXPECT_EQ(centre()->currentPage()->name(), "Panel_Geren");
    }
}

// Needs no server or scene, as both functions are static and depend on the number alone. Heads 1
// to 10 have their own picture, and numbers on either side fall back to avatar/0.jpg.
TEST(PersonalPictures, HeadAndVipPicturesFollowTheirNumbers) {
    const struct {
        short id;
        const char* picture;
    } heads[] = {
        {1, "avatar/1.jpg"}, {10, "avatar/10.jpg"}, {0, "avatar/0.jpg"}, {11, "avatar/0.jpg"}, {-1, "avatar/0.jpg"}};
    for (const auto& each : heads)
        EXPECT_EQ(CIndividualControlLayer::GetHeadIcon(each.id), each.picture) << each.id;
    // The level is a signed byte whose sign picks the second picture: 0xFD is -3 and gives vip3-2,
    // 0xF9 is -7 and gives vip7-2. 0x83 is -125, not 3 with a flag, and like 8 and 0 it falls back
    // to vip-0-1.
    const struct {
        std::uint8_t level;
        const char* frame;
    } levels[] = {{0x03, "vip3-1.png"},  {0xFD, "vip3-2.png"},  {0x83, "vip-0-1.png"},
                  {0x08, "vip-0-1.png"}, {0x00, "vip-0-1.png"}, {0xF9, "vip7-2.png"}};
    for (const auto& each : levels)
        EXPECT_EQ(CIndividualControlLayer::GetVipLeavelIcon(static_cast<std::int8_t>(each.level)), each.frame)
            << int(each.level);
}

// Enters the hall again from the hall, this time asking for the phone binding. The new scene must
// open on the personal tab and already be slid to the sub-page, without a tap.
TEST_F(PersonalTest, TheHallEnteredForThePhoneBindingOpensOnThatPage) {
    enterPersonalCentre();
    CSwitchScene::GetInst().EnterHallGameListScene(CSwitchScene::LobyTab_PhoneBind);
    ASSERT_TRUE(waitFor([this] { return centre() != nullptr && applink::msgProcReady(); }));
    // The hall is looked up after the wait because the scene is a new one; centre() likewise
    // starts from the running scene on each call, so no pointer from before the switch is used.
    auto* hall = dynamic_cast<CHallGameListScene*>(running());
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->mediator()->currentTab(), CControlHallLayMediator::Tab_Individual);
    advance(1.0f);
    const float width = centre()->container()->contentSize().width;
    EXPECT_EQ(centre()->container()->position().x, -width);
}

}  // namespace
}  // namespace personaltest
