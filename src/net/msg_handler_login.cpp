// Replies of the login and lobby servers: the logins, the unfinished games and the game-server list.
#include <algorithm>

#include "core/msg_register.h"
#include "hall/account/individual.h"
#include "hall/account/phone_logic.h"
#include "net/msg_handler.h"
#include "net/reply_bodies.h"
#include "platform/text_convert.h"

namespace {

CGameApp& app() {
    return *CGameApp::Inst();
}

CMsgRegister& hubB() {
    return *CMsgRegister::GetInst();
}

/// The game list only moves the login on to the lobby; it never takes it back from a game server.
void enterLobbyState(CMsgHandler& handler) {
    // This relies on the numeric order of the login states: a state up to LoginState_InLobby
    // becomes LoginState_InLobby, and a higher one is kept.
    if (handler.GetLoginState() <= LoginState_InLobby) handler.SetLoginState(LoginState_InLobby);
}

/// Replaces a GBK nickname by its UTF-8 form, unless it does not convert.
void convertNickname(std::string& nickname) {
    std::string utf8;
    string_util::char2utf8(nickname, utf8);
    if (!utf8.empty()) nickname = std::move(utf8);
}

}  // namespace

// A strict less-than, as std::sort requires. Rooms with equal numbers may come out in either
// order.
bool CMsgHandler::SortRoom(const Varnesk::RoomInfo& a, const Varnesk::RoomInfo& b) {
    return a.byRoomID < b.byRoomID;
}

bool CMsgHandler::SortGame(const Varnesk::GameTotalInfo& a, const Varnesk::GameTotalInfo& b) {
    return a.gameInfo.nSortOrder < b.gameInfo.nSortOrder;
}

void CMsgHandler::OnMsgLCLoginAck(Pack& pack) {
    CGameApp& game = app();
    // Read straight into CGameApp, so the session and lobby address outlast this handler.
    pack.buffer >> game.loginAck;
    // Listeners run before the connection is closed and before the login state changes, so they
    // still see the state of the login stage.
    hubB().dispatchCustomEvent(EvtLoginServRlt, &game.loginAck);
    if (!m_loginClient) return;
    closeClient(m_loginClient.get());
    if (game.loginAck.nResult != 0) {
        SetLoginState(LoginState_Idle);
        return;
    }
    // One client object serves both stages: its connection to the login server is closed above,
    // then it is pointed at the lobby.
    ConnectToServ(*m_loginClient, game.loginAck.strLobbyAddr, game.loginAck.wLobbyPort);
    SetLoginState(LoginState_ConnectToLobby);
}

void CMsgHandler::OnMsgGetVisitorLogReply(Pack& pack) {
    Varnesk::LC_TRAIL_LOGIN_ACK reply;
    pack.buffer >> reply;
    CGameApp& game = app();
    closeClient(m_loginClient.get());
    if (reply.nResult != 0) {
        SetLoginState(LoginState_Idle);
    } else {
        // Copies the visitor's session and lobby address to where an ordinary login leaves them,
        // so later steps can read loginAck for both kinds of login.
        game.loginAck.nUserID = reply.nUserID;
        game.loginAck.strSession = reply.strSession;
        game.loginAck.nLobbyParam = reply.nLobbyParam;
        game.loginAck.strLobbyAddr = reply.strLobbyAddr;
        game.loginAck.wLobbyPort = reply.wLobbyPort;
        if (m_loginClient) ConnectToServ(*m_loginClient, reply.strLobbyAddr, reply.wLobbyPort);
        SetLoginState(LoginState_ConnectToLobby);
        game.setbGuest(true);
    }
    // Unlike in OnMsgLCLoginAck, the event comes last, so listeners already see the new login
    // state and the guest flag.
    hubB().dispatchCustomEvent(EvtVisitorLogReply, &reply);
}

void CMsgHandler::OnMsgSCUserLoginAck(Pack& pack) {
    Varnesk::SC_USERLOGIN_ACK reply;
    pack.buffer >> reply;
    CGameApp& game = app();
    if (reply.nResult != 0) {
        closeClient(m_loginClient.get());
        SetLoginState(LoginState_Idle);
        hubB().dispatchCustomEvent(EvtLoginLobbyRlt, &reply.nResult);
        return;
    }
    CPhoneLogic::Instance()->ReqGetPhoneCodeBindResult();
    // Must come before the two copies below, so that both lobbyUser and CIndividual receive the
    // converted name.
    convertNickname(reply.user.strNickName);
    game.lobbyUser = reply.user;
    CIndividual::Instance()->SetMyUserData(reply.user);
    hubB().dispatchCustomEvent(EvtLoginLobbyRlt, &reply.nResult);
    game.SendLobbyHeartBeatCheck();
    // The answer arrives in OnMsgSCGameListAck, which fills the list and moves the login state on.
    game.RequestGameList();
    SetLoginState(LoginState_LobbyLogined);
}

void CMsgHandler::OnMsgSCLoginToken(Pack& pack) {
    pack.buffer.ReadValue(app().llIngot);
}

void CMsgHandler::OnMsgDCUserLoadBrokenGame(Pack& pack) {
    std::vector<Varnesk::BROKEN_GAME_INFO> games;
    pack.buffer >> games;
    CGameApp& game = app();
    // Cleared first so that a match from an earlier message does not survive a list without one.
    game.bBrokenGame = false;
    for (const Varnesk::BROKEN_GAME_INFO& broken : games) {
        // Only the first entry for the current game counts. With nGameID 12 and entries for games
        // 7, 12 and 12, the first is skipped, the second supplies server and room, and the third
        // is not looked at.
        if (broken.wGameID != static_cast<std::uint16_t>(game.nGameID)) continue;
        game.nSelServerID = static_cast<std::int16_t>(broken.nServerID);
        game.nSelRoomID = broken.byRoomID;
        game.bBrokenGame = true;
        break;
    }
}

void CMsgHandler::OnMsgSCGameListAck(Pack& pack) {
    CGameApp& game = app();
    // Reading a vector appends to what it holds, so without this a second reply would list the
    // servers twice.
    game.vecGameList.clear();
    pack.buffer >> game.vecGameList;
    std::sort(game.vecGameList.begin(), game.vecGameList.end(), SortGame);
    enterLobbyState(*this);
    DispatchEvent(llEvt_UpdateGameList);
}

void CMsgHandler::OnMsgSCGameAdd(Pack& pack) {
    CGameApp& game = app();
    Varnesk::GameTotalInfo& added = game.vecGameList.emplace_back();
    pack.buffer >> added;
    std::sort(added.vecRooms.begin(), added.vecRooms.end(), SortRoom);
    enterLobbyState(*this);
    // The pointer leads into vecGameList and becomes invalid once the vector reallocates or the
    // entry is erased, so listeners must not keep it.
    DispatchEvent(llEvt_UpdateGameList, &added.nServerID);
}

void CMsgHandler::OnMsgSCGameDel(Pack& pack) {
    std::uint32_t serverId = 0;
    pack.buffer.ReadValue(serverId);
    CGameApp& game = app();
    const auto found = std::find_if(game.vecGameList.begin(), game.vecGameList.end(),
                                    [serverId](const auto& server) { return server.nServerID == serverId; });
    // An id that is not in the list removes nothing, but the event still goes out with that id.
    if (found != game.vecGameList.end()) game.vecGameList.erase(found);
    enterLobbyState(*this);
    DispatchEvent(llEvt_UpdateGameList, &serverId);
}
