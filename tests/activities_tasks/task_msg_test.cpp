// The task and benefit replies fed through the dispatcher's chain: what they store, what they claim by themselves,
// which events they raise and in what order, the newcomer tip raised only until it has been shown, and the share
// result of the host.
#include "activities/tasks/task_msg.h"

#include <fmt/format.h>

#include "hall/home/control_hall_lay_mediator.h"
#include "platform/host_events.h"
#include "tasks_fixture.h"

namespace tasks_test {
namespace {

// Read into the store before each test. The replies below pick ids from it: 30 is claimed by the
// client itself once finished, 10 starts over after its award instead of leaving the store, and 1
// leaves it.
constexpr const char* kBenefits = R"([
    {"taskId": 1, "taskText": "新手礼包_见面礼_登录即领", "currencyType": 0, "currencyNum": 3000, "taskNumber": 1},
    {"taskId": 10, "taskType": 3, "taskText": "分享到朋友圈_分享一次_每次都可领", "currencyNum": 500, "taskNumber": 1},
    {"taskId": 30, "taskText": "每日登录_自动发放", "currencyType": 4, "currencyNum": 200, "taskNumber": 1},
    {"taskId": 40, "taskText": "对局任务_打一局", "taskNumber": 1}])";

class TaskMsgTest : public TasksTest {
protected:
    // The base runs first: it creates the data directory that writeBenefits writes to and resets
    // the store that the list is then read into.
    void SetUp() override {
        TasksTest::SetUp();
        writeBenefits(kBenefits);
        // Only these events reach heard, as their enum numbers in text. The exact lists expected
        // below say nothing about other events, and renumbering EEvtID changes the expected
        // strings.
        listen({EvtBenefitProgress, EvtBenefitAwardRlt, EvtWeChatShareRlt, EvtBenefitNewPlayerTip, EvtBenefitShareTask,
                EvtInviteRecordList, EvtTaskGoldUpdate});
    }
    // The key ends in the player's id, here 10001, so the flag belongs to one account and not to
    // the device.
    void markTipShown() {
        engine::Settings::instance().setBool(fmt::format("{}{}", CControlHallLayMediator::kTipsShownKeyPrefix, kMe),
                                             true);
    }
};

TEST_F(TaskMsgTest, TheBenefitListClaimsAutomaticOnesSkipsOddStatesAndRaisesTheTipUntilItIsShown) {
    // Each entry is id, state, progress. Benefit 40 carries state 2, neither unfinished (0) nor
    // finished (1), so it is dropped.
    const body::Writer list = listOf({{1, 1, 1}, {10, 0, 0}, {30, 1, 1}, {40, 2, 0}});
    EXPECT_EQ(handle(MsgId::SC_BENEFIT_TASKINFOLIST, list), 1);
    EXPECT_EQ(sentIds(), (std::vector<std::uint32_t>{ToWire(MsgId::CS_BENEFIT_GETAWARD_REQ)}));
    // A claim is the player's id followed by the benefit's id.
    EXPECT_EQ(sent[0].body, (body::Writer().i32(kMe).i32(30).bytes));
    // The tip wins over the pending share; the progress comes last.
    EXPECT_EQ(heard, (std::vector<std::string>{"69", "65"}));
    const auto& progress = CTaskData::GetInst()->BenefitProgress();
    // Four entries came in: 30 was claimed instead of kept and 40 was dropped, which leaves 1 and
    // 10.
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_TRUE(progress.at(1).done);
    EXPECT_FALSE(progress.at(10).done);

    // Once the hall has shown the tip, the next login's list asks for the share instead.
    markTipShown();
    heard.clear();
    handle(MsgId::SC_BENEFIT_TASKINFOLIST, list);
    EXPECT_EQ(heard, (std::vector<std::string>{"70", "65"}));
}

