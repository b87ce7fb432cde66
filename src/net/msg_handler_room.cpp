// Replies of the game server about the room: the game login, the room's users, the tables and who sits where,
// hand-up and the start of a hand. A table lists pointers to the room's users, so a user leaves every table's
// list before he leaves the room.
#include <algorithm>

#include "hall/account/individual.h"
#include "net/msg_handler.h"
#include "net/reply_bodies.h"
#include "platform/text_convert.h"

namespace {

// An exact result, while the next constant is a limit: results above it are refusals. Both are
// compared with the nResult of GC_ENTER_TABLE_ACK.
constexpr std::int32_t kTableResultOnlooker = 1;
constexpr std::int32_t kTableResultRefusedAbove = 1;
constexpr std::int32_t kTablePlaying = 3;
constexpr std::uint32_t kUserStatusExempt = 6;  // keeps its status through hand-up and game start

CGameApp& app() {
    return *CGameApp::Inst();
}

void convertNickname(std::string& nickname) {
    std::string utf8;
    string_util::char2utf8(nickname, utf8);
    if (!utf8.empty()) nickname = std::move(utf8);
}

void addOnce(CGameApp::STableInfo& table, Varnesk::stGameUser* user) {
    // Comparing addresses is enough, because a user has a single entry in mapRoomUsers and the
    // lists point to those entries.
    if (std::find(table.vecUsers.begin(), table.vecUsers.end(), user) == table.vecUsers.end())
        table.vecUsers.push_back(user);
}

}  // namespace

// Turns a server chair into a seat counted from the player's own, which is 0, going round a table
// of four chairs. With own chair 3, server chair 0 gives -3 and so seat 1, chair 1 gives -2 and
// seat 2, and chair 2 gives -1 and falls to the default, seat 3. nChairID must be set before this
// is called.
std::int8_t CMsgHandler::S2CChair(std::int8_t serverChair) const {
    const int own = app().nChairID;
    if (serverChair == own) return 0;
    switch (serverChair - own) {
        case 1:
        case -3: return 1;
        case 2:
        case -2: return 2;
        default: return 3;
    }
}

void CMsgHandler::storeRoomUser(const Varnesk::stGameUser& user) {
    // An existing entry is overwritten in place, so its address stays the same and table lists
    // that point to it see the new data.
    Varnesk::stGameUser& stored = app().mapRoomUsers[user.nUserID];
    stored = user;
    convertNickname(stored.strNickName);
}

void CMsgHandler::OnMsgGCLoginAck(Pack& pack) {
    Varnesk::GC_LOGIN_ACK reply;
    pack.buffer >> reply;
    CGameApp& game = app();
    if (reply.nResult != 0) {
        DispatchEvent(llEvt_LoginGameRlt, &reply.nResult);
        return;
    }
    // The base score comes from the game list received in the lobby; if the server is not in it,
    // the previous value stays in force.
    const auto server = std::find_if(game.vecGameList.begin(), game.vecGameList.end(),
                                     [&reply](const auto& entry) { return entry.nServerID == reply.nServerID; });
    if (server != game.vecGameList.end()) game.setnDifen(server->gameInfo.llBaseScore);

    Varnesk::stGameUser& me = game.mapRoomUsers[static_cast<std::uint32_t>(reply.nUserID)];
    // The cast assigns only the stGameData part of the entry. The personal fields are filled in
    // below from the lobby record, since this reply does not carry them.
    static_cast<Varnesk::stGameData&>(me) = reply.gameData;
    const Varnesk::stLobbyUser& own = game.lobbyUser;
    me.nUserID = own.nUserID;
    me.nParam1 = own.nParam1;
    me.nParam2 = own.nParam2;
    me.wHeadID = own.wHeadID;
    me.bySex = own.bySex;
    me.nVipParam1 = own.nVipParam1;
    me.nVipParam2 = own.nVipParam2;
    me.nVipExpire = own.nVipExpire;
    me.byVipLevel = own.byVipLevel;
    me.nParam3 = own.nParam3;
    // If the flag bit is set, the whole value becomes 0; the bit is not merely masked out.
    me.byParam4 = own.byParam4 & Varnesk::stGameUser::kFlagTopBit ? 0 : own.byParam4;
    me.llGold = own.llGold;
    // Copied as it is, because OnMsgSCUserLoginAck has already converted this name; storeRoomUser
    // would run the conversion on it a second time.
    me.strNickName = own.strNickName;

    game.nSelServerID = static_cast<std::int16_t>(reply.nServerID);
    // OnMsgGCRoomUserlist drops lists for other rooms, so the room must be stored before the user
    // list arrives.
    game.nSelRoomID = reply.byRoomID;
    game.RequestTableInfo();
    game.SendHeartBeatCheck();
    DispatchEvent(llEvt_LoginGameRlt, &reply.nResult);
    game.RequestGameList();
}

void CMsgHandler::onMsgFastJoinGameAck(Pack& pack) {
    Varnesk::GC_FASTJOIN_GAME_ACK reply;
    pack.buffer >> reply;
    if (reply.nResult == 0) {
        CGameApp& game = app();
        game.nSelRoomID = reply.byRoomID;
        game.LoginToGame();
    }
    DispatchEvent(llEvt_fastJoinGameFormLobby, &reply.nResult);
}

