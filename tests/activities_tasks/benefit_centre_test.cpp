// The benefit centre in the hall: the order of its list, a locked benefit and its unlocking, the newcomer tip that
// shows once and opens the centre, the awards' messages, and going to do a benefit with and without a bound phone
// and WeChat.
#include <utility>  // before the network headers, which use std::exchange without it

#include <boost/asio.hpp>
#include <gtest/gtest.h>

#include "activities/benefits/benefit_center_ui.h"
#include "engine/render/sprite_frame.h"
#include "engine/ui/list_view.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "hall/home/hall_game_list_scene.h"
#include "tasks_fixture.h"

namespace tasks_test {
namespace {

// Benefits 1, 5 and 6 form a chain through nextTaskId, and 6 has none and so ends it. The part of
// taskText before the first underscore is the name that the lock's message quotes. Entries without
// currencyType pay beans (游戏豆), type 1 shows as 金币 and type 3 as phone credit in yuan. Changing an
// amount or a taskNumber here changes the labels and messages that the tests below expect.
constexpr const char* kBenefits = R"([
    {"taskId": 1, "taskText": "新手礼包_见面礼_登录即领", "currencyNum": 3000, "taskNumber": 1,
     "firstTaskId": 1, "nextTaskId": 5},
    {"taskId": 3, "taskText": "邀请好友_邀请好友一起玩_好友打满5局", "currencyType": 3, "currencyNum": 5,
     "taskNumber": 1},
    {"taskId": 5, "taskText": "新手任务_完成3局对局", "currencyNum": 2000, "taskNumber": 3,
     "firstTaskId": 1, "nextTaskId": 6},
    {"taskId": 6, "taskText": "对局任务_完成10局对局", "currencyNum": 5000, "taskNumber": 10,
     "firstTaskId": 1},
    {"taskId": 7, "taskText": "分享到朋友圈_分享一次", "currencyNum": 500, "taskNumber": 1},
    {"taskId": 9, "taskText": "分享到朋友圈_再分享一次", "currencyType": 1, "currencyNum": 50, "taskNumber": 1},
    {"taskId": 11, "taskText": "每日登录_自动发放", "currencyType": 4, "currencyNum": 200, "taskNumber": 1},
    {"taskId": 12, "taskText": "话费大奖_打满百局", "currencyType": 3, "currencyNum": 1, "taskNumber": 1}])";

