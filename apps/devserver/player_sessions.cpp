/*
 * Keeps one random session text per player in memory and compares offered texts with it, so a
 * restart ends all sessions.
 */
#include "player_sessions.h"

#include <fmt/format.h>

namespace devserver {

std::string PlayerSessions::issue(std::uint32_t userId) {
    std::string session;
    // Zero padding fixes the length at 32 hex digits, eight per draw.
    for (int i = 0; i < 4; ++i)
        session += fmt::format("{:08x}", m_entropy());
    m_sessions[userId] = session;
    return session;
}

bool PlayerSessions::check(std::uint32_t userId, const std::string& session) const {
    const auto found = m_sessions.find(userId);
    return found != m_sessions.end() && !session.empty() && found->second == session;
}

}  // namespace devserver
