#include "game_service.h"

#include "match_service.h"
#include "outgoing.h"
#include "server_log.h"

namespace devserver {

using protocol::MsgId;

namespace {

/// Results of the game login, as the lobby shows them.
enum GameLoginResult : std::int32_t {
    GameLogin_Ok = 0,
    GameLogin_RoomFull = 2,
    GameLogin_BadLogin = 3,
};

/// Results of sitting down, as the room shows them.
enum EnterTableResult : std::int32_t {
    EnterTable_Ok = 0,
    EnterTable_Onlooker = 1,
    EnterTable_Wait = 2,
    EnterTable_SeatTaken = 15,
};

constexpr std::uint32_t kFastJoinRefused = 1;

Varnesk::stUserData userDataOf(const Account& account) {
    Varnesk::stUserData user;
    user.nUserID = account.userId;
    user.wHeadID = account.headId;
    user.bySex = account.sex;
    user.llGold = account.gold;
    user.strNickName = account.nickname;
    return user;
}

}  // namespace

GameService::GameService(ServerContext& context) : m_context(context), m_ticker(context.io) {
    for (const ChannelSpec& channel : channelCatalogue()) {
        for (const RoomSpec& room : channel.rooms)
            m_rooms.try_emplace(room.roomId, channel, room, context.seed);
    }
    tick();
}

void GameService::onMessage(WireConnection& connection, Pack& message) {
    if (connection.replaced) return;
    if (connection.userId != 0)
        for (GameModule* module : m_modules)
            if (module->onMessage(connection, message)) return;
    switch (static_cast<MsgId>(message.MessageId())) {
        case MsgId::CG_LOGIN_REQ: return onLogin(connection, message);
        case MsgId::CG_FASTJOIN_GAME_REQ: return onFastJoin(connection);
        case MsgId::CG_TABLEINFO_REQ: return onTableInfo(connection, message);
        case MsgId::CG_ENTER_TABLE_REQ: return onSitDown(connection, message);
        case MsgId::CG_SHORTCUT_GAME_REQ: return onQuickSeat(connection);
        case MsgId::CG_LEAVE_TABLE_REQ: return onLeaveTable(connection);
        case MsgId::CG_HANDUP_REQ: return onHandUp(connection);
        case MsgId::CG_MAHJ_OP_ACK: return onOperation(connection, message);
        case MsgId::CG_GET_GAMING_NEWEST_REQ: return onNewestState(connection);
        case MsgId::CG_CHAT: return onChat(connection, message);
        case MsgId::CS_HEARTBEAT_CHECK: ++connection.heartbeats; return;
        default:
            if (m_match) m_match->onMessage(connection, message);
            return;
    }
}

void GameService::onClosed(WireConnection& connection) {
    const auto found = m_present.find(connection.userId);
    if (found != m_present.end() && found->second.connection.get() == &connection) removeFromRoom(connection.userId);
    if (m_match) m_match->onClosed(connection);
}

void GameService::onLogin(WireConnection& connection, Pack& message) {
    Varnesk::CG_LOGIN_REQ request;
    readField(message, request);
    const std::uint32_t userId = message.UserId();
    const auto roomId = static_cast<std::int8_t>(request.byRoomID);

    auto reply = [&](std::int32_t result, const Varnesk::stGameData& data, std::uint32_t serverId) {
        connection.send(Outgoing(MsgId::GC_LOGIN_ACK, userId)
                            .add(result)
                            .add(static_cast<std::int32_t>(userId))
                            .add(data)
                            .add(serverId)
                            .add(request.byRoomID));
    };

    const auto room = m_rooms.find(roomId);
    const std::optional<Account> account = m_context.accounts.findById(userId);
    if (!m_context.sessions.check(userId, request.strSession) || !account || room == m_rooms.end()) {
        logLine("game: refused the login of player {} to room {}", userId, roomId);
        return reply(GameLogin_BadLogin, {}, 0);
    }
    if (connection.userId != 0 && connection.userId != userId) removeFromRoom(connection.userId);
    removeFromRoom(userId);
    const auto handSeat = handSeatOf(userId);
    if (handSeat && handSeat->first.first == roomId && m_hands.at(handSeat->first).hand->decided()) {
        // Its end is announced: there is nothing left to return to, and a snapshot would put him at a table that
        // never hears its result. He comes back standing; the hand still settles his score when its result goes.
        const Seat seat{handSeat->first.second, static_cast<std::uint8_t>(handSeat->second)};
        room->second.stand(userId);
        announceLeave(room->second, userId, seat);
        logLine("game: player {} came back after his hand at table {} of room {} was over", userId, seat.table, roomId);
    } else if (handSeat && handSeat->first.first == roomId) {
        connection.userId = userId;
        m_present[userId] = Presence{roomId, connection.shared_from_this()};
        logLine("game: player {} returned to his hand at table {} of room {}", userId, handSeat->first.second, roomId);
        reply(GameLogin_Ok, *room->second.find(userId), room->second.serverId());
        if (m_match) m_match->onEnteredRoom(connection, room->second.serverId());
        return returnToHand(connection, handSeat->first, handSeat->second);
    }
    if (room->second.full()) return reply(GameLogin_RoomFull, {}, room->second.serverId());

    const Varnesk::stGameUser& entry = room->second.enter(userDataOf(*account));
    connection.userId = userId;
    m_present[userId] = Presence{roomId, connection.shared_from_this()};
    logLine("game: player {} entered room {}", userId, roomId);
    reply(GameLogin_Ok, entry, room->second.serverId());
    for (GameModule* module : m_modules)
        module->onEntered(connection);
    if (m_match) m_match->onEnteredRoom(connection, room->second.serverId());
}

void GameService::onFastJoin(WireConnection& connection) {
    for (const auto& [roomId, room] : m_rooms) {
        if (!room.full() && room.quickSeat()) {
            connection.send(Outgoing(MsgId::GC_FASTJOIN_GAME_ACK).add(static_cast<std::uint8_t>(roomId)).add(0U));
            return;
        }
    }
    connection.send(Outgoing(MsgId::GC_FASTJOIN_GAME_ACK).add(std::uint8_t{0}).add(kFastJoinRefused));
}

void GameService::onTableInfo(WireConnection& connection, Pack& message) {
    GameRoom* room = roomOf(connection);
    if (!room) return;
    std::uint32_t first = 0;
    std::uint32_t lastOffset = 0;
    readField(message, first);
    readField(message, lastOffset);
    if (first >= room->tableCount()) return;
    const std::uint32_t count = std::min<std::uint32_t>(lastOffset, room->tableCount()) + 1;
    connection.send(Outgoing(MsgId::GC_ROOM_USERLIST, connection.userId)
                        .add(static_cast<std::uint8_t>(room->id()))
                        .add(room->usersAt(first, count)));
    connection.send(Outgoing(MsgId::GC_TABLE_STATSLIST, connection.userId).add(room->tableStates(first, count)));
}

void GameService::onSitDown(WireConnection& connection, Pack& message) {
    GameRoom* room = roomOf(connection);
    if (!room) return;
    std::uint8_t table = 0;
    std::uint8_t chair = 0;
    readField(message, table);
    readField(message, chair);
    if (!room->validSeat(table, chair)) return refuseSeat(connection, EnterTable_SeatTaken);
    const Seat wanted{table, chair};
    const std::uint32_t occupant = room->occupant(wanted);
    if (occupant != 0 && occupant != connection.userId) {
        const auto running = m_hands.find(TableKey{room->id(), table});
        if (running == m_hands.end()) return refuseSeat(connection, EnterTable_SeatTaken);
        // A taken seat of a running hand: he watches it.
        running->second.onlookers.insert(connection.userId);
        connection.send(Outgoing(MsgId::GC_TABLE_USERLIST, connection.userId).add(room->tableUsers(table)));
        connection.send(Outgoing(MsgId::GC_ENTER_TABLE_ACK, connection.userId)
                            .add(static_cast<std::int32_t>(EnterTable_Onlooker))
                            .add(static_cast<std::int32_t>(table))
                            .add(static_cast<std::int32_t>(chair)));
        running->second.hand->sendSnapshot(HandTable::kOnlookerView);
        logLine("game: player {} watches table {} of room {}", connection.userId, table, room->id());
        return;
    }
    seat(*room, connection.userId, wanted);
}

void GameService::onQuickSeat(WireConnection& connection) {
    GameRoom* room = roomOf(connection);
    if (!room) return;
    const Varnesk::stGameUser* user = room->find(connection.userId);
    if (user && user->byTableID != GameRoom::kNoPlace)
        return seat(*room, connection.userId, {user->byTableID, user->byChairID});
    const std::optional<Seat> free = room->quickSeat();
    if (!free) return refuseSeat(connection, EnterTable_Wait);
    seat(*room, connection.userId, *free);
}

void GameService::onLeaveTable(WireConnection& connection) {
    GameRoom* room = roomOf(connection);
    if (!room) return;
    for (auto& [key, running] : m_hands)
        running.onlookers.erase(connection.userId);
    if (const auto handSeat = handSeatOf(connection.userId)) {
        // The hand goes on without him; his seat is played for him until it ends.
        RunningTable& running = m_hands.at(handSeat->first);
        running.hand->setConnected(handSeat->second, false);
        running.left.insert(connection.userId);
        announceLeave(*room, connection.userId, {handSeat->first.second, static_cast<std::uint8_t>(handSeat->second)});
        return;
    }
    if (const std::optional<Seat> left = room->stand(connection.userId)) {
        m_raised[TableKey{room->id(), left->table}].erase(connection.userId);
        announceLeave(*room, connection.userId, *left);
    }
}

void GameService::seat(GameRoom& room, std::uint32_t userId, Seat place) {
    if (const std::optional<Seat> left = room.sit(userId, place);
        left && (left->table != place.table || left->chair != place.chair))
        announceLeave(room, userId, *left);
    const auto& present = m_present.at(userId);
    const Varnesk::stGameUser& user = *room.find(userId);
    present.connection->send(Outgoing(MsgId::GC_TABLE_USERLIST, userId).add(room.tableUsers(place.table)));
    present.connection->send(Outgoing(MsgId::GC_ENTER_TABLE_ACK, userId)
                                 .add(static_cast<std::int32_t>(EnterTable_Ok))
                                 .add(static_cast<std::int32_t>(place.table))
                                 .add(static_cast<std::int32_t>(place.chair)));
    broadcast(room,
              Outgoing(MsgId::GC_ENTER_TABLE)
                  .add(static_cast<const Varnesk::stUserData&>(user))
                  .add(static_cast<const Varnesk::stGameData&>(user))
                  .add(place.table)
                  .add(std::uint8_t{0})
                  .add(std::uint8_t{0}),
              userId);
    logLine("game: player {} sat down at table {}, chair {} of room {}", userId, place.table, place.chair, room.id());
}

void GameService::refuseSeat(WireConnection& connection, std::int32_t result) {
    connection.send(Outgoing(MsgId::GC_ENTER_TABLE_ACK, connection.userId).add(result).add(0).add(0));
}

void GameService::announceLeave(GameRoom& room, std::uint32_t userId, Seat seat) {
    broadcast(room, Outgoing(MsgId::GC_LEAVE_TABLE).add(userId).add(seat.table));
}

void GameService::removeFromRoom(std::uint32_t userId) {
    const auto found = m_present.find(userId);
    if (found == m_present.end()) return;
    GameRoom& room = m_rooms.at(found->second.roomId);
    m_present.erase(found);
    for (auto& [key, running] : m_hands)
        running.onlookers.erase(userId);
    if (const auto handSeat = handSeatOf(userId)) {
        // He keeps his seat, played for him, so that his next login returns to the hand.
        m_hands.at(handSeat->first).hand->setConnected(handSeat->second, false);
        logLine("game: player {} dropped out of his hand", userId);
        return;
    }
    if (const std::optional<Seat> seat = room.leave(userId)) {
        m_raised[TableKey{room.id(), seat->table}].erase(userId);
        announceLeave(room, userId, *seat);
    }
}

void GameService::broadcast(const GameRoom& room, const Pack& message, std::uint32_t except) {
    for (const auto& [userId, presence] : m_present) {
        if (presence.roomId == room.id() && userId != except) presence.connection->send(message);
    }
}

GameRoom* GameService::roomOf(const WireConnection& connection) {
    const auto found = m_present.find(connection.userId);
    if (found == m_present.end() || found->second.connection.get() != &connection) return nullptr;
    return &m_rooms.at(found->second.roomId);
}

std::uint32_t GameService::roomUserCount(std::int8_t roomId) const {
    const auto found = m_rooms.find(roomId);
    return found == m_rooms.end() ? 0 : found->second.userCount();
}

void GameService::replacePlayer(std::uint32_t userId) {
    const auto found = m_present.find(userId);
    if (found == m_present.end()) return;
    found->second.connection->replaced = true;
    removeFromRoom(userId);
}

void GameService::closeAll() {
    m_ticker.cancel();
    auto present = std::move(m_present);
    for (auto& [userId, presence] : present)
        presence.connection->close();
}

}  // namespace devserver
