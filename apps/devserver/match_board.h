/// The state behind the day ranking and the weekly match, with no connections: the day's scores of every game
/// server from the hands played there, and the weekly match that comes round once a period (countdown, running,
/// ended), with its entrants, its live ranking, the last finished ranking, the day's champions, the awards it
/// paid and each player's contact. Times are wall-clock seconds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/match_records.h"

namespace devserver {

class MatchBoard {
public:
    enum class Phase { Before, Running, Ended };
    struct Times {
        std::int64_t cycle = 0;  // which round of the match, counted from 0
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    struct Row {
        std::uint32_t userId = 0;
        std::string nickname;  // GBK
        std::int32_t score = 0;
        std::int32_t wins = 0;
        std::int32_t losses = 0;
        std::int32_t draws = 0;
        std::int32_t games() const { return wins + losses + draws; }
    };
    struct Award {
        std::int32_t id = 0;
        std::int64_t time = 0;
        std::int32_t rank = 0;
        std::int32_t phoneFee = 0;
        std::int32_t ingots = 0;
        std::int64_t beans = 0;
        bool claimed = false;
    };
    struct Contact {
        std::string name;  // GBK
        std::string phone;
    };

    /// Why a join was refused; 0 when it was taken.
    static constexpr std::int32_t kMinimumBeans = 1000;
    static constexpr std::int32_t kHandsPerMatch = 8;
    static constexpr std::size_t kDayRankingRows = 50;

    /// `period` seconds a round; the match starts halfway through it and ends at 85 % of it.
    MatchBoard(std::int64_t anchor, std::int64_t period);

    Times timesAt(std::int64_t now) const;
    Phase phaseAt(std::int64_t now) const;

    // The day ranking.
    void recordDay(std::uint32_t serverId, std::int64_t now, const Row& result);
    /// Best first, at most kDayRankingRows; ties by the smaller id.
    std::vector<Row> dayRanking(std::uint32_t serverId, std::int64_t now) const;
    std::int32_t dayValue(std::uint32_t serverId, std::uint32_t userId, std::int64_t now) const;

    // The weekly match.
    std::int32_t join(std::uint32_t userId, std::int64_t beans, std::int64_t now);
    /// True when he was waiting for a table, which he no longer is.
    bool cancel(std::uint32_t userId);
    bool entered(std::uint32_t userId) const { return m_entrants.count(userId) != 0; }
    /// A hand of the running match: every seat of an entrant's table counts, entrant or not.
    void recordMatchHand(const Times& round, const Row& result);
    std::vector<Row> liveRanking() const;
    std::optional<Row> liveRow(std::uint32_t userId) const;
    /// Ends the round whose times are given: its ranking becomes the last one, the first three real players get
    /// their awards, and the entrants are let go. Does nothing for a round already ended.
    void finish(const Times& round, const std::set<std::uint32_t>& realPlayers);
    const std::vector<Row>& lastRanking() const { return m_last; }
    std::int64_t lastRankingDate() const { return m_lastDate; }
    const std::vector<std::pair<std::int64_t, Row>>& champions() const { return m_champions; }

    static const std::map<std::int32_t, Varnesk::CHALLENGE_DAYAWARDINFO>& awardTable();
    std::vector<Award> awardsOf(std::uint32_t userId) const;
    /// The award, now claimed; nothing when he has no such award or claimed it before.
    std::optional<Award> claim(std::uint32_t userId, std::int32_t awardId);

    void setContact(std::uint32_t userId, Contact contact) { m_contacts[userId] = std::move(contact); }
    std::optional<Contact> contactOf(std::uint32_t userId) const;

private:
    static std::vector<Row> sorted(const std::map<std::uint32_t, Row>& rows);

    std::int64_t m_anchor;
    std::int64_t m_period;
    std::map<std::uint32_t, std::map<std::int64_t, std::map<std::uint32_t, Row>>> m_days;  // server, day, user
    std::set<std::uint32_t> m_entrants;
    std::map<std::uint32_t, Row> m_live;
    std::int64_t m_liveCycle = -1;
    std::int64_t m_finishedCycle = -1;
    std::vector<Row> m_last;
    std::int64_t m_lastDate = 0;
    std::vector<std::pair<std::int64_t, Row>> m_champions;
    std::map<std::uint32_t, std::vector<Award>> m_awards;
    std::int32_t m_nextAwardId = 1;
    std::map<std::uint32_t, Contact> m_contacts;
};

}  // namespace devserver
