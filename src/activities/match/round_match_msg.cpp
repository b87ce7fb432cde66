/*
 * Decodes the match messages of the game server, stores their content in CRoundMatchLogic and
 * raises an event for the screens that show it. MsgHandler picks the handler by message id; where
 * a message names a server, its data is dropped unless that is the selected one. Handlers store
 * first and raise last, so a listener finds the new data in place. The match description matters
 * most: it sets the room mode, without which the start and end messages have no effect.
 */
#include "activities/match/round_match_msg.h"

#include <string>

#include "activities/match/round_match_logic.h"
#include "config/deployment.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "net/wire/pack.h"
#include "platform/text_convert.h"
#include "protocol/game_records.h"
#include "protocol/match_records.h"
#include "protocol/msg_catalogue.h"

using protocol::MsgId;

namespace {

CRoundMatchLogic& logic() {
    return *CRoundMatchLogic::GetInst();
}

// The payload is often the address of a local variable of the handler, so a listener must read it
// during the call and must not keep the pointer.
void raise(EEvtID id, void* payload = nullptr) {
    CMsgRegister::GetInst()->dispatchCustomEvent(id, payload);
}

// Keeps out late answers of a server the player has already left. The id is cast because message
// records carry it signed while the selected id is compared as unsigned.
bool forSelectedServer(std::int32_t serverId) {
    return static_cast<std::uint32_t>(serverId) == CGameAppLogic::GetSelectServerID();
}

bool weeklyMode() {
    return CGameAppLogic::Inst()->nRoomMode == RoomMode_WeekMatch;
}

// For names, which arrive in GBK while the client's texts are UTF-8.
std::string utf8Of(const std::string& gbk) {
    std::string text;
    string_util::char2utf8(gbk, text);
    return text;
}

/// The kinds of match that 17030 names, and the room mode each one puts the client in.
struct MatchKindMode {
    std::int32_t kind;
    ERoomMode mode;
};
// A kind that is not listed leaves the room mode as it was: 1 and 2 switch it, 3 would not.
constexpr MatchKindMode kMatchKindModes[] = {{1, RoomMode_RoundMatch}, {2, RoomMode_WeekMatch}};

constexpr const char* kNoContactPhone = deployment::kNoContactPhone;

// Shared by the live and the history ranking, so rows of both look alike. The game count is not
// taken from the message but summed from the three result counts: 5, 3 and 2 give 10.
CRoundMatchLogic::STMatchRankInfo rankRowOf(const Varnesk::MatchScoreRankInfo& row) {
    CRoundMatchLogic::STMatchRankInfo entry;
    entry.nUserID = row.nUserID;
    entry.strNickName = utf8Of(row.strNickName);
    entry.nScore = row.nScore;
    entry.nWinCount = row.nWinCount;
    entry.nCount2 = row.nCount2;
    entry.nCount3 = row.nCount3;
    entry.wParam1 = row.wParam1;
    entry.byParam2 = row.byParam2;
    entry.byParam3 = row.byParam3;
    entry.nGameCount = row.nWinCount + row.nCount2 + row.nCount3;
    return entry;
}

}  // namespace

CRoundMatchMsg* CRoundMatchMsg::GetInst() {
    static CRoundMatchMsg instance;
    return &instance;
}

