/// The phone functions of an account: validation codes, binding a number and removing the binding, logging in
/// with the bound number, the award for a new binding, and the binding state. Several replies lead straight to the
/// next request, so a binding or a removal runs as a fixed chain of messages that a page only starts; the number
/// sent at each step is the one in the reply before it, never one remembered here. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "net/wire/pack.h"
#include "protocol/account_records.h"

class CPhoneLogic {
public:
    static CPhoneLogic* Instance();

    CPhoneLogic(const CPhoneLogic&) = delete;
    CPhoneLogic& operator=(const CPhoneLogic&) = delete;

    // Requests.
    void ReqGetValidCode(const std::string& phone, Varnesk::Sms_Operator_Type type, char flag);
    void ReqCheckPhoneValidCode(const std::string& phone, std::uint32_t code, Varnesk::Sms_Operator_Type type);
    void ReqPhoneBindCheckPhonecode(const std::string& phone);
    void ReqGetPhoneCodeBindResult();
    void ReqPhoneCodeBind(const std::string& phone);
    void ReqBindGetAward();
    void ReqRemovePhoneBind(const std::string& phone);
    void ReqSetUsePhoneLogin();
    void ReqCancelUsePhoneLogin();

    // The state of the last binding-state reply.
    bool IsBindPhone() const { return bindState != 0; }
    bool IsUsingPhoneLogin() const { return (bindState & Varnesk::kBindStatePhoneLogin) != 0; }
    std::string GetBindingPhoneNum() const { return bindPhoneNum; }

    /// 1 when the message was one of the phone replies and has been handled, else 0.
    int ProcNetMessage(Pack& pack);

private:
    CPhoneLogic() = default;

    void ProcPhoneCodeGetValidCodeAck(Pack& pack);
    void ProcCheckPhoneValidCodeAck(Pack& pack);
    void ProcPhoneBindCheckPhoneCodeAck(Pack& pack);
    void ProcGetPhoneCodeBindStateAck(Pack& pack);
    void ProcPhoneCodeBindAck(Pack& pack);
    void ProcBindGetAwardAck(Pack& pack);
    void ProcPhoneCodeUnbindAck(Pack& pack);
    void ProcSetPhoneLoginAck(Pack& pack);
    void ProcCancelPhoneLoginAck(Pack& pack);

    std::int32_t bindState = 0;
    std::string bindPhoneNum;
};
