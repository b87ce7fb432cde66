/// The login server family: registration by account name and by phone (with the phone check and the validation
/// codes, which are printed on the console instead of being sent by text message), and the login itself, which
/// checks the digest, issues a fresh session and points the client at the lobby.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "server_context.h"
#include "wire_connection.h"

namespace devserver {

class LobbyService;
class GameService;

class LoginService : public WireService {
public:
    /// How long a validation code stays good.
    static constexpr std::chrono::minutes kCodeLifetime{10};

    LoginService(ServerContext& context, LobbyService& lobby, GameService& games);

    void onMessage(WireConnection& connection, Pack& message) override;
    void onClosed(WireConnection&) override {}

private:
    struct PhoneCode {
        std::uint32_t code = 0;
        std::chrono::steady_clock::time_point issued;
        bool confirmed = false;
    };

    void onLogin(WireConnection& connection, Pack& message);
    void onCheckPhone(WireConnection& connection, Pack& message);
    void onGetCode(WireConnection& connection, Pack& message);
    void onCheckCode(WireConnection& connection, Pack& message);
    void onRegister(WireConnection& connection, Pack& message, bool byPhone);

    ServerContext& m_context;
    LobbyService& m_lobby;
    GameService& m_games;
    std::map<std::string, PhoneCode> m_codes;
    std::mt19937 m_random;
};

/// Eleven digits, the first "1", the second one of 3, 4, 5, 7, 8: the numbers the client lets through.
bool isMobileNumber(const std::string& phone);

}  // namespace devserver
