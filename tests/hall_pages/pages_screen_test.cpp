// The allowance panel, the more page's settings and the shop's product rows on a real offscreen frame, drawn from
// the built assets and driven through the real input path.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/msg_register.h"
#include "core/sound/audio_play.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/drive/driver.h"
#include "engine/io/audio.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/text/rich_text.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "hall/account/individual.h"
#include "hall/bulletin/bulletin_logic.h"
#include "hall/bulletin/bulletin_ui.h"
#include "hall/living/base_living.h"
#include "hall/living/base_living_ui.h"
#include "hall/more/more_control_layer.h"
#include "hall/more/set_control_layer.h"
#include "hall/shop/product_config.h"
#include "hall/shop/shop_control_layer.h"
#include "net/wire/pack.h"
#include "platform/text_convert.h"
#include "protocol/lobby_records.h"
#include "protocol/msg_catalogue.h"
#include "support/gl_test.h"

namespace {

using protocol::MsgId;

/// An offscreen frame at one point a pixel, the built assets on the search path and settings of its own.
class PageTest : public engine::testing::GlTest {
protected:
    explicit PageTest(engine::Size design) : GlTest(design, design) {}

    void SetUp() override {
        GlTest::SetUp();
        // Both folders are searched, so a test can use the built assets together with files it
        // writes for itself through writeAsset.
        engine::Files::setSearchPath({MAHJONG_ASSETS, assetFolder()});
        engine::Settings::instance().open(assetFolder() / "settings.json");
        // The lambda writes into this fixture's sounds, while the Audio instance is shared and
        // lives on after the test. TearDown therefore has to replace the recorder before the
        // fixture is destroyed.
        engine::Audio::instance().setRecorder([this](std::string_view file) { sounds.emplace_back(file); });
    }
    void TearDown() override {
        engine::Audio::instance().setRecorder({});
        GlTest::TearDown();
        engine::FramePool::drain();
    }

    // Succeeds when the driver's answer contains "ok":true. A failed ASSERT returns only from this
    // helper, so the calling test is marked as failed but still runs its remaining lines.
    void drive(const std::string& command) {
        const std::string answer = driver.run(command);
        ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << command << ": " << answer;
    }
    /// Runs the clock on by `seconds` in frames of a sixtieth.
    void pass(float seconds) {
        // Draws until the summed time reaches `seconds`, so the time run is about that long or up
        // to one frame longer. For 0.3 that is 18 frames, or 19 if float rounding leaves the sum
        // just short.
        for (float t = 0; t < seconds; t += 1.0f / 60)
            drawFrame(1.0f / 60);
    }
    /// Whether a visible node shows that text.
    bool shows(const std::string& text) { return driver.run("tree").find(text) != std::string::npos; }
    // Counts click sounds since the list was last emptied. Other recorded sounds are ignored, so a
    // test can clear `sounds` and then check which taps clicked.
    int clicks() const {
        int count = 0;
        for (const std::string& sound : sounds)
            count += sound.find("ClickBtnEffect") != std::string::npos ? 1 : 0;
        return count;
    }

    engine::Driver driver;
    std::vector<std::string> sounds;
};

// Tests of this fixture feed the panel with wire records through CBaseLiving and then look at the
// widgets. Nothing is set on the panel directly, so the path from message to screen is covered as
// well.
class AllowancePanel : public PageTest {
protected:
    AllowancePanel() : PageTest({960, 640}) {}

    void SetUp() override {
        PageTest::SetUp();
        CBaseLivingUI* made = CBaseLivingUI::CreateControlLayer();
        ASSERT_NE(made, nullptr);
        ui = made;
        scene()->addChild(made);
        // The layout root is added to the scene beside the control, not under it. That is why
        // `find` searches from GetConcreteLayoutRoot() and not from `ui` itself.
        scene()->addChild(made->GetConcreteLayoutRoot(), CBaseLivingUI::kLayoutZOrder);
        drawFrame();
    }

