// The carousel's numbers, and the lobby scene built from a game list: its cards, the drag and the snap, the
// remembered card, and what the taps on rooms and the quick start ask for.
#include <gtest/gtest.h>

#include "core/game_app_logic.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/room_scene.h"
#include "lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

// Pure arithmetic, so no scene or frame is needed. The scroll offset is zero or negative: content
// 2000 wide in a view of 960 can travel 1040, so -520 is half-way and -1040 the right end. Content
// narrower than the view has no travel and must give 0, whatever the offset.
TEST(CarouselNumbers, FractionSnapAndScales) {
    EXPECT_FLOAT_EQ(carousel::ScrollFraction(0, 2000, 960), 0);
    EXPECT_FLOAT_EQ(carousel::ScrollFraction(-520, 2000, 960), 0.5f);
    EXPECT_FLOAT_EQ(carousel::ScrollFraction(-1040, 2000, 960), 1);
    EXPECT_FLOAT_EQ(carousel::ScrollFraction(-30, 900, 960), 0) << "content that does not scroll";

    // The expected indices fit equal bands of 1/count: with four cards 0.24 * 4 = 0.96 is still
    // card 0 and 0.26 * 4 = 1.04 is card 1. A fraction of exactly 1 would come to 4, so it has to
    // be held at the last index, 3.
    struct Snap {
        float fraction;
        int count;
        int index;
    };
    for (const Snap& c :
         {Snap{0, 4, 0}, Snap{0.24f, 4, 0}, Snap{0.26f, 4, 1}, Snap{0.99f, 4, 3}, Snap{1, 4, 3}, Snap{0.7f, 1, 0}})
        EXPECT_EQ(carousel::SnapIndex(c.fraction, c.count), c.index) << c.fraction << " of " << c.count;
    // Cards are spread over count - 1 steps, so the last of three stands at 100 percent. A single
    // card has no steps and must give 0 rather than divide by zero.
    EXPECT_FLOAT_EQ(carousel::PercentOfPanel(0, 1), 0);
    EXPECT_FLOAT_EQ(carousel::PercentOfPanel(2, 3), 100);

    // Half-way between the first two of three cards both stand at the middle scale; at the right end the last
    // card is whole and alone.
    const carousel::Scales half = carousel::ScalesAt(0.25f, 3);
    EXPECT_EQ(half.first, 0);
    EXPECT_EQ(half.second, 1);
    // Fraction 0.25 over three cards is position 0.25 * 2 = 0.5, midway between cards 0 and 1.
    // 0.825 is the mean of 1 and 0.65, the scale at which the mask below is fully opaque.
    EXPECT_NEAR(half.firstScale, 0.825f, 1e-5);
    EXPECT_NEAR(half.secondScale, 0.825f, 1e-5);
    const carousel::Scales end = carousel::ScalesAt(1, 3);
    EXPECT_EQ(end.first, 2);
    // An index of -1 says that there is no second card to scale; code that walks the pair must
    // check for it before indexing.
    EXPECT_EQ(end.second, -1);
    EXPECT_FLOAT_EQ(end.firstScale, 1);
    EXPECT_EQ(carousel::MaskOpacity(0.65f), 255);
    EXPECT_EQ(carousel::MaskOpacity(1), 0);
}

TEST_F(LobbyTest, ChannelKindIsTheClueTheNameContains) {
    struct Case {
        const char* name;
        int type;
    };
    // The clue may stand anywhere in the name: 新手高分场 counts as 1 although it begins with other
    // words. 练习 yields 0, the same as 免费场, so the two cannot be told apart by type.
    for (const Case& c : {Case{"免费场", 0}, Case{"新手高分场", 1}, Case{"大师场", 2}, Case{"积分场", 3},
                          Case{"周赛", 4}, Case{"每日挑战赛", 5}, Case{"练习", 0}})
        EXPECT_EQ(GetChannelTypeByName(c.name), c.type) << c.name;
    EXPECT_STREQ(GetHeadIcon(7), "avatar/7.jpg");
    // Head 11 and head 0 both end at picture 0, so an id outside the known pictures still gives a
    // usable path.
    EXPECT_STREQ(GetHeadIcon(11), "avatar/0.jpg");
    EXPECT_STREQ(GetHeadIcon(0), "avatar/0.jpg");
}

class LobbySceneTest : public LobbyTest {
protected:
    // Half a second of frames lets the scene change take effect before the running scene is looked
    // at. A function that returns a value cannot use ASSERT, so a wrong scene is only recorded
    // here and null is returned; each caller asserts on the pointer before using it.
    CLobbyScene* enterLobby() {
        app().EnterLobby();
        advance(0.5f);
        auto* lobby = dynamic_cast<CLobbyScene*>(running());
        EXPECT_NE(lobby, nullptr);
        return lobby;
    }

    // Finds the room list inside one card, since every card has a list of the same name. Null
    // comes back when the card has no such list.
    static engine::Widget* roomItem(engine::Widget* panel, int index) {
        auto* list = panel->findByName<engine::ListView>("RoomListView");
        return list ? list->item(index) : nullptr;
    }
};

