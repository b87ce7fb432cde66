#include "hall/account/coffer.h"

#include "core/game_app.h"
#include "core/msg_register.h"
#include "hall/account/individual.h"
#include "hall/account/lobby_request.h"
#include "net/wire/password_digest.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;

constexpr std::uint8_t kResultOk = 0;

std::string digestOf(const std::string& text) {
    std::string digest;
    GetDiyMd5(digest, text.c_str());
    return digest;
}

void raise(EEvtID id, void* payload = nullptr) {
    CMsgRegister::GetInst()->dispatchCustomEvent(id, payload);
}

}  // namespace

CCoffer* CCoffer::Instance() {
    static CCoffer instance;
    return &instance;
}

void CCoffer::ReqGetBankData() {
    account::SendLobbyRequest(MsgId::CS_GET_BANKDATA_REQ);
}

void CCoffer::ReqCofferRenewal(char months, char currencyKind, const std::string& secondPassword) {
    Varnesk::CS_COFFER_RENEWAL_REQ request;
    request.byMonths = static_cast<std::uint8_t>(months);
    request.byCurrencyKind = static_cast<std::uint8_t>(currencyKind);
    request.strPwdDigest = digestOf(secondPassword);
    account::SendLobbyRequest(MsgId::CS_COFFER_RENEWAL_REQ, request);
}

void CCoffer::ReqCofferOption(char operation, std::int64_t amount, const std::string& secondPassword) {
    Varnesk::CS_COFFER_OPTION_REQ request;
    request.byOperation = static_cast<std::uint8_t>(operation);
    request.llAmount = amount;
    request.strPwdDigest = digestOf(secondPassword);
    account::SendLobbyRequest(MsgId::CS_COFFER_OPTION_REQ, request);
}

int CCoffer::ProcNetMessage(Pack& pack) {
    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::SC_BANKDATA_ACK: ProcBankDataAck(pack); return 1;
        case MsgId::SC_COFFER_RENEWAL_ACK: ProcCofferRenewalsAck(pack); return 1;
        case MsgId::SC_COFFER_OPTION_ACK: ProcCofferOpAck(pack); return 1;
        default: return 0;
    }
}

void CCoffer::ProcBankDataAck(Pack& pack) {
    Varnesk::stBankData data;
    pack.buffer >> data;
    CGameApp& game = *CGameApp::Inst();
    game.bankData = data;
    game.lobbyUser.llGold = data.llGold;
    CIndividual& individual = *CIndividual::Instance();
    individual.UpdateGameCurrency(data.llGold);
    individual.UpdateCofferCurrency(data.llCofferGold);
    individual.UpdateCofferInfo(data.llCofferGold, static_cast<std::int32_t>(data.nCofferExpire),
                                static_cast<char>(data.byCofferState));
    SetBankData(data);
    game.DispatchEvent(llEvt_OnGainSafer);
    raise(EvtGainSafer);
}

// Both replies carry the balance whatever their result, and the box is asked for again before the page hears.

void CCoffer::ProcCofferRenewalsAck(Pack& pack) {
    Varnesk::SC_COFFER_RENEWAL_ACK reply;
    pack.buffer >> reply;
    CGameApp::Inst()->cofferRenewAck = reply;
    CIndividual::Instance()->UpdateGameCurrency(reply.llGameCurrency);
    ReqGetBankData();
    raise(EvtSaferRewReply, &reply);
    if (reply.byResult == kResultOk && reply.nAward > 0) raise(EvtCofferRenewalsAward, &reply.nAward);
}

void CCoffer::ProcCofferOpAck(Pack& pack) {
    Varnesk::SC_COFFER_OPTION_ACK reply;
    pack.buffer >> reply;
    CGameApp::Inst()->cofferOpAck = reply;
    CIndividual::Instance()->UpdateGameCurrency(reply.llGameCurrency);
    ReqGetBankData();
    raise(EvtSaferReply, &reply);
}
