// The task store: the JSON lists and the prompt table read from their texts, the chains of benefits with their
// locks, a cyclic chain, and the requests it sends.
#include "tasks_fixture.h"

namespace tasks_test {
namespace {

using Info = CTaskData::STTaskInfo;

// Every row has to give exactly one entry. Keys that are absent or of the wrong type leave 0 or an
// empty text and do not make the reader drop the entry.
TEST(TaskLists, EachKeyIsReadAndAMissingOrWrongOneReadsAsNothing) {
    struct Case {
        const char* what;
        const char* json;
        // Tells the reader whether to take firstTaskId and nextTaskId; with false they stay 0 even
        // when the JSON has them.
        bool chained;
        int id;
        // The initialisers follow the order of the struct, where nextTaskId comes before
        // firstTaskId: the first row ends in 6, 1 although its JSON names 1 first.
        Info expected;
    };
    // In the first row currencyType 65539 is 65536 + 3 and reads as 3, so only the low 16 bits
    // count. Amounts keep their sign, as the -50 shows.
    const Case cases[] = {
        {"every key",
         R"([{"taskId": 4, "taskType": 2, "taskText": "打一局", "currencyType": 65539,
            "currencyNum": 300, "taskNumber": 5, "firstTaskId": 1, "nextTaskId": 6}])",
         true,
         4,
         {4, 2, "打一局", 3, 300, 5, 6, 1}},
        {"no id is id 0", R"([{"taskType": 1, "taskText": "x"}])", true, 0, {0, 1, "x", 0, 0, 0, 0, 0}},
        {"a negative amount stays negative",
         R"([{"taskId": 2, "currencyNum": -50}])",
         true,
         2,
         {2, 0, "", 0, -50, 0, 0, 0}},
        {"a text that is no string is empty",
         R"([{"taskId": 3, "taskText": 7, "nextTaskId": "6"}])",
         true,
         3,
         {3, 0, "", 0, 0, 0, 0, 0}},
        {"the task list has no chain",
         R"([{"taskId": 5, "nextTaskId": 6, "firstTaskId": 5}])",
         false,
         5,
         {5, 0, "", 0, 0, 0, 0, 0}},
        {"a later entry replaces an earlier one",
         R"([{"taskId": 8, "taskText": "a"}, {"taskId": 8, "taskText": "b"}])",
         true,
         8,
         {8, 0, "b", 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::map<int, Info> read;
        CTaskData::ReadJsonList(c.json, c.chained, read);
        ASSERT_EQ(read.size(), 1u) << c.what;
        const Info& got = read.begin()->second;
        EXPECT_EQ(read.begin()->first, c.id) << c.what;
        // std::tie compares the entries field by field, so a field added to the struct has to be
        // added on both sides here to be checked.
        EXPECT_EQ(
            std::tie(got.taskId, got.taskType, got.taskText, got.currencyType, got.currencyNum, got.taskNumber,
                     got.nextTaskId, got.firstTaskId),
            std::tie(c.expected.taskId, c.expected.taskType, c.expected.taskText, c.expected.currencyType,
                     c.expected.currencyNum, c.expected.taskNumber, c.expected.nextTaskId, c.expected.firstTaskId))
            << c.what;
    }
    // What is not a list adds nothing and keeps what was there.
    std::map<int, Info> kept{{1, Info{1}}};
    // These are an object in place of a list, a list cut short, a text with no JSON in it and a
    // list whose items are not objects. The last one parses, so its items must be passed over one
    // by one.
    for (const char* broken : {"{\"taskId\": 3}", "[{\"taskId\": 3", "", "[1, \"a\"]"})
        CTaskData::ReadJsonList(broken, true, kept);
    EXPECT_EQ(kept.size(), 1u);
}

// The element's name is the key and its text attribute the prompt. An element without the
// attribute still gets an entry, with an empty text.
TEST(TaskPrompts, TheFirstOfTwoEqualKeysStays) {
    std::unordered_map<std::string, std::string> prompts;
    int error = 0;
    ASSERT_TRUE(CTaskData::ReadPrompts(R"(<r><a text="first"/><b/><a text="second"/></r>)", prompts, error));
    EXPECT_EQ(prompts.at("a"), "first");
    EXPECT_EQ(prompts.at("b"), "");
    // The a element is never closed, so the XML is malformed: the reader returns false and sets
    // the error code.
    EXPECT_FALSE(CTaskData::ReadPrompts("<r><a text='x'></r>", prompts, error));
    EXPECT_NE(error, 0);
}

// Gives the tests of the shared store the common set-up. The readers tested above are static and
// need none.
class TaskDataTest : public TasksTest {};

TEST_F(TaskDataTest, ThePromptFileAnswersItsKeysAndAMissOnce) {
    CTaskData& store = *CTaskData::GetInst();
    EXPECT_EQ(store.GetTaskPrompt("strTaskFinish"), "领取");
    EXPECT_EQ(store.GetTaskPrompt("strNoSuchPrompt"), CTaskData::kUnknownPrompt);
    // The shipped task list is read once; a second read keeps it even when the file is gone.
    store.ReadTaskList();
    ASSERT_NE(store.FindTask(201), nullptr);
    EXPECT_EQ(store.FindTask(201)->taskType, CTaskData::TaskType_Gaming);
    // With only the test's asset folder left on the search path the shipped list can no longer be
    // found, so the task looked up below can only come from the first read.
    engine::Files::setSearchPath({assetFolder()});
    store.ReadTaskList();
    EXPECT_NE(store.FindTask(101), nullptr);
}

// The chain is 5, 6, 7. A report on one link locks those after it: 5 locks 6 and 7, and the later
// report on 6 frees 6 itself and leaves 7 locked.
TEST_F(TaskDataTest, AnOpenBenefitLocksTheRestOfItsChainAndAReportUnlocksItself) {
    writeBenefits(R"([{"taskId": 5, "taskText": "A", "firstTaskId": 5, "nextTaskId": 6},
                      {"taskId": 6, "taskText": "B", "firstTaskId": 5, "nextTaskId": 7},
                      {"taskId": 7, "taskText": "C", "firstTaskId": 5}])");
    CTaskData& store = *CTaskData::GetInst();
    // Asks the store anew at each call, so it shows the locks as they are after the latest step.
    const auto locked = [&store] {
        std::vector<int> ids;
        for (const auto& [id, unused] : store.GetLockedBenefitSet())
            ids.push_back(id);
        return ids;
    };
    store.UpdateBenifitProgressInfo(5, 0, false);
    EXPECT_EQ(locked(), (std::vector<int>{6, 7}));
    // Benefit 5 leaves the list before 6 is reported, the same order as when a paid benefit makes
    // way for the next.
    store.RemoveBenefitItem(5);
    store.UpdateBenifitProgressInfo(6, 1, false);
    EXPECT_EQ(locked(), (std::vector<int>{7}));
    EXPECT_TRUE(store.IsBenifitInList(6));
    EXPECT_FALSE(store.IsBenifitInList(5));
    // The link before an id is found by walking from its firstTaskId along nextTaskId: for 7 the
    // walk goes 5, 6 and stops at 6. The first link has none, which gives 0.
    EXPECT_EQ(store.GetLastBenefitID(7), 6);
    EXPECT_EQ(store.GetLastBenefitID(6), 5);
    EXPECT_EQ(store.GetLastBenefitID(5), 0);
    // A benefit that the list lacks is kept and locks nothing.
    store.UpdateBenifitProgressInfo(99, 2, true);
    EXPECT_TRUE(store.IsBenifitInList(99));
    // An id without an entry in the file gives an empty record, so taskId 0 is the sign of a miss.
    EXPECT_EQ(store.GetBenefitDataByID(99).taskId, 0);
    // Clearing drops the locks together with the progress; locks left behind would belong to
    // benefits no longer reported.
    store.ClearBenefitProgressInfo();
    EXPECT_TRUE(locked().empty());
    EXPECT_TRUE(store.BenefitProgress().empty());
}

