/*
 * Takes the table messages from the server, stores what they carry in CGameData and raises an
 * event for the screens. GameMsgHandler finds the handler by message id in a route table. The
 * handlers read the fields in wire order, turn server chairs into client seats where the state is
 * kept by seat, and raise their event last, so that listeners find the new state complete.
 */
#include "table/model/game_msg.h"

#include <memory>

#include "core/game_app.h"
#include "net/wire/pack.h"
#include "protocol/mahj_records.h"
#include "protocol/msg_catalogue.h"
#include "table/model/game_data.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

std::unique_ptr<CGameMsg>& instance() {
    static std::unique_ptr<CGameMsg> handler;
    return handler;
}

struct Route {
    MsgId id;
    void (CGameMsg::*handle)(Pack&);
};

// A message without a row here is ignored, so a new handler takes effect only once it is listed.
constexpr Route kRoutes[] = {
    {MsgId::GC_GET_TIMER, &CGameMsg::OnMsgGCGetTimer},
    {MsgId::GC_MAHJ_OP_REQ, &CGameMsg::OnMsgGCMajhOpReq},
    {MsgId::GC_MAHJ_OP_NOTICE, &CGameMsg::OnMsgGCMajhOpNotice},
    {MsgId::GC_MAHJ_DRAWN, &CGameMsg::OnMsgGCMahjDrawn},
    {MsgId::SC_MAHJ_TITE_UP, &CGameMsg::OnMsgGCMahjUpdateTiles},
    {MsgId::GC_MAHJ_DICE, &CGameMsg::OnMsgGCMahjDice},
    {MsgId::SC_MAHJ_RESULT, &CGameMsg::OnMsgGCMahjGameResult},
    {MsgId::GC_MAHJ_BAOTILE, &CGameMsg::OnMsgGCMahjBaoTile},
    {MsgId::SC_MAHJ_INITDATA, &CGameMsg::OnMsgGCMahjDisconnData},
    {MsgId::GC_MAHJ_SHOWBET, &CGameMsg::OnMsgGCMahjShowBet},
};

constexpr std::size_t kHandPeriod = 3;
constexpr std::size_t kHandToDiscard = 2;  // a hand of 3n + 2 tiles holds a tile too many

// GetInst creates the state when there is none, so a message handled after DestroyInst would start
// a fresh one.
CGameData& data() {
    return *CGameData::GetInst();
}

// The seat depends on the player's own chair at the moment of the call, so nChairID has to be set
// before a message that names a chair is handled.
std::int8_t seatOf(std::uint8_t serverChair) {
    return S2CChair(static_cast<std::int8_t>(serverChair), static_cast<std::int8_t>(CGameApp::Inst()->nChairID));
}

void raise(EEvent event, void* payload = nullptr) {
    CGameApp::Inst()->DispatchEvent(event, payload);
}

/// After a result or a snapshot the player discards next when his hand holds a tile too many.
void allowDiscardOnFullHand() {
    // 14 tiles, or 11 after one meld, leave 2 and allow the discard; 13 leave 1 and change
    // nothing. The flag is only ever set here, not cleared.
    if (data().tilesInfo[Chair_Self].vecHand.size() % kHandPeriod == kHandToDiscard) data().setbDisCard(true);
}

}  // namespace

CGameMsg* CGameMsg::GetInst() {
    if (!instance()) instance() = std::make_unique<CGameMsg>();
    return instance().get();
}

void CGameMsg::DestroyInst() {
    instance().reset();
}

void CGameMsg::GameMsgHandler(Pack& pack) {
    // Messages that come in this state are dropped, not queued, and the reconnect snapshot is no
    // exception.
    if (data().getDiscntState()) return;
    for (const Route& route : kRoutes) {
        if (ToWire(route.id) == pack.MessageId()) {
            (this->*route.handle)(pack);
            return;
        }
    }
}

