/// A narrow view of the application object for the ranking, match, room and table screens: the player's id,
/// nickname, game money and win rate, the selected game server, a ranking list of the room's users, and the
/// room mode, which tells an ordinary room from a round or a weekly match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ERoomMode : std::int32_t {
    RoomMode_Normal = 0,
    RoomMode_RoundMatch = 3,
    RoomMode_WeekMatch = 4,
};

class CGameAppLogic {
public:
    /// A room user as a ranking shows him.
    struct STRoomUserInfo {
        std::uint32_t nUserID = 0;
        std::string strNickName;  // UTF-8, as the room list keeps it
        std::int64_t llGold = 0;
        std::int32_t nWinCount = 0;
        std::int32_t nLoseCount = 0;
        std::int32_t nDrawCount = 0;
        float fWinRate = 0;
    };

    static CGameAppLogic* Inst();

    virtual ~CGameAppLogic() = default;
    CGameAppLogic(const CGameAppLogic&) = delete;
    CGameAppLogic& operator=(const CGameAppLogic&) = delete;

    virtual bool getbCheckUpdated() const { return bCheckUpdated; }
    virtual void setbCheckUpdated(bool value) { bCheckUpdated = value; }
    virtual bool getbSwitchAccount() const { return bSwitchAccount; }
    virtual void setbSwitchAccount(bool value) { bSwitchAccount = value; }
    virtual bool getbRemainAccount() const { return bRemainAccount; }
    virtual void setbRemainAccount(bool value) { bRemainAccount = value; }
    virtual bool getbNormalLogin() const { return bNormalLogin; }
    virtual void setbNormalLogin(bool value) { bNormalLogin = value; }

    /// The selected game server's id; 0 while none is selected.
    static std::uint32_t GetSelectServerID();
    static std::uint32_t GetMyUserID();
    static std::int64_t GetMyGameCurrency();
    static std::string GetMyNickName();
    /// Wins over all hands played, from the player's own room entry; 0 without wins or without an entry.
    static float GetMyWinRate();
    static void UpdateMyGameCurrencyAndYuanBao(std::int64_t gameCurrency, std::int64_t ingots);
    static float GethorizontalBias();
    /// The room's users in ascending id order, rebuilt on each call; the ranking order is the screen's.
    std::vector<STRoomUserInfo>& GetRoomUserListInfo();

    static float WinRate(std::uint32_t wins, std::uint32_t losses, std::uint32_t draws);

    ERoomMode nRoomMode = RoomMode_Normal;
    std::vector<STRoomUserInfo> vecRoomUsers;

private:
    CGameAppLogic() = default;

    bool bCheckUpdated = true;
    bool bSwitchAccount = false;
    bool bRemainAccount = false;
    bool bNormalLogin = true;
};
