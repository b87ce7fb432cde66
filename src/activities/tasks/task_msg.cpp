/*
 * Carries one server reply at a time from the wire into the client's state. `TaskMsgHandler` picks
 * a handler by message id, the handler reads a local record from the pack's buffer, writes to
 * `CTaskData`, `CIndividual` or `CGameApp`, and only then raises its event, so the data is already
 * current when listeners hear of it. Event payloads point at locals of the handler; a listener
 * that needs a value later must copy it. Benefit replies pass an extra step, in which some
 * finished benefits are claimed on the spot instead of being stored.
 */
#include "activities/tasks/task_msg.h"

#include <fmt/format.h>

#include "activities/tasks/task_data.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/texts/game_content_string.h"
#include "engine/io/settings.h"
#include "hall/account/individual.h"
#include "platform/host_events.h"
#include "protocol/msg_catalogue.h"
#include "protocol/task_records.h"

namespace {

using protocol::MsgId;

/// The settings key, followed by the user id, that is true once the newcomer tip has been shown to that user.
constexpr const char* kTipShownKey = "benefitTipShown_{}";
// The newcomer and share benefits are recognised by these content strings occurring in the
// benefit's text, not by an id, so rewording either side can stop the match.
constexpr const char* kNewerPresentWord = "strNewerPrasent1";
constexpr const char* kShareWord = "txtShareTask";
constexpr int kTimelineShare = 1;

CTaskData& data() {
    return *CTaskData::GetInst();
}

void raiseA(EEvent event, void* payload = nullptr) {
    CGameApp::Inst()->DispatchEvent(event, payload);
}

void raiseB(EEvtID event, void* payload = nullptr) {
    CMsgRegister::GetInst()->dispatchCustomEvent(event, payload);
}

// An empty word has to be refused here, because `find` reports an empty string at position 0 of
// any text and every benefit would then match.
bool contains(const std::string& text, const std::string& word) {
    return !word.empty() && text.find(word) != std::string::npos;
}

/// A finished benefit paid in the automatic currency is claimed at once and kept nowhere.
bool claimedAutomatically(int id, std::int32_t state) {
    // The state is tested before the lookup, so unfinished benefits cost nothing here. A true
    // result tells the caller that the award has been requested and the entry must not be stored.
    if (state != Varnesk::kTaskStateDone) return false;
    if (data().GetBenefitDataByID(id).currencyType != CTaskData::kAutoClaimCurrency) return false;
    data().ReqGetBenefitAward(id);
    return true;
}

}  // namespace

// Built on the first call, which is also when the share receiver gets registered.
CTaskMsg* CTaskMsg::GetInst() {
    static CTaskMsg instance;
    return &instance;
}

CTaskMsg::CTaskMsg() {
    // The lambda captures nothing and finds the instance when it is called. It must not run before
    // this constructor has returned, since `GetInst` would then re-enter the initialisation of its
    // own static.
    platform::setWeChatShareReceiver([](const platform::WeChatShareResult& result) {
        GetInst()->OnWeChatShareResult(result.success, result.value);
    });
}

int CTaskMsg::TaskMsgHandler(Pack& pack) {
    // An id outside the list reaches `default` with the buffer still unread. A listed id gives 1
    // even if its handler drops the content, for example for an unknown task.
    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::GC_TASK_TASKINFOLIST: OnMsgGetTaskList(pack); return 1;
        case MsgId::GC_TASK_WRITETASKOPERINFO: OnMsgGetTaskOpOfClient(pack); return 1;
        case MsgId::GC_TASK_GETAWARD: OnMsgGetTaskAward(pack); return 1;
        case MsgId::GC_NEWTASK_INFO: OnMsgGetTaskNew(pack); return 1;
        case MsgId::SC_TASK_UPDATE_GAMECURRENCY: ProcTaskUpdateGameCurrency(pack); return 1;
        case MsgId::GC_TASK_UPDATE_GOLD: OnMsgGetTaskUpdateGold(pack); return 1;
        case MsgId::SC_BENEFIT_TASKINFOLIST: ProcBenefitTaskInfoList(pack); return 1;
        case MsgId::SC_BENEFIT_WRITETASKOPERINFO: ProcBenefitWriteTaskOperInfo(pack); return 1;
        case MsgId::SC_BENEFIT_GETAWARD: ProcBenefitGetAward(pack); return 1;
        case MsgId::SC_BENEFIT_NEWTASK_INFO: ProcBenefitNewTask(pack); return 1;
        case MsgId::SC_GET_INVITETASK_STATUS_ACK: ProcGetInviteTaskStatusAck(pack); return 1;
        case MsgId::SC_GET_INVITERECORD_ACK: ProcGetInviteRecordAck(pack); return 1;
        default: return 0;
    }
}

