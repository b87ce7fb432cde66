/// Records of the allowance for a player who has run short (game connection) and of the broadcast bulletins. Each
/// lists its fields once, in wire order.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/record_io.h"

namespace Varnesk {

/// The allowance on offer (15088): nine 32-bit numbers.
struct GC_GETBASELIVEING_ACK {
    std::int32_t nLivingParam1 = 0;
    std::int32_t nLivingParam2 = 0;
    std::int32_t nLivingState = 0;  // 0 claimable now, 1 a phone must be bound first, other: nothing to show
    std::int32_t nOtherAward1 = 0;
    std::int32_t nOtherAward2 = 0;
    std::int32_t nAward = 0;
    std::int32_t nTotalTimes = 0;
    std::int32_t nTakenTimes = 0;
    std::int32_t nLivingParam3 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nLivingParam1, s.nLivingParam2, s.nLivingState, s.nOtherAward1, s.nOtherAward2, s.nAward,
                        s.nTotalTimes, s.nTakenTimes, s.nLivingParam3);
    }
};

/// The allowance paid out (15090).
struct GC_GETBASELIVEING_CURRENCY_ACK {
    std::int32_t nParam1 = 0;
    std::int32_t nParam2 = 0;
    std::int32_t nResult = 0;  // 0 paid
    std::int64_t llGameCurrency = 0;
    std::int32_t nParam3 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nParam1, s.nParam2, s.nResult, s.llGameCurrency, s.nParam3); }
};

/// One broadcast bulletin (13075); the text is GBK on the wire and UTF-8 once received.
struct BROADCAST_BULLETIN {
    std::int32_t nOrderKey = 0;
    std::int32_t nBulletinParam = 0;
    std::string strText;

    static auto FieldsOf(auto& s) { return std::tie(s.nOrderKey, s.nBulletinParam, s.strText); }
};

}  // namespace Varnesk
