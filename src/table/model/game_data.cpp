/*
 * Holds the single table state and turns the player's choices into operations for the server. The
 * Deal methods pick the tile and operation bits and send through sendOp, which drops the pending
 * selection and adds the serial of the last request. A kong goes through the kong analysis first,
 * and the candidate list left there also serves the queries and SendDovrConcreteOp2S, so CheckKong
 * must have run before them.
 */
#include "table/model/game_data.h"

#include <bit>

#include "core/game_app.h"
#include "table/model/game_msg.h"

namespace {

// Heap-held so that the application object decides when the table state ends.
std::unique_ptr<CGameData>& instance() {
    static std::unique_ptr<CGameData> data;
    return data;
}

constexpr int kFirstSpecialCode = WindKong_Winds;
constexpr int kLastDeclareCode = WindKong_TWOONEB;
constexpr int kFirstWildCode = WindKong_ZH;
constexpr int kLastKongCode = 72;

bool isSendableKong(int kong) {
    return (kong >= kFirstTile && kong <= kLastTile) || (kong >= kFirstSpecialCode && kong <= kLastDeclareCode);
}

}  // namespace

CGameData* CGameData::GetInst() {
    if (!instance()) instance() = std::make_unique<CGameData>();
    return instance().get();
}

void CGameData::DestroyInst() {
    instance().reset();
    // The table's message handler goes with the table state. Not in the destructor: at exit the statics holding
    // the two instances end in an order of their own, and the handler's may already be gone.
    CGameMsg::DestroyInst();
}

CGameData::CGameData() : m_kong(std::make_unique<CExtentMjHand>()) {}

CGameData::~CGameData() = default;

// Clearing DiscntState also lets CGameMsg::GameMsgHandler handle messages again, as it drops every
// one while that flag is set. The seats' tiles and the last operation request stay.
void CGameData::ResetHandState() {
    bMutiyKong = bDisCard = bReadyHand = bTrust = bAutoManage = bOping = DiscntState = PopBackTile = false;
    disTag = disTile = selectTile = selectTag = kNone;
    kongType = 0;
    m_kong->ClearKongState();
}

void CGameData::sendOp(std::uint8_t tile, int op) {
    bOping = false;
    selectTag = kNone;
    const char tileByte = static_cast<char>(tile);
    const int serial = static_cast<int>(nOpReqValue);
    if (m_opSender) {
        m_opSender(tileByte, op, serial);
    } else {
        CGameApp::Inst()->SendOpAck(tileByte, op, serial);
    }
}

void CGameData::DealDisCardOp(std::int8_t tile) {
    bOping = false;
    bDisCard = false;
    drawInfo[Chair_Self].byTile = kNoTileByte;
    sendOp(static_cast<std::uint8_t>(tile), MjOp_DisCard);
}

int CGameData::DealChowOp(int bits) {
    const int chow = bits & kMjOpChowMask;
    // With no form set the count is 0, with two it is 2; both return before sendOp, so the request
    // stays open.
    if (std::popcount(static_cast<unsigned>(chow)) != 1) return 2;
    sendOp(byOpReqTile, chow);
    return 0;
}

void CGameData::DealTingOp() {
    sendOp(byOpReqTile, MjOp_Ting);
}

void CGameData::DealGiveUpOp() {
    sendOp(byOpReqTile, MjOp_GiveUp);
}

int CGameData::DealPongOp() {
    sendOp(byOpReqTile, MjOp_Pong);
    return 0;
}

void CGameData::DealWinOp() {
    // The win bits come from the request itself, so the answer names just the kinds of win that
    // were offered.
    sendOp(byOpReqTile, static_cast<int>(nOpReqMask) & kMjOpWinMask);
}

int CGameData::DealKongOp() {
    // Must come before CheckKong, which otherwise would judge the hand and drawn tile of an
    // earlier moment.
    m_kong->UpdateAllTiles();
    const MjTiles melds = tilesInfo[Chair_Self].vecMelds;
    const std::uint8_t kong = m_kong->CheckKong(true, static_cast<int>(nOpReqMask),
                                                static_cast<std::int8_t>(byOpReqTile), melds, kAllRules, true);
    // The analysis answers 255 for none or several, which is past the last code, 56, so the player
    // has to pick.
    if (!isSendableKong(kong)) return 1;
    const int op = m_kong->CheckKongOp(kong, melds);
    if (op == 0) return 1;
    // GetCurKongTilesByType later reads this code to tell which tiles leave the hand.
    if (kong >= kFirstWildCode && kong <= kLastKongCode) kongType = kong;
    sendOp(kong, op & kMjOpKongMask);
    bMutiyKong = false;
    return 0;
}

int CGameData::SendDovrConcreteOp2S(int code, std::int8_t tile, int op) {
    const auto codeByte = static_cast<std::uint8_t>(code);
    // The code must be a current candidate and the tile a member of its set: with WindKong_ZH
    // listed, 35 passes but 37 sends nothing.
    if (!FindTile(static_cast<std::int8_t>(code), m_kong->Kongs()) ||
        !m_kong->FindItem(codeByte, static_cast<std::uint8_t>(tile)))
        return 0;
    sendOp(codeByte, op);
    kongType = code;
    return 1;
}

std::uint8_t CGameData::CheckKong(bool enable, int ops, std::int8_t tile, const MjTiles& melds, int ruleBits,
                                  bool wildWinds) {
    return m_kong->CheckKong(enable, ops, tile, melds, ruleBits, wildWinds);
}

int CGameData::CheckKongOp(std::uint8_t kong, const MjTiles& melds) const {
    return m_kong->CheckKongOp(kong, melds);
}

bool CGameData::IsInKong(std::uint8_t tile) const {
    return m_kong->IsInKong(tile);
}

int CGameData::GetOneCount() const {
    return m_kong->GetOneCount();
}

MjTiles CGameData::GetKongTiles() const {
    return m_kong->Kongs();
}

void CGameData::AddKongState(int bits) {
    m_kong->AddKongState(bits);
}

void CGameData::ClearKongState() {
    m_kong->ClearKongState();
}

// Replaces all the bits, where AddKongState keeps those already set.
void CGameData::SetReWindKongState(int bits) {
    m_kong->SetKongState(bits);
}

// Counts codes 45 to 54 only, so candidates 45, 54 and 55 give 2: the sets with two wild tiles are
// left out.
int CGameData::CheckOneSel() const {
    const MjTiles& kongs = m_kong->Kongs();
    return static_cast<int>(
        std::count_if(kongs.begin(), kongs.end(), [](std::int8_t k) { return k >= WindKong_ZH && k <= WindKong_NXB; }));
}