void CMsgHandler::OnMsgGCRoomUserlist(Pack& pack) {
    Varnesk::GC_ROOM_USERLIST reply;
    pack.buffer >> reply;
    // The room number is narrowed to a signed byte before the comparison, so 255 compares as -1.
    if (static_cast<std::int8_t>(reply.byRoomID) != app().nSelRoomID) return;
    // An id is skipped when it is 0 or negative as a signed number, for example 4294967295, which
    // reads as -1. Users missing from the list are not removed.
    for (const Varnesk::stGameUser& user : reply.vecUsers)
        if (static_cast<std::int32_t>(user.nUserID) > 0) storeRoomUser(user);
}

void CMsgHandler::OnMsgUpdateUserInfo(Pack& pack) {
    Varnesk::GC_UPDATE_USERINFO reply;
    pack.buffer >> reply;
    CGameApp& game = app();
    const auto found = game.mapRoomUsers.find(reply.nUserID);
    // Changes for a user who is not in the room are dropped; using operator[] here would create an
    // empty entry for him.
    if (found == game.mapRoomUsers.end()) return;
    Varnesk::stGameUser& user = found->second;
    const bool isMe = reply.nUserID == game.lobbyUser.nUserID;
    for (const Varnesk::stAttr& attr : reply.vecAttrs) {
        const auto value = static_cast<std::uint32_t>(attr.nValue);
        switch (attr.byAttrID) {
            case Varnesk::UserAttr_GameMoney:
                user.llGold = attr.nValue;
                // The player's own money is also held in lobbyUser and CIndividual, and all three
                // must change together.
                if (isMe) {
                    game.lobbyUser.llGold = attr.nValue;
                    CIndividual::Instance()->UpdateGameCurrency(attr.nValue);
                }
                break;
            case Varnesk::UserAttr_Score: user.nScore = value; break;
            case Varnesk::UserAttr_Status:
                // These fields tell listeners whose status changed and to what, so they are set
                // before the event. The event goes out inside the loop: attributes later in the
                // same message are not yet applied when listeners run.
                game.nStateUserID = static_cast<std::int32_t>(reply.nUserID);
                game.nStateValue = attr.nValue;
                user.nStatus = value;
                DispatchEvent(llEvt_OnUpUserState);
                break;
            case Varnesk::UserAttr_Wins:
                user.nWinCount = value;
                // The player's own counts are mirrored in the CGameApp fields that OnMsgGains also
                // fills.
                if (isMe) game.nWinCount = attr.nValue;
                break;
            case Varnesk::UserAttr_Losses:
                user.nLoseCount = value;
                if (isMe) game.nLoseCount = attr.nValue;
                break;
            case Varnesk::UserAttr_Draws:
                user.nDrawCount = value;
                if (isMe) game.nDrawCount = attr.nValue;
                break;
            // An unknown attribute can be passed over without harm to the rest, because the whole
            // list was decoded before the loop.
            default: break;
        }
    }
}

void CMsgHandler::OnMsgGCTableStatsList(Pack& pack) {
    std::vector<Varnesk::stTableStaus> tables;
    pack.buffer >> tables;
    CGameApp& game = app();
    for (const Varnesk::stTableStaus& state : tables) {
        CGameApp::STableInfo& table = game.mapTables[state.byTableID];
        table.nStatus = state.byStatus;
        // The list is rebuilt from the users' own records: a user belongs here if his record names
        // this table and his status is above kLastStatusWithoutSeat. Users therefore have to be
        // stored before this message can place them.
        table.vecUsers.clear();
        for (auto& [id, user] : game.mapRoomUsers)
            if (user.byTableID == state.byTableID && user.nStatus > Varnesk::kLastStatusWithoutSeat)
                table.vecUsers.push_back(&user);
    }
    // Only the wait for the table information ends here; a later table list leaves a seated or
    // playing client in its state.
    if (GetLoginState() == LoginState_TableInfoReq) SetLoginState(LoginState_InRoom);
    DispatchEvent(llEvt_UpdateRoomUser);
}

void CMsgHandler::OnMsgGCTableUserList(Pack& pack) {
    std::vector<Varnesk::stGameUser> users;
    pack.buffer >> users;
    // An empty list names no table, and front() below needs at least one element.
    if (users.empty()) return;
    CGameApp& game = app();
    for (const Varnesk::stGameUser& user : users) {
        if (user.nUserID != game.lobbyUser.nUserID) continue;
        game.nTableID = static_cast<std::int8_t>(user.byTableID);
        game.nChairID = static_cast<std::int8_t>(user.byChairID);
    }
    // The first user's table stands for the whole message, so all listed users are put in that one
    // list.
    std::uint8_t tableId = users.front().byTableID;
    CGameApp::STableInfo& table = game.mapTables[tableId];
    table.vecUsers.clear();
    for (const Varnesk::stGameUser& user : users) {
        if (static_cast<std::int32_t>(user.nUserID) <= 0) continue;
        // Stores the record before its address is taken, so the table points to the room's entry
        // and not to the local vector.
        storeRoomUser(user);
        addOnce(table, &game.mapRoomUsers[user.nUserID]);
    }
    DispatchEvent(llEvt_UpdateTableUser, &tableId);
}

