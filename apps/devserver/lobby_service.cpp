/*
 * Serves logged-in lobby clients: checks the session handed out at the login, answers with the
 * account record, lists the channels with their rooms, and closes connections that stop answering
 * heartbeats. m_players holds one connection per user, and a newer login pushes out the older one
 * through replacePlayer(). Messages the service does not handle itself go to the added modules in
 * turn until one takes them. start() arms a timer that re-arms itself after each beat, and
 * closeAll() cancels it.
 */
#include "lobby_service.h"

#include <algorithm>
#include <cstring>

#include "channel_catalogue.h"
#include "game_service.h"
#include "gbk_text.h"
#include "outgoing.h"
#include "protocol/lobby_records.h"
#include "server_log.h"

namespace devserver {

using protocol::MsgId;

namespace {

enum LobbyLoginResult : std::int32_t {
    LobbyLogin_Ok = 0,
    LobbyLogin_AuthError = 4,
};

Varnesk::stLobbyUser lobbyUserOf(const Account& account) {
    Varnesk::stLobbyUser user;
    user.nUserID = account.userId;
    user.wHeadID = account.headId;
    user.bySex = account.sex;
    user.llGold = account.gold;
    user.fGoldCurrency = account.goldCurrency;
    user.strNickName = account.nickname;
    return user;
}

}  // namespace

LobbyService::LobbyService(ServerContext& context, const GameService& games)
    : m_context(context), m_games(games), m_heartbeat(context.io) {}

// Each wait covers one beat, and the handler calls start() again to arm the next. A wait cancelled
// by closeAll() arrives with an error, which ends the chain.
void LobbyService::start() {
    m_heartbeat.expires_after(m_context.heartbeat);
    m_heartbeat.async_wait([this](const boost::system::error_code& error) {
        if (error) return;
        beat();
        start();
    });
}

void LobbyService::beat() {
    // Walking a copy keeps the loop valid, and the connections alive, even if closing one changes
    // m_players.
    auto players = m_players;
    for (auto& [userId, connection] : players) {
        if (connection->replaced) continue;
        int& missed = m_missed[connection->id()];
        // One heartbeat since the last beat is enough to clear the count. A new connection starts
        // from 0, the value the map gives a missing key.
        missed = connection->heartbeats > 0 ? 0 : missed + 1;
        connection->heartbeats = 0;
        // With a limit of 3 the count runs 1, 2, 3 without consequence, and the fourth silent beat
        // in a row closes the connection.
        if (missed > kMissedHeartbeats) {
            logLine("lobby: player {} stopped answering; closing", userId);
            connection->close();
            continue;
        }
        connection->send(Outgoing(MsgId::SC_HEARTBEAT, userId));
    }
}

void LobbyService::onMessage(WireConnection& connection, Pack& message) {
    // A replaced connection stays open but gets no service, not even a new login.
    if (connection.replaced) return;
    switch (static_cast<MsgId>(message.MessageId())) {
        case MsgId::CS_USERLOGIN_REQ: return onLogin(connection, message);
        case MsgId::CS_GAMELIST_REQ: return onGameList(connection, message);
        case MsgId::CS_HEARTBEAT_CHECK: ++connection.heartbeats; return;
        default: break;
    }
    // The modules rely on userId being set, so nothing reaches them before the login. onGameList()
    // makes the same test for itself because it is dispatched above this line.
    if (connection.userId == 0) return;
    for (LobbyModule* module : m_modules)
        if (module->onMessage(connection, message)) return;
}

void LobbyService::onClosed(WireConnection& connection) {
    m_missed.erase(connection.id());
    const auto found = m_players.find(connection.userId);
    // The pointer is compared because the player may already be back on a newer connection; the
    // late closing of the old one must not remove that entry.
    if (found != m_players.end() && found->second.get() == &connection) m_players.erase(found);
}

void LobbyService::onLogin(WireConnection& connection, Pack& message) {
    Varnesk::CS_USERLOGIN_REQ request;
    readField(message, request);
    const std::optional<Account> account = m_context.accounts.findById(request.nUserID);
    if (!account || !m_context.sessions.check(request.nUserID, request.strSession)) {
        logLine("lobby: refused player {}: the session is not his", request.nUserID);
        connection.send(Outgoing(MsgId::SC_USERLOGIN_ACK).add(0).add(static_cast<std::int32_t>(LobbyLogin_AuthError)));
        return;
    }
    const auto previous = m_players.find(request.nUserID);
    // The old client has to go before the new connection is stored, since replacePlayer() looks
    // the user up in m_players and would otherwise find the new one. A repeated login on the same
    // connection replaces nobody.
    if (previous != m_players.end() && previous->second.get() != &connection) replacePlayer(request.nUserID);

    connection.userId = request.nUserID;
    m_players[request.nUserID] = connection.shared_from_this();
    logLine("lobby: player {} is in the lobby", request.nUserID);
    Varnesk::stLobbyUser user = lobbyUserOf(*account);
    // Modules fill in their parts of the record before it is sent; their onLoggedIn() runs after
    // the answer, so what they send then follows it.
    for (LobbyModule* module : m_modules)
        module->describe(request.nUserID, user);
    connection.send(Outgoing(MsgId::SC_USERLOGIN_ACK, request.nUserID)
                        .add(0)
                        .add(static_cast<std::int32_t>(LobbyLogin_Ok))
                        .add(user));
    for (LobbyModule* module : m_modules)
        module->onLoggedIn(connection);
}

void LobbyService::onGameList(WireConnection& connection, Pack& message) {
    if (connection.userId == 0) return;
    std::uint16_t gameId = 0;
    readField(message, gameId);
    std::vector<Varnesk::GameTotalInfo> servers;
    for (const ChannelSpec& channel : channelCatalogue()) {
        Varnesk::GameTotalInfo server;
        // The copy is capped at the size of the fixed field, so a longer address would be cut
        // instead of running over its end.
        std::memcpy(server.szServerIP.data(), kLoopbackAddress,
                    std::min(std::strlen(kLoopbackAddress), server.szServerIP.size()));
        server.wServerPort = m_context.gamePort;
        server.nServerID = channel.serverId;
        // The requested game id is only echoed into each entry; it does not filter the channels.
        // All entries share one address and port and are told apart by the server id.
        server.gameInfo.wGameID = gameId;
        server.gameInfo.strChannelName = toGbk(std::string(channel.name));
        server.gameInfo.wTableCount = channel.tableCount;
        server.gameInfo.llBaseScore = channel.baseScore;
        server.gameInfo.nSortOrder = channel.sortOrder;
        for (const RoomSpec& room : channel.rooms) {
            server.vecRooms.push_back({room.roomId, toGbk(std::string(room.name)), m_games.roomUserCount(room.roomId)});
        }
        servers.push_back(std::move(server));
    }
    connection.send(Outgoing(MsgId::SC_GAMELIST_ACK, connection.userId).add(servers));
    for (LobbyModule* module : m_modules)
        module->onGameListSent(connection);
}

void LobbyService::replacePlayer(std::uint32_t userId) {
    const auto found = m_players.find(userId);
    if (found == m_players.end()) return;
    logLine("lobby: player {} logged in elsewhere; telling his old client", userId);
    // The notice goes out while the connection is still in the map; dropping the entry afterwards
    // leaves the place free for the new login.
    found->second->send(Outgoing(MsgId::SC_KICKOUT_LOBBY, userId));
    found->second->replaced = true;
    m_players.erase(found);
}

void LobbyService::closeAll() {
    m_heartbeat.cancel();
    // The map is moved out first, so closing a connection cannot change the container this loop
    // walks.
    auto players = std::move(m_players);
    for (auto& [userId, connection] : players)
        connection->close();
}

}  // namespace devserver