    // Delivers an offer with one of three claims taken. State 0 shows the boxes, 1 the request to
    // bind a phone, and 7 stands for a state that shows nothing. The three amounts differ so that
    // a test can tell which award landed in which box.
    void offer(std::int32_t state) {
        Varnesk::GC_GETBASELIVEING_ACK record;
        record.nLivingState = state;
        record.nOtherAward1 = 300;
        record.nAward = 500;
        record.nOtherAward2 = 800;
        record.nTotalTimes = 3;
        record.nTakenTimes = 1;
        Pack pack(protocol::ToWire(MsgId::GC_GETBASELIVEING_ACK));
        pack.buffer << record;
        // A result of 1 means the logic took the message. The frame drawn afterwards lets the
        // panel settle before the test looks at it.
        ASSERT_EQ(CBaseLiving::Instance()->ProcNetMessage(pack), 1);
        drawFrame();
    }
    // Answers a claim. A result of 0 opens the boxes and 1 counts as a failure. `currency` is the
    // player's new total and not the amount won: after payout(0, 2500) the gold reads exactly
    // 2500.
    void payout(std::int32_t result, std::int64_t currency) {
        Varnesk::GC_GETBASELIVEING_CURRENCY_ACK record;
        record.nResult = result;
        record.llGameCurrency = currency;
        Pack pack(protocol::ToWire(MsgId::GC_GETBASELIVEING_CURRENCY_ACK));
        pack.buffer << record;
        ASSERT_EQ(CBaseLiving::Instance()->ProcNetMessage(pack), 1);
        drawFrame();
    }
    engine::Widget* find(const std::string& name) const { return ui->GetConcreteLayoutRoot()->findByName(name); }
    engine::Widget* inBox(int box, const char* name) const {
        // The three boxes use the same widget names inside, so the box has to be found first. A
        // search for "Button_guan" from the root could not say which box it belongs to.
        return find("Panel_Box" + std::to_string(box))->findByName(name);
    }
    // An empty result means that the label is hidden or is no AtlasText. The tests read it as
    // "this box shows no amount yet".
    std::string amountOf(int box) const {
        auto* label = dynamic_cast<engine::AtlasText*>(inBox(box, "AtlasLabel_youxidou"));
        return label != nullptr && label->isVisible() ? label->string() : "";
    }
    std::string info() const { return dynamic_cast<engine::Text*>(find("Label_MsgBaseLiving"))->string(); }

    engine::Ref<CBaseLivingUI> ui;
};

// Follows one claim from offer to payout to opened boxes, then makes a new offer. Box 2 is picked,
// so it shows nAward (500), while boxes 1 and 3 show nOtherAward1 (300) and nOtherAward2 (800).
TEST_F(AllowancePanel, ThePickedBoxOpensFirstAndTheOthersShowWhatTheyHeld) {
    EXPECT_FALSE(ui->GetConcreteLayoutRoot()->isVisible());
    offer(0);
    EXPECT_TRUE(find("Panel_Boxes")->isVisible());
    EXPECT_FALSE(find("Panel_BindPhone")->isVisible());
    // The label is built as nTakenTimes/nTotalTimes, here 1/3.
    EXPECT_EQ(info(), "今日已领取1/3次");

    drive("tap Panel_Box2/Button_guan");
    EXPECT_EQ(clicks(), 1);
    // a second pick while the claim is out claims nothing more
    drive("tap Panel_Box3/Button_guan");
    payout(0, 2500);
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, 2500);
    // The count rises from 1 to 2 on the successful payout alone, because that record carries no
    // count and no new offer has come in.
    EXPECT_EQ(info(), "今日已领取2/3次");

