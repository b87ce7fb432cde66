/// The development server: the HTTP side and the login, lobby and game servers in one process, all on loopback.
/// The three wire families share one I/O thread, so the game state needs no lock; HTTP runs on threads of its own
/// and reads nothing that changes.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

struct ServerOptions {
    std::filesystem::path dataDirectory;
    /// 0 picks a free port.
    std::uint16_t httpPort = 0;
    std::uint16_t loginPort = 0;
    std::uint16_t lobbyPort = 0;
    std::uint16_t gamePort = 0;
    std::uint32_t seed = 0;
    std::chrono::milliseconds heartbeat{10000};
    /// How often the weekly match comes round: a countdown for half of it, then the match, then its end.
    std::chrono::seconds matchPeriod{300};
    /// Walls for the hands to come, in order; a hand past the last one shuffles its wall by the seed.
    std::vector<std::vector<std::int8_t>> walls;
    /// The time the tables play by; the steady clock when empty.
    std::function<std::chrono::milliseconds()> clock;
};

/// One seat of a running hand as the server holds it, concealed tiles included; melds as the tiles notices carry
/// them.
struct SeatTiles {
    std::vector<std::int8_t> hand;
    std::int8_t drawn = -1;  // -1: no drawn tile apart
    std::vector<std::int8_t> melds;
    std::vector<std::int8_t> river;
};

struct BoundPorts {
    std::uint16_t http = 0;
    std::uint16_t login = 0;
    std::uint16_t lobby = 0;
    std::uint16_t game = 0;
};

class DevServer {
public:
    /// The HTTP port the shipped client configuration names; the wire families follow it.
    static constexpr std::uint16_t kDefaultHttpPort = MAHJONG_DEVSERVER_HTTP_PORT;
    /// The login, lobby and game servers listen this far above the HTTP port.
    static constexpr std::uint16_t kLoginOffset = 1;
    static constexpr std::uint16_t kLobbyOffset = 2;
    static constexpr std::uint16_t kGameOffset = 3;

    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Opens the accounts and binds every port, then serves; the error's one-line text, or empty on success.
    std::string start(const ServerOptions& options);
    /// Stops serving and waits for the threads; also done by the destructor.
    void stop();
    BoundPorts ports() const;
    /// The four seats (by the server's chairs) of the hand running at that table, read on the server's own thread;
    /// empty when none runs there or the server is not serving.
    std::vector<SeatTiles> tilesAt(std::int8_t room, std::uint8_t table);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace devserver
