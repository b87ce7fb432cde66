// The boxes the dispatcher shows when the session ends: a lost connection and a login from elsewhere both stop the
// table and lead back to the login screen.
#include <gtest/gtest.h>

#include "core/scenes/scene_tags.h"
#include "core/texts/game_msg_box_string.h"
#include "core_app/body_writer.h"
#include "engine/ui/text.h"
#include "net/msg_handler.h"
#include "protocol/msg_catalogue.h"
#include "shell_fixture.h"
#include "table/model/game_data.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

class SessionEndTest : public shelltest::ShellTest {
protected:
    void TearDown() override {
        CGameData::DestroyInst();
        ShellTest::TearDown();
    }

    std::string boxText() {
        engine::Widget* shown = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Ver);
        auto* label = shown ? shown->findByName<engine::Text>("Label_Content") : nullptr;
        return label ? label->string() : "<none>";
    }

    void expectBackToLogin(const char* textKey) {
        EXPECT_EQ(boxesOnScreen(), 1);
        EXPECT_EQ(boxText(), CGameMsgBoxString::GetContent(textKey));
        EXPECT_TRUE(CGameData::GetInst()->getDiscntState());

        tap(CPopupBox::GetInst().GetBox(CPopupBox::Direction_Ver)->findByName("Button_OK"));
        drawFrame();
        EXPECT_EQ(running()->tag(), SceneTag_Login);
        EXPECT_FALSE(CGameData::GetInst()->getDiscntState());
    }

    CMsgHandler handler;
};

TEST_F(SessionEndTest, ALostConnectionOutsideTheLobbyShowsWhyAndLeadsToLogin) {
    enterScene(SceneTag_HallGameList);
    body::Writer notice;
    notice.i64(12345);  // a connection that is neither of ours still ends the session
    Pack pack = notice.pack(ToWire(MsgId::CC_DISCONNECT));
    handler.MsgProc(pack);
    expectBackToLogin("strConnectBeak");
}

TEST_F(SessionEndTest, ALoginFromElsewhereShowsWhyAndLeadsToLogin) {
    enterScene(SceneTag_HallGameList);
    CPopupBox::GetInst().ShowPopupBox(running(), "旧的提示", nullptr);
    Pack pack = body::Writer().pack(ToWire(MsgId::SC_KICKOUT_LOBBY));
    handler.MsgProc(pack);
    expectBackToLogin("msgAccLanded");
}

}  // namespace
