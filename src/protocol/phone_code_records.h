/// The login server's answers about validation codes sent by text message: a code was (or was not) sent to a
/// phone, and a code the player typed was (or was not) right. Registration and phone binding both use them.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/record_io.h"

namespace Varnesk {

/// 12037: the answer to a code request.
struct LC_GET_PHONEVALIDATECODE_ACK {
    std::string strPhone;
    std::int32_t nCode = 0;      // the code itself where the server hands it back (a development server does)
    std::int32_t nResult = 0;    // 0 = the code was sent
    std::int32_t nOperType = 0;  // Sms_Operator_Type
    std::int32_t nParam = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone, s.nCode, s.nResult, s.nOperType, s.nParam); }
};

/// 12040: the answer to a code check.
struct LC_CHECK_PHONEVALIDATECODE_ACK {
    std::string strPhone;
    std::string strParam1;
    std::uint32_t nResult = 0;  // 0 = the code was right
    std::string strParam2;
    std::uint8_t byParam3 = 0;
    std::uint32_t nOperType = 0;  // Sms_Operator_Type

    static auto FieldsOf(auto& s) {
        return std::tie(s.strPhone, s.strParam1, s.nResult, s.strParam2, s.byParam3, s.nOperType);
    }
};

}  // namespace Varnesk
