/// Turns the task replies of the game server and the benefit replies of the lobby server into updates of the
/// task data and into events for the screens (tasks on hub A, benefits on hub B), and takes the WeChat share
/// result from the host. It is the last of the dispatcher's logic singletons, keeps no state of its own and shows
/// nothing. Main thread only.
#pragma once

#include "net/wire/pack.h"

class CTaskMsg {
public:
    static CTaskMsg* GetInst();
    virtual ~CTaskMsg() = default;

    /// 1 when the message was a task or benefit reply and has been handled, else 0.
    int TaskMsgHandler(Pack& pack);
    /// A WeChat share has ended; a timeline share (type 1) that succeeded is reported to the lobby server.
    void OnWeChatShareResult(bool succeeded, int shareType);

    CTaskMsg(const CTaskMsg&) = delete;
    CTaskMsg& operator=(const CTaskMsg&) = delete;

private:
    CTaskMsg();

    void OnMsgGetTaskList(Pack& pack);
    void OnMsgGetTaskOpOfClient(Pack& pack);
    void OnMsgGetTaskAward(Pack& pack);
    void OnMsgGetTaskNew(Pack& pack);
    void ProcTaskUpdateGameCurrency(Pack& pack);
    void OnMsgGetTaskUpdateGold(Pack& pack);
    void ProcBenefitTaskInfoList(Pack& pack);
    void ProcBenefitWriteTaskOperInfo(Pack& pack);
    void ProcBenefitGetAward(Pack& pack);
    void ProcBenefitNewTask(Pack& pack);
    void ProcGetInviteTaskStatusAck(Pack& pack);
    void ProcGetInviteRecordAck(Pack& pack);
};