void CGameMsg::OnMsgGCGetTimer(Pack& pack) {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint8_t flag = 0;
    pack.buffer.ReadValue(first);
    pack.buffer.ReadValue(second);
    pack.buffer.ReadValue(flag);
}

// The new request replaces the last one whole. Its serial must be stored before the event, because
// an answer made by a listener goes through CGameData::sendOp, which reads it from there.
void CGameMsg::OnMsgGCMajhOpReq(Pack& pack) {
    std::uint8_t tile = kNoTileByte;
    std::uint32_t mask = 0;
    std::uint32_t serial = 0;
    pack.buffer.ReadValue(tile);
    pack.buffer.ReadValue(mask);
    pack.buffer.ReadValue(serial);
    data().byOpReqTile = tile;
    data().nOpReqMask = mask;
    data().nOpReqValue = serial;
    raise(llEvt_OnMajhOpReq);
}

void CGameMsg::OnMsgGCMajhOpNotice(Pack& pack) {
    std::uint8_t chair = kNoTileByte;
    std::uint8_t tile = kNoTileByte;
    std::int32_t op = 0;
    pack.buffer.ReadValue(chair);
    pack.buffer.ReadValue(tile);
    pack.buffer.ReadValue(op);
    // Kept as a client seat, unlike byWinChair, which stays a server chair.
    data().byOpNoticeChair = static_cast<std::uint8_t>(seatOf(chair));
    data().nOpNoticeOp = op;
    data().byOpNoticeTile = tile;
    raise(llEvt_OnMajhOpNotice);
}

void CGameMsg::OnMsgGCMahjDrawn(Pack& pack) {
    std::uint8_t chair = kNoTileByte;
    std::uint8_t tile = kNoTileByte;
    std::uint8_t flag = 0;
    std::uint32_t wall = 0;
    pack.buffer.ReadValue(chair);
    pack.buffer.ReadValue(tile);
    pack.buffer.ReadValue(flag);
    pack.buffer.ReadValue(wall);
    std::int8_t seat = seatOf(chair);
    CGameData::SDrawInfo& draw = data().drawInfo[static_cast<std::size_t>(seat)];
    draw.byTile = tile;
    draw.nWallCount = wall;
    draw.byFlag = flag;
    // The payload points to a local variable, so a listener must copy the seat if it needs it
    // after this handler returns.
    raise(llEvt_DrawCard, &seat);
}

void CGameMsg::OnMsgGCMahjUpdateTiles(Pack& pack) {
    Varnesk::SC_MAHJ_TITE_UP record;
    pack.buffer >> record;
    std::int8_t seat = seatOf(record.byChairID);
    CGameData::STilesInfo& tiles = data().tilesInfo[static_cast<std::size_t>(seat)];
    // Each list replaces the seat's old one entirely, so the message has to carry the full tiles
    // and not a change to them. Moving is fine because the record ends with this handler.
    tiles.vecHand = std::move(record.vecHandTiles);
    tiles.vecMelds = std::move(record.vecMeldTiles);
    tiles.vecRiver = std::move(record.vecRiverTiles);
    tiles.vecChick = std::move(record.vecChickTiles);
    raise(llEvt_UpdateTiles, &seat);
}

void CGameMsg::OnMsgGCMahjDice(Pack& pack) {
    std::uint8_t banker = kNoTileByte;
    std::uint32_t first = static_cast<std::uint32_t>(-1);
    std::uint32_t second = static_cast<std::uint32_t>(-1);
    pack.buffer.ReadValue(banker);
    pack.buffer.ReadValue(first);
    pack.buffer.ReadValue(second);
    std::int8_t seat = seatOf(banker);
    // The banker is not stored here; listeners get the seat from the payload alone.
    raise(llEvt_ShowBanker, &seat);
}

