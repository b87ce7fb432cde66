/// The day ranking of the game server the player is on: asks for it, keeps the last one of that server with the
/// player's own value and place, and tells the ranking panels when a new one has come. A reply for another
/// server keeps the old ranking and tells nobody. Lives for the process; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Pack;

class CDayRankingLogic {
public:
    /// One row as the panels show it; the nickname is UTF-8.
    struct STDayRankingData {
        std::int32_t nUserID = 0;
        std::int32_t nScore = 0;
        std::string strNickName;
        std::int32_t nParam1 = 0;
        std::uint16_t wParam2 = 0;
        std::uint8_t byParam3 = 0;
        std::uint8_t byParam4 = 0;
    };

    static CDayRankingLogic* Inst();
    virtual ~CDayRankingLogic() = default;
    CDayRankingLogic(const CDayRankingLogic&) = delete;
    CDayRankingLogic& operator=(const CDayRankingLogic&) = delete;

    void SendGetRankingReq();
    /// 1 for the ranking and the own-value replies, which it handles; 0 for every other message.
    int IsGetMsgFromServer(Pack& pack);
    void GetRankingData(Pack& pack);
    void GetMyData(Pack& pack);

    const std::vector<STDayRankingData>& GetRanking() const { return vecRanking; }
    std::int32_t GetMyDayValue() const { return nMyDayValue; }
    /// 1-based; 0 when the player is not in the ranking.
    std::int32_t GetMyDayRank() const { return nMyDayRank; }
    std::uint8_t GetTailByte() const { return byTail; }

private:
    CDayRankingLogic() = default;

    std::vector<STDayRankingData> vecRanking;
    std::uint8_t byTail = 0;
    std::int32_t nMyDayValue = 0;
    std::int32_t nMyDayRank = 0;
};
