/*
 * Sends the match requests to the game server and derives the match phase, the join state, the
 * ranking and the award texts from what the server reports. The requests return no result: the
 * answers reach the handlers of CRoundMatchMsg, which fill the public fields and then call
 * SetStatesFromTimes, RebuildRankList or SetAwardContent. Those three read the shared fields, so
 * the fields must be filled before the call. A weekly sign-up made shortly before the start stays
 * on the client, and the join request goes out once the start message arrives.
 */
#include "activities/match/round_match_logic.h"

#include <algorithm>

#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "core/support/text_format.h"
#include "core/texts/xml_parser.h"
#include "net/wire/pack.h"
#include "platform/text_convert.h"
#include "protocol/match_records.h"
#include "protocol/msg_catalogue.h"

using protocol::MsgId;

namespace {

// For requests whose message id says everything; the pack goes out with nothing written to its
// buffer.
void sendEmpty(MsgId id) {
    Pack request(protocol::ToWire(id));
    CGameApp::Inst()->SendPackToGame(request);
}

template <Varnesk::Record R>
void sendRecord(MsgId id, const R& record) {
    Pack request(protocol::ToWire(id));
    request.buffer << record;
    CGameApp::Inst()->SendPackToGame(request);
}

// MatchInfoAck sets the room mode from the match kind, so the answer can change when a match
// description arrives.
bool weeklyMode() {
    return CGameAppLogic::Inst()->nRoomMode == RoomMode_WeekMatch;
}

/// Game types of the servers that a harder match may be found on, while none has been chosen.
constexpr std::uint32_t kMatchGameTypes[] = {3, 4, 8, 9};

/// The parts of one award, each with its content format; the bean amount is the 64-bit one.
struct AwardPart {
    const char* awardKey;
    const char* claimKey;
};
constexpr AwardPart kPhonePart{"strAwardPhone", "strGetAwardPhone"};
constexpr AwardPart kYuanBaoPart{"strAwardYuanBao", "strGetAwardYuanBao"};
constexpr AwardPart kBeanPart{"strAwardBean", "strGetAwardBean"};

// Puts "+" only between parts, so a first or single part carries no stray sign: "A" stays "A", and
// adding "B" gives "A+B".
void appendPart(std::string& into, const std::string& part) {
    if (!into.empty()) into += "+";
    into += part;
}

}  // namespace

// The instance is built on the first call, which also reads the content file; the pointer is never
// null.
CRoundMatchLogic* CRoundMatchLogic::GetInst() {
    static CRoundMatchLogic instance;
    return &instance;
}

CRoundMatchLogic::CRoundMatchLogic() {
    ReadContentFromFile();
}

// Requests -------------------------------------------------------------------------------------------------------

void CRoundMatchLogic::SendJoinGameReq() {
    sendEmpty(MsgId::CG_NOCHEAT_JOINGAME_REQ);
}

void CRoundMatchLogic::SendCancelJoinGameReq() {
    sendEmpty(MsgId::CG_NOCHEAT_CANCELJOINGAME_REQ);
}

void CRoundMatchLogic::ReqChangeTable() {
    sendEmpty(MsgId::CG_NOCHEAT_CHANGETABLE_REQ);
}

void CRoundMatchLogic::ReqContinue() {
    sendEmpty(MsgId::CG_NOCHEAT_CONTINUE_REQ);
}

void CRoundMatchLogic::SendGetCurrentScoreRankInfoReq() {
    sendEmpty(MsgId::CG_GET_CURSCORERANK_REQ);
}

void CRoundMatchLogic::SendGetHistoryScoreRankInfoReq() {
    sendEmpty(MsgId::CG_MATCH_HISTORY_RANK_REQ);
}

// Sends the same message as SendGetHistoryScoreRankInfoReq, so the answer to either one replaces
// the same ranking.
void CRoundMatchLogic::ReqHistoryRankList() {
    sendEmpty(MsgId::CG_MATCH_HISTORY_RANK_REQ);
}

void CRoundMatchLogic::SendGetDayKempReq() {
    sendEmpty(MsgId::CG_GET_DAYKEMP_REQ);
}

// Asks for one award by its id. The outcome comes back in MatchGetMyAwardConcreteAck, which
// updates the balances and announces the result.
void CRoundMatchLogic::SendGetMyAwardConcrete(std::int32_t awardId) {
    Varnesk::CG_GET_MYAWARD_CONCRETE_REQ request;
    request.nServerID = static_cast<std::int32_t>(CGameAppLogic::GetSelectServerID());
    request.nUserID = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    request.nAwardID = awardId;
    sendRecord(MsgId::CG_GET_MYAWARD_CONCRETE_REQ, request);
}

void CRoundMatchLogic::SendGetMyAwardInfoReq() {
    sendEmpty(MsgId::CG_GET_MYAWARDINFO_REQ);
}

void CRoundMatchLogic::ReqModifyUserInfo(const std::string& name, const std::string& phone) {
    Varnesk::CS_UPDATE_MATCHUSER_INFO request;
    request.nUserID = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    request.strName = name;
    request.strPhone = phone;
    sendRecord(MsgId::CS_UPDATE_MATCHUSER_INFO, request);
}