// Tasks of the game server -------------------------------------------------------------------------------------

void CTaskMsg::OnMsgGetTaskList(Pack& pack) {
    Varnesk::GC_TASK_TASKINFOLIST list;
    pack.buffer >> list;
    // The order matters: the old map goes first, then the list is read, then the server's progress
    // is laid over it. Clearing any later would lose the progress just written.
    data().ClearMapTask();
    data().ReadTaskList();
    for (const Varnesk::GC_SINGLETASK_INFO& entry : list.vecTaskInfo)
        data().UpdateTaskItemData(entry.nTaskID, entry.nProgress, entry.nState == Varnesk::kTaskStateDone);
    // Raised once after the loop, and for an empty list too.
    raiseA(llEvt_OnGetTaskList);
}

void CTaskMsg::OnMsgGetTaskOpOfClient(Pack& pack) {
    Varnesk::GC_TASK_WRITETASKOPERINFO progress;
    pack.buffer >> progress;
    // The state shrinks to one flag: whatever is not done counts as unfinished.
    data().UpdateTaskItemData(progress.nTaskID, progress.nProgress, progress.nState == Varnesk::kTaskStateDone);
    raiseA(llEvt_OnUpdateTaskOfClient, &progress.nTaskID);
}

void CTaskMsg::OnMsgGetTaskAward(Pack& pack) {
    Varnesk::GC_TASK_GETAWARD award;
    pack.buffer >> award;
    // A refused award leaves the task in the map and the finished task id at its earlier value.
    if (award.nResult == Varnesk::kAwardGranted) {
        data().setfinishTaskId(award.nTaskID);
        data().RemoveMapTaskItem(award.nTaskID);
    }
    // Sent for refusals as well. The payload is the result code, not the task id.
    raiseA(llEvt_OnTaskGetAward, &award.nResult);
}

void CTaskMsg::OnMsgGetTaskNew(Pack& pack) {
    Varnesk::GC_NEWTASK_INFO task;
    pack.buffer >> task;
    // A task that is not in the map is ignored without an event.
    const CTaskData::STTaskInfo* listed = data().FindTask(task.nTaskID);
    if (listed == nullptr) return;
    // An ordinary task restarts at progress 0, a quiet one changes nothing, and the remaining
    // types are only remembered as the current gaming task, with their progress left as it was.
    switch (listed->taskType) {
        case CTaskData::TaskType_Ordinary:
            data().UpdateTaskItemData(task.nTaskID, 0, false);
            raiseA(llEvt_OnUpdateTaskList);
            break;
        case CTaskData::TaskType_Quiet: break;
        default:
            data().setgamingTaskId(task.nTaskID);
            raiseA(llEvt_OnUpdateGameTask, &task.nTaskID);
            break;
    }
}

void CTaskMsg::ProcTaskUpdateGameCurrency(Pack& pack) {
    std::int32_t carried = 0;
    std::int64_t balance = 0;
    // The 32-bit value is not used, but it must be read first to bring the buffer to the 64-bit
    // balance behind it.
    pack.buffer.ReadValue(carried);
    pack.buffer.ReadValue(balance);
    CIndividual::Instance()->UpdateGameCurrency(balance);
}

void CTaskMsg::OnMsgGetTaskUpdateGold(Pack& pack) {
    std::int32_t carried = 0;
    std::int64_t balance = 0;
    pack.buffer.ReadValue(carried);
    pack.buffer.ReadValue(balance);
    // The event has no payload, so the new balance has to be in place before it is raised.
    CGameApp::Inst()->llIngot = balance;
    raiseB(EvtTaskGoldUpdate);
}

// Benefits of the lobby server ---------------------------------------------------------------------------------