// The file's links may form a loop, so both walks, the one that locks and the one that looks for
// the link before, have to end by themselves.
TEST_F(TaskDataTest, ACyclicChainStopsAtAnIdItHasSeen) {
    writeBenefits(R"([{"taskId": 8, "firstTaskId": 9, "nextTaskId": 9},
                      {"taskId": 9, "firstTaskId": 8, "nextTaskId": 8},
                      {"taskId": 10, "firstTaskId": 11, "nextTaskId": 11},
                      {"taskId": 11, "firstTaskId": 11, "nextTaskId": 11}])");
    CTaskData& store = *CTaskData::GetInst();
    store.UpdateBenifitProgressInfo(8, 0, false);
    EXPECT_EQ(store.GetLockedBenefitSet().size(), 1u);  // 9; the walk does not come back round to 8
    // The walk for 8 starts at its firstTaskId 9, whose next is 8, so 9 is the link before it.
    EXPECT_EQ(store.GetLastBenefitID(8), 9);
    EXPECT_EQ(store.GetLastBenefitID(10), 0);  // 11 leads only to itself
    // 11 names itself as next. It counts as seen from the start, so its own report does not lock
    // it.
    store.UpdateBenifitProgressInfo(11, 0, false);
    EXPECT_FALSE(store.GetLockedBenefitSet().contains(11));
}

TEST_F(TaskDataTest, RequestsCarryTheirIdsInOrder) {
    CTaskData& store = *CTaskData::GetInst();
    store.UpdateInviteRevordVec({{1, 2, 1}});
    store.ReqGetInvitingRecord();
    EXPECT_TRUE(store.GetInvitingRecord().empty());  // emptied before any reply
    // An empty list of ids is still sent, as a message with a count of 0 and nothing after it.
    store.ReqGetInvitingProgress({});
    store.ReqGetInvitingProgress({3, 9});
    store.ReqGetBenefitAward(12);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].id, ToWire(MsgId::CS_GET_INVITERECORD_REQ));
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[1].body, (body::Writer().u16(0).bytes));
    // The count comes first as 16 bits, then the ids as 32 bits each in the order given.
    EXPECT_EQ(sent[2].body, (body::Writer().u16(2).i32(3).i32(9).bytes));
    EXPECT_EQ(sent[3].body, (body::Writer().i32(kMe).i32(12).bytes));
}

}  // namespace
}  // namespace tasks_test
