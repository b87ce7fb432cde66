// The panels both tables carry beside the hand, on tables of their own without a server: the ranking button opens
// the list of the room's kind (the day ranking, the weekly match's ranking, none in the round match), the task
// panel follows the table from the hand to its result, and the bulletin bar runs on the table until the result.
#include <gtest/gtest.h>

#include "activities/match/week_match_rank_list_ui.h"
#include "activities/ranking/day_rank_list_ui.h"
#include "activities/tasks/task.h"
#include "activities/tasks/task_data.h"
#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "engine/io/files.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/widget.h"
#include "hall/bulletin/bulletin_logic.h"
#include "hall/bulletin/bulletin_ui.h"
#include "platform/text_convert.h"
#include "support/gl_test.h"
#include "table/model/game_data.h"
#include "table/scene/main_game_scene.h"
#include "table/waiting/game_scene.h"

namespace {

// The singletons these tests touch live on between tests, so SetUp and TearDown both bring shared
// state back to a known start; the scenes are held by the tests themselves.
class SidePanels : public engine::testing::GlTest {
protected:
    SidePanels() : GlTest({720, 1280}, {640, 1136}) {}

    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        GlTest::SetUp();
        engine::Files::setSearchPath({assetFolder(), MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
        CGameApp::Inst()->setbVisitor(false);
        CBulletinLogic::Instance()->ClearBulletinMsg();
    }
    // Undoes what the tests leave behind: the room mode of the last case, a task id, and the
    // bulletin still queued when the bar is cut. The game data goes before the base class takes
    // the graphics down.
    void TearDown() override {
        CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
        CBulletinLogic::Instance()->ClearBulletinMsg();
        CTaskData::GetInst()->setgamingTaskId(0);
        CGameData::DestroyInst();
        GlTest::TearDown();
    }

    // A failed assertion here leaves only this helper and the test runs on, so callers check again
    // whatever they take from the scene.
    void enter(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        engine::Director::instance().replaceScene(scene);
        drawFrame(0.016f);
        drawFrame(0.016f);
    }
    // Passes the time in steps of 0.05 s and stops once the sum reaches the wanted time, so it can
    // run over by part of a step: 0.12 s takes three frames, 0.15 s.
    void run(float seconds) {
        for (float done = 0; done < seconds; done += 0.05f)
            drawFrame(0.05f);
    }
    void tap(engine::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        // The bounding box is in the parent's coordinates, so the parent converts its centre for
        // the dispatcher. A box at (100, 40) of 60 by 20 is touched at (130, 50) of the parent.
        const engine::Rect box = widget->boundingBox();
        const engine::Vec2 centre = widget->parent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        engine::EventDispatcher& events = engine::Director::instance().events();
        events.touchBegan(1, centre);
        events.touchEnded(1, centre);
        drawFrame(0.016f);
    }
};

TEST_F(SidePanels, TheRankingButtonOpensTheListOfTheRoomsKindAtBothTables) {
    // What a room mode must give at either table: whether the ranking button is visible, and which
    // list object exists. The button itself must be found in each case; without a ranking it is
    // hidden, not absent.
    struct Case {
        ERoomMode mode;
        bool button;
        bool dayRanking;
        bool matchRanking;
    };
    const Case cases[] = {
        {RoomMode_Normal, true, true, false},
        {RoomMode_RoundMatch, false, false, false},
        {RoomMode_WeekMatch, true, false, true},
    };
    for (const Case& c : cases) {
        for (const bool waiting : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "room mode " << c.mode << (waiting ? ", waiting" : ", main") << " table");
            // Set before the table is created, so the panels are built under the mode whose lists
            // are checked below.
            CGameAppLogic::Inst()->nRoomMode = c.mode;
            // Holds the table through the case, which keeps the plain pointers to its panels and
            // layout valid until the reset at the end.
            engine::Ref<engine::Scene> scene;
            const CTableSidePanels* panels = nullptr;
            engine::Widget* layout = nullptr;
            if (waiting) {
                CGameScene* made = CGameScene::Create();
                scene = made;
                // The comma puts both assignments under the one condition: a table that was not
                // made leaves both pointers null, and the assertion after entering ends the test.
                if (made) panels = &made->GetSidePanels(), layout = made->GetLayout();
            } else {
                CMainGameScene* made = CMainGameScene::Create();
                scene = made;
                if (made) panels = &made->GetSidePanels(), layout = made->GetLayout();
            }
            enter(scene.get());
            ASSERT_NE(panels, nullptr);
            engine::Widget* button = layout->findByName(CTableSidePanels::kRankButton);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isVisible(), c.button);
            // Asserted, not just expected, because the blocks below call through the list wherever
            // the case promises one.
            ASSERT_EQ(panels->GetDayRankList() != nullptr, c.dayRanking);
            ASSERT_EQ(panels->GetMatchRankList() != nullptr, c.matchRanking);

            if (c.dayRanking) {
                engine::Widget* list = panels->GetDayRankList()->GetRoot();
                EXPECT_EQ(list->parent(), layout);
                EXPECT_EQ(list->localZOrder(), CTableSidePanels::kRankListZOrder);
                EXPECT_FALSE(list->isVisible());
                tap(button);
                EXPECT_TRUE(list->isVisible());
            }
            if (c.matchRanking) {
                engine::Widget* list = panels->GetMatchRankList()->GetConcreteLayoutRoot();
                EXPECT_EQ(list->parent(), layout);
                EXPECT_EQ(list->localZOrder(), CTableSidePanels::kRankListZOrder);
                tap(button);
                EXPECT_FALSE(list->isVisible()) << "the list waits for the ranking";
                // Sent by hand, as no server is there to answer the tap. The list opens on the
                // event alone, with null data.
                CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchCurScoreRank, nullptr);
                drawFrame(0.016f);
                EXPECT_TRUE(list->isVisible());
            }
            // Nothing of the old table hears a ranking once it is gone.
            enter(engine::make<engine::Scene>());
            // An empty scene already runs in its place, so this gives up the test's own hold; the
            // panels and layout pointers must not be used from here on. The event after it carries
            // no expectation and passes by doing no harm.
            scene.reset();
            CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchCurScoreRank, nullptr);
        }
    }
}