void CMsgHandler::OnMsgGCEnterTable(Pack& pack) {
    Varnesk::GC_ENTER_TABLE notice;
    pack.buffer >> notice;
    if (notice.byFlag == 1) return;
    CGameApp& game = app();
    // The player's own seat is handled by OnMsgGCEnterTableAck and OnMsgGCTableUserList, so his
    // notice is skipped here.
    if (notice.user.nUserID == game.lobbyUser.nUserID || static_cast<std::int32_t>(notice.user.nUserID) <= 0) return;
    Varnesk::stGameUser user;
    // The notice carries the two base parts of a room user separately; together they make up one
    // record to store.
    static_cast<Varnesk::stUserData&>(user) = notice.user;
    static_cast<Varnesk::stGameData&>(user) = notice.game;
    storeRoomUser(user);
    addOnce(game.mapTables[notice.byTableID], &game.mapRoomUsers[notice.user.nUserID]);
    DispatchEvent(llEvt_UpdateTableUser, &notice.byTableID);
}

void CMsgHandler::OnMsgGCLeaveTable(Pack& pack) {
    Varnesk::GC_LEAVE_TABLE notice;
    pack.buffer >> notice;
    CGameApp& game = app();
    const bool isMe = notice.nUserID == game.lobbyUser.nUserID;
    // Set before the lookups, so the flag is raised even when the player has no entry in the room.
    if (isMe) game.setbLeaveTable(true);
    const auto found = game.mapRoomUsers.find(notice.nUserID);
    if (found == game.mapRoomUsers.end()) return;
    // Copied out because the entry may be erased before the event hands out this id.
    std::uint8_t tableId = found->second.byTableID;
    if (game.mapTables.find(tableId) == game.mapTables.end()) return;
    // A table's list may hold him although his own record names another table: every list lets him go, so that
    // none keeps a pointer to an entry that is about to be erased.
    Varnesk::stGameUser* leaving = &found->second;
    for (auto& [id, table] : game.mapTables)
        std::erase(table.vecUsers, leaving);
    // The player's own entry stays in the room map, so later attribute changes for him still find
    // it.
    if (!isMe) game.mapRoomUsers.erase(found);
    DispatchEvent(llEvt_UpdateTableUser, &tableId);
}

void CMsgHandler::OnMsgGCEnterTableAck(Pack& pack) {
    Varnesk::GC_ENTER_TABLE_ACK reply;
    pack.buffer >> reply;
    CGameApp& game = app();
    // Result 0 seats the player, 1 seats him as an onlooker, and 2 or more clears table and chair
    // to -1. A negative result changes nothing and is only passed on in the event.
    if (reply.nResult > kTableResultRefusedAbove) {
        game.nTableID = -1;
        game.nChairID = -1;
    } else if (reply.nResult >= 0) {
        SetLoginState(LoginState_InTable);
        game.setbVisitor(reply.nResult == kTableResultOnlooker);
    }
    DispatchEvent(llEvt_LoginTableRlt, &reply.nResult);
}

void CMsgHandler::OnMsgGCHandup(Pack& pack) {
    std::uint8_t chair = 0;
    pack.buffer.ReadValue(chair);
    CGameApp& game = app();
    const auto table = game.mapTables.find(static_cast<std::uint32_t>(game.nTableID));
    // With no table, nTableID is -1 and the cast above turns it into 4294967295; the sign test
    // rejects that case whatever the map holds.
    if (game.nTableID < 0 || table == game.mapTables.end()) return;
    // Records hold server chair numbers, so the match uses the raw chair; it is converted
    // afterwards, just for the event.
    for (Varnesk::stGameUser* user : table->second.vecUsers)
        if (user->byChairID == chair && user->nStatus != kUserStatusExempt) user->nStatus = Varnesk::UserStatus_Ready;
    std::int8_t seat = S2CChair(static_cast<std::int8_t>(chair));
    DispatchEvent(llEvt_PlayerHandUp, &seat);
}

void CMsgHandler::OnMsgGCGameStart(Pack& /*pack*/) {
    CGameApp& game = app();
    const auto table = game.mapTables.find(static_cast<std::uint32_t>(game.nTableID));
    if (game.nTableID < 0 || table == game.mapTables.end()) return;
    table->second.nStatus = kTablePlaying;
    // Reached only when the player's table is known, so a start notice without one leaves the
    // login state alone.
    SetLoginState(LoginState_Gaming);
    // The list points into mapRoomUsers, so the new status shows in the room's records as well.
    for (Varnesk::stGameUser* user : table->second.vecUsers)
        if (user->nStatus != kUserStatusExempt) user->nStatus = Varnesk::UserStatus_Playing;
    DispatchEvent(llEvt_Gaming);
}
