/// Records of the player's own account on the lobby connection: the strong box, the VIP block, the profile change,
/// the VIP purchase, the second password, and the phone binding with its validation codes. Each lists its fields
/// once, in wire order; the VIP block alone is read and written as one 20-byte run.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "protocol/record_io.h"

namespace Varnesk {

/// The strong box and the money on hand (14025): 30 bytes.
struct stBankData {
    std::uint32_t nCofferParam1 = 0;
    std::uint32_t nCofferExpire = 0;  // seconds since the epoch
    std::uint8_t byCofferState = 0;   // ECofferState
    std::int64_t llGold = 0;
    std::int64_t llCofferGold = 0;
    std::uint32_t nCofferParam2 = 0;
    std::uint8_t bSecPwdSet = 0;  // non-zero: the second password exists

    static constexpr std::size_t kWireSize = 30;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nCofferParam1, s.nCofferExpire, s.byCofferState, s.llGold, s.llCofferGold, s.nCofferParam2,
                        s.bSecPwdSet);
    }
};

enum ECofferState : std::uint8_t {
    CofferState_NotOpened = 0,
    CofferState_Expired = 1,
    CofferState_Active = 2,
};

/// The VIP block: three words, the level byte, three bytes of padding and a word, 20 bytes in all. The level reads
/// as a signed number: 1 to 7 an active level, -1 to -7 an expired VIP of that level, 0 none.
struct stVipData {
    std::uint32_t nVipParam1 = 0;
    std::uint32_t nVipParam2 = 0;
    std::uint32_t nVipExpire = 0;  // seconds since the epoch
    std::uint8_t byVipLevel = 0;   // top bit set: expired
    std::uint32_t nVipParam3 = 0;

    static constexpr std::size_t kWireSize = 20;
    static constexpr std::size_t kLevelOffset = 12;
    static constexpr std::size_t kParam3Offset = 16;

    /// VIP counts as present when either of the first two words is set.
    bool IsPresent() const { return nVipParam1 != 0 || nVipParam2 != 0; }

    std::array<std::uint8_t, kWireSize> ToBytes() const {
        std::array<std::uint8_t, kWireSize> bytes{};
        std::memcpy(bytes.data(), &nVipParam1, 4);
        std::memcpy(bytes.data() + 4, &nVipParam2, 4);
        std::memcpy(bytes.data() + 8, &nVipExpire, 4);
        bytes[kLevelOffset] = byVipLevel;
        std::memcpy(bytes.data() + kParam3Offset, &nVipParam3, 4);
        return bytes;
    }
    static stVipData FromBytes(const std::array<std::uint8_t, kWireSize>& bytes) {
        stVipData vip;
        std::memcpy(&vip.nVipParam1, bytes.data(), 4);
        std::memcpy(&vip.nVipParam2, bytes.data() + 4, 4);
        std::memcpy(&vip.nVipExpire, bytes.data() + 8, 4);
        vip.byVipLevel = bytes[kLevelOffset];
        std::memcpy(&vip.nVipParam3, bytes.data() + kParam3Offset, 4);
        return vip;
    }
};

/// The block is taken whole or not at all: a body too short for it leaves the record as it was.
inline void ReadField(CBuffer& buffer, stVipData& vip) {
    if (buffer.UnreadLength() < static_cast<int>(stVipData::kWireSize)) return;
    std::array<std::uint8_t, stVipData::kWireSize> bytes{};
    buffer.Read(bytes.data(), static_cast<std::int16_t>(bytes.size()));
    vip = stVipData::FromBytes(bytes);
}
inline void WriteField(CBuffer& buffer, const stVipData& vip) {
    const auto bytes = vip.ToBytes();
    buffer.AddToBuf(bytes.data(), static_cast<int>(bytes.size()));
}

// Requests ------------------------------------------------------------------------------------------------------

/// 51043: a new sex, nickname and head.
struct CS_MODIFY_USERINFO_REQ {
    std::uint8_t bySex = 0;
    std::string strNickName;  // as the caller passes it; the profile page passes GBK
    std::int16_t nHeadID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.bySex, s.strNickName, s.nHeadID); }
};