void CRoundMatchLogic::SendSubmitPhoneNumberReq(const std::string& phone) {
    // Names travel in GBK like every other name; one that cannot be converted goes out empty.
    ReqModifyUserInfo(string_util::utf8ToGbk(CGameAppLogic::GetMyNickName()).value_or(std::string()), phone);
}

void CRoundMatchLogic::ReqQueryWeekMatchQulify() {
    sendEmpty(MsgId::CG_SEARCH_WEEKQUA_REQ);
}

// The two state machines -----------------------------------------------------------------------------------------

void CRoundMatchLogic::SetMatchState(std::int32_t state) {
    // Stored before the event goes out, so a listener that calls GetMatchState already sees the
    // new phase. The payload is the address of the member itself, not of a copy.
    nMatchState = state;
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchStateChange, &nMatchState);
}

void CRoundMatchLogic::SetGameState(std::int32_t state) {
    nGameState = state;
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtMatchGameStateChange, &nGameState);
}

void CRoundMatchLogic::ReqJoinWeekMatchGame() {
    switch (nMatchState) {
        // Nothing is sent yet: the signed-up state is only a local mark, which MatchStart turns
        // into a join request when the match begins.
        case matchState_Soon: SetGameState(gameState_SignedUp); return;
        case matchState_Running: SendJoinGameReq(); return;
        default: return;
    }
}

void CRoundMatchLogic::ReqCancelJoinWeekMatchGame() {
    // The server was never told of a sign-up, so there is nothing to cancel there. In the other
    // case the state stays as it is until CancelJoinGameAck reports success.
    if (nGameState == gameState_SignedUp) {
        SetGameState(gameState_CanJoin);
        return;
    }
    SendCancelJoinGameReq();
}

void CRoundMatchLogic::ReqRankList() {
    // Both answers fill vecRankInfo, so the live and the finished ranking replace each other and
    // are never held side by side.
    if (nMatchState == matchState_Running) {
        SendGetCurrentScoreRankInfoReq();
    } else {
        SendGetHistoryScoreRankInfoReq();
    }
}

// Compares the server time with the match times, phase first and join state second. With a start
// of 1000 and an end of 2000, 969 gives Before (31 seconds left), 970 gives Soon (exactly 30),
// 1001 gives Running and 2001 gives Ended; at 1000 and 2000 both states stay as they were.
void CRoundMatchLogic::SetStatesFromTimes() {
    const std::int64_t now = matchInfo.nServerTime;
    const std::int64_t start = matchInfo.llStartTime;
    const std::int64_t end = matchInfo.llEndTime;
    if (now == start || now == end) return;
    if (start - now > kSoonSeconds) {
        SetMatchState(matchState_Before);
        SetGameState(gameState_NoJoin);
    } else if (start - now > 0) {
        SetMatchState(matchState_Soon);
        SetGameState(gameState_CanJoin);
    } else if (now < end) {
        SetMatchState(matchState_Running);
        SetGameState(gameState_CanJoin);
    } else {
        SetMatchState(matchState_Ended);
        SetGameState(gameState_NoJoin);
    }
}

// The ranking ----------------------------------------------------------------------------------------------------

void CRoundMatchLogic::RebuildRankList() {
    // Outside the running phase of a weekly match the list may hold a finished ranking, which the
    // live entry must not enter. The player's rank is left untouched as well.
    if (weeklyMode() && nMatchState != matchState_Running) return;
    STMatchMyGameData& me = myGameData;
    const std::int32_t played = me.nWinCount + me.nCount2 + me.nCount3;
    // A player without a finished game gets no entry of his own making, but the search for his
    // rank below still runs.
    if (played > 0) {
        STMatchRankInfo entry;
        entry.nUserID = me.nUserID;
        entry.strNickName = me.strNickName;
        entry.nScore = me.nScore;
        entry.nWinCount = me.nWinCount;
        entry.nCount2 = me.nCount2;
        entry.nCount3 = me.nCount3;
        entry.nGameCount = played;
        auto found = std::find_if(vecRankInfo.begin(), vecRankInfo.end(),
                                  [&](const STMatchRankInfo& row) { return row.nUserID == me.nUserID; });
        const bool same = found != vecRankInfo.end() && found->nScore == me.nScore;
        // A changed score may mean another place, so the old row goes first; otherwise the player
        // would be listed twice. With an unchanged score the row stays where it is. The erase
        // invalidates iterators, which is why the insertion point is searched afterwards.
        if (found != vecRankInfo.end() && !same) vecRankInfo.erase(found);
        if (!same) {
            // After every entry of an equal or higher score.
            auto at = std::find_if(vecRankInfo.begin(), vecRankInfo.end(),
                                   [&](const STMatchRankInfo& row) { return row.nScore < entry.nScore; });
            // The list must run from high to low for this to hold. With scores 50, 40, 40, 30 and
            // a new entry of 40, the first lower score is at index 3, so the entry goes there and
            // ranks fourth. When no score is lower, it goes to the end.
            vecRankInfo.insert(at, std::move(entry));
        }
    }
    // Cleared first, so a player who is not in the list ends with 0, meaning not ranked.
    me.nRank = 0;
    for (std::size_t i = 0; i < vecRankInfo.size(); ++i) {
        if (vecRankInfo[i].nUserID == me.nUserID) {
            me.nRank = static_cast<std::int32_t>(i + 1);
            break;
        }
    }
}

