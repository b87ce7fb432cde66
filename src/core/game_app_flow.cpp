// The operations that move the player from login to table and back: logging in, joining a game server, taking and
// leaving a seat, leaving the room and starting over.
#include <algorithm>

#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "net/msg_handler.h"
#include "net/wire/pack.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

constexpr std::int32_t kTableFree = 0;
constexpr std::int32_t kTableLeftBySeated = 1;
constexpr std::int32_t kTableLeftByOnlooker = 3;
constexpr std::uint32_t kUserStatusLeftTable = 2;
constexpr std::string_view kOnlookerLeaveKey = "onlooker_leave";

}  // namespace

void CGameApp::Login(const char* account, const char* password) {
    if (bNetClosed) return;
    strLoginAccount = account ? account : "";
    strLoginPassword = password ? password : "";
    if (!pMsgHandler) return;
    // A login goes out at once only on a connection that is up; after a failed or lost connect, connect again.
    if (eLoginState == LoginState_Idle || !pMsgHandler->GetLoginServerConnected()) {
        eLoginState = LoginState_ConnectToLogin;
        pMsgHandler->ConnectToLogin();
        return;
    }
    eLoginState = LoginState_LoginSending;
    AutoLogin();
    DispatchEvent(llEvt_ConnectToLoginServ);
}

void CGameApp::ReadyToReg() {
    if (!pMsgHandler) return;
    eLoginState = LoginState_ReadyToReg;
    if (!pMsgHandler->GetLoginServerConnected()) pMsgHandler->ConnectToLogin();
}

void CGameApp::LoginGame(unsigned serverId, unsigned roomId) {
    if (!pMsgHandler || bNetClosed) return;
    for (const Varnesk::GameTotalInfo& server : vecGameList) {
        if (server.nServerID != serverId) continue;
        const bool hasRoom = std::any_of(server.vecRooms.begin(), server.vecRooms.end(), [roomId](const auto& room) {
            return static_cast<std::uint8_t>(room.byRoomID) == static_cast<std::uint8_t>(roomId);
        });
        if (!getShortcutLobby2Game() && !hasRoom) continue;
        nSelServerID = static_cast<std::int16_t>(serverId);
        nSelRoomID = static_cast<std::int16_t>(roomId);
        if (!pMsgHandler->ConnectToGame(server.ServerIP(), server.wServerPort)) eLoginState = LoginState_ConnectToGame;
        return;
    }
}

void CGameApp::LoginTable(unsigned table, unsigned chair) {
    if (static_cast<std::int16_t>(table) == nTableID && static_cast<std::int16_t>(chair) == nChairID) return;
    GetTableInfo(table);
    nTableID = static_cast<std::int16_t>(table);
    nChairID = static_cast<std::int16_t>(chair);
    Pack pack(ToWire(MsgId::CG_ENTER_TABLE_REQ));
    pack.buffer.AddValue(static_cast<std::uint8_t>(table));
    pack.buffer.AddValue(static_cast<std::uint8_t>(chair));
    pack.buffer << std::string();
    SendPackToGame(pack);
}

void CGameApp::QuitTable() {
    if (nTableID < 0) return;  // seated nowhere: there is no table to leave
    STableInfo* table = GetTableInfo(static_cast<unsigned>(nTableID));
    if (table == nullptr) return;
    if (table->vecUsers.empty()) {
        table->nStatus = kTableFree;
    } else {
        table->nStatus = getbVisitor() ? kTableLeftByOnlooker : kTableLeftBySeated;
    }
    if (Varnesk::stGameUser* me = GetMyGameUser()) me->nStatus = kUserStatusLeftTable;
    nChairID = -1;
    nTableID = -1;
    eLoginState = LoginState_InRoom;
    bBrokenGame = false;
    Pack pack(ToWire(MsgId::CG_LEAVE_TABLE_REQ));
    SendPackToGame(pack);
}

void CGameApp::clearRoom() {
    // Tables hold pointers into the room's users: the tables go first.
    mapTables.clear();
    mapRoomUsers.clear();
    // A room of another server is an ordinary room until its match information says otherwise.
    CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
    nSelServerID = nSelRoomID = nTableID = nChairID = -1;
    nTableInfoCursor = 0;
}

void CGameApp::QuitRoom() {
    if (pMsgHandler) pMsgHandler->DisconnectFromGame();
    clearRoom();
    RequestGameList();
    eLoginState = LoginState_InLobby;
}

void CGameApp::Relogin() {
    clearRoom();
    vecGameList.clear();
    if (pMsgHandler) pMsgHandler->CloseNetwork();
    eLoginState = LoginState_Idle;
}

void CGameApp::SendGetGamingNewetReq() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr || scene->tag() != kMainGameSceneTag) return;
    if (getbVisitor()) {
        // The scene's own timer: it goes with the scene, should the scene go first.
        scene->scheduleOnce(
            [this](float) {
                QuitTable();
                EnterRoom();
            },
            kOnlookerLeaveDelay, kOnlookerLeaveKey);
        return;
    }
    Pack pack(ToWire(MsgId::CG_GET_GAMING_NEWEST_REQ));
    SendPackToGame(pack);
}
