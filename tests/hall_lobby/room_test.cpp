// The room's table grid as numbers, and the room scene over a room of tables: the seats drawn from the table
// records, every table in view drawn wherever the grid is scrolled, sitting down, the seat replies, and the back
// key.
#include <gtest/gtest.h>

#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/room_scene.h"
#include "lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

// Three tables share a row, and a started row counts whole, so 61 tables need 21. Rows are 35
// apart: 20 * 200 + 19 * 35 = 4665. Table 4 is in the second row and second column, hence x = 276
// + 35 = 311. Since y counts up from the bottom, its row lies one pitch of 235 below the top one.
TEST(RoomGrid, RowsHeightAndPlaces) {
    EXPECT_EQ(room_grid::Rows(60), 20);
    EXPECT_EQ(room_grid::Rows(61), 21);
    EXPECT_FLOAT_EQ(room_grid::ScrollHeight(60, 200), 4665);
    EXPECT_EQ(room_grid::TablePosition(4, {276, 200}, 4665), engine::Vec2(311, 4665 - 200 - 235));
}

TEST(RoomGrid, EveryTableInViewIsInTheFilledRangeAtAnyScrollAndCount) {
    const engine::Size desk{276, 230};
    constexpr float kView = 550;
    // 17 and 18 tables both make six rows and 19 starts a seventh, so the edges of a row are
    // covered, as are grids shorter than the view.
    for (int tables : {1, 4, 17, 18, 19, 60, 61, 300}) {
        // The inner container is at least as tall as the view. Four tables need only 2 * 230 + 35
        // = 495, so inner becomes 550 and the loop below runs once, at y = 0.
        const float inner = std::max(kView, room_grid::ScrollHeight(tables, desk.height));
        // y runs from the top of the grid, kView - inner, up to 0 at its bottom. The step of 37 is
        // no divisor of the row pitch of 265, so rows are met at many different cut positions.
        for (float y = kView - inner; y <= 0.5f; y += 37) {
            const room_grid::Range range = room_grid::TablesInView(y, desk, kView, inner, tables);
            // Both ends of the range are inclusive, hence the + 1. A range larger than the pool
            // would leave tables without a panel to draw them.
            EXPECT_LE(range.last - range.first + 1, room_grid::kPoolSize);
            for (int t = 0; t < tables; ++t) {
                const float bottom = room_grid::TablePosition(t, desk, inner).y + y;
                // A table that merely touches an edge does not count as in view. The range may
                // hold more tables than are visible, but must not miss one.
                const bool inView = bottom < kView && bottom + desk.height > 0;
                if (inView) {
                    EXPECT_TRUE(t >= range.first && t <= range.last) << tables << " tables, y " << y << ", " << t;
                }
            }
        }
    }
}

class RoomSceneTest : public LobbyTest {
protected:
    explicit RoomSceneTest(engine::Size frame = {720, 1280}) : LobbyTest(frame) {}

    // Everything is filled in before the scene exists, because the room is drawn from these
    // records. Tables and chairs count from 0, so the last call places a player on the final chair
    // of the last of 60 tables. The four statuses are chosen to give a ready seat (4), seats that
    // are taken but not ready (3) and a table in play (5).
    void SetUp() override {
        LobbyTest::SetUp();
        CGameApp& game = app();
        game.nSelServerID = 101;
        game.nSelRoomID = 2;
        game.nTableInfoCursor = 1000;  // every table is known: nothing is asked for
        seat(1, 0, 0, 4, "张三");
        seat(2, 0, 2, 3, "李四");
        seat(3, 1, 1, 5, "王五");
        seat(4, 59, 3, 3, "末桌");
    }

    // The table keeps a pointer into mapRoomUsers, so the user record must stay where it is for as
    // long as the table refers to it. Changing the record later therefore changes what the table
    // sees. The head id equals the user id, which makes the expected picture easy to tell.
    void seat(std::uint32_t id, std::uint8_t table, std::uint8_t chair, std::uint32_t status, const char* name) {
        Varnesk::stGameUser& user = app().mapRoomUsers[id];
        user.nUserID = id;
        user.byTableID = table;
        user.byChairID = chair;
        user.nStatus = status;
        user.wHeadID = static_cast<std::uint16_t>(id);
        user.strNickName = name;
        app().mapTables[table].vecUsers.push_back(&user);
    }

    CRoomScene* enterRoom() {
        app().EnterRoom();
        advance(0.5f);
        auto* room = dynamic_cast<CRoomScene*>(running());
        EXPECT_NE(room, nullptr);
        return room;
    }

    /// Scrolls the grid by dragging it, as a finger would; the layout is turned, so the grid's upward drag is a
    /// rightward one in the portrait frame.
    void dragGrid(CRoomScene* room, float by) { drag(centreOf(room->GetTableScroll()), {by, 0}); }