// The award texts ------------------------------------------------------------------------------------------------

void CRoundMatchLogic::SetAwardContent() {
    vecAwardText.clear();
    vecClaimText.clear();
    // Without awards both text lists stay empty, and the rbegin below would have no element to
    // read.
    if (mapAwardInfo.empty()) return;

    // Every rank up to the largest listed one takes the award of the nearest listed rank at or below it in
    // standing, that is the smallest listed rank not below it.
    std::map<std::int32_t, STMatchAwardInfo> filled;
    const std::int32_t last = mapAwardInfo.rbegin()->first;
    for (std::int32_t rank = 1; rank <= last; ++rank) {
        // lower_bound finds the first listed rank that is not smaller. With ranks 1, 3 and 10
        // listed, rank 2 takes the award of 3, and ranks 4 to 9 take that of 10.
        const auto from = mapAwardInfo.lower_bound(rank);
        if (from != mapAwardInfo.end()) filled[rank] = from->second;
    }

    std::string header = GetContentFromMap("strGetAward");
    // Done in place: the optimiser's bounds check misreads a two-for-one replace here.
    if (const std::size_t escape = header.find("\\n"); escape != std::string::npos) {
        // The text holds a backslash followed by the letter n. The backslash becomes a real line
        // break and the letter is erased; only the first such pair is replaced.
        header[escape] = '\n';
        header.erase(escape + 1, 1);
    }

    for (const auto& [rank, award] : filled) {
        std::string awardText;
        std::string claimText;
        if (award.nPhoneFee != 0) {
            appendPart(awardText, support::formatText(GetContentFromMap(kPhonePart.awardKey), award.nPhoneFee));
            appendPart(claimText, support::formatText(GetContentFromMap(kPhonePart.claimKey), award.nPhoneFee));
        }
        if (award.nYuanBao != 0) {
            appendPart(awardText, support::formatText(GetContentFromMap(kYuanBaoPart.awardKey), award.nYuanBao));
            appendPart(claimText, support::formatText(GetContentFromMap(kYuanBaoPart.claimKey), award.nYuanBao));
        }
        if (award.llBean != 0) {
            appendPart(awardText, support::formatText(GetContentFromMap(kBeanPart.awardKey), award.llBean));
            appendPart(claimText, support::formatText(GetContentFromMap(kBeanPart.claimKey), award.llBean));
        }
        // Both lists grow by one for every rank, even when all three amounts are 0, so the texts
        // of a rank are at index rank - 1 in each.
        vecAwardText.push_back(std::move(awardText));
        vecClaimText.push_back(header + claimText);
    }
}

// Texts ----------------------------------------------------------------------------------------------------------

void CRoundMatchLogic::ReadContentFromFile() {
    CXMLParser parser;
    mapContent = parser.AnalyXMLFromFile(kContentFile);
}

std::string CRoundMatchLogic::GetContentFromMap(const std::string& key) {
    // The constructor has already tried the file, so this is a retry for when that gave no texts.
    // As long as the map stays empty, each lookup reads the file again.
    if (mapContent.empty()) ReadContentFromFile();
    return lookupText(mapContent, key);
}

// A harder match server ------------------------------------------------------------------------------------------

std::uint32_t CRoundMatchLogic::FindHigherLevelNoCheatRoom(std::uint32_t gameId, std::int64_t baseScore) {
    const Varnesk::GameTotalInfo* chosen = nullptr;
    for (const Varnesk::GameTotalInfo& server : CGameApp::Inst()->vecGameList) {
        const Varnesk::GameInfo& info = server.gameInfo;
        // An equal base score does not count as harder, which also rules out the server the player
        // is on when JoinHigherLevelRoom asks.
        if (info.wGameID != gameId || info.llBaseScore <= baseScore) continue;
        if (chosen == nullptr) {
            if (std::find(std::begin(kMatchGameTypes), std::end(kMatchGameTypes), info.nGameType) ==
                std::end(kMatchGameTypes))
                continue;
            chosen = &server;
        } else if (info.llBaseScore < chosen->gameInfo.llBaseScore) {
            chosen = &server;
        }
    }
    return chosen ? chosen->nServerID : 0;
}

bool CRoundMatchLogic::JoinHigherLevelRoom() {
    const Varnesk::GameTotalInfo* current = CGameApp::Inst()->GetSelectServ();
    if (current == nullptr) return false;
    const std::uint32_t serverId = FindHigherLevelNoCheatRoom(current->gameInfo.wGameID, current->gameInfo.llBaseScore);
    // 0 stands for "none found", so no login is attempted and the caller gets false.
    if (serverId == 0) return false;
    CGameApp::Inst()->LoginGame(serverId, 0);
    return true;
}