/// What a purchase is paid with.
enum ECurrencyKind : std::uint8_t {
    CurrencyKind_Game = 0,
    CurrencyKind_Premium = 1,
};

/// 15024: buying or renewing VIP.
struct CS_VIP_PAY_REQ {
    std::uint8_t byMonths = 0;  // 1 or 3
    std::uint8_t byCurrencyKind = 0;
    std::uint8_t byRenewal = 0;  // 1 when the player already has a VIP level
    std::string strPwdDigest;

    static auto FieldsOf(auto& s) { return std::tie(s.byMonths, s.byCurrencyKind, s.byRenewal, s.strPwdDigest); }
};

/// 15028: the second password made, with what proves the owner later.
struct CS_CREATE_SEPASSWD {
    std::string strPwdDigest;
    std::string strPaperKind;
    std::string strPaperNo;
    std::string strQuestion;
    std::string strAnswerText;

    static auto FieldsOf(auto& s) {
        return std::tie(s.strPwdDigest, s.strPaperKind, s.strPaperNo, s.strQuestion, s.strAnswerText);
    }
};

/// 15039: the second password changed; the old digest is never sent.
struct CS_CHANGE_SEPWD {
    std::string strOldPwdDigest;
    std::string strPwdDigest;
    std::string strPaperKind;
    std::string strPaperNo;
    std::string strQuestion;
    std::string strAnswerText;

    static auto FieldsOf(auto& s) {
        return std::tie(s.strOldPwdDigest, s.strPwdDigest, s.strPaperKind, s.strPaperNo, s.strQuestion,
                        s.strAnswerText);
    }
};

/// 14026: the strong box renewed.
struct CS_COFFER_RENEWAL_REQ {
    std::uint8_t byMonths = 0;  // 1 or 3
    std::uint8_t byCurrencyKind = 0;
    std::string strPwdDigest;

    static auto FieldsOf(auto& s) { return std::tie(s.byMonths, s.byCurrencyKind, s.strPwdDigest); }
};

enum ECofferOperation : std::uint8_t {
    CofferOp_Store = 0,
    CofferOp_TakeActive = 1,
    CofferOp_TakeExpired = 2,
};

/// 14028: money moved into or out of the strong box.
struct CS_COFFER_OPTION_REQ {
    std::uint8_t byOperation = 0;  // ECofferOperation
    std::int64_t llAmount = 0;
    std::string strPwdDigest;

    static auto FieldsOf(auto& s) { return std::tie(s.byOperation, s.llAmount, s.strPwdDigest); }
};

// Replies -------------------------------------------------------------------------------------------------------

/// 15025: the VIP purchase.
struct SC_VIP_PAY_ACK {
    std::int8_t byResult = 0;
    std::int64_t llGameCurrency = 0;
    float fGoldCurrency = 0;
    stVipData vipData;
    std::int8_t byParam1 = 0;
    std::int8_t byParam2 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.byResult, s.llGameCurrency, s.fGoldCurrency, s.vipData, s.byParam1, s.byParam2);
    }
};

/// 15029: the second password made.
struct SC_CREATE_SEPASSWD_ACK {
    std::int8_t byResult = 0;
    std::int32_t nAward = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.byResult, s.nAward); }
};

/// 15038: the profile changed.
struct SC_CHANGE_NICKNAME_ACK {
    std::int8_t byResult = 0;
    std::uint8_t bySex = 0;
    std::string strNickName;  // GBK
    std::int16_t nHeadID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.byResult, s.bySex, s.strNickName, s.nHeadID); }
};

/// 14027: the strong box renewed.
struct SC_COFFER_RENEWAL_ACK {
    std::uint8_t byResult = 0;
    std::int64_t llGameCurrency = 0;
    std::uint32_t nParam1 = 0;
    std::uint32_t nParam2 = 0;
    std::uint8_t byParam3 = 0;
    std::uint8_t byParam4 = 0;
    std::int32_t nAward = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.byResult, s.llGameCurrency, s.nParam1, s.nParam2, s.byParam3, s.byParam4, s.nAward);
    }
};