    // After about 1.1 seconds the picked box is open and the others are still closed. One more
    // second opens those too. Changes to the panel's delays have to keep both moments apart, or
    // these two waits need adjusting.
    pass(1.1f);
    EXPECT_EQ(amountOf(2), "500");
    EXPECT_TRUE(inBox(2, "Image_light")->isVisible());
    EXPECT_FALSE(inBox(2, "Button_guan")->isVisible());
    EXPECT_EQ(amountOf(1), "");
    pass(1.0f);
    EXPECT_EQ(amountOf(1), "300");
    EXPECT_EQ(amountOf(3), "800");
    EXPECT_TRUE(inBox(3, "Image_kai")->isVisible());

    // a new offer starts the panel over
    offer(0);
    // Checks that the amounts and lids of the previous round are put back; without that, the
    // second offer would start with boxes already open.
    EXPECT_EQ(amountOf(2), "");
    EXPECT_TRUE(inBox(2, "Button_guan")->isVisible());
}

TEST_F(AllowancePanel, AFailedPayoutAppliesTheCurrencyHidesThePanelAndTellsThePlayer) {
    // The two numbers only mark which listener ran. The order matters because whoever reacts to
    // the payout result should already find the new currency in the user data.
    std::vector<int> order;
    CMsgRegister* hub = CMsgRegister::GetInst();
    const std::uint64_t currency =
        hub->ListenEvent(EvtCurrencyUpdated, [&](engine::CustomEvent*) { order.push_back(19); });
    const std::uint64_t paid =
        hub->ListenEvent(EvtBaseLivingCurrencyRlt, [&](engine::CustomEvent*) { order.push_back(52); });
    offer(0);
    drive("tap Panel_Box1/Button_guan");
    payout(1, 2000);
    EXPECT_EQ(order, (std::vector<int>{19, 52}));
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, 2000);
    EXPECT_FALSE(ui->GetConcreteLayoutRoot()->isVisible());
    // Both listeners capture the local `order` by reference and the hub outlives this test, so
    // they have to be removed before the function returns.
    hub->RemoveListen(currency);
    hub->RemoveListen(paid);
}

TEST_F(AllowancePanel, ABindPhoneOfferShowsOnlyItsRequestAndOtherStatesNothing) {
    // The state that shows nothing is tried first, while the panel is still hidden from its
    // creation. After the bind-phone offer the same check would test hiding instead.
    offer(7);
    EXPECT_FALSE(ui->GetConcreteLayoutRoot()->isVisible());
    offer(1);
    EXPECT_TRUE(ui->GetConcreteLayoutRoot()->isVisible());
    EXPECT_TRUE(find("Panel_BindPhone")->isVisible());
    EXPECT_FALSE(find("Panel_Boxes")->isVisible());
    EXPECT_TRUE(find("Button_bangding")->isVisible());
}

TEST_F(AllowancePanel, ATouchOnTheBackdropHidesIt) {
    offer(0);
    drive("tap Label_Hint");
    // Both the inner panel and the layout root have to be hidden, since the other tests judge
    // whether the panel is up by the root.
    EXPECT_FALSE(find("Panel_Dibao")->isVisible());
    EXPECT_FALSE(ui->GetConcreteLayoutRoot()->isVisible());
}

/// The hall layout with one page of it made on it, on a portrait frame.
class HallPage : public PageTest {
protected:
    HallPage() : PageTest({640, 1136}) {}

    void SetUp() override {
        PageTest::SetUp();
        // The page controls are given this layout and work on the widgets inside it, so it has to
        // be loaded before a test creates a control. The Ref keeps it alive for the whole test.
        layout = engine::LayoutLoader::load("Hall/Game_16X9");
        ASSERT_TRUE(layout);
        // Without the hall's mediator every page would show; the page under test shows itself.
        for (engine::Node* page : layout->children())
            page->setVisible(false);
        scene()->addChild(layout.get());
    }
    engine::Widget* find(const std::string& name) const { return layout->findByName(name); }

    engine::Ref<engine::Widget> layout;
};