TEST_F(TaskMsgTest, AwardsRemoveOrRestartTheBenefitAndProgressOnlyMovesListedOnes) {
    handle(MsgId::SC_BENEFIT_TASKINFOLIST, listOf({{1, 1, 1}, {10, 1, 1}}));
    CTaskData& store = *CTaskData::GetInst();
    struct Step {
        const char* what;
        MsgId id;
        body::Writer body;
        std::vector<std::string> events;
    };
    // The steps share one store and their order matters: the second removes benefit 1, the third
    // restarts 10, and the fifth finishes 10 again.
    const Step steps[] = {
        {"an award not granted", MsgId::SC_BENEFIT_GETAWARD, awardOf(1, 0), {"67"}},
        {"a granted award", MsgId::SC_BENEFIT_GETAWARD, awardOf(1, 1), {"65", "67"}},
        {"a repeating award", MsgId::SC_BENEFIT_GETAWARD, awardOf(10, 1), {"65", "67"}},
        {"progress of one not listed", MsgId::SC_BENEFIT_WRITETASKOPERINFO, progressOf(40, 0, 1), {}},
        {"progress of a listed one", MsgId::SC_BENEFIT_WRITETASKOPERINFO, progressOf(10, 1, 1), {"65"}},
        {"a finished automatic one is claimed", MsgId::SC_BENEFIT_WRITETASKOPERINFO, progressOf(30, 1, 1), {}},
        {"a new benefit", MsgId::SC_BENEFIT_NEWTASK_INFO, newTask(40), {"65"}},
    };
    for (const Step& step : steps) {
        heard.clear();
        handle(step.id, step.body);
        EXPECT_EQ(heard, step.events) << step.what;
        // This has to be checked inside the loop, because a later step sets benefit 10 to done
        // again. The string_view makes the comparison one of text, not of pointers.
        if (std::string_view(step.what) == "a repeating award") {
            ASSERT_TRUE(store.IsBenifitInList(10));
            EXPECT_FALSE(store.BenefitProgress().at(10).done);
        }
    }
    EXPECT_FALSE(store.IsBenifitInList(1));
    EXPECT_TRUE(store.IsBenifitInList(40));
    // The one claim comes from the progress of 30, which was never in the list reply. Benefits 1
    // and 10 arrived finished and were not claimed.
    EXPECT_EQ(sentIds(), (std::vector<std::uint32_t>{ToWire(MsgId::CS_BENEFIT_GETAWARD_REQ)}));

    // Invitation states and invited players.
    heard.clear();
    // Benefit 20 is neither in kBenefits nor in the list reply, so this message alone adds it.
    handle(MsgId::SC_GET_INVITETASK_STATUS_ACK, body::Writer().i16(1).i32(20).i32(1));
    EXPECT_TRUE(store.BenefitProgress().at(20).done);
    // A count of two, then a player id, a number and a flag byte for each record, then one closing
    // byte.
    handle(MsgId::SC_GET_INVITERECORD_ACK, body::Writer().i16(2).i32(7).i32(100).u8(1).i32(8).i32(200).u8(0).u8(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"65", "66"}));
    ASSERT_EQ(store.GetInvitingRecord().size(), 2u);
    EXPECT_EQ(store.GetInvitingRecord()[1].nInviteUserID, 8);
}

TEST_F(TaskMsgTest, TaskRepliesFillTheTaskStoreAndUnknownTasksChangeNothing) {
    CTaskData& store = *CTaskData::GetInst();
    handle(MsgId::GC_TASK_TASKINFOLIST, listOf({{101, 0, 1}, {102, 1, 1}, {201, 0, 0}, {555, 1, 1}}));
    EXPECT_EQ(store.TaskProgress().size(), 2u);  // the hand's task and an unknown one are not kept
    EXPECT_EQ(store.getgamingTaskId(), 201);
    // Cleared so that the zero expected below proves that neither 555 nor 301 was taken as the
    // hand's task.
    store.setgamingTaskId(0);
    handle(MsgId::GC_NEWTASK_INFO, newTask(555));
    handle(MsgId::GC_NEWTASK_INFO, newTask(301));  // the quiet kind
    EXPECT_EQ(store.getgamingTaskId(), 0);
    EXPECT_EQ(store.TaskProgress().size(), 2u);
    handle(MsgId::GC_NEWTASK_INFO, newTask(103));
    EXPECT_EQ(store.TaskProgress().size(), 3u);
    handle(MsgId::GC_TASK_GETAWARD, awardOf(102, 1));
    EXPECT_EQ(store.getfinishTaskId(), 102);
    EXPECT_FALSE(store.TaskProgress().contains(102));
    // Only result 1 removes a task; with result 2 task 101 stays in the store.
    handle(MsgId::GC_TASK_GETAWARD, awardOf(101, 2));
    EXPECT_TRUE(store.TaskProgress().contains(101));

    // Both balance messages have the same layout, a 32-bit field and then a 64-bit amount, but
    // this one sets the ingots and the next one the gold.
    handle(MsgId::GC_TASK_UPDATE_GOLD, body::Writer().i32(0).i64(77));
    EXPECT_EQ(CGameApp::Inst()->llIngot, 77);
    handle(MsgId::SC_TASK_UPDATE_GAMECURRENCY, body::Writer().i32(0).i64(4321));
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, 4321);
}

TEST_F(TaskMsgTest, OnlyASuccessfulTimelineShareIsReported) {
    std::vector<bool> results;
    // Unlike heard, this listener keeps the event's value. It writes to a local vector, so the
    // event must not be raised after the test body; TearDown removes the listener through
    // hubHandles.
    hubHandles.push_back(CMsgRegister::GetInst()->ListenEvent(
        EvtWeChatShareRlt, [&results](engine::CustomEvent* e) { results.push_back(e->valueOr<bool>(false)); }));
    // A failed timeline share and a successful share elsewhere: each meets only one of the two
    // conditions, so no request goes out.
    CTaskMsg::GetInst()->OnWeChatShareResult(false, 1);
    CTaskMsg::GetInst()->OnWeChatShareResult(true, 0);
    EXPECT_TRUE(sent.empty());
    // The host hands its result over on the main thread.
    platform::postWeChatShareResult({true, 1});
    platform::deliverHostEvents();
    EXPECT_EQ(sentIds(), (std::vector<std::uint32_t>{ToWire(MsgId::CS_WECHAT_SHARE_REQ)}));
    // The event is raised for all three results, including the two that sent nothing; only the
    // request is filtered.
    EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace tasks_test