// Answers 1 when the message belongs to the match and 0 when another handler may look at it. A
// message dropped because it names another server still counts as handled.
int CRoundMatchMsg::MsgHandler(Pack& pack) {
    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::GC_NOCHEAT_JOINGAME_ACK: JoinGameAck(pack); return 1;
        case MsgId::GC_NOCHEAT_CANCELJOINGAME_ACK: CancelJoinGameAck(pack); return 1;
        case MsgId::GC_NOCHEAT_MATCH_INFO: MatchInfoAck(pack); return 1;
        case MsgId::GC_NOCHEAT_MATCH_AWARDINFO: MatchAwardInfo(pack); return 1;
        case MsgId::GC_GET_CURSCORERANK_ACK: MatchGetCurrentScoreRankAck(pack); return 1;
        case MsgId::GC_MATCH_HISTORY_RANK_ACK: MatchGetHistoryScoreRankAck(pack); return 1;
        case MsgId::GC_DAYKEMP_INFO: MathDayKempInfo(pack); return 1;
        case MsgId::GC_NEXTMATCH_TIME: MatchGetNextMatchTime(pack); return 1;
        case MsgId::GC_GET_MYAWARD_CONCRETE_ACK: MatchGetMyAwardConcreteAck(pack); return 1;
        case MsgId::GC_GET_MYAWARDINFO_ACK: MathMyAwardInfo(pack); return 1;
        case MsgId::GC_UPDATE_MATCHUSER_INFO_ACK: MatchGetPhoneNumberAct(pack); return 1;
        case MsgId::GC_NOCHEAT_MATCH_START: MatchStart(pack); return 1;
        case MsgId::GC_NOCHEAT_MATCH_END: MatchEnd(pack); return 1;
        case MsgId::GC_SEARCH_WEEKQUA_ACK: ProcMatchSearchWeekQuaAck(pack); return 1;
        case MsgId::GC_MATCH_UPDATE_MYGAMEDATA: MatchUpdateMyGameData(pack); return 1;
        case MsgId::GC_MATCH_LAST_RANK: MatchGetLastRank(pack); return 1;
        default: return 0;
    }
}

void CRoundMatchMsg::JoinGameAck(Pack& pack) {
    std::int32_t reason = 0;
    Varnesk::ReadField(pack.buffer, reason);
    // Any reason other than success puts the player back to "can join", so he may try again. The
    // state is set before the result is raised, so a listener to the result already reads the new
    // one.
    logic().SetGameState(reason == Varnesk::JoinGame_Ok ? CRoundMatchLogic::gameState_Joined
                                                        : CRoundMatchLogic::gameState_CanJoin);
    raise(EvtMatchJoinRlt, &reason);
}

void CRoundMatchMsg::CancelJoinGameAck(Pack& pack) {
    std::int32_t result = -1;
    Varnesk::ReadField(pack.buffer, result);
    // A refused cancel leaves the join state alone, since the player is still in. The result is
    // raised in both cases.
    if (result == Varnesk::CancelJoinGame_Ok) logic().SetGameState(CRoundMatchLogic::gameState_CanJoin);
    raise(EvtMatchCancelJoinRlt, &result);
}

void CRoundMatchMsg::MatchInfoAck(Pack& pack) {
    Varnesk::GC_NOCHEAT_MATCH_INFO reply;
    pack.buffer >> reply;
    // Checked before anything is stored, because the lines below change the room mode for the
    // whole client.
    if (!forSelectedServer(static_cast<std::int32_t>(reply.nServerID))) return;
    const auto kind = static_cast<std::int32_t>(reply.nMatchType);
    for (const MatchKindMode& entry : kMatchKindModes)
        if (entry.kind == kind) CGameAppLogic::Inst()->nRoomMode = entry.mode;

    CRoundMatchLogic::STMatchInfo& info = logic().matchInfo;
    info.nServerID = static_cast<std::int32_t>(reply.nServerID);
    info.nMatchType = kind;
    info.llStartTime = reply.llStartTime;
    info.llEndTime = reply.llEndTime;
    info.byParam1 = reply.byParam1;
    info.byParam2 = reply.byParam2;
    info.nParam3 = static_cast<std::int32_t>(reply.nParam3);
    info.nParam4 = static_cast<std::int32_t>(reply.nParam4);
    info.strContactName = utf8Of(reply.strParam5);
    // The deployment's placeholder for "no phone" is stored as an empty string, so readers need
    // only test for empty.
    info.strContactPhone = reply.strPhone == kNoContactPhone ? std::string() : reply.strPhone;
    info.strParam6 = reply.strParam6;
    info.nAwardCountDown = static_cast<std::int32_t>(reply.nParam7);
    info.llDayBegin = reply.llParam8;
    info.llDayEnd = reply.llParam9;
    info.strPictureURL = reply.strParam10;
    // Keeps the low 32 bits of the server's clock; SetStatesFromTimes compares this value with the
    // start and end times.
    info.nServerTime = static_cast<std::int32_t>(static_cast<std::uint32_t>(reply.llServerTime & 0xFFFFFFFF));
    // Whole minutes, rounded down: 5430 seconds give 90.
    info.nDurationMinutes = static_cast<std::int32_t>((reply.llEndTime - reply.llStartTime) / 60);

    // The mode was set further up from this same message, so the first description of a weekly
    // match already takes this branch. SetStatesFromTimes reads matchInfo and has to come after
    // the fields are filled; its own events go out before EvtMatchInfo.
    if (weeklyMode()) {
        logic().ReqQueryWeekMatchQulify();
        logic().SetStatesFromTimes();
    }
    raise(EvtMatchInfo);
}

