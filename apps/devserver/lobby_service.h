/// The lobby server family: the lobby login with its session check, the player's account record, the list of
/// game servers with their rooms, and the heartbeat that tells a live client from a gone one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <boost/asio/steady_timer.hpp>

#include "server_context.h"
#include "wire_connection.h"

namespace Varnesk {
struct stLobbyUser;
}

namespace devserver {

class GameService;

/// A feature of the lobby server with messages of its own; it is asked only for logged-in connections.
class LobbyModule {
public:
    virtual ~LobbyModule() = default;
    /// True when the message was the module's.
    virtual bool onMessage(WireConnection& connection, Pack& message) = 0;
    /// Adds the module's part of the account record sent at the lobby login.
    virtual void describe(std::uint32_t /*userId*/, Varnesk::stLobbyUser& /*user*/) {}
    /// The player has just been sent the list of game servers: he is on his way into the lobby.
    virtual void onGameListSent(WireConnection& /*connection*/) {}
    /// The player's lobby login has been answered.
    virtual void onLoggedIn(WireConnection& /*connection*/) {}
};

class LobbyService : public WireService {
public:
    /// Heartbeats a client may miss in a row before its connection is closed.
    static constexpr int kMissedHeartbeats = 3;

    LobbyService(ServerContext& context, const GameService& games);

    void onMessage(WireConnection& connection, Pack& message) override;
    void onClosed(WireConnection& connection) override;

    void start();
    /// Modules are asked in the order added; each must outlive the service.
    void addModule(LobbyModule& module) { m_modules.push_back(&module); }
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
    std::vector<LobbyModule*> m_modules;
};

}  // namespace devserver
