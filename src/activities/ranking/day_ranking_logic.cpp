/*
 * Requests the day ranking and turns the replies into the rows, place and value that the panels
 * read. The ranking reply carries the ranking followed by the player's own block, and a separate
 * message can bring that block alone; GetMyData reads it in both cases. Both readers take from the
 * pack's buffer in turn, so their order must match the wire.
 */
#include "activities/ranking/day_ranking_logic.h"

#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "net/wire/pack.h"
#include "platform/text_convert.h"
#include "protocol/match_records.h"
#include "protocol/msg_catalogue.h"

using protocol::MsgId;

CDayRankingLogic* CDayRankingLogic::Inst() {
    static CDayRankingLogic instance;
    return &instance;
}

void CDayRankingLogic::SendGetRankingReq() {
    Pack request(protocol::ToWire(MsgId::CG_GET_DAYRANKING_REQ));
    CGameApp::Inst()->SendPackToGame(request);
}

int CDayRankingLogic::IsGetMsgFromServer(Pack& pack) {
    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::GC_GET_DAYRANKING_ACK:
            GetRankingData(pack);
            GetMyData(pack);
            return 1;
        case MsgId::GC_DAYRANKING_MYDATA: GetMyData(pack); return 1;
        default: return 0;
    }
}

void CDayRankingLogic::GetRankingData(Pack& pack) {
    std::int32_t serverId = 0;
    std::vector<Varnesk::WEEKQUALIFICATION_USER_ORDER_DATA> rows;
    std::uint8_t tail = 0;
    // All three fields are read before the server check, so the buffer stands at the own block
    // even when the ranking is dropped.
    Varnesk::ReadField(pack.buffer, serverId);
    Varnesk::ReadField(pack.buffer, rows);
    Varnesk::ReadField(pack.buffer, tail);
    nMyDayRank = 0;
    if (static_cast<std::uint32_t>(serverId) != CGameAppLogic::GetSelectServerID()) return;

    byTail = tail;
    vecRanking.clear();
    const auto me = static_cast<std::int32_t>(CGameAppLogic::GetMyUserID());
    for (const auto& row : rows) {
        // Values are given in the member order of STDayRankingData, so the two must change
        // together. The nickname stays empty until it is converted below.
        STDayRankingData entry{row.nUserID, row.nScore,   std::string(), row.nParam1,
                               row.wParam2, row.byParam3, row.byParam4};
        string_util::char2utf8(row.strNickName, entry.strNickName);
        vecRanking.push_back(std::move(entry));
        // The size after the push is the 1-based place: the fifth row gives 5. Should the id occur
        // twice, the first place counts.
        if (row.nUserID == me && nMyDayRank == 0) nMyDayRank = static_cast<std::int32_t>(vecRanking.size());
    }
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtDayRankingData, nullptr);
}

void CDayRankingLogic::GetMyData(Pack& pack) {
    // The block is taken whole or not at all: a cut-off one must not leave half a value behind.
    if (pack.buffer.UnreadLength() < Varnesk::GC_DAYRANKING_MYDATA::kBytes) return;
    Varnesk::GC_DAYRANKING_MYDATA mine;
    pack.buffer >> mine;
    if (static_cast<std::uint32_t>(mine.nServerID) == CGameAppLogic::GetSelectServerID()) nMyDayValue = mine.nDayValue;
}
