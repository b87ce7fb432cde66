/// A development server of its own for each test, in a fresh data directory on free ports, and the steps a client
/// takes to reach it: register, log in, enter the lobby, enter a room.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "outgoing.h"
#include "protocol/game_records.h"
#include "protocol/lobby_records.h"
#include "protocol/login_records.h"
#include "wire_test_client.h"

namespace devserver_test {

using protocol::MsgId;

struct LobbyLogin {
    std::int32_t result = -1;
    Varnesk::stLobbyUser user;
};

class ServerTest : public ::testing::Test {
protected:
    ServerTest();
    ~ServerTest() override;

    devserver::ServerOptions options() const;
    void startServer(const devserver::ServerOptions& options);
    void startServer() { startServer(options()); }
    const devserver::BoundPorts& ports() const { return m_ports; }

    /// The result of a registration by account name with the password's login digest.
    std::int32_t registerByName(const std::string& account, const std::string& nickname, const std::string& password);
    /// The login reply for that account and digest.
    Varnesk::LC_LOGIN_ACK login(const std::string& account, const std::string& digest);
    /// Connects the client to the lobby and logs in with the login reply's session.
    LobbyLogin enterLobby(WireTestClient& lobby, const Varnesk::LC_LOGIN_ACK& ack);
    /// Connects the client to the game server and logs in to the room; the game login's result.
    std::int32_t enterRoom(WireTestClient& game, const Varnesk::LC_LOGIN_ACK& ack, std::int8_t roomId);
    /// Registers, logs in and enters the room: the player's login reply.
    Varnesk::LC_LOGIN_ACK playerInRoom(WireTestClient& game, const std::string& name, std::int8_t roomId);

    std::filesystem::path m_data;
    std::unique_ptr<devserver::DevServer> m_server;

private:
    devserver::BoundPorts m_ports;
};

std::string digestOf(const std::string& password);

}  // namespace devserver_test