TEST_F(HallPage, TheSettingsSwitchesAreStoredAndTheirKnobsEndInPlace) {
    // Stored before the layer is created, because the layer places its knobs from the stored
    // state. Music therefore starts off, and the knob's first position can serve as the "off"
    // position.
    engine::Settings::instance().setBool("HallMusic", false);
    CMoreControlLayer* more = CMoreControlLayer::CreateMoreControlLayer(layout.get(), nullptr);
    ASSERT_NE(more, nullptr);
    layout->addChild(more);
    more->SetLayVisible(true);
    drawFrame();
    engine::Widget* page = find("Panel_Gengduo");
    engine::Widget* music = find("Button_SwitchMusic");
    engine::Widget* effect = find("Button_SwitchEffect");
    const float musicOff = music->position().x;
    // The effect switch has no stored value yet and starts on, so its "off" position is worked out
    // by taking the travel away from where the knob stands.
    const float effectOff = effect->position().x - CSetControlLayer::kKnobTravel;
    EXPECT_TRUE(find("Image_MusicStateOff")->isVisible());
    EXPECT_FALSE(find("Image_MusicStateOn")->isVisible());
    EXPECT_NE(dynamic_cast<engine::Text*>(find("Label_servicePhone"))->string(), "");

    // two quick taps start one slide
    drive("tap Button_shezhi");
    EXPECT_FALSE(dynamic_cast<engine::Button*>(page->findByName("Button_shezhi"))->isEnabled());
    pass(0.3f);
    // The page moves left by exactly one design width, 640 points, which brings the settings panel
    // beside it into view.
    EXPECT_FLOAT_EQ(page->position().x, -640);
    EXPECT_TRUE(more->setLayer()->IsCurr());

    drive("tap Button_SwitchMusic");
    EXPECT_TRUE(engine::Settings::instance().getBool("HallMusic", false));
    // One tap has to set both keys: "HallMusic" and "music" are each read back as true.
    EXPECT_TRUE(engine::Settings::instance().getBool("music", false));
    pass(0.3f);
    EXPECT_FLOAT_EQ(music->position().x, musicOff + CSetControlLayer::kKnobTravel);

    // effects off still clicks; on again does not; quick taps leave the knob where the state says
    sounds.clear();
    drive("tap Image_EffectStateOn");
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(engine::Settings::instance().getBool("effect", true));
    // A frame of 0.05 seconds is shorter than the slide, so the next tap arrives while the knob is
    // still moving. The later taps do the same, and the final position must still match the stored
    // state.
    drawFrame(0.05f);
    drive("tap Image_EffectStateOff");
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(engine::Settings::instance().getBool("effect", false));
    drive("tap Button_SwitchEffect");
    EXPECT_FALSE(engine::Settings::instance().getBool("effect", true));
    drive("tap Button_SwitchEffect");
    pass(0.3f);
    EXPECT_TRUE(engine::Settings::instance().getBool("effect", false));
    EXPECT_FLOAT_EQ(effect->position().x, effectOff + CSetControlLayer::kKnobTravel);

    // Reads the file itself after the flush. getBool could answer from memory and would not show
    // that the choice reached the disk.
    ASSERT_TRUE(engine::Settings::instance().flush());
    std::ifstream file(assetFolder() / "settings.json");
    const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(stored.find("\"HallMusic\": true"), std::string::npos) << stored;

    // the back key slides the panel out; a second one is the hall's
    EXPECT_TRUE(more->OnKeyEscape());
    pass(0.3f);
    EXPECT_FLOAT_EQ(page->position().x, 0);
    EXPECT_FALSE(more->setLayer()->IsCurr());
    EXPECT_FALSE(more->OnKeyEscape());
}