TEST_F(SidePanels, TheTaskPanelFollowsTheTableFromTheWaitToTheResult) {
    CTask& tasks = *CTask::GetInst();
    engine::Ref<CGameScene> waiting = CGameScene::Create();
    enter(waiting.get());
    ASSERT_NE(tasks.GetLayout(), nullptr);
    EXPECT_EQ(tasks.GetLayout()->parent(), waiting->GetLayout());
    EXPECT_EQ(tasks.GetLayout()->localZOrder(), CTask::kTableZOrder);
    EXPECT_EQ(tasks.getuserState(), CTask::UserState_AtTable);

    engine::Ref<CMainGameScene> table = CMainGameScene::Create();
    enter(table.get());
    // Dropped only after the main table has taken the panel over, so the checks below also show
    // that the old table's end takes neither the panel nor its state away from the new one.
    waiting.reset();
    EXPECT_EQ(tasks.GetLayout()->parent(), table->GetLayout());
    EXPECT_EQ(tasks.GetLayout()->localZOrder(), CTask::kMainGameZOrder);
    EXPECT_EQ(tasks.getuserState(), CTask::UserState_Gaming);

    // Gives the result something to clear: a task id other than 0 and an open list.
    CTaskData::GetInst()->setgamingTaskId(201);
    tasks.SetUIVisible(true);
    // Called directly in place of a result message; the user state and the task id must have
    // changed on return, while the list needs the frames that follow.
    table->ListenGameResultMsg();
    EXPECT_EQ(tasks.getuserState(), CTask::UserState_InRoom);
    EXPECT_EQ(CTaskData::GetInst()->getgamingTaskId(), 0);
    run(0.5f);  // the open list pops out
    EXPECT_FALSE(tasks.GetUIIsVisible());
    // Back to the table as it ended: the panel is the hand's again.
    table->CallResultBack();
    EXPECT_EQ(tasks.getuserState(), CTask::UserState_Gaming);
}

TEST_F(SidePanels, TheBulletinBarRunsOnTheTableAndStopsWhenTheResultComes) {
    engine::Ref<CGameScene> waiting = CGameScene::Create();
    enter(waiting.get());
    CBulletinUI* waitingBar = waiting->GetSidePanels().GetBulletin();
    ASSERT_NE(waitingBar, nullptr);
    EXPECT_EQ(waitingBar->GetRootLayout()->parent(), waiting->GetLayout());

    engine::Ref<CMainGameScene> table = CMainGameScene::Create();
    enter(table.get());
    waiting.reset();
    CBulletinUI* bar = table->GetSidePanels().GetBulletin();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRootLayout()->parent(), table->GetLayout());
    // The source text is UTF-8 and the bulletin carries GBK, hence the conversion before it is
    // queued.
    CBulletinLogic::Instance()->InsertNewBulletin({1, 0, string_util::utf8ToGbk("今晚八点周赛开始").value()});
    drawFrame(0.1f);
    // Ends the test if the bar never started, since the later check that it has stopped would then
    // pass for nothing.
    ASSERT_TRUE(bar->IsRunning());
    EXPECT_TRUE(bar->GetRootLayout()->isVisible());

    // The two runs bracket the moment the bar stops: still running after about 0.5 s, stopped and
    // hidden by about 1.1 s. A change to the result's delay beyond these bounds fails here.
    table->ListenGameResultMsg();
    run(0.5f);
    EXPECT_TRUE(bar->IsRunning()) << "the bar runs on until the result shows";
    run(0.6f);
    EXPECT_FALSE(bar->IsRunning());
    EXPECT_FALSE(bar->GetRootLayout()->isVisible());
    EXPECT_FALSE(CBulletinLogic::Instance()->IsListEmpty()) << "the cut bulletin runs again later";
}

}  // namespace
