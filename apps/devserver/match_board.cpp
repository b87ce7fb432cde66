/*
 * Keeps two scoreboards in memory: day scores per game server, and a periodic match whose phases
 * are worked out from the clock instead of being stored. During a round join() admits players and
 * recordMatchHand() adds up their hands in m_live; finish() then turns m_live into the last
 * ranking, names a champion and creates awards for claim(). m_live belongs to the one round in
 * m_liveCycle and is cleared when another round begins, so finish() has to come before the next
 * round's first join or hand.
 */
#include "match_board.h"

#include <algorithm>

namespace devserver {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kStartPercent = 50;
constexpr std::int64_t kEndPercent = 85;
constexpr std::size_t kAwardedPlaces = 3;

// The order here is ingots, beans, phone fee, while an Award lists the phone fee first, so the
// values cannot be copied across by position.
Varnesk::CHALLENGE_DAYAWARDINFO award(std::int32_t ingots, std::int64_t beans, std::int32_t phoneFee) {
    Varnesk::CHALLENGE_DAYAWARDINFO info;
    info.nYuanBao = ingots;
    info.llBean = beans;
    info.nPhoneFee = phoneFee;
    return info;
}

// Scores and counts add up, while the nickname is overwritten, so a player who changes his name
// appears under the latest one. A row the map has just created starts from zeros.
void add(MatchBoard::Row& into, const MatchBoard::Row& result) {
    into.userId = result.userId;
    into.nickname = result.nickname;
    into.score += result.score;
    into.wins += result.wins;
    into.losses += result.losses;
    into.draws += result.draws;
}

}  // namespace

MatchBoard::MatchBoard(std::int64_t anchor, std::int64_t period)
    : m_anchor(anchor), m_period(std::max<std::int64_t>(period, 20)) {}

MatchBoard::Times MatchBoard::timesAt(std::int64_t now) const {
    // Times before the anchor count as round 0. With anchor 0 and period 300, second 700 lies in
    // round 2, which begins at 600, starts its match at 750 and ends it at 855.
    const std::int64_t cycle = std::max<std::int64_t>(0, (now - m_anchor) / m_period);
    const std::int64_t begin = m_anchor + cycle * m_period;
    // Multiplying before dividing keeps the percentage in whole numbers; 85 / 100 on its own would
    // be 0.
    return {cycle, begin + m_period * kStartPercent / 100, begin + m_period * kEndPercent / 100};
}

MatchBoard::Phase MatchBoard::phaseAt(std::int64_t now) const {
    const Times times = timesAt(now);
    // The start belongs to the running phase and the end does not: in a round with times 750 and
    // 855, second 750 is Running and 855 is Ended.
    if (now < times.start) return Phase::Before;
    return now < times.end ? Phase::Running : Phase::Ended;
}

