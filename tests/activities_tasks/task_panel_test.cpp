// The task panel over the room: the box and its light, the list with a claim button per finished task, the toast
// with its burst, the failure prompts, and task messages that arrive once the room is gone.
#include "engine/render/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "hall/lobby/room_scene.h"
#include "tasks_fixture.h"

namespace tasks_test {
namespace {

class TaskPanelTest : public TasksTest {
protected:
    TaskPanelTest() : TasksTest({720, 1280}) {}

    /// The room as the game enters it, with the task panel that it shows; the panel put in the hand's state.
    CRoomScene* enterRoom(CTask::UserState state) {
        CRoomScene* room = CRoomScene::Create();
        EXPECT_NE(room, nullptr);
        if (room == nullptr) return nullptr;
        engine::Director::instance().replaceScene(room);
        advance(0.1f);
        CTask::GetInst()->setuserState(state);
        CTask::GetInst()->UpdateTaskUI();
        return room;
    }
    engine::Widget* layout() const { return CTask::GetInst()->GetLayout(); }
    std::vector<engine::Button*> claimButtons() const {
        std::vector<engine::Button*> buttons;
        auto* list = layout()->findByName<engine::ListView>("ListView_taskList");
        for (engine::Widget* item : list->items())
            buttons.push_back(item->findByName<engine::Button>("Button_btnTask"));
        return buttons;
    }
    int particles() const {
        int count = 0;
        for (engine::Node* child : layout()->children())
            count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(TaskPanelTest, AFinishedTaskLightsTheBoxAndItsClaimShowsTheToast) {
    ASSERT_NE(enterRoom(CTask::UserState_Gaming), nullptr);
    ASSERT_NE(layout(), nullptr);
    // No tasks: no box at all.
    EXPECT_EQ(find("Button_taskBox_off"), nullptr);
    EXPECT_EQ(find("Button_taskBox_on"), nullptr);

    handle(MsgId::GC_TASK_TASKINFOLIST, listOf({{101, 0, 1}, {102, 1, 1}, {103, 1, 10}}));
    CTask::GetInst()->UpdateTaskUI();
    EXPECT_NE(find("Button_taskBox_on"), nullptr);
    EXPECT_NE(find("Image_taskLight"), nullptr);
    EXPECT_EQ(find("Button_taskBox_off"), nullptr);

    tap(find("Button_taskBox_on"));
    advance(0.3f);
    ASSERT_TRUE(CTask::GetInst()->GetUIIsVisible());
    shot("task_list_finished");
    const std::vector<engine::Button*> buttons = claimButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->titleText(), "1/3");
    EXPECT_FALSE(buttons[0]->isEnabled());
    for (engine::Button* finished : {buttons[1], buttons[2]}) {
        EXPECT_EQ(finished->titleText(), "领取");
        EXPECT_TRUE(finished->isEnabled());
    }

    tap(buttons[1]);
    advance(0.3f);
    EXPECT_FALSE(CTask::GetInst()->GetUIIsVisible());
    handle(MsgId::GC_TASK_GETAWARD, awardOf(102, 1));
    drawFrame(kFrame);
    EXPECT_EQ(textOf("Label_taskGoldNum"), "获得500游戏豆");
    advance(0.6f);
    shot("task_toast");
    EXPECT_EQ(particles(), CTask::kParticleCount);
    EXPECT_EQ(claimButtons().size(), 2u);
    // The toast goes by itself, and so does the burst.
    advance(6.0f);
    EXPECT_EQ(find("Image_taskFinishHint"), nullptr);
    EXPECT_EQ(particles(), 0);
}

TEST_F(TaskPanelTest, EachFailedClaimShowsItsPrompt) {
    ASSERT_NE(enterRoom(CTask::UserState_Gaming), nullptr);
    handle(MsgId::GC_TASK_TASKINFOLIST, listOf({{102, 1, 1}}));
    const std::pair<std::int32_t, const char*> cases[] = {
        {4, "今日领取的元宝已达上限，明天再来吧"},
        {0, "领取奖励失败，请稍后再试"},
        {7, "领取奖励失败，请稍后再试"},
    };
    for (const auto& [result, prompt] : cases) {
        handle(MsgId::GC_TASK_GETAWARD, awardOf(102, result));
        drawFrame(kFrame);
        EXPECT_EQ(boxText(), prompt) << result;
        EXPECT_EQ(find("Image_taskFinishHint"), nullptr) << result;
        CPopupBox::GetInst().ClosePopupBox();
        drawFrame(kFrame);
    }
    EXPECT_TRUE(CTaskData::GetInst()->TaskProgress().contains(102));
}

TEST_F(TaskPanelTest, TheHandsTaskShowsOnTheStripOnlyAtTheTable) {
    ASSERT_NE(enterRoom(CTask::UserState_AtTable), nullptr);
    handle(MsgId::GC_TASK_TASKINFOLIST, listOf({{101, 0, 0}}));
    handle(MsgId::GC_NEWTASK_INFO, newTask(201));
    CTask::GetInst()->UpdateTaskUI();
    EXPECT_EQ(find("Image_taskMsg"), nullptr);  // waiting at the table
    CTask::GetInst()->setuserState(CTask::UserState_Gaming);
    CTask::GetInst()->UpdateTaskUI();
    EXPECT_EQ(textOf("Label_labelTask"), "本局自摸胡牌");
    EXPECT_EQ(textOf("Label_labelAward"), "奖励200游戏豆");
    EXPECT_NE(find("Button_taskBox_off"), nullptr);
}

TEST_F(TaskPanelTest, TaskMessagesAfterTheRoomIsGoneTouchNoWidgetOfIt) {
    ASSERT_NE(enterRoom(CTask::UserState_InRoom), nullptr);
    CTask::GetInst()->ListenTaskMsg();
    handle(MsgId::GC_TASK_TASKINFOLIST, listOf({{102, 1, 1}}));
    ASSERT_NE(layout(), nullptr);

    // The lobby takes the room's place; the panel keeps listening.
    engine::Scene* lobby = engine::Scene::create();
    engine::Director::instance().replaceScene(lobby);
    advance(0.2f);
    EXPECT_EQ(layout(), nullptr);
    const std::size_t before = lobby->children().size();

    handle(MsgId::GC_NEWTASK_INFO, newTask(103));
    handle(MsgId::GC_NEWTASK_INFO, newTask(201));
    handle(MsgId::GC_TASK_WRITETASKOPERINFO, progressOf(103, 0, 2));
    handle(MsgId::GC_TASK_GETAWARD, awardOf(102, 1));
    CTask::GetInst()->UpdateTaskList();
    CTask::GetInst()->SetUIVisible(true);
    CTask::GetInst()->ShowFinsihTaskToast();
    advance(0.2f);
    EXPECT_EQ(lobby->children().size(), before);
    EXPECT_FALSE(CTask::GetInst()->GetUIIsVisible());
    // The store still moved on, for the next scene that shows the panel.
    EXPECT_EQ(CTaskData::GetInst()->TaskProgress().at(103).progress, 2);
    EXPECT_EQ(CTaskData::GetInst()->getgamingTaskId(), 201);
}

}  // namespace
}  // namespace tasks_test