void CGameMsg::OnMsgGCMahjGameResult(Pack& pack) {
    Varnesk::SC_MAHJ_RESULT record;
    pack.buffer >> record;
    CGameData& d = data();
    d.byWinChair = record.byWinChair;
    d.vecResultTiles = record.vecTiles;
    d.byResultParam = record.byParam4;
    // The lines are appended below, so those of the previous hand would remain without this.
    d.vecResult.clear();
    // Without a winner no line is his, whichever chair it names.
    const bool won = record.byWinChair != kNoTileByte;
    for (const Varnesk::stResult& line : record.vecResults) {
        d.vecResult.push_back({line.byChairID, line.nScore, static_cast<std::int64_t>(line.nFlags), line.nExposedKongs,
                               line.nConcealedKongs, line.nWindKongs});
        // Both chairs are server chairs and compare directly. With winner 2, a line for chair 2
        // with flags 0x12 sets the property, as 0x12 & 0x10 is not zero; the same flags on chair 1
        // do not. It stays set until ResetHandState.
        if (won && line.byChairID == record.byWinChair && (line.nFlags & CGameData::kFlagWinTileApart))
            d.setPopBackTile(true);
    }
    // Judges the own hand as the last tile update or snapshot left it, since the result's tiles go
    // to vecResultTiles and not to the seats.
    allowDiscardOnFullHand();
    raise(llEvt_OnGameResult);
}

void CGameMsg::OnMsgGCMahjBaoTile(Pack& pack) {
    std::uint8_t tile = kNoTileByte;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    pack.buffer.ReadValue(tile);
    pack.buffer.ReadValue(first);
    pack.buffer.ReadValue(second);
    data().byBaoTile = tile;
    raise(llEvt_OnBaoTile);
}

void CGameMsg::OnMsgGCMahjDisconnData(Pack& pack) {
    Varnesk::SC_MAHJ_INITDATA record;
    pack.buffer >> record;
    CGameApp::Inst()->bBrokenGame = true;

    CGameData& d = data();
    d.nBet = record.nBet;
    d.byBankerChair = static_cast<std::uint8_t>(seatOf(record.byBankerChair));
    d.bySnapshotParam = record.byParam3;
    d.nSnapshotParam = record.nParam4;
    d.byTingBaoTile = record.byTingBaoTile;
    d.nSnapshotExtra = record.nParam6;
    d.nWallCount = record.nWallCount;

    // The snapshot's tiles are kept twice: in this list under the server chair, and in tilesInfo
    // under the client seat, where the rest of the table state reads them. Clearing first keeps a
    // second reconnect from adding its seats to the old ones.
    d.vecSnapshotTiles.clear();
    for (const Varnesk::SC_MAHJ_TITE_UP& seatTiles : record.vecSeats) {
        CGameData::STilesInfo kept;
        kept.nChairID = seatTiles.byChairID;
        kept.vecHand = seatTiles.vecHandTiles;
        kept.vecMelds = seatTiles.vecMeldTiles;
        kept.vecRiver = seatTiles.vecRiverTiles;
        d.vecSnapshotTiles.push_back(kept);
        // The chick list is not part of the snapshot, so the seat keeps its own.
        CGameData::STilesInfo& shown = d.tilesInfo[static_cast<std::size_t>(seatOf(seatTiles.byChairID))];
        shown.vecHand = seatTiles.vecHandTiles;
        shown.vecMelds = seatTiles.vecMeldTiles;
        shown.vecRiver = seatTiles.vecRiverTiles;
    }
    // Has to follow the loop, which has just put the player's hand in place.
    allowDiscardOnFullHand();
    // These stay server chairs, so a reader must convert them before using them as seats.
    d.vecTingChairs = record.vecTingChairs;
    raise(llEvt_OnConnectFromBroken);
}

void CGameMsg::OnMsgGCMahjShowBet(Pack& pack) {
    std::int32_t bet = 0;
    pack.buffer.ReadValue(bet);
    // The bet travels only as the payload; nBet keeps the value from the snapshot.
    raise(llEvt_ShowBet, &bet);
}