/// A loopback port that nothing listens on now.
std::uint16_t deadPort() {
    // Binding to port 0 lets the system choose a free port. The number is read before the acceptor
    // is destroyed on return, and from then on a connection to that port finds no listener.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

// Runs the centre inside a real hall scene: server messages go in through handle(), taps act on
// widgets found by name, and the requests that go out are read from sent.
class BenefitCentreTest : public TasksTest {
protected:
    void SetUp() override {
        TasksTest::SetUp();
        // The configuration fetch goes nowhere, so the list is the saved file's.
        const std::string base = "http://127.0.0.1:" + std::to_string(deadPort());
        // The ini, the icon sheet and the benefit file are all in place before the hall scene is
        // created, since the centre belongs to that scene and works from them.
        writeAsset("WebIni.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebIni>\n  <strHomePageReleaseURL value=\"" + base +
                       "\"/>\n  <strBenefitConfigReleaseURL value=\"" + base +
                       "/benefit.json\"/>\n  <strAppName value=\"四人麻将\"/>\n</WebIni>\n");
        engine::Director::instance().spriteFrames().addSheet("HallRes/BenifitIcons.plist");
        writeBenefits(kBenefits);
        hall = CHallGameListScene::Create();
        ASSERT_NE(hall, nullptr);
        engine::Director::instance().replaceScene(hall);
        advance(0.1f);
        // The centre is reached through the hall's mediator, so it is asked for only once the
        // scene is running and has had a moment to set itself up.
        centre = hall->mediator()->benefitCentre();
        ASSERT_NE(centre, nullptr);
    }

    void openCentre() {
        tap(find("Button_benefit"));
        advance(0.3f);
    }
    /// The ids of the listed benefits, in order, with an L after the locked ones.
    std::vector<std::string> listed() const {
        // The id is what follows the prefix in the widget's name: Panel_taskItem_6 with a visible
        // lock gives "6L", without it "6". Every item must have an Image_lock child, shown or
        // hidden, because it is used without a null check.
        std::vector<std::string> names;
        auto* list = centre->GetRootLayout()->findByName<engine::ListView>("ListView_tasks");
        for (engine::Widget* item : list->items()) {
            std::string name = item->name().substr(std::string("Panel_taskItem_").size());
            if (item->findByName("Image_lock")->isVisible()) name += "L";
            names.push_back(name);
        }
        return names;
    }
    engine::Widget* item(int id) const { return find("Panel_taskItem_" + std::to_string(id)); }
    // The reply carries a state and then the number; state 1 means bound. The tests send state 0
    // with an empty number to undo it.
    void bindPhone(const std::string& phone) {
        handle(MsgId::SC_GET_PHONEBIND_STATE_ACK, body::Writer().i32(1).str(phone));
    }

    CHallGameListScene* hall = nullptr;
    CBenefitCenterUI* centre = nullptr;
};

// Follows one chain from locked to unlocked. The server reports 5 as open but says nothing of 6;
// the centre adds 6 by itself as the locked link behind 5.
TEST_F(BenefitCentreTest, SharesComeFirstThenTheRestThenTheLockedOnesUntilTheyUnlock) {
    // Each triple is id, state and progress, so {5, 0, 1} is benefit 5, unfinished, with one step
    // made.
    handle(MsgId::SC_BENEFIT_TASKINFOLIST,
           listOf({{3, 0, 0}, {5, 0, 1}, {7, 0, 0}, {9, 0, 0}, {11, 0, 0}, {99, 0, 0}}));
    openCentre();
    // The automatic one and the one the file lacks are never listed.
    EXPECT_EQ(listed(), (std::vector<std::string>{"9", "7", "3", "5", "6L"}));
    // A benefit of several steps shows its count, here 1 of taskNumber 3. One with a single step,
    // such as 3, shows the words for "in progress" instead.
    EXPECT_EQ(textOf("Label_progress", item(5)), "1/3");
    EXPECT_EQ(textOf("Label_progress", item(3)), "进行中");
    EXPECT_EQ(textOf("Label_award", item(9)), "50金币");
    EXPECT_EQ(textOf("Label_award", item(3)), "5元话费");

    // A touch on the lock tells what opens it, for two seconds.
    tap(find("Image_lock", item(6)));
    // The quoted name belongs to benefit 5, the link before 6, and not to 6 itself.
    EXPECT_EQ(textOf("Label_needUnlock", item(6)), "完成“新手任务”后解锁");
    // 2.2 s is just past the two seconds, so the tip must be gone by the next check.
    advance(2.2f);
    EXPECT_EQ(find("Image_taskLocked", item(6)), nullptr);

    // Paying the benefit before it opens the locked one.
    handle(MsgId::SC_BENEFIT_WRITETASKOPERINFO, progressOf(5, 1, 3));
    advance(0.3f);
    tap(find("Button_getAward", item(5)));
    ASSERT_EQ(sent.size(), 2u);  // the invitation states when it opened, then the claim
    EXPECT_EQ(sent[0].id, ToWire(MsgId::CS_GET_INVITETASK_STATUS_REQ));
    // A claim carries the player's id first and the benefit's id second.
    EXPECT_EQ(sent[1].body, (body::Writer().i32(kMe).i32(5).bytes));
    handle(MsgId::SC_BENEFIT_GETAWARD, awardOf(5, 1));
    handle(MsgId::SC_BENEFIT_NEWTASK_INFO, newTask(6));
    advance(0.3f);
    EXPECT_EQ(boxText(), "恭喜您获得2000游戏豆！");
    // The paid benefit 5 leaves the list, and 6 takes its place without the L. The 2000 in the
    // message is the currencyNum of 5.
    EXPECT_EQ(listed(), (std::vector<std::string>{"9", "7", "3", "6"}));
}

TEST_F(BenefitCentreTest, TheNewcomerTipShowsOnceAndOpensTheCentreOnThePresent) {
    // Benefit 1, the newcomer's present, arrives finished but unpaid, and this brings up the tip.
    // The share 7 is still open, which matters in the second half.
    handle(MsgId::SC_BENEFIT_TASKINFOLIST, listOf({{1, 1, 1}, {7, 0, 0}}));
    drawFrame(kFrame);
    ASSERT_NE(find("Panel_benefitTips"), nullptr);
    tap(find("Button_close"));
    // Closing the tip is what opens the centre; three seconds leave room for the animations to end
    // before the widgets are checked.
    advance(3.0f);
    EXPECT_EQ(find("Panel_benefitTips"), nullptr);
    ASSERT_NE(find("Panel_taskList"), nullptr);
    EXPECT_EQ(centre->GetAnimType(), CBenefitCenterUI::taskAnim_FromHall);
    // The border marks the benefit that the centre was opened for: the present here, the share
    // after the second list.
    EXPECT_NE(find("Image_border", item(1)), nullptr);
    EXPECT_EQ(find("Image_border", item(7)), nullptr);

    // The next list of the same player shows no tip, but the open share in the centre.
    centre->ShowBenefitTask(false, CBenefitCenterUI::taskAnim_InCenter);
    // The list is the same as the first one, so only what is remembered of the player can make the
    // outcome differ.
    handle(MsgId::SC_BENEFIT_TASKINFOLIST, listOf({{1, 1, 1}, {7, 0, 0}}));
    advance(0.5f);
    EXPECT_EQ(find("Panel_benefitTips"), nullptr);
    EXPECT_EQ(centre->GetAnimType(), CBenefitCenterUI::taskAnim_ShareTask);
    EXPECT_NE(find("Image_border", item(7)), nullptr);
}

// Each row sets up the phone and WeChat, taps the go button and checks which of three things
// follows: a question, a message or a share call. The row without WeChat lacks the timeline too
// and still gets the WeChat message, so WeChat is checked before the timeline.
TEST_F(BenefitCentreTest, GoingToShareOrInviteNeedsAPhoneAndWeChat) {
    handle(MsgId::SC_BENEFIT_TASKINFOLIST, listOf({{3, 0, 0}, {7, 0, 0}}));
    openCentre();
    struct Case {
        const char* what;
        bool phone, weChat, timeLine;
        int benefit;
        const char* question;
        const char* message;
        const char* call;  // the start of the host's share call
    };
    const Case cases[] = {
        {"a share without a phone", false, true, true, 7, "您还没有绑定手机，现在去绑定吗？", "", ""},
        {"an invitation without a phone", false, true, true, 3, "您还没有绑定手机，现在去绑定吗？", "", ""},
        {"a share without WeChat", true, false, false, 7, "", "您还没有安装微信，无法分享", ""},
        {"a share without the timeline", true, true, false, 7, "", "当前微信版本不支持分享到朋友圈", ""},
        {"an invitation without WeChat", true, false, false, 3, "", "您还没有安装微信，无法邀请好友", ""},
        {"a share", true, true, true, 7, "", "", "shareToWeChat(1, 我正在玩四人麻将，快来一起搓麻将！, "},
        {"an invitation", true, true, true, 3, "", "",
         "shareToWeChat(0, 四人麻将游戏中心, 四人麻将，好友约局，随时开桌，快来和我一起玩！, "},
    };
    for (const Case& c : cases) {
        bindPhone(c.phone ? "13800138000" : "");
        // State 0 has to come last, because the reply just sent by bindPhone says bound even with
        // an empty number.
        if (!c.phone) handle(MsgId::SC_GET_PHONEBIND_STATE_ACK, body::Writer().i32(0).str(""));
        host->answers().weChatInstalled = c.weChat;
        host->answers().timeLineSupported = c.timeLine;
        // Takes out the calls made so far, so that the loop after the tap reads only those of this
        // row.
        host->takeCalls();
        tap(find("Button_goto", item(c.benefit)));
        EXPECT_EQ(questionText(), c.question) << c.what;
        EXPECT_EQ(boxText(), c.message) << c.what;
        std::string shared;
        for (const std::string& call : host->takeCalls())
            if (call.starts_with("shareToWeChat")) shared = call;
        // Only the start of the call is compared. Its first argument tells the two kinds apart: 1
        // for a share to the timeline, 0 for an invitation.
        EXPECT_EQ(shared.substr(0, std::string(c.call).size()), c.call) << c.what;
        // The string_view makes this a comparison of text; two const char* would be compared by
        // address.
        if (std::string_view(c.what) == "an invitation") {
            EXPECT_NE(shared.find("/m/Common/WechatInvite?inviteUserId=10001&appName=四人麻将"), std::string::npos);
        }
        // The popup box is one shared object, so whatever a row leaves open would be read by the
        // next. The question is dismissed with Cancel, and only while it has a parent, that is,
        // while it is still on screen.
        CPopupBox::GetInst().ClosePopupBox();
        if (engine::Widget* question = CPopupBox::GetInst().GetTwoBtnBox())
            if (question->parent() != nullptr) tap(question->findByName("Button_Cancel"));
        drawFrame(kFrame);
    }
}

// The replies are fed in without a claim before them, so each result code can be tried on any
// benefit. The wording depends on both the code and the benefit: code 1 asks to share after the
// invitation 3, names the phone number for the credit of 12 and just states the beans of 7.
TEST_F(BenefitCentreTest, EachAwardResultHasItsMessage) {
    // The number must be known before the replies, because the message for benefit 12 quotes it.
    bindPhone("13800138000");
    handle(MsgId::SC_BENEFIT_TASKINFOLIST, listOf({{3, 1, 1}, {7, 1, 1}, {12, 1, 1}}));
    openCentre();
    struct Case {
        int benefit;
        std::int32_t result;
        const char* question;
        const char* message;
    };
    // Code 5 asks for a phone although one is bound here: the server's answer decides, not the
    // number the client holds. Code 0 shows nothing at all, and 3 gives the general failure
    // message.
    const Case cases[] = {
        {3, 1, "恭喜您获得5元话费！分享到朋友圈，让好友也来领奖吧！", ""},
        {12, 1, "", "恭喜您获得1元话费！话费将充值到您绑定的手机号13800138000，请注意查收。"},
        {7, 1, "", "恭喜您获得500游戏豆！"},
        {7, 5, "您还没有绑定手机，现在去绑定吗？", ""},
        {7, 0, "", ""},
        {7, 3, "", "领取奖励失败，请稍后再试"},
    };
    for (const Case& c : cases) {
        handle(MsgId::SC_BENEFIT_GETAWARD, awardOf(c.benefit, c.result));
        drawFrame(kFrame);
        EXPECT_EQ(questionText(), c.question) << c.benefit << " " << c.result;
        EXPECT_EQ(boxText(), c.message) << c.benefit << " " << c.result;
        CPopupBox::GetInst().ClosePopupBox();
        if (engine::Widget* question = CPopupBox::GetInst().GetTwoBtnBox())
            if (question->parent() != nullptr) tap(question->findByName("Button_Cancel"));
        drawFrame(kFrame);
    }
}

}  // namespace
}  // namespace tasks_test
