// Table chat, kick notices, money and store replies, the best-hand record and the phone check of the
// registration.
#include "core/msg_register.h"
#include "hall/account/individual.h"
#include "net/msg_handler.h"
#include "net/reply_bodies.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

// Goes out as nPurpose in the validation-code request that onMsgCheckPhoneNumber sends.
constexpr std::int32_t kSmsOpRegister = 1;
constexpr std::int32_t kReceiptGameMoney = 1;
constexpr std::int32_t kReceiptGold = 2;
// Compared with nResult, while the two constants above are compared with nKind, so sharing the
// value 1 with kReceiptGameMoney causes no clash.
constexpr std::int32_t kReceiptPending = 1;

CGameApp& app() {
    return *CGameApp::Inst();
}

CMsgRegister& hubB() {
    return *CMsgRegister::GetInst();
}

}  // namespace

void CMsgHandler::OnMsgGCChat(Pack& pack) {
    Varnesk::GC_CHAT line;
    pack.buffer >> line;
    CGameApp& game = app();
    // A chat line and a refusal raise the same event, and listeners tell them apart by this code.
    // Without the reset, a line that follows a refusal would still carry the old failure code.
    game.nChatFailCode = CGameApp::ChatResult_Shown;
    game.nChatUserID = static_cast<std::int32_t>(line.nSenderID);
    game.strChatMsg = line.strText;
    DispatchEvent(llEvt_OnChat);
}

void CMsgHandler::OnMsgGCChatFail(Pack& pack) {
    // ReadValue leaves its target alone when the payload is too short, so the code is then 0.
    std::uint32_t code = 0;
    pack.buffer.ReadValue(code);
    app().nChatFailCode = static_cast<CGameApp::EChatResult>(code);
    DispatchEvent(llEvt_OnChat);
}

void CMsgHandler::OnMsgKickByUser(Pack& pack) {
    Varnesk::GC_KICK_BY_USER notice;
    pack.buffer >> notice;
    // The event carries the address of a local, so a listener that needs the notice after this
    // method returns must copy it.
    DispatchEvent(llEvt_kickByUser, &notice);
}

void CMsgHandler::OnKickUserResult(Pack pack) {
    Varnesk::GC_KICK_USER_ACK reply;
    pack.buffer >> reply;
    hubB().dispatchCustomEvent(EvtKickUserRlt, &reply);
}

void CMsgHandler::OnMsg_ResponseExchangeGoldCurrency(Pack& pack) {
    Varnesk::SC_EXCHANGE_GOLDCURRENCY_ACK reply;
    pack.buffer >> reply;
    // The reply carries new totals, not differences, so they overwrite the balances. Each total
    // goes both to lobbyUser and to CIndividual; updating just one would leave the two
    // disagreeing.
    if (reply.byResult == 0) {
        CGameApp& game = app();
        game.lobbyUser.llGold = reply.llGameCurrency;
        game.lobbyUser.fGoldCurrency = reply.fGoldCurrency;
        CIndividual::Instance()->UpdateGameCurrency(reply.llGameCurrency);
        CIndividual::Instance()->UpdateGoldCurrency(reply.fGoldCurrency);
    }
    // Sent for success and refusal alike, after the balances are stored. The pointer is to a
    // single byte, so a listener must not read it as a 32-bit result.
    hubB().dispatchCustomEvent(EvtExchangeGoldRlt, &reply.byResult);
}

void CMsgHandler::OnMsg_IOS_ResponseVerifyReceiptResult(Pack& pack) {
    Varnesk::SC_IOS_VERIFYRECEIPT_ACK reply;
    pack.buffer >> reply;
    if (reply.nResult == 0) {
        CGameApp& game = app();
        // nKind picks the one balance that changes: with nResult 0 and nKind 2, fGoldCurrency is
        // replaced and llGold stays, whatever llGameCurrency holds.
        if (reply.nKind == kReceiptGameMoney) {
            game.lobbyUser.llGold = reply.llGameCurrency;
            CIndividual::Instance()->UpdateGameCurrency(reply.llGameCurrency);
        }
        if (reply.nKind == kReceiptGold) {
            game.lobbyUser.fGoldCurrency = reply.fGoldCurrency;
            CIndividual::Instance()->UpdateGoldCurrency(reply.fGoldCurrency);
        }
        hubB().dispatchCustomEvent(EvtIosVerifyReceiptRlt, &reply.nResult);
    } else if (reply.nResult == kReceiptPending) {
        hubB().dispatchCustomEvent(EvtIosVerifyReceiptRlt, &reply.nResult);
    }
}

void CMsgHandler::OnMsg_IOS_ResponseProducts(Pack& pack) {
    std::vector<Varnesk::PL_PHONE_IOS_SINGLE_RECHARGEINFO> products;
    pack.buffer >> products;
    hubB().dispatchCustomEvent(EvtIosProductList, &products);
}

void CMsgHandler::OnMsgGains(Pack& pack) {
    Varnesk::GC_GAIN_BESTFAN record;
    pack.buffer >> record;
    CGameApp& game = app();
    game.nWinCount = record.nWins;
    game.nLoseCount = record.nLosses;
    game.nDrawCount = record.nDraws;
    game.nBestPoint = record.nBestPoint;
    game.strBestInfo = record.strBestInfo;
    // The counts are stored above before the event goes out, because the event has no payload and
    // listeners have to read them from CGameApp.
    game.UpdateGameUser(static_cast<int>(game.lobbyUser.nUserID), record.nWins, record.nLosses, record.nDraws);
    DispatchEvent(llEvt_OnGainBestFan);
}

void CMsgHandler::onMsgCheckPhoneNumber(Pack& pack) {
    Varnesk::LC_CHECK_PHONENUMBER_ACK reply;
    pack.buffer >> reply;
    // A free number leads straight on to the request for a code, using the number echoed in the
    // reply. The event below follows in either case and hands listeners the whole reply.
    if (reply.nResult == 0) {
        Varnesk::CL_GET_PHONEVALIDATECODE_REQ request;
        request.strPhone = reply.strPhone;
        request.nPurpose = kSmsOpRegister;
        Pack ask(ToWire(MsgId::CL_GET_PHONEVALIDATECODE_REQ));
        ask.buffer << request;
        SendPack(ask);
    }
    hubB().dispatchCustomEvent(EvtCheckPhoneNumber, &reply);
}

void CMsgHandler::onMsgPhoneRegAck(Pack& pack) {
    Varnesk::LC_REG_ACK reply;
    pack.buffer >> reply;
    hubB().dispatchCustomEvent(EvtRegByPhone, &reply);
}

void CMsgHandler::OnMsgSCNotifyHavedMail(Pack& /*pack*/) {}
