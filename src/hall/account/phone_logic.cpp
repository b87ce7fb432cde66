#include "hall/account/phone_logic.h"

#include "core/msg_register.h"
#include "hall/account/individual.h"
#include "hall/account/lobby_request.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;

constexpr std::int32_t kResultOk = 0;
constexpr char kCodeFlag = 1;

void raise(EEvtID id, void* payload = nullptr) {
    CMsgRegister::GetInst()->dispatchCustomEvent(id, payload);
}

Varnesk::CS_PHONE_NUMBER_REQ phoneBody(const std::string& phone) {
    return Varnesk::CS_PHONE_NUMBER_REQ{phone};
}

}  // namespace

CPhoneLogic* CPhoneLogic::Instance() {
    static CPhoneLogic instance;
    return &instance;
}

// Requests -----------------------------------------------------------------------------------------------------

void CPhoneLogic::ReqGetValidCode(const std::string& phone, Varnesk::Sms_Operator_Type type, char flag) {
    Varnesk::CL_GET_VALIDCODE_REQ request;
    request.strPhone = phone;
    request.nOperType = type;
    request.byFlag = static_cast<std::uint8_t>(flag);
    account::SendLobbyRequest(MsgId::CL_GET_PHONEVALIDATECODE_REQ, request);
}

void CPhoneLogic::ReqCheckPhoneValidCode(const std::string& phone, std::uint32_t code,
                                         Varnesk::Sms_Operator_Type type) {
    Varnesk::CL_CHECK_PHONEVALIDATECODE_REQ request;
    request.strPhone = phone;
    request.nCode = code;
    request.nOperType = type;
    account::SendLobbyRequest(MsgId::CL_CHECK_PHONEVALIDATECODE_REQ, request);
}

void CPhoneLogic::ReqPhoneBindCheckPhonecode(const std::string& phone) {
    account::SendLobbyRequest(MsgId::CS_PHONEBIND_CHECKPHONE_REQ, phoneBody(phone));
}

void CPhoneLogic::ReqGetPhoneCodeBindResult() {
    account::SendLobbyRequest(MsgId::CS_GET_PHONEBIND_STATE_REQ);
}

void CPhoneLogic::ReqPhoneCodeBind(const std::string& phone) {
    account::SendLobbyRequest(MsgId::CS_PHONE_BIND_REQ, phoneBody(phone));
}

void CPhoneLogic::ReqBindGetAward() {
    account::SendLobbyRequest(MsgId::CS_BIND_GETAWARD_REQ);
}

void CPhoneLogic::ReqRemovePhoneBind(const std::string& phone) {
    account::SendLobbyRequest(MsgId::CS_PHONE_UNBIND_REQ, phoneBody(phone));
}

void CPhoneLogic::ReqSetUsePhoneLogin() {
    account::SendLobbyRequest(MsgId::CS_SET_PHONELOGIN_REQ, phoneBody(bindPhoneNum));
}

void CPhoneLogic::ReqCancelUsePhoneLogin() {
    account::SendLobbyRequest(MsgId::CS_CANCEL_PHONELOGIN_REQ, phoneBody(bindPhoneNum));
}

// Replies ------------------------------------------------------------------------------------------------------

int CPhoneLogic::ProcNetMessage(Pack& pack) {
    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::LC_GET_PHONEVALIDATECODE_ACK: ProcPhoneCodeGetValidCodeAck(pack); return 1;
        case MsgId::LC_CHECK_PHONEVALIDATECODE_ACK: ProcCheckPhoneValidCodeAck(pack); return 1;
        case MsgId::SC_PHONEBIND_CHECKPHONE_ACK: ProcPhoneBindCheckPhoneCodeAck(pack); return 1;
        case MsgId::SC_GET_PHONEBIND_STATE_ACK: ProcGetPhoneCodeBindStateAck(pack); return 1;
        case MsgId::SC_PHONE_BIND_ACK: ProcPhoneCodeBindAck(pack); return 1;
        case MsgId::SC_BIND_GETAWARD_ACK: ProcBindGetAwardAck(pack); return 1;
        case MsgId::SC_PHONE_UNBIND_ACK: ProcPhoneCodeUnbindAck(pack); return 1;
        case MsgId::SC_SET_PHONELOGIN_ACK: ProcSetPhoneLoginAck(pack); return 1;
        case MsgId::SC_CANCEL_PHONELOGIN_ACK: ProcCancelPhoneLoginAck(pack); return 1;
        default: return 0;
    }
}

