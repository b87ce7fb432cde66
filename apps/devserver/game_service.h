/// The game server family, as far as the rooms go: the game login with its session check, the quick join from
/// the lobby, the table lists, sitting down, the quick seat and leaving; and the hands played at the tables: the
/// raised hands that start one, the seats' answers, chat, onlookers and players who drop out and come back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <boost/asio/steady_timer.hpp>

#include "dev_server.h"
#include "game_room.h"
#include "hand_table.h"
#include "server_context.h"
#include "wire_connection.h"

namespace devserver {

/// A feature of the game server with messages of its own that follows its players' logins and hands; it is asked
/// only for connections that logged in.
class GameModule {
public:
    virtual ~GameModule() = default;
    /// True when the message was the module's.
    virtual bool onMessage(WireConnection& connection, Pack& message) = 0;
    /// The player has just entered a room (his login's answer has gone out).
    virtual void onEntered(WireConnection& /*connection*/) {}
    virtual void onHandStarted(WireConnection& /*connection*/) {}
    /// The hand the player sat in has been settled with this score.
    virtual void onHandEnded(WireConnection& /*connection*/, std::int32_t /*score*/) {}
};

class MatchService;

class GameService : public WireService {
public:
    explicit GameService(ServerContext& context);

    /// Modules are asked in the order added; each must outlive the service.
    void addModule(GameModule& module) { m_modules.push_back(&module); }
    /// Pays the player game beans: his stored balance and his room's copy, which the room is told of.
    void credit(std::uint32_t userId, std::int64_t amount);

    void onMessage(WireConnection& connection, Pack& message) override;
    void onClosed(WireConnection& connection) override;

    /// The players and computer players in a room, for the lobby's list; 0 for an unknown room.
    std::uint32_t roomUserCount(std::int8_t roomId) const;
    /// Another login took the player's place: he leaves his room, and his old connection is no longer served.
    void replacePlayer(std::uint32_t userId);
    void closeAll();
    /// The day ranking and the match hear of entries and hands, and take the messages not known here.
    void setMatchService(MatchService* matches) { m_match = matches; }
    /// Seats a player whom the match let in, as the quick seat would.
    /// A match seat needs no raised hand: the match starts the hand as soon as he sits.
    void seatForMatch(WireConnection& connection) {
        onQuickSeat(connection);
        onHandUp(connection);
    }

    /// The seats of the hand running at that table, concealed tiles included; empty when none runs there.
    std::vector<SeatTiles> tilesAt(std::int8_t room, std::uint8_t table) const;

    /// How often the running hands are moved on.
    static constexpr Millis kTick{100};

private:
    struct Presence {
        std::int8_t roomId = 0;
        std::shared_ptr<WireConnection> connection;
    };

    void onLogin(WireConnection& connection, Pack& message);
    void onFastJoin(WireConnection& connection);
    void onTableInfo(WireConnection& connection, Pack& message);
    void onSitDown(WireConnection& connection, Pack& message);
    void onQuickSeat(WireConnection& connection);
    void onLeaveTable(WireConnection& connection);
    void onHandUp(WireConnection& connection);
    void onOperation(WireConnection& connection, Pack& message);
    void onNewestState(WireConnection& connection);
    void onChat(WireConnection& connection, Pack& message);

    using TableKey = std::pair<std::int8_t, std::uint8_t>;
    struct RunningTable {
        std::unique_ptr<HandTable> hand;
        std::set<std::uint32_t> onlookers;
        /// Players who left the table while the hand ran; they stand up when it ends.
        std::set<std::uint32_t> left;
    };
    /// The table the player sits at in a running hand, and his chair there.
    std::optional<std::pair<TableKey, int>> handSeatOf(std::uint32_t userId) const;
    void startHand(GameRoom& room, std::uint8_t table);
    void settleHand(const TableKey& key, const HandOutcome& outcome);
    void closeHand(const TableKey& key);
    void sendToView(const TableKey& key, int view, const Pack& message);
    void sendToTable(const TableKey& key, const Pack& message);
    void returnToHand(WireConnection& connection, const TableKey& key, int chair);
    void tick();

    GameRoom* roomOf(const WireConnection& connection);
    void seat(GameRoom& room, std::uint32_t userId, Seat seat);
    void refuseSeat(WireConnection& connection, std::int32_t result);
    /// Tells everyone in the room that the player left that seat.
    void announceLeave(GameRoom& room, std::uint32_t userId, Seat seat);
    void removeFromRoom(std::uint32_t userId);
    void broadcast(const GameRoom& room, const Pack& message, std::uint32_t except = 0);

    ServerContext& m_context;
    std::map<std::int8_t, GameRoom> m_rooms;
    std::map<std::uint32_t, Presence> m_present;
    /// Seated players who raised their hand for the next hand, by table.
    std::map<TableKey, std::set<std::uint32_t>> m_raised;
    std::map<TableKey, RunningTable> m_hands;
    std::uint32_t m_handsStarted = 0;
    std::map<TableKey, std::uint32_t> m_handsAtTable;
    boost::asio::steady_timer m_ticker;
    std::vector<GameModule*> m_modules;
    MatchService* m_match = nullptr;
};

}  // namespace devserver