    /// Every table whose place overlaps the view has a shown panel.
    static void expectEveryTableInViewDrawn(CRoomScene* room) {
        // Works out independently of the scene which tables overlap the view, then asks the scene
        // for the panel of each. Table places are relative to the inner container, and adding its
        // y turns them into view coordinates.
        engine::ScrollView* view = room->GetTableScroll();
        const float y = view->innerContainerPosition().y;
        const float inner = view->innerContainerSize().height;
        const engine::Size desk = room->Pool().front()->contentSize();
        const int tables = app().GetTableNumInGame();
        int inView = 0;
        for (int t = 0; t < tables; ++t) {
            const float bottom = room_grid::TablePosition(t, desk, inner).y + y;
            if (bottom >= view->contentSize().height || bottom + desk.height <= 0) continue;
            ++inView;
            engine::Widget* panel = room->PanelOfTable(static_cast<unsigned>(t));
            ASSERT_NE(panel, nullptr) << "table " << t << " at " << y;
            // Panels are children of the scrolled container, so their position is compared without
            // y. A panel reused for another table but left in its old place fails here.
            EXPECT_FLOAT_EQ(panel->position().y, room_grid::TablePosition(t, desk, inner).y);
        }
        // Without this a grid scrolled wholly out of view would pass, as no table would have been
        // checked.
        EXPECT_GT(inView, 0);
    }
};

TEST_F(RoomSceneTest, TablesShowTheirSeatedPlayersReadyMarksAndGames) {
    CRoomScene* room = enterRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isTurned());
    EXPECT_EQ(room->GetLayout()->findByName("RoomName")->inspectText(), "新手二号房");
    // The desk panel is 230 high, so the 60 tables come to 20 * 230 + 19 * 35 = 5265.
    EXPECT_FLOAT_EQ(room->GetTableScroll()->innerContainerSize().height, room_grid::ScrollHeight(60, 230));

    engine::Widget* first = room->PanelOfTable(0);
    ASSERT_NE(first, nullptr);
    // Table and seat numbers in the layout count from 1: table 0 shows "1", and chairs 0 and 2
    // fill the fields ending in 1 and 3.
    EXPECT_EQ(first->findByName("AtlasLabel_DeskNum")->inspectText(), "1");
    EXPECT_EQ(first->findByName("TextField_PlayerName1")->inspectText(), "张三");
    EXPECT_EQ(first->findByName("TextField_PlayerName3")->inspectText(), "李四");
    // A free seat's name field holds five spaces and not an empty string.
    EXPECT_EQ(first->findByName("TextField_PlayerName2")->inspectText(), "     ");
    EXPECT_TRUE(first->findByName("Image_Ok1")->isVisible());
    EXPECT_FALSE(first->findByName("Image_Ok3")->isVisible());
    EXPECT_FALSE(first->findByName("Image_Begining")->isVisible());
    EXPECT_EQ(first->findByName("Image_Seat1")->inspectPicture(), "avatar/1.jpg");
    EXPECT_EQ(first->findByName<engine::Panel>("Panel_DeskCondition")->inspectPicture(), CRoomScene::kOccupiedTable);
    // One player with status 5 is enough to mark table 1 as playing, while statuses 4 and 3 leave
    // table 0 unmarked.
    EXPECT_TRUE(room->PanelOfTable(1)->findByName("Image_Begining")->isVisible());
    EXPECT_EQ(room->PanelOfTable(2)->findByName<engine::Panel>("Panel_DeskCondition")->inspectPicture(),
              CRoomScene::kEmptyTable);

    // A status change to "in game" marks the table as playing; "ready" marks the seat.
    app().mapRoomUsers[2].nStatus = 7;
    // The event has no data of its own: the handler finds the user and the new value in these
    // fields, so they are set before it is dispatched. The panel fetched earlier must be updated
    // in place, without a frame being drawn.
    app().nStateUserID = 2;
    app().nStateValue = 7;
    app().DispatchEvent(llEvt_OnUpUserState);
    EXPECT_TRUE(first->findByName("Image_Begining")->isVisible());
    shot("room_720x1280");
}

TEST_F(RoomSceneTest, ScrollingToTheLastTableDrawsEveryTableInView) {
    CRoomScene* room = enterRoom();
    ASSERT_NE(room, nullptr);
    expectEveryTableInViewDrawn(room);
    // The grid uses a limited pool of panels that are moved to other tables as it scrolls, so the
    // check is repeated after every drag and not only at the end. The 0.6 s lets the motion after
    // the release run on. Twelve drags are enough to reach the bottom; further ones just stay
    // there.
    for (int i = 0; i < 12; ++i) {
        dragGrid(room, 500);
        advance(0.6f);
        expectEveryTableInViewDrawn(room);
    }
    ASSERT_NE(room->PanelOfTable(59), nullptr);
    // This panel served other tables before, so the name shows that its contents were refilled
    // along with its place.
    EXPECT_EQ(room->PanelOfTable(59)->findByName("TextField_PlayerName4")->inspectText(), "末桌");
    shot("room_last_table");
    // Scrolling back makes the pool hand panels over in the other direction, from the bottom rows
    // to the upper ones.
    for (int i = 0; i < 3; ++i) {
        dragGrid(room, -700);
        advance(0.6f);
        expectEveryTableInViewDrawn(room);
    }
}