std::vector<Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO> products(bool foreignPair) {
    std::vector<Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO> list = {
        {"com.vididi.beans.6", 1, 5.99F, 60000, ""},
        {"com.vididi.beans.12", 1, 12.0F, 130000, ""},
        {"com.vididi.beans.30", 1, 30.0F, 350000, ""},
        {"com.vididi.coins.6", 2, 6.0F, 6, ""},
    };
    // The foreign product goes in at index 1, so the bean rows become (beans.6, foreign) and
    // (beans.12, beans.30). The first row is dropped whole, and the remaining one starts with
    // 130000.
    if (foreignPair) list.insert(list.begin() + 1, {"com.other.beans", 1, 1.0F, 1, ""});
    return list;
}

TEST_F(HallPage, TheShopShowsItsOwnProductsTwoToARowInTheChosenCurrencysLook) {
    CShopControlLayer* shop = CShopControlLayer::CreateShopControlLayer(layout.get(), nullptr);
    ASSERT_NE(shop, nullptr);
    layout->addChild(shop);
    // Opened with an empty cache, the shop asks for the list; the rows follow the list's arrival.
    shop->SetLayVisible(true);
    shop->refreshProductList();
    drawFrame();
    auto list = products(false);
    // The event carries a pointer to the local list, and the rows are checked right after the
    // dispatch, so the listeners have to finish with the list during the call.
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtIosProductList, &list);
    auto* rows = dynamic_cast<engine::ListView*>(find("ListView_Shangpin"));
    // Three bean products at two to a row give two rows. The second row has one product left, so
    // its second tile must be hidden rather than show template content.
    ASSERT_EQ(rows->itemCount(), 2U);
    engine::Widget* second = rows->item(1);
    EXPECT_TRUE(second->findByName("Image_Shangpin_1")->isVisible());
    EXPECT_FALSE(second->findByName("Image_Shangpin_2")->isVisible());
    auto* firstBuy =
        dynamic_cast<engine::Button*>(rows->item(0)->findByName("Image_Shangpin_1")->findByName("Button_Buy"));
    // The wire price 5.99 is cut to the whole number 5 before it is printed with two decimals,
    // hence "5.00" and neither "5.99" nor "6.00".
    EXPECT_EQ(firstBuy->titleText(), "5.00");
    auto* secondCount = dynamic_cast<engine::AtlasText*>(
        rows->item(0)->findByName("Image_Shangpin_2")->findByName("AtlasLabel_Youxidou"));
    EXPECT_EQ(secondCount->string(), "130000");
    // both tiles of a game-bean row are the bean tile
    auto* icon =
        dynamic_cast<engine::ImageView*>(rows->item(0)->findByName("Image_Shangpin_2")->findByName("Image_Shangpin"));
    EXPECT_EQ(icon->pictureName(), "Hall/Shop/beans.png");

    drive("tap CheckBox_Zorvanebi");
    EXPECT_EQ(shop->selectedType(), ProductConfig::ProductType_PremiumCoin);
    EXPECT_FALSE(dynamic_cast<engine::CheckBox*>(find("CheckBox_Youxidou"))->isSelected());
    ASSERT_EQ(rows->itemCount(), 1U);
    // The tile is looked up again because changing the currency rebuilds the rows, and the earlier
    // `icon` belonged to a row of the old list.
    icon =
        dynamic_cast<engine::ImageView*>(rows->item(0)->findByName("Image_Shangpin_1")->findByName("Image_Shangpin"));
    EXPECT_EQ(icon->pictureName(), "Hall/Shop/coins.png");

    // a row that pairs a product of another game is not shown at all
    list = products(true);
    drive("tap CheckBox_Youxidou");
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtIosProductList, &list);
    ASSERT_EQ(rows->itemCount(), 1U);
    EXPECT_EQ(dynamic_cast<engine::AtlasText*>(rows->item(0)->findByName("AtlasLabel_Youxidou"))->string(), "130000");
}