void CTaskMsg::ProcBenefitTaskInfoList(Pack& pack) {
    Varnesk::GC_TASK_TASKINFOLIST list;
    pack.buffer >> list;
    bool tipPending = false;
    bool sharePending = false;
    const std::string newerWord = CGameContentString::GetContent(kNewerPresentWord);
    const std::string shareWord = CGameContentString::GetContent(kShareWord);
    const std::uint32_t me = CIndividual::Instance()->GetMyUserData().nUserID;
    for (const Varnesk::GC_SINGLETASK_INFO& entry : list.vecTaskInfo) {
        // Comes first, so a benefit claimed here can trigger neither the tip nor the share prompt.
        if (claimedAutomatically(entry.nTaskID, entry.nState)) continue;
        const auto state = static_cast<std::uint32_t>(entry.nState);
        // Entries in other states leave their stored progress untouched.
        if (state != Varnesk::kTaskStateOpen && state != Varnesk::kTaskStateDone) continue;
        const std::string text = data().GetBenefitDataByID(entry.nTaskID).taskText;
        // For user 42 the key is `benefitTipShown_42`; a missing setting counts as not shown. The
        // setting is only read here, so each new list asks for the tip again until it is set
        // elsewhere.
        if (contains(text, newerWord))
            tipPending = !engine::Settings::instance().getBool(fmt::format(kTipShownKey, me), false);
        // The share prompt needs an open benefit, whereas the tip also accepts a finished one.
        if (contains(text, shareWord) && entry.nState == Varnesk::kTaskStateOpen) sharePending = true;
        data().UpdateBenifitProgressInfo(entry.nTaskID, entry.nProgress, entry.nState == Varnesk::kTaskStateDone);
    }
    // At most one of the two prompts is raised per list, and the newcomer tip wins.
    if (tipPending)
        raiseB(EvtBenefitNewPlayerTip);
    else if (sharePending)
        raiseB(EvtBenefitShareTask);
    raiseB(EvtBenefitProgress);
}

void CTaskMsg::ProcBenefitWriteTaskOperInfo(Pack& pack) {
    Varnesk::GC_TASK_WRITETASKOPERINFO progress;
    pack.buffer >> progress;
    // Tested before list membership, so a finished benefit in the automatic currency is claimed
    // even if it is not listed. Both early returns skip the event.
    if (claimedAutomatically(progress.nTaskID, progress.nState)) return;
    if (!data().IsBenifitInList(progress.nTaskID)) return;
    data().UpdateBenifitProgressInfo(progress.nTaskID, progress.nProgress, progress.nState == Varnesk::kTaskStateDone);
    raiseB(EvtBenefitProgress);
}

void CTaskMsg::ProcBenefitGetAward(Pack& pack) {
    Varnesk::GC_TASK_GETAWARD award;
    pack.buffer >> award;
    if (award.nResult == Varnesk::kAwardGranted) {
        // The type is looked up before any removal. A repeating benefit stays and starts again at
        // 0; another kind leaves the list.
        if (data().GetBenefitDataByID(award.nTaskID).taskType == CTaskData::TaskType_Repeating)
            data().UpdateBenifitProgressInfo(award.nTaskID, 0, false);
        else
            data().RemoveBenefitItem(award.nTaskID);
        raiseB(EvtBenefitProgress);
    }
    // Follows the progress event when the award was granted and stands alone when it was refused.
    // The payload is the whole record, unlike the hub A counterpart.
    raiseB(EvtBenefitAwardRlt, &award);
}

void CTaskMsg::ProcBenefitNewTask(Pack& pack) {
    Varnesk::GC_NEWTASK_INFO task;
    pack.buffer >> task;
    // No membership test here, unlike in `ProcBenefitWriteTaskOperInfo`.
    data().UpdateBenifitProgressInfo(task.nTaskID, 0, false);
    raiseB(EvtBenefitProgress);
}

void CTaskMsg::ProcGetInviteTaskStatusAck(Pack& pack) {
    Varnesk::SC_GET_INVITETASK_STATUS_ACK states;
    pack.buffer >> states;
    // The reply has a finished flag but no count, so `nFinished` 1 is stored as progress 0 with
    // done true. Automatic claiming is not tried on this path.
    for (const Varnesk::INVITETASK_STATUS_INFO& entry : states.vecStatus)
        data().UpdateBenifitProgressInfo(entry.nTaskID, 0, entry.nFinished != 0);
    raiseB(EvtBenefitProgress);
}

void CTaskMsg::ProcGetInviteRecordAck(Pack& pack) {
    Varnesk::SC_GET_INVITERECORD_ACK records;
    pack.buffer >> records;
    data().UpdateInviteRevordVec(records.vecRecords);
    raiseB(EvtInviteRecordList);
}

// The host -----------------------------------------------------------------------------------------------------

void CTaskMsg::OnWeChatShareResult(bool succeeded, int shareType) {
    // Only the report depends on the outcome and the type; the event goes out for failed shares
    // and other types too, and tells listeners success or failure but not the type.
    if (succeeded && shareType == kTimelineShare) data().ReqWeChatShare();
    raiseB(EvtWeChatShareRlt, &succeeded);
}