void CPhoneLogic::ProcPhoneCodeGetValidCodeAck(Pack& pack) {
    Varnesk::LC_GET_PHONEVALIDATECODE_ACK reply;
    pack.buffer >> reply;
    switch (reply.nOperType) {
        case Varnesk::SmsOp_Register: raise(EvtGetValidateCode, &reply); break;
        case Varnesk::SmsOp_BindPhone:
        case Varnesk::SmsOp_UnbindPhone: raise(EvtPhoneBindGetValidCode, &reply.nResult); break;
        default: break;
    }
}

void CPhoneLogic::ProcCheckPhoneValidCodeAck(Pack& pack) {
    Varnesk::LC_CHECK_PHONEVALIDATECODE_ACK reply;
    pack.buffer >> reply;
    switch (reply.nOperType) {
        case Varnesk::SmsOp_Register: raise(EvtCheckValidateCode, &reply); break;
        case Varnesk::SmsOp_BindPhone:
            if (reply.nResult != 0) {
                raise(EvtPhoneBindCheckValidCode, &reply.nResult);
            } else {
                ReqPhoneCodeBind(reply.strPhone);
            }
            break;
        case Varnesk::SmsOp_UnbindPhone:
            if (reply.nResult != 0) {
                raise(EvtPhoneBindCheckValidCode, &reply.nResult);
            } else {
                ReqRemovePhoneBind(reply.strPhone);
            }
            break;
        default: break;
    }
}

void CPhoneLogic::ProcPhoneBindCheckPhoneCodeAck(Pack& pack) {
    Varnesk::SC_PHONEBIND_CHECKPHONE_ACK reply;
    pack.buffer >> reply;
    if (reply.nResult != kResultOk) {
        raise(EvtPhoneBindCheckPhone, &reply.nResult);
        return;
    }
    ReqGetValidCode(reply.strPhone, Varnesk::SmsOp_BindPhone, kCodeFlag);
}

void CPhoneLogic::ProcGetPhoneCodeBindStateAck(Pack& pack) {
    Varnesk::SC_GET_PHONEBIND_STATE_ACK reply;
    pack.buffer >> reply;
    bindState = reply.nState;
    bindPhoneNum = reply.nState != 0 ? reply.strPhone : std::string();
    raise(EvtPhoneBindState);
}

void CPhoneLogic::ProcPhoneCodeBindAck(Pack& pack) {
    std::int32_t result = 0;
    pack.buffer.ReadValue(result);
    ReqGetPhoneCodeBindResult();
    if (result == kResultOk) {
        ReqBindGetAward();
        return;
    }
    raise(EvtPhoneBindRlt, &result);
}

void CPhoneLogic::ProcBindGetAwardAck(Pack& pack) {
    Varnesk::SC_BIND_GETAWARD_ACK reply;
    pack.buffer >> reply;
    if (reply.nResult == kResultOk) CIndividual::Instance()->UpdateGameCurrency(reply.llGold);
    raise(EvtPhoneBindAwardRlt, &reply);
}

void CPhoneLogic::ProcPhoneCodeUnbindAck(Pack& pack) {
    Varnesk::SC_BIND_GETAWARD_ACK reply;
    pack.buffer >> reply;
    ReqGetPhoneCodeBindResult();
    raise(EvtPhoneUnbindRlt, &reply);
}

void CPhoneLogic::ProcSetPhoneLoginAck(Pack& pack) {
    Varnesk::SC_SET_PHONELOGIN_ACK reply;
    pack.buffer >> reply;
    ReqGetPhoneCodeBindResult();
    raise(EvtSetPhoneLoginRlt, &reply.nResult);
}

void CPhoneLogic::ProcCancelPhoneLoginAck(Pack& pack) {
    Varnesk::SC_CANCEL_PHONELOGIN_ACK reply;
    pack.buffer >> reply;
    ReqGetPhoneCodeBindResult();
    raise(EvtCancelPhoneLoginRlt, &reply.nResult);
}
