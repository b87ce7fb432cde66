/// The one store of what the client knows about tasks and benefits: the task list of "task.json", the benefit
/// list of "benefit.json", the progress that the servers report, which benefits are locked behind an open one in
/// their chain, the prompt texts of "taskprompt.xml" and the players this player invited. It also sends the task
/// and benefit requests. It holds no screen and raises no event. Main thread only.
///
/// Chains of benefits are followed through `nextTaskId`; a walk stops at an id it has already seen, so a cyclic
/// "benefit.json" cannot hang it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/support/property.h"
#include "protocol/task_records.h"

class CTaskData {
public:
    /// One entry of the task list or of the benefit list.
    struct STTaskInfo {
        std::int32_t taskId = 0;
        std::int32_t taskType = 0;
        std::string taskText;  // UTF-8
        std::uint16_t currencyType = 0;
        std::int64_t currencyNum = 0;
        std::int32_t taskNumber = 0;
        std::int32_t nextTaskId = 0;   // benefits: the one this one unlocks
        std::int32_t firstTaskId = 0;  // benefits: the first of this one's chain
    };

    /// Progress of one task or benefit; `id` is set only in lists built from a map.
    struct STProcess {
        std::int32_t progress = 0;
        bool done = false;
        std::int32_t id = 0;
    };

    /// Kinds of task (`taskType`).
    enum ETaskType { TaskType_Ordinary = 0, TaskType_Quiet = 1, TaskType_Gaming = 2, TaskType_Repeating = 3 };
    /// A benefit paid in this currency is claimed as soon as it is done, and is never listed.
    static constexpr std::uint16_t kAutoClaimCurrency = 4;

    static constexpr const char* kTaskListFile = "task.json";
    static constexpr const char* kBenefitListFile = "benefit.json";
    static constexpr const char* kPromptFile = "taskprompt.xml";
    static constexpr const char* kUnknownPrompt = "unknow string";

    static CTaskData* GetInst();
    virtual ~CTaskData() = default;

    MAHJONG_PROPERTY(int, finishTaskId, 0)
    MAHJONG_PROPERTY(int, gamingTaskId, 0)

public:
    void ReadTaskList();
    void ReadBenefitList();
    void ReadPromptFromFile();
    std::string GetTaskPrompt(const std::string& key);

    void UpdateTaskItemData(int id, int progress, bool done);
    void RemoveMapTaskItem(int id);
    void ClearMapTask();
    std::int64_t GetGoldByTaskId(int id) const;

    void UpdateBenifitProgressInfo(int id, int progress, bool done);
    void FindLockedBenefit(int id);
    bool IsBenifitInList(int id) const;
    void RemoveBenefitItem(int id);
    void ClearBenefitProgressInfo();
    STTaskInfo GetBenefitDataByID(int id) const;
    int GetLastBenefitID(int id) const;
    std::map<int, STProcess> GetLockedBenefitSet() const { return mapLockedBenefit; }

    void UpdateInviteRevordVec(const std::vector<Varnesk::LC_GET_INVITERECORD>& records);
    std::vector<Varnesk::LC_GET_INVITERECORD> GetInvitingRecord() const { return vecInviteRecord; }

    void SendGetTaskAwardReq(int taskId);
    void ReqGetBenefitAward(int benefitId);
    void ReqGetInvitingProgress(const std::vector<int>& benefitIds);
    void ReqGetInvitingRecord();
    void ReqWeChatShare();

    // Read access for the screens.
    const std::map<int, STTaskInfo>& TaskInfo() const { return mapTaskInfo; }
    const std::map<int, STTaskInfo>& BenefitInfo() const { return mapBenefitInfo; }
    const std::map<int, STProcess>& TaskProgress() const { return mapTask; }
    const std::map<int, STProcess>& BenefitProgress() const { return mapBenefitProgress; }
    /// The task's entry, or null when "task.json" does not list it.
    const STTaskInfo* FindTask(int id) const;

    /// Reads one JSON list into `into`: entries are added or replaced, never removed. Without `chained` the chain
    /// keys are not read and a missing "taskId" is still taken as 0.
    static void ReadJsonList(std::string_view text, bool chained, std::map<int, STTaskInfo>& into);
    /// Fills the prompt table from an XML text; the first of two equal keys stays. False when it does not parse.
    static bool ReadPrompts(std::string_view text, std::unordered_map<std::string, std::string>& into, int& error);

    /// Forgets everything; for a fresh start of the store.
    void Reset();

    CTaskData(const CTaskData&) = delete;
    CTaskData& operator=(const CTaskData&) = delete;

private:
    CTaskData() = default;

    std::map<int, STTaskInfo> mapTaskInfo;
    std::map<int, STTaskInfo> mapBenefitInfo;
    std::map<int, STProcess> mapTask;
    std::map<int, STProcess> mapBenefitProgress;
    std::map<int, STProcess> mapLockedBenefit;
    std::unordered_map<std::string, std::string> mapTaskPrompt;
    std::vector<Varnesk::LC_GET_INVITERECORD> vecInviteRecord;
};
