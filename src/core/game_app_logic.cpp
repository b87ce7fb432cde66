#include "core/game_app_logic.h"

#include "core/game_app.h"

CGameAppLogic* CGameAppLogic::Inst() {
    static CGameAppLogic instance;
    return &instance;
}

float CGameAppLogic::WinRate(std::uint32_t wins, std::uint32_t losses, std::uint32_t draws) {
    if (wins == 0) return 0;
    // Summed wide: the counters are the server's, and three of them may not fit in 32 bits.
    const std::uint64_t played = std::uint64_t{wins} + losses + draws;
    return static_cast<float>(wins) / static_cast<float>(played);
}

std::uint32_t CGameAppLogic::GetSelectServerID() {
    const Varnesk::GameTotalInfo* server = CGameApp::Inst()->GetSelectServ();
    return server ? server->nServerID : 0;
}

std::uint32_t CGameAppLogic::GetMyUserID() {
    return CGameApp::Inst()->lobbyUser.nUserID;
}

std::int64_t CGameAppLogic::GetMyGameCurrency() {
    return CGameApp::Inst()->lobbyUser.llGold;
}

std::string CGameAppLogic::GetMyNickName() {
    return CGameApp::Inst()->lobbyUser.strNickName;
}

float CGameAppLogic::GetMyWinRate() {
    const Varnesk::stGameUser* me = CGameApp::Inst()->GetMyGameUser();
    if (me == nullptr) return 0;
    return WinRate(me->nWinCount, me->nLoseCount, me->nDrawCount);
}

void CGameAppLogic::UpdateMyGameCurrencyAndYuanBao(std::int64_t gameCurrency, std::int64_t ingots) {
    CGameApp::Inst()->UpdateMyUserData(gameCurrency, ingots);
}

float CGameAppLogic::GethorizontalBias() {
    return static_cast<float>(CGameApp::Inst()->gethorizontalBias());
}

std::vector<CGameAppLogic::STRoomUserInfo>& CGameAppLogic::GetRoomUserListInfo() {
    vecRoomUsers.clear();
    for (const auto& [id, user] : CGameApp::Inst()->mapRoomUsers) {
        vecRoomUsers.push_back({user.nUserID, user.strNickName, user.llGold, static_cast<std::int32_t>(user.nWinCount),
                                static_cast<std::int32_t>(user.nLoseCount), static_cast<std::int32_t>(user.nDrawCount),
                                WinRate(user.nWinCount, user.nLoseCount, user.nDrawCount)});
    }
    return vecRoomUsers;
}
