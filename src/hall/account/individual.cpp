#include "hall/account/individual.h"

#include "core/game_app.h"
#include "core/msg_register.h"
#include "hall/account/lobby_request.h"
#include "net/wire/password_digest.h"
#include "platform/text_convert.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;

constexpr std::int8_t kResultOk = 0;

std::string digestOf(const std::string& text) {
    std::string digest;
    GetDiyMd5(digest, text.c_str());
    return digest;
}

CGameApp& app() {
    return *CGameApp::Inst();
}

void raise(EEvtID id, void* payload = nullptr) {
    CMsgRegister::GetInst()->dispatchCustomEvent(id, payload);
}

}  // namespace

CIndividual* CIndividual::Instance() {
    static CIndividual instance;
    return &instance;
}

// Requests -----------------------------------------------------------------------------------------------------

void CIndividual::ReqModifyUserInfo(char gender, short headIconId, const std::string& nickname) {
    Varnesk::CS_MODIFY_USERINFO_REQ request;
    request.bySex = static_cast<std::uint8_t>(gender);
    request.strNickName = nickname;
    request.nHeadID = headIconId;
    account::SendLobbyRequest(MsgId::CS_MODIFY_USERINFO_REQ, request);
}

void CIndividual::ReqVipPay(char renewal, char currencyKind, char months, const std::string& secondPassword) {
    Varnesk::CS_VIP_PAY_REQ request;
    request.byMonths = static_cast<std::uint8_t>(months);
    request.byCurrencyKind = static_cast<std::uint8_t>(currencyKind);
    request.byRenewal = static_cast<std::uint8_t>(renewal);
    request.strPwdDigest = digestOf(secondPassword);
    account::SendLobbyRequest(MsgId::CS_VIP_PAY_REQ, request);
}

void CIndividual::ReqCreatSePsw(const STRegSecPwd& form) {
    Varnesk::CS_CREATE_SEPASSWD request;
    request.strPwdDigest = digestOf(form.strPassword);
    request.strPaperKind = form.strPaperKind;
    request.strPaperNo = form.strPaperNo;
    request.strQuestion = form.strQuestion;
    request.strAnswerText = form.strAnswerText;
    account::SendLobbyRequest(MsgId::CS_CREATE_SEPASSWD, request);
}

void CIndividual::ReqAlterSePsw(const STRegSecPwd& form) {
    Varnesk::CS_CHANGE_SEPWD request;  // the old digest stays empty: the server does not ask for it
    request.strPwdDigest = digestOf(form.strPassword);
    request.strPaperKind = form.strPaperKind;
    request.strPaperNo = form.strPaperNo;
    request.strQuestion = form.strQuestion;
    request.strAnswerText = form.strAnswerText;
    account::SendLobbyRequest(MsgId::CS_CHANGE_SEPWD, request);
}

// Changes of the own record ------------------------------------------------------------------------------------

namespace {

void copyVip(const Varnesk::stVipData& vip, Varnesk::stLobbyUser& user) {
    user.nVipParam1 = vip.nVipParam1;
    user.nVipParam2 = vip.nVipParam2;
    user.nVipExpire = vip.nVipExpire;
    user.byVipLevel = vip.byVipLevel;
    user.nVipParam3 = vip.nVipParam3;
}

}  // namespace

void CIndividual::UpdateVipData(const Varnesk::stVipData& vip) {
    copyVip(vip, myUserData);
    copyVip(vip, app().lobbyUser);
}

void CIndividual::UpdateGameCurrency(std::int64_t gameCurrency) {
    myUserData.llGold = gameCurrency;
    app().lobbyUser.llGold = gameCurrency;
    OnCurrencyUpdated();
}

void CIndividual::OnCurrencyUpdated() {
    raise(EvtCurrencyUpdated);
}

void CIndividual::UpdateGoldCurrency(float goldCurrency) {
    myUserData.fGoldCurrency = goldCurrency;
}

void CIndividual::UpdateCofferCurrency(std::int64_t cofferGold) {
    myUserData.llCofferGold = cofferGold;
}

void CIndividual::UpdateCofferInfo(std::int64_t cofferGold, std::int32_t expire, char state) {
    myUserData.llCofferGold = cofferGold;
    myUserData.nCofferExpire = static_cast<std::uint32_t>(expire);
    myUserData.byCofferState = static_cast<std::uint8_t>(state);
}

void CIndividual::OnSePswRegSuccess() {
    app().lobbyUser.bSecPwdSet = 1;
    myUserData.bSecPwdSet = 1;
}

std::int64_t CIndividual::GetMyIngot() const {
    return app().llIngot;
}

bool CIndividual::IsGuest() const {
    return app().getbGuest();
}

// Replies ------------------------------------------------------------------------------------------------------

int CIndividual::ProcNetMessage(Pack& pack) {
    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::SC_VIP_PAY_ACK: ProcVipPayAck(pack); return 1;
        case MsgId::SC_CREATE_SEPASSWD_ACK: ProcCreatSepswAck(pack); return 1;
        case MsgId::SC_CHANGE_NICKNAME_ACK: ProcChangeNickNameAck(pack); return 1;
        case MsgId::SC_CHANGE_SEPWD_ACK: ProcChangeSepswAck(pack); return 1;
        default: return 0;
    }
}

void CIndividual::ProcVipPayAck(Pack& pack) {
    Varnesk::SC_VIP_PAY_ACK reply;
    pack.buffer >> reply;
    if (reply.byResult == kResultOk) {
        UpdateVipData(reply.vipData);
        UpdateGameCurrency(reply.llGameCurrency);
        UpdateGoldCurrency(reply.fGoldCurrency);
        app().lobbyUser.fGoldCurrency = reply.fGoldCurrency;
    }
    raise(EvtVipPayRlt, &reply);
}

void CIndividual::ProcCreatSepswAck(Pack& pack) {
    Varnesk::SC_CREATE_SEPASSWD_ACK reply;
    pack.buffer >> reply;
    if (reply.byResult == kResultOk) OnSePswRegSuccess();
    raise(EvtRegSecPwdReply, &reply.byResult);
    if (reply.byResult == kResultOk && reply.nAward > 0) raise(EvtSecPwdAward, &reply.nAward);
}

void CIndividual::ProcChangeNickNameAck(Pack& pack) {
    Varnesk::SC_CHANGE_NICKNAME_ACK reply;
    pack.buffer >> reply;
    if (reply.byResult == kResultOk) {
        app().SetNicknameUserData(static_cast<char>(reply.bySex), reply.nHeadID, reply.strNickName.c_str());
        myUserData.bySex = reply.bySex;
        myUserData.wHeadID = static_cast<std::uint16_t>(reply.nHeadID);
        std::string utf8;
        string_util::char2utf8(reply.strNickName, utf8);
        // A name that does not convert is kept as it came rather than lost.
        myUserData.strNickName = utf8.empty() ? reply.strNickName : utf8;
    }
    raise(EvtRefreshNickname, &reply);
}

void CIndividual::ProcChangeSepswAck(Pack& pack) {
    std::int8_t result = 0;
    pack.buffer.ReadValue(result);
    if (result == kResultOk) OnSePswRegSuccess();
    raise(EvtAlterSecPwdReply, &result);
}