TEST_F(LobbySceneTest, CardsFollowTheGameListWithRoomsBusyMarksAndCounts) {
    CLobbyScene* lobby = enterLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->isTurned());
    ASSERT_EQ(lobby->Panels().size(), 4u);
    // A card's tag is its channel type, not its server id: the fixture's four channel names map to
    // types 0 to 3 in list order.
    const int tags[] = {0, 1, 2, 3};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lobby->Panels()[i]->tag(), tags[i]);

    engine::Widget* free = lobby->Panels()[0].get();
    // 99, 100 and 199 players, then 200 on the next card.
    const char* marks[] = {"Image_lianghao3", "Image_yongji2", "Image_yongji2"};
    // Each item must show the one mark that fits its player count and hide the other two, so all
    // three are checked. The bounds lie at 100 and 200: 99 is still in the lowest band, 100 and
    // 199 share the middle one.
    for (int i = 0; i < 3; ++i) {
        engine::Widget* item = roomItem(free, i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name(), "image_" + std::to_string(i + 1));
        for (const char* mark : {"Image_lianghao3", "Image_yongji2", "Image_huobao1"})
            EXPECT_EQ(item->findByName(mark)->isVisible(), std::string(mark) == marks[i]) << i << mark;
        // The button carries server and room in one number, server * 100000 + room: room 2 of
        // server 101 is 10100002. Both parts can be recovered from it as long as room ids stay
        // below 100000.
        EXPECT_EQ(item->findByName("Button_fangjian1")->userValue(), 101 * 100000 + i + 1);
    }
    // The list holds this name in GBK, so reading it back as UTF-8 also proves that the scene
    // converted it.
    EXPECT_EQ(roomItem(free, 0)->findByName("RoomName")->inspectText(), "新手一号房");
    EXPECT_TRUE(roomItem(lobby->Panels()[1].get(), 0)->findByName("Image_huobao1")->isVisible());
    // The card's online figure is the sum over its rooms: 99 + 100 + 199 = 398.
    EXPECT_EQ(free->findByName("AtlasLabel_zaixianshuzi")->inspectText(), "398");

    // The first card is centred, whole and unmasked; the second is small and dark.
    EXPECT_EQ(lobby->SelectedPanel(), free);
    EXPECT_FLOAT_EQ(free->scaleX(), 1);
    EXPECT_FALSE(free->findByName("Image_Mask")->isVisible());
    EXPECT_NEAR(lobby->Panels()[1]->scaleX(), carousel::kSmallScale, 1e-4);
    EXPECT_TRUE(lobby->Panels()[1]->findByName("Image_Mask")->isVisible());
    shot("lobby_720x1280");
}

TEST_F(LobbySceneTest, DraggingScalesTheCardsAndReleasingSnapsToTheNearest) {
    CLobbyScene* lobby = enterLobby();
    ASSERT_NE(lobby, nullptr);
    ScrollViewEx* view = lobby->GetScrollView();
    // The layout is turned: the carousel's leftward drag is an upward one on the phone.
    const engine::Vec2 from = centreOf(view);
    drag(from, {0, 360});
    advance(0.5f);
    // Where the release lands depends on the drag, so the index is read back and only required to
    // have left card 0. The checks that follow are all made relative to it.
    const unsigned index = lobby->CentredPanelIndex();
    EXPECT_GE(index, 1u);
    engine::Widget* centred = lobby->Panels()[index].get();
    EXPECT_EQ(lobby->SelectedPanel(), centred);
    // With four cards the resting places are 0, 33.3, 66.7 and 100 percent; being within 0.5 of
    // one shows that the snap has finished and did not stop between cards.
    EXPECT_NEAR(view->percentHorizontal(), carousel::PercentOfPanel(static_cast<int>(index), 4), 0.5);
    EXPECT_NEAR(centred->scaleX(), 1, 1e-3);
    EXPECT_NEAR(lobby->Panels()[0]->scaleX(), carousel::kSmallScale, 1e-3);
    shot("lobby_snapped");

    // The centred card is remembered for the next visit.
    app().EnterRoom();
    advance(0.5f);
    // The default of -1 matches no card, so a setting that was not written fails the comparison.
    EXPECT_EQ(engine::Settings::instance().getInt(CLobbyScene::kSelectedPanelKey, -1), static_cast<int>(index));
}

TEST_F(LobbySceneTest, ARememberedCardOutOfRangeFallsBackToTheFirst) {
    // The stored index and the shortened list must both be in place before the lobby is entered,
    // as the scene picks its first card while it is being built. Index 5 with three cards has to
    // fall back to 0 and not be used to index the panels.
    engine::Settings::instance().setInt(CLobbyScene::kSelectedPanelKey, 5);
    app().vecGameList.resize(3);
    CLobbyScene* lobby = enterLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->SelectedPanel(), lobby->Panels()[0].get());
    EXPECT_EQ(lobby->CentredPanelIndex(), 0u);
}

