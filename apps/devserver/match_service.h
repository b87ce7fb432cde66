/// The game server's side of the day ranking and the weekly match. The day ranking comes from the hands played
/// on each game server; the weekly-match channel runs a match once a period: a countdown, the match, in which
/// the players who join are seated at a table and every hand they play there counts, then the ranking, the
/// awards of the first three and the champion of the round. The game service hands it the messages it does not
/// know itself, every player who enters a room and every hand that ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <boost/asio/steady_timer.hpp>

#include "match_board.h"
#include "server_context.h"
#include "wire_connection.h"

namespace devserver {

class GameService;

class MatchService {
public:
    /// How often the match's round is looked at, in real time.
    static constexpr std::chrono::milliseconds kTick{200};
    static constexpr const char* kPicturePath = "/match/weekly.png";

    MatchService(ServerContext& context, GameService& games);

    /// True when the message was one of the day ranking's or the match's.
    bool onMessage(WireConnection& connection, Pack& message);
    void onEnteredRoom(WireConnection& connection, std::uint32_t serverId);
    void onClosed(WireConnection& connection);
    /// One seat's result of a hand on that server.
    void onHandSettled(std::uint32_t serverId, std::uint32_t userId, const std::string& nickname, std::int32_t score,
                       bool won, bool drawn);

    /// The wall-clock second by the server's clock.
    std::int64_t now() const;
    const MatchBoard& board() const { return m_board; }

private:
    struct Player {
        std::uint32_t serverId = 0;
        std::weak_ptr<WireConnection> connection;
    };

    void tick();
    void advance();
    void moveTo(MatchBoard::Phase phase);
    void endRound();
    std::uint32_t weeklyServer() const;
    bool isWeekly(std::uint32_t serverId) const;
    void sendMatchInfo(WireConnection& connection, std::uint32_t userId);
    void sendAwardTable(WireConnection& connection);
    void sendToWeekly(const Pack& message);
    void sendMyGameData(std::uint32_t userId);
    std::string pictureUrl() const;

    void onDayRanking(WireConnection& connection);
    void onJoin(WireConnection& connection);
    void onCancel(WireConnection& connection);
    void onCurrentRank(WireConnection& connection);
    void onHistoryRank(WireConnection& connection);
    void onDayChampions(WireConnection& connection);
    void onClaim(WireConnection& connection, Pack& message);
    void onMyAwards(WireConnection& connection);
    void onContact(WireConnection& connection, Pack& message);
    void onQualification(WireConnection& connection);

    ServerContext& m_context;
    GameService& m_games;
    std::int64_t m_wallAnchor;
    std::chrono::milliseconds m_clockAnchor;
    MatchBoard m_board;
    std::map<std::uint32_t, Player> m_players;
    MatchBoard::Times m_round;
    MatchBoard::Phase m_phase;
    boost::asio::steady_timer m_ticker;
};

}  // namespace devserver