void CRoundMatchMsg::MatchAwardInfo(Pack& pack) {
    Varnesk::GC_NOCHEAT_MATCH_AWARDINFO reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    for (const Varnesk::MATCH_RANK_AWARD& row : reply.vecAward) {
        // The braces below fill STMatchAwardInfo by position, so their order must follow the order
        // of its fields.
        const Varnesk::CHALLENGE_DAYAWARDINFO& a = row.award;
        // The table only grows: a rank seen before keeps its first award.
        logic().mapAwardInfo.try_emplace(
            row.nRank, CRoundMatchLogic::STMatchAwardInfo{a.wParam1, a.nYuanBao, a.llBean, a.nPhoneFee, a.nParam2});
    }
    // Builds all texts anew from the whole table, not just from the rows of this message, because
    // a new rank also changes the gaps below it: adding 10 to 1 and 3 gives ranks 4 to 9 an award
    // too.
    logic().SetAwardContent();
    raise(EvtMatchAwardInfo);
}

void CRoundMatchMsg::MatchGetCurrentScoreRankAck(Pack& pack) {
    Varnesk::GC_GET_CURSCORERANK_ACK reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    CRoundMatchLogic& state = logic();
    state.nRankListServerID = reply.nServerID;
    // The live ranking is dated with the end of the current match, while the history ranking below
    // takes its date from the reply.
    state.llRankListDate = state.matchInfo.llEndTime;
    state.vecRankInfo.clear();
    for (const Varnesk::MatchScoreRankInfo& row : reply.vecRank)
        state.vecRankInfo.push_back(rankRowOf(row));
    // Needs the server's rows in place: it merges the player's own latest score into them and
    // reads his rank from the position.
    state.RebuildRankList();
    raise(EvtMatchCurScoreRank);
}

void CRoundMatchMsg::MatchGetHistoryScoreRankAck(Pack& pack) {
    Varnesk::GC_MATCH_HISTORY_RANK_ACK reply;
    pack.buffer >> reply;
    if (forSelectedServer(reply.nServerID)) {
        CRoundMatchLogic& state = logic();
        state.nRankListServerID = reply.nServerID;
        state.llRankListDate = reply.llRankDate;
        state.vecRankInfo.clear();
        // Besides dropping old data, this sets the rank to 0, which the loop uses as its mark for
        // "own row not found yet".
        state.myHistoryData = CRoundMatchLogic::STMatchMyGameData{};
        const auto me = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
        for (const Varnesk::MatchScoreRankInfo& row : reply.vecRank) {
            state.vecRankInfo.push_back(rankRowOf(row));
            const CRoundMatchLogic::STMatchRankInfo& kept = state.vecRankInfo.back();
            // Only the first row of the player is taken. Later rows of the same user are still
            // listed but no longer change his history data.
            if (kept.nUserID != me || state.myHistoryData.nRank != 0) continue;
            CRoundMatchLogic::STMatchMyGameData& mine = state.myHistoryData;
            mine.nUserID = kept.nUserID;
            mine.strNickName = kept.strNickName;
            mine.nScore = kept.nScore;
            mine.nWinCount = kept.nWinCount;
            mine.nCount2 = kept.nCount2;
            mine.nCount3 = kept.nCount3;
            mine.nGameCount = kept.nGameCount;
            // The row has just been appended, so the size of the list is its 1-based rank: the
            // third row gives 3.
            mine.nRank = static_cast<std::int32_t>(state.vecRankInfo.size());
        }
    }
    // Announced for any server: a screen waiting for the ranking must let go of its overlay.
    raise(EvtMatchHistoryScoreRank);
}

