/// The notices that the client builds for itself when a connection opens, fails or breaks; they wait in the
/// receive queue beside the servers' messages but never go on the wire.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/record_io.h"

namespace Varnesk {

/// 51524: a connect attempt ended.
struct CC_CONNECT {
    std::int32_t nErrorCode = 0;    // 0 connected
    std::string strText;            // "Ok", or the client's error text
    std::int64_t llConnection = 0;  // which network client reported it

    static auto FieldsOf(auto& s) { return std::tie(s.nErrorCode, s.strText, s.llConnection); }
};

/// 51525: an established connection broke.
struct CC_DISCONNECT {
    std::int64_t llConnection = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.llConnection); }
};

}  // namespace Varnesk