/// 14029: money moved into or out of the strong box.
struct SC_COFFER_OPTION_ACK {
    std::uint8_t byResult = 0;
    std::uint8_t byParam1 = 0;
    std::int64_t llGameCurrency = 0;
    std::int64_t llParam2 = 0;
    std::int32_t nParam3 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.byResult, s.byParam1, s.llGameCurrency, s.llParam2, s.nParam3); }
};

// The phone binding ---------------------------------------------------------------------------------------------

/// What a validation code is for.
enum Sms_Operator_Type : std::int32_t {
    SmsOp_Register = 1,
    SmsOp_BindPhone = 2,
    SmsOp_UnbindPhone = 3,
};

/// A request whose body is one phone number (15063, 15067, 15072, 15076, 15080).
struct CS_PHONE_NUMBER_REQ {
    std::string strPhone;

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone); }
};

/// 12036 as the account's phone functions send it: the number, what the code is for, and a flag.
struct CL_GET_VALIDCODE_REQ {
    std::string strPhone;
    std::int32_t nOperType = 0;
    std::uint8_t byFlag = 1;

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone, s.nOperType, s.byFlag); }
};

/// 12037: whether a code was sent.
struct LC_GET_PHONEVALIDATECODE_ACK {
    std::string strPhone;
    std::int32_t nParam1 = 0;
    std::int32_t nResult = 0;  // 0: the code was sent
    std::int32_t nOperType = 0;
    std::int32_t nParam2 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone, s.nParam1, s.nResult, s.nOperType, s.nParam2); }
};

/// 12038: the typed code, checked.
struct CL_CHECK_PHONEVALIDATECODE_REQ {
    std::string strPhone;
    std::uint32_t nCode = 0;
    std::int32_t nOperType = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone, s.nCode, s.nOperType); }
};

/// 12040: whether the code was right.
struct LC_CHECK_PHONEVALIDATECODE_ACK {
    std::string strPhone;
    std::string strParam1;
    std::uint32_t nResult = 0;  // 0: the code was right
    std::string strParam2;
    std::uint8_t byParam3 = 0;
    std::uint32_t nOperType = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.strPhone, s.strParam1, s.nResult, s.strParam2, s.byParam3, s.nOperType);
    }
};

/// 15064: whether the number may be bound.
struct SC_PHONEBIND_CHECKPHONE_ACK {
    std::string strPhone;
    std::int32_t nResult = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone, s.nResult); }
};

/// Binding states: 0 no phone; any other value a bound phone; this bit set, logging in with it is on.
inline constexpr std::int32_t kBindStatePhoneLogin = 2;

/// 15066: the binding state.
struct SC_GET_PHONEBIND_STATE_ACK {
    std::int32_t nState = 0;
    std::string strPhone;

    static auto FieldsOf(auto& s) { return std::tie(s.nState, s.strPhone); }
};

/// 15070 and 15073: the award for a binding, or the removal of one.
struct SC_BIND_GETAWARD_ACK {
    std::int32_t nResult = 0;
    std::int64_t llAward = 0;
    std::int64_t llGold = 0;  // the player's new game currency

    static auto FieldsOf(auto& s) { return std::tie(s.nResult, s.llAward, s.llGold); }
};

/// 15077: logging in with the phone switched on.
struct SC_SET_PHONELOGIN_ACK {
    std::int32_t nResult = 0;
    std::string strParam;

    static auto FieldsOf(auto& s) { return std::tie(s.nResult, s.strParam); }
};

/// 15081: logging in with the phone switched off.
struct SC_CANCEL_PHONELOGIN_ACK {
    std::int32_t nResult = 0;
    std::string strParam1;
    std::int32_t nParam2 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nResult, s.strParam1, s.nParam2); }
};

}  // namespace Varnesk
