/// Who is logged in: the session text the login server issued to each player, and the lobby and game connections
/// that speak for him. A new login issues a new session, and the old one stops opening doors.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace devserver {

class PlayerSessions {
public:
    /// A fresh session for the player, replacing any he had.
    std::string issue(std::uint32_t userId);
    bool check(std::uint32_t userId, const std::string& session) const;

private:
    std::map<std::uint32_t, std::string> m_sessions;
    std::random_device m_entropy;
};

}  // namespace devserver
