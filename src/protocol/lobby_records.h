/// Records of the lobby server: the lobby login, the player's own account record and the game-server list with
/// its games and rooms, and the store's products.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/record_io.h"

namespace Varnesk {

/// The lobby login request (51031).
struct CS_USERLOGIN_REQ {
    std::uint32_t nUserID = 0;
    std::string strSession;
    std::string strExtra1;
    std::string strExtra2;

    static auto FieldsOf(auto& s) { return std::tie(s.nUserID, s.strSession, s.strExtra1, s.strExtra2); }
};

/// The player's own account record (51034).
struct stLobbyUser {
    std::uint32_t nUserID = 0;
    std::uint32_t nParam1 = 0;
    std::uint32_t nParam2 = 0;
    std::uint16_t wHeadID = 0;
    std::uint8_t bySex = 0;
    // nVipParam1 to nVipParam3 lie in memory as the 20-byte VIP block: three u32, the level, three padding bytes
    // and a u32; the account logic overwrites them as one block.
    std::uint32_t nVipParam1 = 0;
    std::uint32_t nVipParam2 = 0;
    std::uint32_t nVipExpire = 0;  // seconds since the epoch
    std::uint8_t byVipLevel = 0;   // top bit set: expired
    std::uint32_t nVipParam3 = 0;
    std::uint32_t nCofferExpire = 0;
    std::uint8_t byCofferState = 0;  // 0 not opened, 1 expired, 2 active
    std::uint32_t nParam3 = 0;
    std::uint8_t byParam4 = 0;
    std::int64_t llGold = 0;
    std::int64_t llCofferGold = 0;
    float fGoldCurrency = 0;
    std::uint8_t bSecPwdSet = 0;
    std::string strNickName;  // GBK on the wire

    static constexpr std::size_t kVipBlockSize = 20;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nUserID, s.nParam1, s.nParam2, s.wHeadID, s.bySex, s.nVipParam1, s.nVipParam2, s.nVipExpire,
                        s.byVipLevel, s.nVipParam3, s.nCofferExpire, s.byCofferState, s.nParam3, s.byParam4, s.llGold,
                        s.llCofferGold, s.fGoldCurrency, s.bSecPwdSet, s.strNickName);
    }
};

static_assert(offsetof(stLobbyUser, nVipParam3) + sizeof(std::uint32_t) - offsetof(stLobbyUser, nVipParam1) ==
              stLobbyUser::kVipBlockSize);
static_assert(offsetof(stLobbyUser, byVipLevel) == offsetof(stLobbyUser, nVipParam1) + 12);

/// One room of a game server.
struct RoomInfo {
    std::int8_t byRoomID = 0;  // rooms sort by it, signed
    std::string strRoomName;   // GBK
    std::uint32_t nUserCount = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.byRoomID, s.strRoomName, s.nUserCount); }
};

/// The game a server runs.
struct GameInfo {
    std::uint16_t wGameID = 1;
    std::uint32_t nGameType = 0;
    std::string strParam0;
    std::string strParam1;
    std::string strChannelName;
    std::string strParam2;
    std::uint16_t wParam3 = 250;
    std::uint16_t wTableCount = 60;
    std::uint16_t wParam4 = 4;
    std::uint8_t byParam5 = 1;
    std::int64_t llBaseScore = 0;
    std::uint32_t nParam6 = 0;
    std::uint8_t byParam7 = 0;
    std::int16_t nSortOrder = 0;  // servers sort by it, signed
    std::uint32_t nParam8 = 0;
    std::uint32_t nParam9 = 0;
    std::uint32_t nParam10 = 0;
    std::string strParam11;
    std::string strParam12;

    static auto FieldsOf(auto& s) {
        return std::tie(s.wGameID, s.nGameType, s.strParam0, s.strParam1, s.strChannelName, s.strParam2, s.wParam3,
                        s.wTableCount, s.wParam4, s.byParam5, s.llBaseScore, s.nParam6, s.byParam7, s.nSortOrder,
                        s.nParam8, s.nParam9, s.nParam10, s.strParam11, s.strParam12);
    }
};

/// One game server of the game list.
struct GameTotalInfo {
    std::array<char, 16> szServerIP{};  // the address as text, padded with NUL bytes
    std::uint16_t wServerPort = 0;
    std::uint32_t nServerID = 0;
    std::uint32_t nParam = 0;
    GameInfo gameInfo;
    std::vector<RoomInfo> vecRooms;

    /// The address up to its first NUL; 16 bytes without one are a 16-character address.
    std::string ServerIP() const {
        std::size_t length = 0;
        while (length < szServerIP.size() && szServerIP[length] != 0)
            ++length;
        return std::string(szServerIP.data(), length);
    }

    static auto FieldsOf(auto& s) {
        return std::tie(s.szServerIP, s.wServerPort, s.nServerID, s.nParam, s.gameInfo, s.vecRooms);
    }
};

/// One store product (51057).
struct PL_PHONE_IOS_SINGLE_RECHARGEINFO {
    std::string strProductID;
    std::uint32_t nProductType = 0;
    float fPrice = 0;
    std::uint32_t nCount = 0;
    std::string strIcon;

    static auto FieldsOf(auto& s) { return std::tie(s.strProductID, s.nProductType, s.fPrice, s.nCount, s.strIcon); }
};

}  // namespace Varnesk