void CRoundMatchMsg::MathDayKempInfo(Pack& pack) {
    Varnesk::GC_DAYKEMP_INFO reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    CRoundMatchLogic& state = logic();
    state.nKempCount = static_cast<std::int16_t>(reply.wCount);
    state.vecKempInfo.clear();
    for (const Varnesk::GC_NOCHEAT_MATCH_GETFIRST& row : reply.vecKemp) {
        // Filled by position; the order must match the fields of STMatchKempInfo.
        state.vecKempInfo.push_back({row.nUserID, utf8Of(row.strNickName), row.nParam1, row.llParam2, row.llParam3,
                                     row.nParam4, row.nParam5, row.nParam6});
    }
    raise(EvtMatchKempInfo);
}

void CRoundMatchMsg::MatchGetNextMatchTime(Pack& pack) {
    Varnesk::GC_NEXTMATCH_TIME reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    // Only the countdown is renewed; the rest of the match description stays as MatchInfoAck left
    // it.
    logic().matchInfo.nAwardCountDown = reply.nAwardCountDown;
    raise(EvtMatchNextTime);
}

void CRoundMatchMsg::MatchGetMyAwardConcreteAck(Pack& pack) {
    Varnesk::GC_GET_MYAWARD_CONCRETE_ACK reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    // The balances and both claim values are stored before the result is raised, so a screen that
    // reacts to it can show the new amounts.
    CGameAppLogic::UpdateMyGameCurrencyAndYuanBao(reply.llGameCurrency, reply.llYuanBao);
    logic().nClaimParam1 = reply.nParam1;
    logic().nClaimParam2 = reply.nParam2;
    std::int32_t result = reply.nResult;
    raise(EvtMatchGetMyAwardRlt, &result);
}

void CRoundMatchMsg::MathMyAwardInfo(Pack& pack) {
    Varnesk::GC_GET_MYAWARDINFO_ACK reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    CRoundMatchLogic& state = logic();
    state.byMyAwardParam = reply.byParam;
    // Each answer replaces the list as a whole, so awards the server no longer reports disappear.
    state.vecMyAwardInfo.clear();
    for (const Varnesk::GC_CHALLENGE_GETDAYAWARDINFO& a : reply.vecAward) {
        // An entry with nothing in any of its three amounts is no award.
        if (a.nParam1 <= 0 && a.nParam2 <= 0 && a.nParam3 <= 0) continue;
        // Filled by position in the field order of STMatchMyAwardInfo. Amounts of 0, 0 and 5 get
        // this far; 0, 0 and 0 do not.
        state.vecMyAwardInfo.push_back(
            {a.nAwardID, a.nAwardTime, a.nParam1, a.nParam2, a.nParam3, a.nParam4, a.byGot, a.nAwardRank});
    }
    raise(EvtMatchMyAwardList);
}

void CRoundMatchMsg::MatchGetPhoneNumberAct(Pack& pack) {
    Varnesk::GC_UPDATE_MATCHUSER_INFO_ACK reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    CRoundMatchLogic& state = logic();
    state.matchInfo.strContactName = utf8Of(reply.strName);
    state.matchInfo.strContactPhone = reply.strPhone;
    state.strContactPhone2 = reply.strPhone;
    // The payload of this event points to a single byte, unlike the 32-bit results of the join,
    // cancel and award events, so a listener must read it as std::uint8_t.
    std::uint8_t result = reply.byResult;
    raise(EvtMatchPhoneNumberRlt, &result);
}

