/// The lobby server family: the lobby login with its session check, the player's account record, the list of
/// game servers with their rooms, and the heartbeat that tells a live client from a gone one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <boost/asio/steady_timer.hpp>

#include "server_context.h"
#include "wire_connection.h"

namespace devserver {

class GameService;

class LobbyService : public WireService {
public:
    /// Heartbeats a client may miss in a row before its connection is closed.
    static constexpr int kMissedHeartbeats = 3;

    LobbyService(ServerContext& context, const GameService& games);

    void onMessage(WireConnection& connection, Pack& message) override;
    void onClosed(WireConnection& connection) override;

    void start();
    /// Another login took the player's place: his lobby client is told so and no longer served.
    void replacePlayer(std::uint32_t userId);
    void closeAll();

private:
    void onLogin(WireConnection& connection, Pack& message);
    void onGameList(WireConnection& connection, Pack& message);
    void beat();

    ServerContext& m_context;
    const GameService& m_games;
    boost::asio::steady_timer m_heartbeat;
    std::map<std::uint32_t, std::shared_ptr<WireConnection>> m_players;
    std::map<std::uint64_t, int> m_missed;
};

}  // namespace devserver
