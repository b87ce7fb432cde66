// The table chat on a table layout: the refusals of a line (too soon, empty, too long) and the five-second
// pace, lines and expressions from other seats shown in the bubble of the sender's seat and in the history,
// the bubble going after five seconds, the three pages, and the 51 expression buttons.
#include "table/chat/chat_mod.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text_field.h"
#include "side_fixture.h"
#include "table/chat/chat_schedule.h"

namespace {

using sidetest::gbk;
using sidetest::shown;
using sidetest::SideTest;
using sidetest::visible;

class ChatModTest : public SideTest {
protected:
    static constexpr float kCoarse = 0.25f;

    void SetUp() override {
        SideTest::SetUp();
        CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
        writeAsset("ChatTable.xml", sidetest::kChatTableLayout);
        layout = addLayout("ChatTable");
        ASSERT_NE(layout, nullptr);
        // The player at chair 1: chair 2 is on his right, 3 opposite, 0 on his left.
        seat(kOwnId, 1, 1, "我");
        seat(20, 2, 1, "右家");
        seat(21, 3, 1, "对家");
        seat(22, 0, 1, "左家");
        chat = std::make_shared<CChatMod>();
        chat->InitUI(layout.get());
    }
    void TearDown() override {
        CSchedule::GetInst()->RemoveSchedule();
        closeBox();
        chat.reset();
        layout = nullptr;
        SideTest::TearDown();
    }

    void receive(std::uint32_t sender, const std::string& utf8) {
        app().nChatUserID = static_cast<std::int32_t>(sender);
        chat->ShowChatMsgFrame(gbk(utf8));
        drawFrame();
    }

    std::vector<std::string> history() const {
        std::vector<std::string> lines;
        for (engine::Widget* item : layout->findByName<engine::ListView>("ListView_chatHistory")->items())
            lines.push_back(item->inspectText());
        return lines;
    }

