/// The smaller message bodies that the dispatcher reads itself, each with its fields listed once in wire order,
/// as the larger records are. Fields that the client reads but has no use for keep a plain name.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/game_records.h"
#include "protocol/lobby_records.h"
#include "protocol/record_io.h"

namespace Varnesk {

/// 51034: the lobby login reply.
struct SC_USERLOGIN_ACK {
    std::int32_t nParam = 0;
    std::int32_t nResult = 0;
    stLobbyUser user;

    static auto FieldsOf(auto& s) { return std::tie(s.nParam, s.nResult, s.user); }
};

/// An unfinished game of 11575.
struct BROKEN_GAME_INFO {
    std::uint16_t wGameID = 0;
    std::uint32_t nServerID = 0;
    std::uint8_t byRoomID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.wGameID, s.nServerID, s.byRoomID); }
};

/// 51038: the game-server login reply.
struct GC_LOGIN_ACK {
    std::int32_t nResult = 0;
    std::int32_t nUserID = 0;
    stGameData gameData;
    std::uint32_t nServerID = 0;
    std::uint8_t byRoomID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nResult, s.nUserID, s.gameData, s.nServerID, s.byRoomID); }
};

/// 51042: the quick-join reply.
struct GC_FASTJOIN_GAME_ACK {
    std::uint8_t byRoomID = 0;
    std::uint32_t nResult = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.byRoomID, s.nResult); }
};

/// 13025: the users of a room.
struct GC_ROOM_USERLIST {
    std::uint8_t byRoomID = 0;
    std::vector<stGameUser> vecUsers;

    static auto FieldsOf(auto& s) { return std::tie(s.byRoomID, s.vecUsers); }
};

/// One changed attribute of 13028.
struct stAttr {
    std::uint8_t byAttrID = 0;  // EUserAttr
    std::int32_t nValue = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.byAttrID, s.nValue); }
};

enum EUserAttr : std::uint8_t {
    UserAttr_GameMoney = 1,
    UserAttr_Score = 2,
    UserAttr_Status = 3,
    UserAttr_Wins = 4,
    UserAttr_Losses = 5,
    UserAttr_Draws = 6,
};

/// 13028: attributes of a room user changed.
struct GC_UPDATE_USERINFO {
    std::uint32_t nUserID = 0;
    std::vector<stAttr> vecAttrs;

    static auto FieldsOf(auto& s) { return std::tie(s.nUserID, s.vecAttrs); }
};

/// 13035: a user sat down.
struct GC_ENTER_TABLE {
    stUserData user;
    stGameData game;
    std::uint8_t byTableID = 0;
    std::uint8_t byParam = 0;
    std::uint8_t byFlag = 0;  // 1: ignored

    static auto FieldsOf(auto& s) { return std::tie(s.user, s.game, s.byTableID, s.byParam, s.byFlag); }
};

/// 13037: a user left his table.
struct GC_LEAVE_TABLE {
    std::uint32_t nUserID = 0;
    std::uint8_t byParam = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nUserID, s.byParam); }
};

/// 13033: the reply to taking a seat.
struct GC_ENTER_TABLE_ACK {
    std::int32_t nResult = 0;  // 0 seated, 1 seated as onlooker, above 1 refused
    std::int32_t nParam1 = 0;
    std::int32_t nParam2 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nResult, s.nParam1, s.nParam2); }
};

/// 13047: a chat line at the table.
struct GC_CHAT {
    std::uint32_t nSenderID = 0;
    std::uint32_t nParam1 = 0;
    std::string strText;
    std::uint32_t nParam2 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nSenderID, s.nParam1, s.strText, s.nParam2); }
};

/// 13052: the player was sent away from the table by another.
struct GC_KICK_BY_USER {
    std::uint32_t nUserID = 0;
    std::string strNickName;  // GBK

    static auto FieldsOf(auto& s) { return std::tie(s.nUserID, s.strNickName); }
};

/// 13051: the result of sending another player away.
struct GC_KICK_USER_ACK {
    std::uint32_t nResult = 0;
    std::uint32_t nParam = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nResult, s.nParam); }
};

/// 14031: the result of an exchange into game money.
struct SC_EXCHANGE_GOLDCURRENCY_ACK {
    std::uint8_t byResult = 0;
    std::uint8_t byParam = 0;
    std::uint32_t nParam = 0;
    std::int64_t llGameCurrency = 0;
    float fGoldCurrency = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.byResult, s.byParam, s.nParam, s.llGameCurrency, s.fGoldCurrency);
    }
};

/// 51055: the result of a store receipt.
struct SC_IOS_VERIFYRECEIPT_ACK {
    std::int32_t nResult = 0;
    std::string strParam;
    std::int32_t nKind = 0;  // 1 game money, 2 gold
    std::uint32_t nParam = 0;
    std::int64_t llGameCurrency = 0;
    float fGoldCurrency = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nResult, s.strParam, s.nKind, s.nParam, s.llGameCurrency, s.fGoldCurrency);
    }
};

/// 51046: the player's counts and best hand.
struct GC_GAIN_BESTFAN {
    std::int32_t nWins = 0;
    std::int32_t nLosses = 0;
    std::int32_t nDraws = 0;
    std::int32_t nBestPoint = 0;
    std::string strBestInfo;

    static auto FieldsOf(auto& s) { return std::tie(s.nWins, s.nLosses, s.nDraws, s.nBestPoint, s.strBestInfo); }
};

/// 12033: whether a phone number is free for registration.
struct LC_CHECK_PHONENUMBER_ACK {
    std::string strPhone;
    std::int32_t nResult = 0;  // 0 free

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone, s.nResult); }
};

/// 12036: ask for a validation code by text message.
struct CL_GET_PHONEVALIDATECODE_REQ {
    std::string strPhone;
    std::int32_t nPurpose = 0;
    std::uint8_t byParam = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.strPhone, s.nPurpose, s.byParam); }
};

/// 12044: the registration result.
struct LC_REG_ACK {
    std::int32_t nResult = 0;
    std::int32_t nParam = 0;
    std::uint8_t byParam = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nResult, s.nParam, s.byParam); }
};

}  // namespace Varnesk
