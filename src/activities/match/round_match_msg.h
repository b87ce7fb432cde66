/// Turns the match replies of the game server into updates of the match state and into hub-B events. A reply
/// that names a game server other than the selected one changes nothing (the history ranking still announces
/// itself, so a waiting screen lets go); the join and cancel replies name none and are always taken.
/// Main thread only.
#pragma once

class Pack;

class CRoundMatchMsg {
public:
    static CRoundMatchMsg* GetInst();
    virtual ~CRoundMatchMsg() = default;
    CRoundMatchMsg(const CRoundMatchMsg&) = delete;
    CRoundMatchMsg& operator=(const CRoundMatchMsg&) = delete;

    /// 1 for every match reply, taken or ignored; 0 for any other message.
    int MsgHandler(Pack& pack);

    void JoinGameAck(Pack& pack);
    void CancelJoinGameAck(Pack& pack);
    void MatchInfoAck(Pack& pack);
    void MatchAwardInfo(Pack& pack);
    void MatchGetCurrentScoreRankAck(Pack& pack);
    void MatchGetHistoryScoreRankAck(Pack& pack);
    void MathDayKempInfo(Pack& pack);
    void MatchGetNextMatchTime(Pack& pack);
    void MatchGetMyAwardConcreteAck(Pack& pack);
    void MathMyAwardInfo(Pack& pack);
    void MatchGetPhoneNumberAct(Pack& pack);
    void MatchStart(Pack& pack);
    void MatchEnd(Pack& pack);
    void ProcMatchSearchWeekQuaAck(Pack& pack);
    void MatchUpdateMyGameData(Pack& pack);
    void MatchGetLastRank(Pack& pack);

private:
    CRoundMatchMsg() = default;
};