    engine::Ref<engine::Widget> layout;
    std::shared_ptr<CChatMod> chat;
};

TEST_F(ChatModTest, RefusesLinesThatAreEmptyTooLongOrTooSoon) {
    chat->SendChatMsg("");
    EXPECT_EQ(boxText(), app().GetClue("strChatNotInput"));
    closeBox();
    chat->SendChatMsg(std::string(61, 'a'));
    EXPECT_EQ(boxText(), app().GetClue("strChatTooLong"));
    closeBox();

    chat->SendChatMsg(std::string(60, 'a'));
    EXPECT_EQ(boxText(), "");
    EXPECT_EQ(CSchedule::GetInst()->ChatCounter(), 0);
    advance(3.0f);
    chat->SendChatMsg("再来");
    EXPECT_EQ(boxText(), app().GetClue("strChatTooQuick"));
    closeBox();
    advance(2.1f);
    EXPECT_EQ(CSchedule::GetInst()->ChatCounter(), CSchedule::kChatPause);
    chat->SendChatMsg("再来");
    EXPECT_EQ(boxText(), "");

    // The pace goes on while no scene holds the timer, and the table's exit allows the next line at once.
    CSchedule::GetInst()->RemoveSchedule();
    chat->SetChallengeChatForbid(true);
    chat->SendChatMsg("比赛中");
    EXPECT_NE(boxText(), "");
    EXPECT_EQ(CSchedule::GetInst()->ChatCounter(), CSchedule::kChatPause);
}

TEST_F(ChatModTest, ShowsALineInTheBubbleOfTheSendersSeatForFiveSeconds) {
    receive(20, "快点出牌吧");
    EXPECT_TRUE(visible(layout.get(), "Image_liaotiankuang_you"));
    EXPECT_EQ(shown(layout.get(), "TextField_Chat_you"), "快点出牌吧");
    EXPECT_FALSE(visible(layout.get(), "Image_liaotiankuang_xia"));
    EXPECT_EQ(history(), std::vector<std::string>{app().GetClue("strRight") + ":快点出牌吧\n"});

    // An expression from the opposite seat: its picture, and nothing in the history.
    receive(21, "!07");
    EXPECT_TRUE(visible(layout.get(), "Image_liaotiankuang_shang"));
    EXPECT_TRUE(visible(layout.get(), "Image_express_shang"));
    EXPECT_FALSE(visible(layout.get(), "TextField_Chat_shang"));
    EXPECT_EQ(layout->findByName("Image_express_shang")->inspectPicture(), "e07.png");
    EXPECT_EQ(history().size(), 1u);

    // Lines that only look like expressions are text.
    receive(22, "!7");
    receive(kOwnId, "!ab");
    EXPECT_EQ(shown(layout.get(), "TextField_Chat_zuo"), "!7");
    EXPECT_EQ(shown(layout.get(), "TextField_Chat_xia"), "!ab");
    EXPECT_EQ(history().size(), 3u);

    // Someone who is not in the room shows nothing.
    receive(999, "你好");
    EXPECT_EQ(history().size(), 3u);

    advance(4.9f);
    EXPECT_TRUE(visible(layout.get(), "Image_liaotiankuang_you"));
    advance(0.2f);
    for (const char* bubble :
         {"Image_liaotiankuang_xia", "Image_liaotiankuang_you", "Image_liaotiankuang_shang", "Image_liaotiankuang_zuo"})
        EXPECT_FALSE(visible(layout.get(), bubble)) << bubble;
    EXPECT_FALSE(layout->findByName("TextField_Chat_you")->isVisible());
    EXPECT_FALSE(layout->findByName("Image_express_shang")->isVisible());
}

TEST_F(ChatModTest, TheWindowHasThreePagesPhrasesAndFiftyOneExpressions) {
    chat->SetUIVisible(true);
    advance(0.5f);
    EXPECT_TRUE(chat->GetUIIsVisible());
    EXPECT_TRUE(visible(layout.get(), "Panel_express"));
    auto* faces = layout->findByName<engine::ListView>("ListView_express");
    int count = 0;
    std::string last;
    for (engine::Widget* row : faces->items())
        for (engine::Node* child : row->children())
            if (auto* button = dynamic_cast<engine::Button*>(child); button && button->isVisible()) {
                ++count;
                last = button->name();
            }
    EXPECT_EQ(count, CChatMod::kExpressions);
    EXPECT_EQ(last, "e50.png");
    EXPECT_EQ(faces->items().front()->findByName<engine::Button>("e00.png")->pictureName(engine::Button::State::Normal),
              "e00.png");
    shot("chat_expressions");

    tap(layout->findByName("Button_changyongyu"));
    EXPECT_TRUE(visible(layout.get(), "Panel_changyongyu"));
    EXPECT_FALSE(visible(layout.get(), "Panel_express"));
    auto* phrases = layout->findByName<engine::ListView>("ListView_CommLag");
    ASSERT_EQ(static_cast<int>(phrases->items().size()), app().GetCommLagCount());
    EXPECT_EQ(phrases->items()[1]->findByName("Label_CommLagTxt")->inspectText(), app().GetCommLag("lag1"));
    shot("chat_phrases");

    tap(layout->findByName("Button_liaotianjilu"));
    EXPECT_TRUE(visible(layout.get(), "Panel_liaotianjilu"));
    EXPECT_FALSE(visible(layout.get(), "Panel_changyongyu"));

    // The send button closes the window and empties the field, also for a refused line.
    layout->findByName<engine::TextField>("TextField_shuruneirong")->setString("");
    tap(layout->findByName("Button_fasong"));
    EXPECT_EQ(boxText(), app().GetClue("strChatNotInput"));
    closeBox();
    advance(0.5f);
    EXPECT_FALSE(chat->GetUIIsVisible());

    // A touch on the cover beside the window closes it too.
    chat->SetUIVisible(true);
    advance(0.5f);
    const engine::Rect cover = layout->findByName("Panel_Chat")->worldRect();
    engine::Director::instance().events().touchBegan(1, {cover.origin.x + 20, cover.origin.y + 20});
    engine::Director::instance().events().touchEnded(1, {cover.origin.x + 20, cover.origin.y + 20});
    advance(0.5f);
    EXPECT_FALSE(chat->GetUIIsVisible());
}

TEST_F(ChatModTest, BubblesOnTheTable) {
    receive(kOwnId, "大家好，很高兴和各位同桌！");
    receive(20, "!12");
    receive(21, "您这手牌打得真漂亮！");
    receive(22, "!33");
    shot("chat_bubbles");
    EXPECT_EQ(layout->findByName("Image_express_zuo")->inspectPicture(), "e33.png");
}

}  // namespace

namespace {

TEST_F(ChatModTest, AHeldOnLayoutIsTakenAwayAfterTwentySecondsUnlessReleased) {
    engine::Ref<engine::Widget> held = engine::Widget::create();
    scene()->addChild(held.get());
    CSchedule::GetInst()->RemoveHoldOn(held.get(), true);
    advance(10.0f, kCoarse);
    CSchedule::GetInst()->RemoveHoldOn(held.get(), false);
    advance(15.0f, kCoarse);
    EXPECT_NE(held->parent(), nullptr);
    EXPECT_EQ(boxText(), "");

    CSchedule::GetInst()->RemoveHoldOn(held.get(), true);
    advance(19.5f, kCoarse);
    EXPECT_NE(held->parent(), nullptr);
    advance(1.0f, kCoarse);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(boxText(), app().GetClue("strTryAgain"));
    EXPECT_EQ(CSchedule::GetInst()->HoldOnCounter(), 0);
}

}  // namespace
