/// Records of the day ranking and of the matches that the game server runs (the weekly match and the round
/// match), as they travel. Names arrive in GBK; the readers of the client convert them before keeping them.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/record_io.h"

namespace Varnesk {

/// One row of the day ranking (16070).
struct WEEKQUALIFICATION_USER_ORDER_DATA {
    std::int32_t nUserID = 0;
    std::int32_t nScore = 0;
    std::string strNickName;
    std::int32_t nParam1 = 0;
    std::uint16_t wParam2 = 0;
    std::uint8_t byParam3 = 0;
    std::uint8_t byParam4 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nUserID, s.nScore, s.strNickName, s.nParam1, s.wParam2, s.byParam3, s.byParam4);
    }
};

/// The player's own day value (16074, and the tail of 16070).
struct GC_DAYRANKING_MYDATA {
    std::int32_t nServerID = 0;
    std::int32_t nParam1 = 0;
    std::int32_t nDayValue = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nServerID, s.nParam1, s.nDayValue); }
    static constexpr int kBytes = 12;
};

/// The day ranking (16070): the rows, a byte, then the player's own value as 16074 carries it.
struct GC_GET_DAYRANKING_ACK {
    std::int32_t nServerID = 0;
    std::vector<WEEKQUALIFICATION_USER_ORDER_DATA> vecRank;
    std::uint8_t byParam = 0;
    GC_DAYRANKING_MYDATA myData;

    static auto FieldsOf(auto& s) { return std::tie(s.nServerID, s.vecRank, s.byParam, s.myData); }
};

/// Why the server refused a join (17025); 0 is a join.
enum NoCheat_JoinGame_Reason : std::int32_t {
    JoinGame_Ok = 0,
    JoinGame_GameCurrency = 1,
    JoinGame_GameCurrencyOver = 2,
    JoinGame_TimeOutKick = 3,
    JoinGame_GainOver = 4,
    JoinGame_HonorLevel = 5,
    JoinGame_VipLevel = 6,
    JoinGame_MatchScore = 7,
    JoinGame_OverGameCount = 8,
    JoinGame_NoWeekQualification = 9,
    JoinGame_Trial = 10,
};

/// The answer to a cancelled join (17027).
enum NoCheat_CancelJoinGame_Result : std::int32_t {
    CancelJoinGame_Ok = 0,
};

/// One row of a match ranking.
struct MatchScoreRankInfo {
    std::int32_t nUserID = 0;
    std::string strNickName;
    std::int32_t nScore = 0;
    std::int32_t nWinCount = 0;
    std::int32_t nCount2 = 0;
    std::int32_t nCount3 = 0;
    std::uint16_t wParam1 = 0;
    std::uint8_t byParam2 = 0;
    std::uint8_t byParam3 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nUserID, s.strNickName, s.nScore, s.nWinCount, s.nCount2, s.nCount3, s.wParam1, s.byParam2,
                        s.byParam3);
    }
};

/// The live ranking (17039).
struct GC_GET_CURSCORERANK_ACK {
    std::int32_t nServerID = 0;
    std::vector<MatchScoreRankInfo> vecRank;

    static auto FieldsOf(auto& s) { return std::tie(s.nServerID, s.vecRank); }
};

/// A ranking of an earlier match (17041) and the result of the last one (17057).
struct GC_MATCH_HISTORY_RANK_ACK {
    std::int32_t nServerID = 0;
    std::uint8_t byParam1 = 0;
    std::uint8_t byParam2 = 0;
    std::int32_t nParam3 = 0;
    std::int64_t llParam4 = 0;
    std::int64_t llRankDate = 0;  // seconds
    std::vector<MatchScoreRankInfo> vecRank;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nServerID, s.byParam1, s.byParam2, s.nParam3, s.llParam4, s.llRankDate, s.vecRank);
    }
};

/// One day champion (17043).
struct GC_NOCHEAT_MATCH_GETFIRST {
    std::int32_t nUserID = 0;
    std::string strNickName;
    std::int32_t nParam1 = 0;
    std::int64_t llParam2 = 0;
    std::int64_t llParam3 = 0;
    std::int32_t nParam4 = 0;
    std::int32_t nParam5 = 0;
    std::int32_t nParam6 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nUserID, s.strNickName, s.nParam1, s.llParam2, s.llParam3, s.nParam4, s.nParam5, s.nParam6);
    }
};

/// The day champions (17043).
struct GC_DAYKEMP_INFO {
    std::uint16_t wCount = 0;
    std::int32_t nServerID = 0;
    std::vector<GC_NOCHEAT_MATCH_GETFIRST> vecKemp;

    static auto FieldsOf(auto& s) { return std::tie(s.wCount, s.nServerID, s.vecKemp); }
};

