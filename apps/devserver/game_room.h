/// One room of a game server: its tables of four chairs, the computer players seated at some of them, and the
/// players who logged in to it. It knows nothing of connections; the game server turns its changes into messages.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "channel_catalogue.h"
#include "protocol/game_records.h"

namespace devserver {

/// Where a player is in the room, as the client's user status counts it.
enum RoomStatus : std::uint32_t {
    RoomStatus_InRoom = 1,
    RoomStatus_Seated = 3,
    RoomStatus_Ready = Varnesk::UserStatus_Ready,
};

struct Seat {
    std::uint8_t table = 0;
    std::uint8_t chair = 0;
};

class GameRoom {
public:
    static constexpr int kChairs = 4;
    /// The table and chair of a player who sits nowhere (-1 as the client reads them).
    static constexpr std::uint8_t kNoPlace = 0xFF;
    /// Computer players' ids start here, far above the accounts'.
    static constexpr std::uint32_t kFirstComputerId = 900000000;

    GameRoom(const ChannelSpec& channel, const RoomSpec& room, std::uint32_t seed);

    std::int8_t id() const { return m_id; }
    std::uint32_t serverId() const { return m_serverId; }
    std::int64_t baseScore() const { return m_baseScore; }
    std::uint16_t tableCount() const { return static_cast<std::uint16_t>(m_tables.size()); }
    /// Everyone in the room, computer players included.
    std::uint32_t userCount() const { return static_cast<std::uint32_t>(m_users.size()); }
    bool full() const { return m_users.size() >= m_tables.size() * kChairs; }

    /// Adds a player who logged in, standing; his record is returned as the room keeps it.
    const Varnesk::stGameUser& enter(const Varnesk::stUserData& user);
    /// Removes a player; his seat, if he had one, is returned.
    std::optional<Seat> leave(std::uint32_t userId);
    bool contains(std::uint32_t userId) const { return m_users.count(userId) != 0; }
    const Varnesk::stGameUser* find(std::uint32_t userId) const;

    bool validSeat(int table, int chair) const;
    /// Who sits there, 0 for nobody.
    std::uint32_t occupant(Seat seat) const { return m_tables[seat.table][seat.chair]; }
    /// Seats the player, standing him up first if he sat elsewhere (that seat is returned).
    std::optional<Seat> sit(std::uint32_t userId, Seat seat);
    /// Stands the player up; the seat he left, or nothing when he sat nowhere.
    std::optional<Seat> stand(std::uint32_t userId);
    /// A free chair at the fullest table that still has one, so that a quick seat finds company.
    std::optional<Seat> quickSeat() const;

    /// Everyone seated at the tables first..first+count-1, and those tables' states.
    std::vector<Varnesk::stGameUser> usersAt(std::uint32_t first, std::uint32_t count) const;
    std::vector<Varnesk::stTableStaus> tableStates(std::uint32_t first, std::uint32_t count) const;
    std::vector<Varnesk::stGameUser> tableUsers(std::uint8_t table) const;

    /// Seats computer players in every free chair of the table, ready to play.
    void fillWithComputers(std::uint8_t table);
    static bool isComputer(std::uint32_t userId) { return userId >= kFirstComputerId; }
    /// Changes a player's balance as the room shows it.
    void addGold(std::uint32_t userId, std::int64_t amount);
    void setStatus(std::uint32_t userId, std::uint32_t status);

private:
    void seatComputers(std::uint32_t seed);
    void addComputer(std::uint8_t table, std::uint8_t chair);

    std::int8_t m_id;
    std::uint32_t m_serverId;
    std::int64_t m_baseScore;
    std::mt19937 m_random;
    std::vector<std::array<std::uint32_t, kChairs>> m_tables;
    std::map<std::uint32_t, Varnesk::stGameUser> m_users;
};

}  // namespace devserver
