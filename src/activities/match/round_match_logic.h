/// Everything the client knows about the match of the game server it is on (the weekly match, and the round
/// match that speaks the same messages): the match description, the match phase and the player's join state,
/// the live or history ranking with the player's own entry, the day champions, the award table with its texts,
/// the player's awards, and the texts of the match screens. It sends every match request. The match messages
/// fill it; the match panels and the table scenes read it. Lives for the process; main thread only.
///
/// Each state change is announced even when the value stays the same (hub-B 47 for the phase, 48 for the join
/// state), so a screen may redraw from any of them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/support/property.h"
#include "core/texts/key_file.h"

class CRoundMatchLogic {
public:
    struct STMatchInfo {
        std::int32_t nServerID = 0;
        std::int32_t nMatchType = 0;
        std::int64_t llStartTime = 0;  // seconds
        std::int64_t llEndTime = 0;
        std::uint8_t byParam1 = 0;
        std::uint8_t byParam2 = 0;
        std::int32_t nParam3 = 0;
        std::int32_t nParam4 = 0;
        std::string strContactName;
        std::string strContactPhone;
        std::int32_t nAwardCountDown = 0;
        std::int64_t llDayBegin = 0;
        std::int64_t llDayEnd = 0;
        std::int32_t nDurationMinutes = 0;
        std::int32_t nServerTime = 0;  // the low 32 bits of the server's clock
        std::string strParam6;
        std::string strPictureURL;
    };
    struct STMatchRankInfo {
        std::int32_t nUserID = 0;
        std::string strNickName;
        std::int32_t nScore = 0;
        std::int32_t nWinCount = 0;
        std::int32_t nCount2 = 0;
        std::int32_t nCount3 = 0;
        std::uint16_t wParam1 = 0;
        std::uint8_t byParam2 = 0;
        std::uint8_t byParam3 = 0;
        std::int32_t nGameCount = 0;
    };
    struct STMatchKempInfo {
        std::int32_t nUserID = 0;
        std::string strNickName;
        std::int32_t nParam1 = 0;
        std::int64_t llParam2 = 0;
        std::int64_t llParam3 = 0;
        std::int32_t nParam4 = 0;
        std::int32_t nParam5 = 0;
        std::int32_t nParam6 = 0;
    };
    struct STMatchAwardInfo {
        std::uint16_t wParam1 = 0;
        std::int32_t nYuanBao = 0;
        std::int64_t llBean = 0;
        std::int32_t nPhoneFee = 0;
        std::int32_t nParam2 = 0;
    };
    struct STMatchMyAwardInfo {
        std::int32_t nAwardID = 0;
        std::int32_t nAwardTime = 0;
        std::int32_t nParam1 = 0;
        std::int32_t nParam2 = 0;
        std::int32_t nParam3 = 0;
        std::int32_t nParam4 = 0;
        std::uint8_t byGot = 0;
        std::int32_t nAwardRank = 0;
    };
    struct STResultRank {
        std::int32_t nRank = 0;
        std::int32_t nUserID = 0;
        std::string strNickName;
    };
    struct STMatchMyGameData {
        std::int32_t nParam0 = 0;
        std::int32_t nUserID = 0;
        std::string strNickName;
        std::int32_t nScore = 0;
        std::int32_t nWinCount = 0;
        std::int32_t nCount2 = 0;
        std::int32_t nCount3 = 0;
        std::int32_t nParam1 = 0;
        std::int64_t llGold = 0;
        float fWinRate = 0;
        std::int32_t nGameCount = 0;
        std::int32_t nRank = 0;  // 1-based, 0 not ranked
    };

    enum matchState : std::int32_t {
        matchState_Before = 0,
        matchState_Soon = 1,
        matchState_Running = 2,
        matchState_Ended = 3,
    };
    enum gameState : std::int32_t {
        gameState_NoJoin = 0,
        gameState_CanJoin = 1,
        gameState_SignedUp = 2,
        gameState_Joined = 3,
    };