/// One award of the award table.
struct CHALLENGE_DAYAWARDINFO {
    std::uint16_t wParam1 = 0;
    std::int32_t nYuanBao = 0;
    std::int64_t llBean = 0;
    std::int32_t nPhoneFee = 0;
    std::int32_t nParam2 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.wParam1, s.nYuanBao, s.llBean, s.nPhoneFee, s.nParam2); }
};

/// A rank and its award (17037).
struct MATCH_RANK_AWARD {
    std::int32_t nRank = 0;
    CHALLENGE_DAYAWARDINFO award;

    static auto FieldsOf(auto& s) { return std::tie(s.nRank, s.award); }
};

/// The award table (17037).
struct GC_NOCHEAT_MATCH_AWARDINFO {
    std::int32_t nServerID = 0;
    std::vector<MATCH_RANK_AWARD> vecAward;

    static auto FieldsOf(auto& s) { return std::tie(s.nServerID, s.vecAward); }
};

/// One award that the player earned (17048).
struct GC_CHALLENGE_GETDAYAWARDINFO {
    std::int32_t nAwardID = 0;
    std::int32_t nAwardTime = 0;  // seconds since the epoch
    std::int32_t nParam1 = 0;
    std::int32_t nParam2 = 0;
    std::int32_t nParam3 = 0;
    std::int32_t nParam4 = 0;
    std::uint8_t byGot = 0;  // bit 0: claimed already
    std::int32_t nAwardRank = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nAwardID, s.nAwardTime, s.nParam1, s.nParam2, s.nParam3, s.nParam4, s.byGot, s.nAwardRank);
    }
};

/// The player's awards (17048).
struct GC_GET_MYAWARDINFO_ACK {
    std::vector<GC_CHALLENGE_GETDAYAWARDINFO> vecAward;
    std::uint8_t byParam = 0;
    std::int32_t nServerID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.vecAward, s.byParam, s.nServerID); }
};

/// A claim of one award (17045).
struct CG_GET_MYAWARD_CONCRETE_REQ {
    std::int32_t nServerID = 0;
    std::int32_t nUserID = 0;
    std::int32_t nAwardID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nServerID, s.nUserID, s.nAwardID); }
};

/// The answer to a claim (17046); result 0 is a claim paid.
struct GC_GET_MYAWARD_CONCRETE_ACK {
    std::int32_t nServerID = 0;
    std::int32_t nResult = 0;
    std::int32_t nParam1 = 0;
    std::int32_t nParam2 = 0;
    std::int64_t llGameCurrency = 0;
    std::int64_t llYuanBao = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nServerID, s.nResult, s.nParam1, s.nParam2, s.llGameCurrency, s.llYuanBao);
    }
};

/// The player's contact for his awards (17049).
struct CS_UPDATE_MATCHUSER_INFO {
    std::int32_t nUserID = 0;
    std::string strName;  // GBK
    std::string strPhone;

    static auto FieldsOf(auto& s) { return std::tie(s.nUserID, s.strName, s.strPhone); }
};

/// The answer to a changed contact (17050); a result other than 0 means saved.
struct GC_UPDATE_MATCHUSER_INFO_ACK {
    std::int32_t nServerID = 0;
    std::uint8_t byResult = 0;
    std::int32_t nParam1 = 0;
    std::string strName;
    std::string strPhone;

    static auto FieldsOf(auto& s) { return std::tie(s.nServerID, s.byResult, s.nParam1, s.strName, s.strPhone); }
};

/// When the next award is paid (17044).
struct GC_NEXTMATCH_TIME {
    std::uint16_t wParam1 = 0;
    std::int32_t nServerID = 0;
    std::int64_t llParam2 = 0;
    std::int64_t llParam3 = 0;
    std::int32_t nAwardCountDown = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.wParam1, s.nServerID, s.llParam2, s.llParam3, s.nAwardCountDown);
    }
};

/// Whether the player may take part in the weekly match (17054).
struct GC_SEARCH_WEEKQUA_ACK {
    std::uint16_t wParam1 = 0;
    std::int32_t nServerID = 0;
    std::int32_t nQualified = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.wParam1, s.nServerID, s.nQualified); }
};

/// The player's live match data (17056).
struct GC_MATCH_UPDATE_MYGAMEDATA {
    std::int32_t nServerID = 0;
    std::int32_t nUserID = 0;
    std::string strNickName;
    std::int32_t nScore = 0;
    std::int32_t nWinCount = 0;
    std::int32_t nCount2 = 0;
    std::int32_t nCount3 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nServerID, s.nUserID, s.strNickName, s.nScore, s.nWinCount, s.nCount2, s.nCount3);
    }
};

}  // namespace Varnesk