TEST_F(RoomSceneTest, TappingAnEmptySeatAsksForItAndTheRepliesShowTheirTexts) {
    CRoomScene* room = enterRoom();
    ASSERT_NE(room, nullptr);
    // Table 2 has no players. Seat 3 in the layout is chair 2 in the request, as chairs count from
    // 0.
    tap(room->PanelOfTable(2)->findByName("Image_Seat3"));
    EXPECT_EQ(app().nTableID, 2);
    EXPECT_EQ(app().nChairID, 2);

    std::int32_t result = 12;
    app().DispatchEvent(llEvt_LoginTableRlt, &result);
    EXPECT_EQ(boxText(), app().GetClue("strEnterTable_Wait"));
    // The box has to go before the next reply. Code 18 shows nothing, and a box still standing
    // would give its old text to the check.
    CPopupBox::GetInst().RemovePopupFromParent();
    result = 18;
    app().DispatchEvent(llEvt_LoginTableRlt, &result);
    EXPECT_EQ(boxText(), "");
}

TEST_F(RoomSceneTest, TheBackKeyLeavesTheRoomForTheLobby) {
    ASSERT_NE(enterRoom(), nullptr);
    back();
    advance(0.5f);
    EXPECT_NE(dynamic_cast<CLobbyScene*>(running()), nullptr);
    EXPECT_EQ(app().eLoginState, LoginState_InLobby);
    // The selection is given up along with the room; -1 stands for no server selected.
    EXPECT_EQ(app().nSelServerID, -1);
}

TEST_F(RoomSceneTest, ALostConnectionSaysSoAndEndsAtTheLoginScreen) {
    ASSERT_NE(enterRoom(), nullptr);
    app().DispatchEvent(llEvt_DisConnect);
    EXPECT_EQ(boxText(), app().GetClue("strConnectBeak"));
    // The message stays up for a while before the scene changes, so the text is read at once and
    // the login screen looked for only after 1.6 s.
    advance(1.6f);
    EXPECT_EQ(running()->tag(), 3873);
    EXPECT_EQ(app().eLoginState, LoginState_Idle);
    EXPECT_TRUE(app().mapTables.empty());
}

TEST_F(RoomSceneTest, AWeeklyMatchRoomHidesTheRankingAndLeavesForTheLoginWhenItsMatchAsks) {
    // The mode is set before entering so that the scene is a weekly-match room from its start.
    CGameAppLogic::Inst()->nRoomMode = RoomMode_WeekMatch;
    CRoomScene* room = enterRoom();
    ASSERT_NE(room, nullptr);
    engine::Widget* ranking = room->GetLayout()->findByName("Button_DayRanking");
    ASSERT_NE(ranking, nullptr);
    // Shown by hand first: if the button were hidden already, the check after the match info would
    // prove nothing.
    ranking->setVisible(true);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchInfo, nullptr);
    EXPECT_FALSE(ranking->isVisible());

    // This request travels through the engine's own dispatcher, while the match info above goes
    // through CMsgRegister. In spite of the event's name, a weekly-match room leaves for the login
    // screen and drops to the idle state.
    engine::Director::instance().events().dispatchCustom("QUIT_ROOM_TO_LOBBY");
    advance(0.5f);
    EXPECT_EQ(running()->tag(), 3873);
    EXPECT_EQ(app().eLoginState, LoginState_Idle);
    // The fixture's TearDown does not touch the room mode, so it is put back here for the tests
    // that follow.
    CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
}

// The counterpart of the weekly-match test: the same two events in normal mode must change
// nothing. Comparing with the room pointer shows that the very same scene is still running, not
// merely another room.
TEST_F(RoomSceneTest, AnOrdinaryRoomIgnoresTheMatchAndItsRequestToLeave) {
    CRoomScene* room = enterRoom();
    ASSERT_NE(room, nullptr);
    engine::Widget* ranking = room->GetLayout()->findByName("Button_DayRanking");
    ASSERT_NE(ranking, nullptr);
    ranking->setVisible(true);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchInfo, nullptr);
    engine::Director::instance().events().dispatchCustom("QUIT_ROOM_TO_LOBBY");
    advance(0.5f);
    EXPECT_TRUE(ranking->isVisible());
    EXPECT_EQ(running(), room);
}

class TallRoomTest : public RoomSceneTest {
protected:
    // Keeps the seated players and the selected room of the base class and changes only the frame,
    // which is why that constructor takes a size.
    TallRoomTest() : RoomSceneTest({1080, 2340}) {}
};

TEST_F(TallRoomTest, TheRoomFitsATallPhone) {
    CRoomScene* room = enterRoom();
    ASSERT_NE(room, nullptr);
    const engine::Rect visible{engine::Director::instance().visibleOrigin(),
                               engine::Director::instance().visibleSize()};
    // The world rectangle already includes the turn of the layout, so it can be compared directly
    // with the director's visible area.
    const engine::Rect grid = room->GetTableScroll()->worldRect();
    EXPECT_GE(grid.origin.y, visible.origin.y);
    EXPECT_LE(grid.origin.y + grid.size.height, visible.origin.y + visible.size.height);
    shot("room_1080x2340");
}

}  // namespace