    /// Seconds before the start from which the match counts as about to start.
    static constexpr std::int64_t kSoonSeconds = 30;
    static constexpr const char* kContentFile = "RoundMatchUi/RoundMatch.xml";

    static CRoundMatchLogic* GetInst();
    virtual ~CRoundMatchLogic() = default;
    CRoundMatchLogic(const CRoundMatchLogic&) = delete;
    CRoundMatchLogic& operator=(const CRoundMatchLogic&) = delete;

    MAHJONG_PROPERTY(int, AwardCountDownTime, 0)
    MAHJONG_PROPERTY(bool, IsFirstEnter, true)
    MAHJONG_PROPERTY(int, RankingAward, 0)

public:
    // Requests, all to the game server.
    void SendJoinGameReq();
    void SendCancelJoinGameReq();
    void ReqChangeTable();
    void ReqContinue();
    void SendGetCurrentScoreRankInfoReq();
    void SendGetHistoryScoreRankInfoReq();
    void ReqHistoryRankList();
    void SendGetDayKempReq();
    void SendGetMyAwardConcrete(std::int32_t awardId);
    void SendGetMyAwardInfoReq();
    /// The name goes out as given (GBK already).
    void ReqModifyUserInfo(const std::string& name, const std::string& phone);
    /// Sends the player's own nickname, in GBK, with the phone.
    void SendSubmitPhoneNumberReq(const std::string& phone);
    void ReqQueryWeekMatchQulify();

    void SetMatchState(std::int32_t state);
    void SetGameState(std::int32_t state);
    std::int32_t GetMatchState() const { return nMatchState; }
    std::int32_t GetGameState() const { return nGameState; }

    /// About to start: only signs up, sending nothing; running: sends the join; otherwise nothing.
    void ReqJoinWeekMatchGame();
    /// Signed up: only drops the sign-up; otherwise asks the server to cancel.
    void ReqCancelJoinWeekMatchGame();
    /// The live ranking while the match runs, otherwise the last finished one.
    void ReqRankList();
    /// Puts the player's live entry into the ranking at its place by score and sets his rank.
    void RebuildRankList();
    /// Builds the award and claim texts from the award table, ranks without an award filled from below.
    void SetAwardContent();
    /// Both states from the match times, by the phase table; nothing when the server time is the start or end.
    void SetStatesFromTimes();

    void ReadContentFromFile();
    /// The text of a key, or "unknown string".
    std::string GetContentFromMap(const std::string& key);

    /// The harder match server of the same game with the lowest base score above `baseScore`, 0 when none.
    std::uint32_t FindHigherLevelNoCheatRoom(std::uint32_t gameId, std::int64_t baseScore);
    bool JoinHigherLevelRoom();

    KeyTexts mapContent;
    STMatchInfo matchInfo;
    std::map<std::int32_t, STMatchAwardInfo> mapAwardInfo;
    std::int16_t nKempCount = 0;
    std::vector<STMatchKempInfo> vecKempInfo;
    std::int32_t nRankListServerID = 0;
    std::int64_t llRankListDate = 0;
    std::vector<STMatchRankInfo> vecRankInfo;
    std::vector<STMatchMyAwardInfo> vecMyAwardInfo;
    std::uint8_t byMyAwardParam = 0;
    std::int32_t nClaimParam1 = 0;
    std::int32_t nClaimParam2 = 0;
    STMatchMyGameData myGameData;
    std::string strContactPhone2;
    std::vector<STResultRank> vecResultRank;
    bool bWeekQualification = false;
    std::int32_t nMatchState = matchState_Before;
    std::int32_t nGameState = gameState_NoJoin;
    STMatchMyGameData myHistoryData;
    std::vector<std::string> vecAwardText;
    std::vector<std::string> vecClaimText;

private:
    CRoundMatchLogic();
};