TEST_F(HallPage, TheExchangeSubPagesSlideInAndTheBackKeyBringsTheShopBackEmpty) {
    Varnesk::stLobbyUser me;
    // The flag decides where the exchange button leads: 0 opens the page for setting the second
    // password, 1 opens the exchange page itself.
    me.bSecPwdSet = 0;
    CIndividual::Instance()->SetMyUserData(me);
    CShopControlLayer* shop = CShopControlLayer::CreateShopControlLayer(layout.get(), nullptr);
    ASSERT_NE(shop, nullptr);
    layout->addChild(shop);
    shop->SetLayVisible(true);
    drawFrame();
    engine::Widget* page = find("Panel_Chongzhi");
    drive("tap Button_chongzhi");
    pass(0.3f);
    EXPECT_TRUE(find("Panel_Duihuan_SePsw")->isVisible());
    EXPECT_FALSE(find("Panel_Duihuan")->isVisible());
    EXPECT_FLOAT_EQ(page->position().x, -640);
    EXPECT_TRUE(shop->OnKeyEscape());
    pass(0.3f);
    EXPECT_FLOAT_EQ(page->position().x, 0);
    EXPECT_FALSE(shop->OnKeyEscape());

    me.bSecPwdSet = 1;
    me.llGold = 4321;
    me.fGoldCurrency = 12;
    // The user data is replaced while the shop is already open, so the button has to read the flag
    // and both balances at the time of the tap and not keep those from the shop's creation.
    CIndividual::Instance()->SetMyUserData(me);
    drive("tap Button_chongzhi");
    // taps faster than the slide still end on the sub-page's place
    shop->gotoPageDuiHuan();
    pass(0.3f);
    EXPECT_FLOAT_EQ(page->position().x, -640);
    EXPECT_TRUE(find("Panel_Duihuan")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::AtlasText*>(find("AtlasLabel_youxidoushuliang"))->string(), "4321");
    EXPECT_EQ(dynamic_cast<engine::AtlasText*>(find("AtlasLabel_zorvanebishuliang"))->string(), "12");
    drive("type Image_shurukuang_0 100");
    shop->OnKeyEscape();
    drive("tap Button_chongzhi");
    pass(0.3f);
    // the amount typed before was emptied on the way back: it is the amount that is refused, not the password
    drive("tap Button_OK");
    // The amount is checked before the password. Had the typed 100 survived, the refusal would be
    // the one for an empty password, so this message proves that the field was emptied.
    EXPECT_TRUE(shows(CGameMsgBoxString::GetContent("msgGoldCurrencyNull")));
}

}  // namespace