// Acts only in weekly mode. The phase changes first, then the join state decides: a player who
// signed up during the countdown has his join request sent now and stays signed up until
// JoinGameAck answers. One who can join or has joined already is left alone.
void CRoundMatchMsg::MatchStart(Pack& pack) {
    std::int32_t serverId = 0;
    Varnesk::ReadField(pack.buffer, serverId);
    if (!forSelectedServer(serverId) || !weeklyMode()) return;
    CRoundMatchLogic& state = logic();
    state.SetMatchState(CRoundMatchLogic::matchState_Running);
    if (state.GetGameState() == CRoundMatchLogic::gameState_SignedUp) {
        state.SendJoinGameReq();
    } else if (state.GetGameState() == CRoundMatchLogic::gameState_NoJoin) {
        // A player whose countdown had not yet opened the sign-up may join the running match all the same.
        state.SetGameState(CRoundMatchLogic::gameState_CanJoin);
    }
}

void CRoundMatchMsg::MatchEnd(Pack& pack) {
    std::int32_t serverId = 0;
    Varnesk::ReadField(pack.buffer, serverId);
    if (!forSelectedServer(serverId) || !weeklyMode()) return;
    // From here on ReqRankList asks for the finished ranking, and RebuildRankList no longer puts
    // live data into the list.
    logic().SetMatchState(CRoundMatchLogic::matchState_Ended);
}

void CRoundMatchMsg::ProcMatchSearchWeekQuaAck(Pack& pack) {
    Varnesk::GC_SEARCH_WEEKQUA_ACK reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    // No event is raised for this answer; readers have to look at the flag when they need it.
    logic().bWeekQualification = reply.nQualified != 0;
}

void CRoundMatchMsg::MatchUpdateMyGameData(Pack& pack) {
    Varnesk::GC_MATCH_UPDATE_MYGAMEDATA reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    CRoundMatchLogic::STMatchMyGameData& mine = logic().myGameData;
    mine.nUserID = reply.nUserID;
    mine.strNickName = utf8Of(reply.strNickName);
    mine.nScore = reply.nScore;
    mine.nWinCount = reply.nWinCount;
    mine.nCount2 = reply.nCount2;
    mine.nCount3 = reply.nCount3;
    mine.llGold = CGameAppLogic::GetMyGameCurrency();
    mine.nGameCount = reply.nWinCount + reply.nCount2 + reply.nCount3;
    // The test for wins also keeps a player without any game from dividing by 0. With counts 3, 1
    // and 2 the rate is 3 / 6 = 0.5; the casts prevent an integer division, which would give 0.
    mine.fWinRate = reply.nWinCount > 0 ? static_cast<float>(reply.nWinCount) / static_cast<float>(mine.nGameCount) : 0;
    // Works on the same myGameData that was just filled, so it comes last. It moves the player's
    // row and renews his rank, but no event follows from here.
    logic().RebuildRankList();
}

// Collects the first three rows and then the player's own row, which comes last whenever he is in
// the ranking. If he is fifth, the ranks are 1, 2, 3, 5; if second, 1, 2, 3, 2, so he appears
// twice. If he is missing, only the leading rows are stored.
void CRoundMatchMsg::MatchGetLastRank(Pack& pack) {
    Varnesk::GC_MATCH_HISTORY_RANK_ACK reply;
    pack.buffer >> reply;
    if (!forSelectedServer(reply.nServerID)) return;
    constexpr std::size_t kPodium = 3;
    std::vector<CRoundMatchLogic::STResultRank>& result = logic().vecResultRank;
    result.clear();
    // Both limits are needed, as a ranking may have fewer than three rows.
    for (std::size_t i = 0; i < reply.vecRank.size() && i < kPodium; ++i)
        result.push_back(
            {static_cast<std::int32_t>(i + 1), reply.vecRank[i].nUserID, utf8Of(reply.vecRank[i].strNickName)});
    const auto me = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    for (std::size_t i = 0; i < reply.vecRank.size(); ++i) {
        if (reply.vecRank[i].nUserID != me) continue;
        result.push_back({static_cast<std::int32_t>(i + 1), me, utf8Of(reply.vecRank[i].strNickName)});
        // One own row is enough; the search ends at his best place.
        break;
    }
    raise(EvtMatchLastRank);
}