std::vector<MatchBoard::Row> MatchBoard::sorted(const std::map<std::uint32_t, Row>& rows) {
    std::vector<Row> list;
    list.reserve(rows.size());
    for (const auto& [id, row] : rows)
        list.push_back(row);
    // The map hands over rows by ascending user id and a stable sort keeps that order among
    // equals, so users 3 and 7 with the same score come out as 3, 7. A plain sort would not
    // promise this.
    std::stable_sort(list.begin(), list.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return list;
}

void MatchBoard::recordDay(std::uint32_t serverId, std::int64_t now, const Row& result) {
    // Days are whole 86400-second blocks since the epoch, so they turn at midnight UTC. The
    // readers below must divide the same way to find the row.
    add(m_days[serverId][now / kSecondsPerDay][result.userId], result);
}

std::vector<MatchBoard::Row> MatchBoard::dayRanking(std::uint32_t serverId, std::int64_t now) const {
    const auto server = m_days.find(serverId);
    if (server == m_days.end()) return {};
    const auto day = server->second.find(now / kSecondsPerDay);
    if (day == server->second.end()) return {};
    std::vector<Row> list = sorted(day->second);
    // The cut comes after sorting, so it drops the lowest scores and not the highest ids.
    if (list.size() > kDayRankingRows) list.resize(kDayRankingRows);
    return list;
}

std::int32_t MatchBoard::dayValue(std::uint32_t serverId, std::uint32_t userId, std::int64_t now) const {
    const auto server = m_days.find(serverId);
    if (server == m_days.end()) return 0;
    const auto day = server->second.find(now / kSecondsPerDay);
    if (day == server->second.end()) return 0;
    const auto row = day->second.find(userId);
    // A player without a row and one whose hands cancelled out both give 0.
    return row == day->second.end() ? 0 : row->second.score;
}

std::int32_t MatchBoard::join(std::uint32_t userId, std::int64_t beans, std::int64_t now) {
    if (phaseAt(now) != Phase::Running) return Varnesk::JoinGame_TimeOutKick;
    if (beans < kMinimumBeans) return Varnesk::JoinGame_GameCurrency;
    const Times times = timesAt(now);
    // Rows left from another round go first; otherwise their hands would count towards this
    // round's limit of eight.
    if (m_liveCycle != times.cycle) {
        m_live.clear();
        m_liveCycle = times.cycle;
    }
    if (const auto row = m_live.find(userId); row != m_live.end() && row->second.games() >= kHandsPerMatch)
        return Varnesk::JoinGame_OverGameCount;
    // Entrants form a set, so joining twice leaves one entry.
    m_entrants.insert(userId);
    return Varnesk::JoinGame_Ok;
}

bool MatchBoard::cancel(std::uint32_t userId) {
    return m_entrants.erase(userId) != 0;
}

void MatchBoard::recordMatchHand(const Times& round, const Row& result) {
    // The round comes from the caller and not from the clock, so a hand is credited to the round
    // it is reported for.
    if (m_liveCycle != round.cycle) {
        m_live.clear();
        m_liveCycle = round.cycle;
    }
    add(m_live[result.userId], result);
}

std::vector<MatchBoard::Row> MatchBoard::liveRanking() const {
    return sorted(m_live);
}

std::optional<MatchBoard::Row> MatchBoard::liveRow(std::uint32_t userId) const {
    const auto row = m_live.find(userId);
    if (row == m_live.end()) return std::nullopt;
    return row->second;
}

void MatchBoard::finish(const Times& round, const std::set<std::uint32_t>& realPlayers) {
    // Repeated calls for the same round, or for an earlier one, stop here, which keeps awards from
    // being given twice.
    if (m_finishedCycle >= round.cycle) return;
    m_finishedCycle = round.cycle;
    m_entrants.clear();
    if (m_liveCycle != round.cycle) {
        m_live.clear();  // nobody played in this round
        return;
    }
    // Only a round with hands replaces the last ranking; after an empty one the previous ranking
    // and its date stay.
    m_last = sorted(m_live);
    m_lastDate = round.end;
    m_live.clear();
    // The champion is the top row, whether or not it belongs to a real player.
    if (!m_last.empty()) m_champions.emplace_back(round.end, m_last.front());

    std::size_t place = 0;
    for (std::size_t i = 0; i < m_last.size() && place < kAwardedPlaces; ++i) {
        // Other players are passed over but keep their places, so the prize follows the overall
        // rank. Real players at ranks 2, 5 and 12 get the second prize, the prize for 4 to 10, and
        // nothing.
        if (realPlayers.count(m_last[i].userId) == 0) continue;
        const auto rank = static_cast<std::int32_t>(i + 1);
        const auto& table = awardTable();
        const auto prize = table.lower_bound(rank);
        // Ranks only grow from here, so once one lies past the table no later player can win
        // either.
        if (prize == table.end()) break;
        m_awards[m_last[i].userId].push_back({m_nextAwardId++, round.end, rank, prize->second.nPhoneFee,
                                              prize->second.nYuanBao, prize->second.llBean, false});
        ++place;
    }
}

// Each key is the last rank its prize covers, and finish() takes the first key not below the rank:
// rank 4 finds 10 and receives 1000 beans.
const std::map<std::int32_t, Varnesk::CHALLENGE_DAYAWARDINFO>& MatchBoard::awardTable() {
    static const std::map<std::int32_t, Varnesk::CHALLENGE_DAYAWARDINFO> table = {
        {1, award(10, 10000, 50)},
        {2, award(5, 5000, 0)},
        {3, award(0, 3000, 0)},
        {10, award(0, 1000, 0)},
    };
    return table;
}

std::vector<MatchBoard::Award> MatchBoard::awardsOf(std::uint32_t userId) const {
    const auto found = m_awards.find(userId);
    return found == m_awards.end() ? std::vector<Award>{} : found->second;
}

std::optional<MatchBoard::Award> MatchBoard::claim(std::uint32_t userId, std::int32_t awardId) {
    const auto found = m_awards.find(userId);
    if (found == m_awards.end()) return std::nullopt;
    // Only this player's own awards are searched, so another player's award id finds nothing. The
    // entry is marked before it is returned, and a second claim of it comes back empty.
    for (Award& entry : found->second) {
        if (entry.id != awardId || entry.claimed) continue;
        entry.claimed = true;
        return entry;
    }
    return std::nullopt;
}

std::optional<MatchBoard::Contact> MatchBoard::contactOf(std::uint32_t userId) const {
    const auto found = m_contacts.find(userId);
    if (found == m_contacts.end()) return std::nullopt;
    return found->second;
}

}  // namespace devserver