TEST_F(LobbySceneTest, AGuestSeesOnlyScoreChannels) {
    // The guest flag filters the list when the cards are built, so it is set before entering. Of
    // the fixture's four servers only 积分场 is a score channel, which leaves one card. TearDown
    // clears the flag again.
    app().setbGuest(true);
    CLobbyScene* lobby = enterLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->Panels().size(), 1u);
    EXPECT_EQ(lobby->Panels()[0]->tag(), ChannelType_Score);
}

TEST_F(LobbySceneTest, GameLoginRefusalsShowTheirTextAndAnAcceptedOneEntersTheRoom) {
    CLobbyScene* lobby = enterLobby();
    ASSERT_NE(lobby, nullptr);
    CGameAppLogic::Inst()->nRoomMode = RoomMode_WeekMatch;
    // The event carries a pointer to this local. The handler has run by the time DispatchEvent
    // returns, which is why the box can be read at once and the variable reused for the next
    // reply.
    std::int32_t result = 2;
    app().DispatchEvent(llEvt_LoginGameRlt, &result);
    EXPECT_EQ(boxText(), app().GetClue("strRoomFull"));
    // A refusal also drops the match mode, so the next room is entered as an ordinary one.
    EXPECT_EQ(CGameAppLogic::Inst()->nRoomMode, RoomMode_Normal);
    // A code without a text of its own must still tell the player something.
    result = 9;
    app().DispatchEvent(llEvt_LoginGameRlt, &result);
    EXPECT_EQ(boxText(), "Unknown error!");

    CPopupBox::GetInst().RemovePopupFromParent();
    // The room scene is built from the selected server and room, so both are filled in before the
    // accepting reply arrives.
    app().nSelServerID = 101;
    app().nSelRoomID = 1;
    result = 0;
    app().DispatchEvent(llEvt_LoginGameRlt, &result);
    advance(0.5f);
    EXPECT_NE(dynamic_cast<CRoomScene*>(running()), nullptr);
}

TEST_F(LobbySceneTest, AFailedConnectOrQuickStartLeavesTheNextRoomTapFree) {
    CLobbyScene* lobby = enterLobby();
    ASSERT_NE(lobby, nullptr);
    // A quick start that the game server refused, and a connect that never came through.
    app().setShortcutLobby2Game(true);
    // Any leftover quick-start flag would turn the next room tap into a quick-seat request, so the
    // refusal has to clear it as well as show its text.
    std::uint32_t refused = 1;
    app().DispatchEvent(llEvt_fastJoinGameFormLobby, &refused);
    EXPECT_EQ(boxText(), app().GetClue("strNotFastJoinGame"));
    EXPECT_FALSE(app().getShortcutLobby2Game());

    app().eLoginState = LoginState_ConnectToGame;
    std::string failure = "无法连接游戏服务器";
    // This event's data is the message text itself, not a code. The string outlives the call, so
    // its buffer can be passed directly.
    app().DispatchEvent(llEvt_Error, failure.data());
    EXPECT_EQ(boxText(), failure);
    EXPECT_EQ(app().eLoginState, LoginState_InLobby);

    // Even with the state left behind, a room tap asks for that room afresh rather than for a quick seat.
    CPopupBox::GetInst().RemovePopupFromParent();
    // Puts both leftovers back by hand, so that the tap itself, and not the handlers above, is
    // shown to reset them.
    app().eLoginState = LoginState_ConnectToGame;
    app().setShortcutLobby2Game(true);
    tap(roomItem(lobby->Panels()[0].get(), 1)->findByName("Button_fangjian1"));
    EXPECT_FALSE(app().getShortcutLobby2Game());
    EXPECT_EQ(app().eLoginState, LoginState_InLobby);
}

TEST_F(LobbySceneTest, TheBackKeyGoesToTheHall) {
    ASSERT_NE(enterLobby(), nullptr);
    back();
    advance(0.5f);
    EXPECT_EQ(running()->tag(), 3875);
}

class TallLobbyTest : public LobbyTest {
protected:
    // Same design size as the base fixture on a longer frame, 19.5:9 instead of 16:9, so that the
    // layout has to adapt.
    TallLobbyTest() : LobbyTest({1080, 2340}) {}
};

TEST_F(TallLobbyTest, TheLobbyFitsATallPhone) {
    app().EnterLobby();
    advance(0.5f);
    auto* lobby = dynamic_cast<CLobbyScene*>(running());
    ASSERT_NE(lobby, nullptr);
    // The quick-start button and the centred card lie within the visible area.
    const engine::Rect visible{engine::Director::instance().visibleOrigin(),
                               engine::Director::instance().visibleSize()};
    // No card is remembered and nothing is dragged, so panel 0 is the centred one. Only the
    // vertical extent is compared.
    for (const engine::Widget* widget :
         {lobby->GetLayout()->findByName("Button_kuaisukaishi"), lobby->Panels()[0].get()}) {
        const engine::Rect area = widget->worldRect();
        EXPECT_GE(area.origin.y, visible.origin.y);
        EXPECT_LE(area.origin.y + area.size.height, visible.origin.y + visible.size.height);
    }
    shot("lobby_1080x2340");
}

}  // namespace