namespace {

class BulletinBar : public PageTest {
protected:
    BulletinBar() : PageTest({960, 640}) {}
    void SetUp() override {
        PageTest::SetUp();
        // The queue is a singleton shared by all tests in the process. Bulletins left by another
        // test would start the strip before this one has queued anything.
        CBulletinLogic::Instance()->ClearBulletinMsg();
    }
    void TearDown() override {
        CBulletinLogic::Instance()->ClearBulletinMsg();
        PageTest::TearDown();
    }
    // Puts a bulletin straight into the queue without a network message. The queue expects GBK, as
    // on the wire, so the UTF-8 literal is converted first; value() throws if that fails.
    static void queue(std::int32_t key, const std::string& text) {
        CBulletinLogic::Instance()->InsertNewBulletin({key, 0, string_util::utf8ToGbk(text).value()});
    }
    /// The texts of the strip's runs, joined, while it shows; empty when it is hidden.
    static std::string shown(CBulletinUI* bar) {
        engine::RichText* text = bar->GetRichText();
        return bar->GetRootLayout()->isVisible() && text != nullptr ? text->inspectText() : "";
    }
};

TEST_F(BulletinBar, RunsTheQueuedBulletinsOneAfterTheOtherAndIgnoresNewsWhileRunning) {
    CBulletinUI* bar = CBulletinUI::AttachTo(scene(), 1);
    ASSERT_NE(bar, nullptr);
    drawFrame();
    EXPECT_FALSE(bar->GetRootLayout()->isVisible()) << "nothing queued";

    queue(1, "第一条<c #FF0000>公告</c>");
    // a lower key would come first, were the news to restart the strip
    queue(0, "第二条");
    EXPECT_TRUE(bar->IsRunning());
    drawFrame(0.1f);
    EXPECT_TRUE(bar->GetRootLayout()->isVisible());
    // The colour marks are gone from the text: the two runs are joined to one string, and only
    // their letters count here.
    EXPECT_EQ(shown(bar), "第一条公告");

    // the first runs to its end and its pause, then the second starts on its own
    int frames = 0;
    // `frames` is shared by both loops, so together they may draw about 3600 frames, one minute of
    // strip time. A strip that never ends then fails the checks below instead of hanging the test.
    while (shown(bar) != "第二条" && frames++ < 60 * 60)
        drawFrame(1.0f / 60);
    EXPECT_EQ(shown(bar), "第二条");
    // A bulletin leaves the queue when its scroll ends and not when it is handed out, so the queue
    // becomes empty only after the second one has finished.
    EXPECT_FALSE(CBulletinLogic::Instance()->IsListEmpty()) << "the one on screen stays queued";
    while (bar->IsRunning() && frames++ < 60 * 60)
        drawFrame(1.0f / 60);
    EXPECT_FALSE(bar->GetRootLayout()->isVisible());
    EXPECT_TRUE(CBulletinLogic::Instance()->IsListEmpty());
}

}  // namespace

namespace {

// Nothing is drawn here, so the frame is small. The fixture is used for its search path and the
// asset folder that the XML is written to.
class ProductFile : public PageTest {
protected:
    ProductFile() : PageTest({64, 64}) {}
};

TEST_F(ProductFile, ReadsCompleteProductsAndSkipsTheRest) {
    ProductConfigCache* cache = ProductConfigCache::getInstance();
    // The second product lacks the <tittle> element and is skipped, which leaves its type empty.
    // The third has every element, though blank or unusable, and is kept: an element has to be
    // present but need not hold a valid value.
    writeAsset("xml/product.xml", R"(<products>
  <product><productID>vididi.a</productID><price>6</price><type>YOUXIDOU</type><count>60000</count>
    <tittle>t</tittle><icon>beans</icon><describe>d</describe></product>
  <product><productID>vididi.b</productID><price>6</price><type>zorvanebi</type><count>6</count>
    <icon>coins</icon><describe>no title element</describe></product>
  <product><productID>vididi.c</productID><price></price><type>other</type><count>x</count>
    <tittle/><icon/><describe/></product>
</products>)");
    ASSERT_TRUE(cache->loadConfigFromFile());
    const auto beans = cache->getConfigByType(ProductConfig::ProductType_GameCurrency);
    ASSERT_EQ(beans.size(), 1U);
    EXPECT_EQ(beans[0]->getCount(), 60000);
    EXPECT_EQ(beans[0]->getDescribe(), "d");
    EXPECT_TRUE(cache->getConfigByType(ProductConfig::ProductType_PremiumCoin).empty());
    const auto odd = cache->getConfigByType(ProductConfig::ProductType_Unknown);
    ASSERT_EQ(odd.size(), 1U);
    // An empty <price> reads as 0 and does not make the load fail.
    EXPECT_EQ(odd[0]->getPrice(), 0);

    // Broken XML makes the load fail and also leaves the cache empty, so products from the earlier
    // successful load are not offered any longer. Well-formed XML with a different root element is
    // refused too.
    writeAsset("xml/product.xml", "<products><product>");
    EXPECT_FALSE(cache->loadConfigFromFile());
    EXPECT_FALSE(cache->isHaveProductConfig());
    writeAsset("xml/product.xml", "<list/>");
    EXPECT_FALSE(cache->loadConfigFromFile());
}

}  // namespace
