#include "game_room.h"

#include <random>

#include "gbk_text.h"

namespace devserver {

namespace {

constexpr const char* kComputerNames[] = {"东风老张", "南山小李", "西湖阿王", "北城赵姐", "白板大师", "红中阿姨",
                                          "发财哥",   "清一色",   "杠上花",   "海底捞月", "七小对",   "一条龙"};
constexpr int kHeadIcons = 10;
constexpr std::int64_t kComputerGoldLow = 5000;
constexpr std::int64_t kComputerGoldHigh = 200000;
// One table in this many starts with company; the first table always has three, so a quick seat finds a game.
constexpr int kTablesPerOccupied = 3;

}  // namespace

GameRoom::GameRoom(const ChannelSpec& channel, const RoomSpec& room, std::uint32_t seed)
    : m_id(room.roomId), m_serverId(channel.serverId), m_baseScore(channel.baseScore), m_tables(channel.tableCount) {
    for (auto& table : m_tables)
        table.fill(0);
    seatComputers(seed ^ static_cast<std::uint32_t>(static_cast<std::uint8_t>(room.roomId)) * 2654435761U);
}

void GameRoom::seatComputers(std::uint32_t seed) {
    m_random.seed(seed);
    std::mt19937& random = m_random;
    for (std::size_t table = 0; table < m_tables.size(); ++table) {
        int count = 0;
        if (table == 0) {
            count = kChairs - 1;
        } else if (random() % kTablesPerOccupied == 0) {
            count = 1 + static_cast<int>(random() % (kChairs - 1));
        }
        const int firstChair = static_cast<int>(random() % kChairs);
        for (int i = 0; i < count; ++i)
            addComputer(static_cast<std::uint8_t>(table), static_cast<std::uint8_t>((firstChair + i) % kChairs));
    }
}

void GameRoom::addComputer(std::uint8_t table, std::uint8_t chair) {
    std::mt19937& random = m_random;
    const int nameCount = static_cast<int>(std::size(kComputerNames));
    Varnesk::stGameUser user;
    user.nUserID = kFirstComputerId + static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_id)) * 10000 +
                   static_cast<std::uint32_t>(table) * kChairs + chair;
    user.wHeadID = static_cast<std::uint16_t>(1 + random() % kHeadIcons);
    user.bySex = static_cast<std::uint8_t>(random() % 2);
    user.llGold = kComputerGoldLow + static_cast<std::int64_t>(random() % (kComputerGoldHigh - kComputerGoldLow));
    // Four different names at one table: from the drawn one, the next that nobody there has yet.
    const auto nameTaken = [&](const std::string& name) {
        for (std::uint32_t id : m_tables[table]) {
            const auto seated = m_users.find(id);
            if (id != 0 && seated != m_users.end() && seated->second.strNickName == name) return true;
        }
        return false;
    };
    const int drawn = static_cast<int>(random() % nameCount);
    for (int step = 0; step < nameCount; ++step) {
        user.strNickName = toGbk(kComputerNames[(drawn + step) % nameCount]);
        if (!nameTaken(user.strNickName)) break;
    }
    user.nStatus = RoomStatus_Ready;
    user.byTableID = static_cast<std::uint8_t>(table);
    user.byChairID = chair;
    user.nWinCount = random() % 500;
    user.nLoseCount = random() % 500;
    user.nDrawCount = random() % 50;
    m_tables[table][chair] = user.nUserID;
    m_users[user.nUserID] = user;
}

void GameRoom::fillWithComputers(std::uint8_t table) {
    for (std::uint8_t chair = 0; chair < kChairs; ++chair) {
        if (m_tables[table][chair] == 0) addComputer(table, chair);
    }
}

const Varnesk::stGameUser& GameRoom::enter(const Varnesk::stUserData& user) {
    Varnesk::stGameUser entry;
    static_cast<Varnesk::stUserData&>(entry) = user;
    entry.nStatus = RoomStatus_InRoom;
    entry.byTableID = kNoPlace;
    entry.byChairID = kNoPlace;
    auto& stored = m_users[user.nUserID];
    stored = entry;
    return stored;
}

std::optional<Seat> GameRoom::leave(std::uint32_t userId) {
    std::optional<Seat> seat = stand(userId);
    m_users.erase(userId);
    return seat;
}

const Varnesk::stGameUser* GameRoom::find(std::uint32_t userId) const {
    const auto found = m_users.find(userId);
    return found == m_users.end() ? nullptr : &found->second;
}

bool GameRoom::validSeat(int table, int chair) const {
    return table >= 0 && table < static_cast<int>(m_tables.size()) && chair >= 0 && chair < kChairs;
}

std::optional<Seat> GameRoom::sit(std::uint32_t userId, Seat seat) {
    std::optional<Seat> left = stand(userId);
    auto& user = m_users.at(userId);
    user.nStatus = RoomStatus_Seated;
    user.byTableID = seat.table;
    user.byChairID = seat.chair;
    m_tables[seat.table][seat.chair] = userId;
    return left;
}

std::optional<Seat> GameRoom::stand(std::uint32_t userId) {
    const auto found = m_users.find(userId);
    if (found == m_users.end() || found->second.byTableID == kNoPlace) return std::nullopt;
    Varnesk::stGameUser& user = found->second;
    const Seat seat{user.byTableID, user.byChairID};
    if (validSeat(seat.table, seat.chair) && m_tables[seat.table][seat.chair] == userId)
        m_tables[seat.table][seat.chair] = 0;
    user.nStatus = RoomStatus_InRoom;
    user.byTableID = kNoPlace;
    user.byChairID = kNoPlace;
    return seat;
}

std::optional<Seat> GameRoom::quickSeat() const {
    std::optional<Seat> best;
    int bestCount = -1;
    for (std::size_t table = 0; table < m_tables.size(); ++table) {
        int count = 0;
        std::optional<std::uint8_t> freeChair;
        for (std::uint8_t chair = 0; chair < kChairs; ++chair) {
            if (m_tables[table][chair] != 0) {
                ++count;
            } else if (!freeChair) {
                freeChair = chair;
            }
        }
        if (freeChair && count > bestCount) {
            best = Seat{static_cast<std::uint8_t>(table), *freeChair};
            bestCount = count;
        }
    }
    return best;
}

std::vector<Varnesk::stGameUser> GameRoom::usersAt(std::uint32_t first, std::uint32_t count) const {
    std::vector<Varnesk::stGameUser> users;
    for (std::uint32_t table = first; table < first + count && table < m_tables.size(); ++table) {
        for (std::uint32_t userId : m_tables[table]) {
            if (userId != 0) users.push_back(m_users.at(userId));
        }
    }
    return users;
}

std::vector<Varnesk::stTableStaus> GameRoom::tableStates(std::uint32_t first, std::uint32_t count) const {
    std::vector<Varnesk::stTableStaus> states;
    for (std::uint32_t table = first; table < first + count && table < m_tables.size(); ++table)
        states.push_back({static_cast<std::uint8_t>(table), 0});
    return states;
}

std::vector<Varnesk::stGameUser> GameRoom::tableUsers(std::uint8_t table) const {
    return usersAt(table, 1);
}

void GameRoom::addGold(std::uint32_t userId, std::int64_t amount) {
    if (const auto found = m_users.find(userId); found != m_users.end()) found->second.llGold += amount;
}

void GameRoom::setStatus(std::uint32_t userId, std::uint32_t status) {
    if (const auto found = m_users.find(userId); found != m_users.end()) found->second.nStatus = status;
}

}  // namespace devserver
