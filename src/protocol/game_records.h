/// Records of the game server: its login request, the players of a room and a table, table states and the
/// match information.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/record_io.h"

namespace Varnesk {

/// A player's status in the room and at the table; above 2 he is seated at a table.
enum EUserStatus : std::uint32_t {
    UserStatus_Ready = 4,
    UserStatus_Playing = 5,
    UserStatus_InGame = 7,
};
inline constexpr std::uint32_t kLastStatusWithoutSeat = 2;

/// The game-server login request (51037).
struct CG_LOGIN_REQ {
    std::uint8_t byRoomID = 0;
    std::string strSession;
    std::string strExtra1;

    static auto FieldsOf(auto& s) { return std::tie(s.byRoomID, s.strSession, s.strExtra1); }
};

/// The user part of a room or table user.
struct stUserData {
    std::uint32_t nUserID = 0;
    std::uint32_t nParam1 = 0;
    std::uint32_t nParam2 = 0;
    std::uint16_t wHeadID = 0;
    std::uint8_t bySex = 0;
    std::uint32_t nVipParam1 = 0;
    std::uint32_t nVipParam2 = 0;
    std::uint32_t nVipExpire = 0;
    std::uint8_t byVipLevel = 0;  // top bit set: expired
    std::uint32_t nParam3 = 0;
    std::uint8_t byParam4 = 0;
    std::int64_t llGold = 0;
    std::string strNickName;  // GBK on the wire

    static auto FieldsOf(auto& s) {
        return std::tie(s.nUserID, s.nParam1, s.nParam2, s.wHeadID, s.bySex, s.nVipParam1, s.nVipParam2, s.nVipExpire,
                        s.byVipLevel, s.nParam3, s.byParam4, s.llGold, s.strNickName);
    }
};

/// The game part of a room or table user.
struct stGameData {
    std::uint32_t nStatus = 0;  // EUserStatus
    std::uint8_t byTableID = 0;
    std::uint8_t byChairID = 0;  // the server's chair
    std::uint32_t nScore = 0;
    std::uint32_t nWinCount = 0;
    std::uint32_t nLoseCount = 0;
    std::uint32_t nDrawCount = 0;
    std::uint32_t nGameParam = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nStatus, s.byTableID, s.byChairID, s.nScore, s.nWinCount, s.nLoseCount, s.nDrawCount,
                        s.nGameParam);
    }
};

/// A room or table user: the user part, then the game part. A stored copy never keeps a flag byte of 128 or more.
struct stGameUser : stUserData, stGameData {
    stGameUser() = default;
    // Built empty, then assigned, so that a copy follows the flag-byte rule too.
    // NOLINTNEXTLINE(bugprone-copy-constructor-init)
    stGameUser(const stGameUser& other) : stUserData(), stGameData() { *this = other; }
    stGameUser& operator=(const stGameUser& other) {
        static_cast<stUserData&>(*this) = other;
        static_cast<stGameData&>(*this) = other;
        if (byParam4 & kFlagTopBit) byParam4 = 0;
        return *this;
    }

    static constexpr std::uint8_t kFlagTopBit = 0x80;

    static auto FieldsOf(auto& s) { return std::tie(AsPart<stUserData>(s), AsPart<stGameData>(s)); }
};

/// One table's state (13029).
struct stTableStaus {
    std::uint8_t byTableID = 0;
    std::uint8_t byStatus = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.byTableID, s.byStatus); }
};

/// The match information (17030).
struct GC_NOCHEAT_MATCH_INFO {
    std::uint32_t nServerID = 0;
    std::uint32_t nMatchType = 0;  // 1 round match, 2 weekly match
    std::int64_t llStartTime = 0;
    std::int64_t llEndTime = 0;
    std::uint8_t byParam1 = 0;
    std::uint8_t byParam2 = 0;
    std::uint32_t nParam3 = 0;
    std::uint32_t nParam4 = 0;
    std::string strParam5;  // contact name
    std::string strPhone;   // contact phone
    std::string strParam6;
    std::uint32_t nParam7 = 0;  // award count-down, seconds
    std::int64_t llParam8 = 0;  // begin of the match day
    std::int64_t llParam9 = 0;  // end of the match day
    std::string strParam10;     // URL of the match picture
    std::int64_t llServerTime = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nServerID, s.nMatchType, s.llStartTime, s.llEndTime, s.byParam1, s.byParam2, s.nParam3,
                        s.nParam4, s.strParam5, s.strPhone, s.strParam6, s.nParam7, s.llParam8, s.llParam9,
                        s.strParam10, s.llServerTime);
    }
};

}  // namespace Varnesk
