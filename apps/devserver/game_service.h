/// The game server family, as far as the rooms go: the game login with its session check, the quick join from
/// the lobby, the table lists, sitting down, the quick seat and leaving. The table's play builds on it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "game_room.h"
#include "server_context.h"
#include "wire_connection.h"

namespace devserver {

class GameService : public WireService {
public:
    explicit GameService(ServerContext& context);

    void onMessage(WireConnection& connection, Pack& message) override;
    void onClosed(WireConnection& connection) override;

    /// The players and computer players in a room, for the lobby's list; 0 for an unknown room.
    std::uint32_t roomUserCount(std::int8_t roomId) const;
    /// Another login took the player's place: he leaves his room, and his old connection is no longer served.
    void replacePlayer(std::uint32_t userId);
    void closeAll();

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
};

}  // namespace devserver
