// The game server's side of the hands played at its tables: what starts a hand, how each seat's view of it
// reaches the right connections, and the balances a hand leaves.
#include <algorithm>

#include "game_service.h"
#include "match_service.h"
#include "outgoing.h"
#include "server_log.h"

namespace devserver {

using protocol::MsgId;

namespace {

/// Chat lines that name an expression arrive as "$NN" and go out to the table as "!NN".
constexpr char kExpressionSent = '$';
constexpr char kExpressionShown = '!';
constexpr std::uint32_t kChatColour = 0xFFFFFF;
// The attribute number that goes ahead of a gold balance in GC_UPDATE_USERINFO.
constexpr std::uint8_t kAttrGold = 1;

}  // namespace

// Searches every table for the user's chair. A hand that has ended but is not yet cleared does not
// count, so its players are already free to act. Each entry in the map must hold a hand, as it is
// used here without a test.
std::optional<std::pair<GameService::TableKey, int>> GameService::handSeatOf(std::uint32_t userId) const {
    for (const auto& [key, running] : m_hands) {
        if (const int chair = running.hand->chairOf(userId); chair >= 0 && !running.hand->ended())
            return std::pair{key, chair};
    }
    return std::nullopt;
}

// Reads the tables without a lock, so it has to run on the I/O thread; DevServer::tilesAt posts it
// there. The index in the result is the server's chair number.
std::vector<SeatTiles> GameService::tilesAt(std::int8_t room, std::uint8_t table) const {
    const auto running = m_hands.find(TableKey{room, table});
    if (running == m_hands.end() || !running->second.hand) return {};
    const HandTable& hand = *running->second.hand;
    std::vector<SeatTiles> seats(HandTable::kChairs);
    for (int chair = 0; chair < HandTable::kChairs; ++chair) {
        SeatTiles& seat = seats[static_cast<std::size_t>(chair)];
        seat.hand = hand.hand(chair);
        seat.drawn = hand.drawn(chair);
        seat.melds = hand.meldBytes(chair);
        seat.river = hand.river(chair);
    }
    return seats;
}

void GameService::onHandUp(WireConnection& connection) {
    GameRoom* room = roomOf(connection);
    if (!room) return;
    const Varnesk::stGameUser* user = room->find(connection.userId);
    if (!user || user->byTableID == GameRoom::kNoPlace) return;
    const std::uint8_t table = user->byTableID;
    const std::uint8_t chair = user->byChairID;
    const TableKey key{room->id(), table};
    // "Play again" may come before the next tick has cleared the hand that just ended.
    if (const auto running = m_hands.find(key); running != m_hands.end() && running->second.hand->ended())
        closeHand(key);
    // While a hand is still running at the table a raised hand is ignored, and so is one from a
    // player whom the room does not show in that chair.
    if (m_hands.count(key) != 0 || room->occupant({table, chair}) != connection.userId) return;
    // A set, so raising twice counts once.
    m_raised[key].insert(connection.userId);
    room->setStatus(connection.userId, RoomStatus_Ready);
    broadcast(*room, Outgoing(MsgId::GC_HANDUP).add(chair));
    // The hand starts once every real player at the table has raised his hand.
    for (const Varnesk::stGameUser& seated : room->tableUsers(table)) {
        // With two real players seated, the first to raise gets no further than this line, and the
        // second one's raise starts the hand. Computers are not waited for.
        if (!GameRoom::isComputer(seated.nUserID) && m_raised[key].count(seated.nUserID) == 0) return;
    }
    startHand(*room, table);
}

// Fills the empty chairs, settles who deals, the seed and the wall, then stores the hand and
// starts it. The caller has checked that no hand is running at the table.
void GameService::startHand(GameRoom& room, std::uint8_t table) {
    const TableKey key{room.id(), table};
    // Taken before the computers sit down, so that those who join now can be told apart and
    // announced to the room below.
    const auto before = room.tableUsers(table);
    room.fillWithComputers(table);
    std::array<HandSeat, HandTable::kChairs> seats;
    for (const Varnesk::stGameUser& user : room.tableUsers(table)) {
        seats[user.byChairID] = HandSeat{user.nUserID, GameRoom::isComputer(user.nUserID)};
        const bool seen = std::any_of(before.begin(), before.end(),
                                      [&user](const Varnesk::stGameUser& b) { return b.nUserID == user.nUserID; });
        if (!seen) {
            broadcast(room, Outgoing(MsgId::GC_ENTER_TABLE)
                                .add(static_cast<const Varnesk::stUserData&>(user))
                                .add(static_cast<const Varnesk::stGameData&>(user))
                                .add(table)
                                .add(std::uint8_t{0})
                                .add(std::uint8_t{0}));
        }
        room.setStatus(user.nUserID, Varnesk::UserStatus_Playing);
    }
    HandSettings settings;
    // The room's score is 64 bits wide and the hand's is 32; a score of zero or less is raised to
    // 1.
    settings.baseScore = static_cast<std::int32_t>(std::max<std::int64_t>(1, room.baseScore()));
    // A real player deals the first hand at a table; the deal moves on by one chair each hand after.
    int firstPlayer = 0;
    while (firstPlayer < HandTable::kChairs && seats[firstPlayer].computer)
        ++firstPlayer;
    const std::uint32_t handNumber = m_handsAtTable[key]++;
    // With the first real player on chair 2, the hands numbered 0, 1 and 2 are dealt by chairs 2,
    // 3 and 0. The first real player is looked up again for each hand, so the deal also shifts
    // when the players change seats.
    settings.banker = static_cast<std::uint8_t>((firstPlayer + handNumber) % HandTable::kChairs);
    // The count runs over all tables, so hands started one after another get different seeds: seed
    // 7 with two hands already started gives 9. The same seed and the same order of hands give the
    // same seeds again.
    settings.seed = m_context.seed + m_handsStarted;
    // Each prepared wall is used once, by whichever table starts next. When none is left the wall
    // in the settings stays empty.
    if (!m_context.walls.empty()) {
        settings.wall = m_context.walls.front();
        m_context.walls.pop_front();
    }
    ++m_handsStarted;
    // The raised hands are used up, so the next hand waits for everyone again.
    m_raised.erase(key);

    RunningTable& running = m_hands[key];
    // The callbacks keep the table's key and not a reference to the entry, and look the entry up
    // at each call. A message that comes after the entry is gone is then simply dropped by
    // sendToView.
    running.hand = std::make_unique<HandTable>(
        seats, settings, [this, key](int view, const Pack& message) { sendToView(key, view, message); },
        [this, key](const HandOutcome& outcome) { settleHand(key, outcome); });
    logLine("game: a hand starts at table {} of room {}", table, room.id());
    // Started only after it is stored in the map: sendToView finds the table there, and the
    // opening messages would be lost otherwise.
    running.hand->start(m_context.clock());
    for (const Varnesk::stGameUser& user : room.tableUsers(table)) {
        const auto present = m_present.find(user.nUserID);
        // Modules hear only of real players with a live connection, because they are handed that
        // connection.
        if (present == m_present.end() || GameRoom::isComputer(user.nUserID)) continue;
        for (GameModule* module : m_modules)
            module->onHandStarted(*present->second.connection);
    }
}

// The account store comes first, and if it refuses nothing else changes. For a player who is not
// at the game server the store is all there is to update; otherwise the room's copy follows, and
// the room is told the new balance rather than the difference.
void GameService::credit(std::uint32_t userId, std::int64_t amount) {
    if (!m_context.accounts.addGold(userId, amount)) return;
    const auto present = m_present.find(userId);
    if (present == m_present.end()) return;
    GameRoom& room = m_rooms.at(present->second.roomId);
    room.addGold(userId, amount);
    if (const Varnesk::stGameUser* user = room.find(userId))
        broadcast(room, Outgoing(MsgId::GC_UPDATE_USERINFO)
                            .add(userId)
                            .add(std::int16_t{1})
                            .add(kAttrGold)
                            .add(static_cast<std::int32_t>(user->llGold)));
}

// A view is either a chair number or the onlookers' view, and each message goes to that view
// alone.
void GameService::sendToView(const TableKey& key, int view, const Pack& message) {
    const auto running = m_hands.find(key);
    if (running == m_hands.end()) return;
    if (view == HandTable::kOnlookerView) {
        for (std::uint32_t onlooker : running->second.onlookers) {
            if (const auto present = m_present.find(onlooker); present != m_present.end())
                present->second.connection->send(message);
        }
        return;
    }
    const GameRoom& room = m_rooms.at(key.first);
    const std::uint32_t userId = room.occupant({key.second, static_cast<std::uint8_t>(view)});
    const auto present = m_present.find(userId);
    // The receiver is whoever the room has in that chair now. A player who dropped out gets
    // nothing, and neither does one whose seat is kept here while he is logged in to another room.
    if (present != m_present.end() && present->second.roomId == key.first) present->second.connection->send(message);
}

void GameService::sendToTable(const TableKey& key, const Pack& message) {
    const GameRoom& room = m_rooms.at(key.first);
    // A set, so that somebody who is listed both as seated and as an onlooker gets the message
    // once.
    std::set<std::uint32_t> listeners;
    for (const Varnesk::stGameUser& user : room.tableUsers(key.second))
        listeners.insert(user.nUserID);
    if (const auto running = m_hands.find(key); running != m_hands.end())
        listeners.insert(running->second.onlookers.begin(), running->second.onlookers.end());
    for (std::uint32_t userId : listeners) {
        if (const auto present = m_present.find(userId); present != m_present.end())
            present->second.connection->send(message);
    }
}

// Called by the hand itself as it ends, so the hand must not be destroyed here: its own code is
// still running. The entry is left for tick or the next raised hand to clear through closeHand.
void GameService::settleHand(const TableKey& key, const HandOutcome& outcome) {
    GameRoom& room = m_rooms.at(key.first);
    const HandTable& hand = *m_hands.at(key).hand;
    for (int chair = 0; chair < HandTable::kChairs; ++chair) {
        // Whoever played the seat is settled, even if he has stood up since the end was announced.
        const std::uint32_t userId = hand.userAt(chair);
        if (userId == 0) continue;
        const std::int32_t score = outcome.scores[chair];
        // Computers have no account to book to; their gold changes in the room only.
        if (!GameRoom::isComputer(userId) && score != 0) m_context.accounts.addGold(userId, score);
        room.addGold(userId, score);
        const Varnesk::stGameUser* user = room.find(userId);
        // A player who is no longer in the room has had his account settled above, but there is no
        // room entry to show and his result is not passed to the match.
        if (!user) continue;
        if (m_match)
            m_match->onHandSettled(room.serverId(), userId, user->strNickName, score, outcome.winner == chair,
                                   outcome.winner < 0);
        broadcast(room, Outgoing(MsgId::GC_UPDATE_USERINFO)
                            .add(userId)
                            .add(std::int16_t{1})
                            .add(kAttrGold)
                            .add(static_cast<std::int32_t>(user->llGold)));
        // From here on only real players matter: the modules are told of the score over the
        // player's connection, if he still has one.
        if (GameRoom::isComputer(userId)) continue;
        if (const auto present = m_present.find(userId); present != m_present.end())
            for (GameModule* module : m_modules)
                module->onHandEnded(*present->second.connection, score);
    }
}

// Removes the hand and then sorts out each chair: computers become ready again, those who left are
// stood up, those who dropped out lose the seat, and the rest go back to seated. The key is still
// read after the entry is erased, so pass a copy and not a reference to the map's own key.
void GameService::closeHand(const TableKey& key) {
    const auto running = m_hands.find(key);
    if (running == m_hands.end()) return;
    GameRoom& room = m_rooms.at(key.first);
    const std::unique_ptr<HandTable> hand = std::move(running->second.hand);
    const std::set<std::uint32_t> left = std::move(running->second.left);
    // The entry goes as soon as its hand is moved out, because handSeatOf would follow the empty
    // pointer. The hand itself lives until this method returns.
    m_hands.erase(running);
    for (int chair = 0; chair < HandTable::kChairs; ++chair) {
        const Seat place{key.second, static_cast<std::uint8_t>(chair)};
        const std::uint32_t userId = room.occupant(place);
        if (userId == 0 || GameRoom::isComputer(userId)) {
            if (userId != 0) room.setStatus(userId, RoomStatus_Ready);
            continue;
        }
        const auto present = m_present.find(userId);
        if (left.count(userId) != 0) {
            room.stand(userId);  // the room heard of it when he left
        } else if (present == m_present.end() || present->second.roomId != key.first) {
            // He dropped out during the hand and has not come back: now his seat is free.
            if (const std::optional<Seat> seat = room.leave(userId)) announceLeave(room, userId, *seat);
        } else {
            room.setStatus(userId, RoomStatus_Seated);
        }
    }
}

// The chair comes from the server's own record of the connection's user; the message only names
// the tile, the operation and the serial. They are read in the order in which they were packed.
void GameService::onOperation(WireConnection& connection, Pack& message) {
    const auto handSeat = handSeatOf(connection.userId);
    if (!handSeat || !roomOf(connection)) return;
    std::uint8_t tile = 255;
    std::int32_t op = 0;
    std::int32_t serial = 0;
    readField(message, tile);
    readField(message, op);
    readField(message, serial);
    m_hands.at(handSeat->first)
        .hand->answer(handSeat->second, static_cast<Tile>(tile), static_cast<std::uint32_t>(op),
                      static_cast<std::uint32_t>(serial), m_context.clock());
}

void GameService::onNewestState(WireConnection& connection) {
    if (!roomOf(connection)) return;
    // A player in a running hand gets the view of his own chair. Only somebody without such a seat
    // is looked for among the onlookers.
    if (const auto handSeat = handSeatOf(connection.userId)) {
        m_hands.at(handSeat->first).hand->sendSnapshot(handSeat->second);
        return;
    }
    for (auto& [key, running] : m_hands) {
        if (running.onlookers.count(connection.userId) != 0) running.hand->sendSnapshot(HandTable::kOnlookerView);
    }
}

// Puts a player back into a hand that is still running; the table must have an entry, as at throws
// without one.
void GameService::returnToHand(WireConnection& connection, const TableKey& key, int chair) {
    GameRoom& room = m_rooms.at(key.first);
    RunningTable& running = m_hands.at(key);
    HandTable& hand = *running.hand;
    // Without this, closeHand would still take him for gone and stand him up at the end of the
    // hand.
    running.left.erase(connection.userId);
    hand.setConnected(chair, true);
    connection.send(Outgoing(MsgId::GC_TABLE_USERLIST, connection.userId).add(room.tableUsers(key.second)));
    connection.send(Outgoing(MsgId::GC_ENTER_TABLE_ACK, connection.userId)
                        .add(std::int32_t{0})
                        .add(static_cast<std::int32_t>(key.second))
                        .add(static_cast<std::int32_t>(chair)));
    // The snapshot goes out last, after the list of users and the answer that names his table and
    // chair.
    hand.sendSnapshot(chair);
}

void GameService::onChat(WireConnection& connection, Pack& message) {
    GameRoom* room = roomOf(connection);
    if (!room) return;
    std::uint32_t sender = 0;
    std::uint32_t unused = 0;
    std::string text;
    // Read only to get to the text behind it; the notice carries the connection's own user id.
    readField(message, sender);
    readField(message, unused);
    readField(message, text);
    // Only the first character changes: "$07" goes out as "!07".
    if (!text.empty() && text.front() == kExpressionSent) text.front() = kExpressionShown;
    std::optional<TableKey> key;
    if (const Varnesk::stGameUser* user = room->find(connection.userId); user && user->byTableID != GameRoom::kNoPlace)
        key = TableKey{room->id(), user->byTableID};
    // A table he is watching takes the place of the one he sits at. With neither, the line goes
    // nowhere.
    for (const auto& [running, table] : m_hands) {
        if (table.onlookers.count(connection.userId) != 0) key = running;
    }
    if (!key) return;
    sendToTable(*key,
                Outgoing(MsgId::GC_CHAT, connection.userId).add(connection.userId).add(0U).add(text).add(kChatColour));
}

void GameService::tick() {
    const Millis now = m_context.clock();
    // The keys are copied out first, because closeHand erases from the map and would break the
    // loop that walks it.
    std::vector<TableKey> finished;
    for (auto& [key, running] : m_hands) {
        running.hand->advance(now);
        if (running.hand->ended()) finished.push_back(key);
    }
    for (const TableKey& key : finished)
        closeHand(key);
    // The timer is set again after the work is done, so two ticks lie at least kTick apart. A
    // cancelled wait comes back with an error and ends the chain.
    m_ticker.expires_after(kTick);
    m_ticker.async_wait([this](const boost::system::error_code& error) {
        if (!error) tick();
    });
}

}  // namespace devserver
