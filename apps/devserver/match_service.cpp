/*
 * Runs the day ranking and the recurring match on top of MatchBoard, which holds the scores,
 * entrants, awards and contacts. The timer, room entries and requests all call advance(), which
 * compares the clock with the round kept in m_round and m_phase and announces starts, ends and new
 * countdowns to the weekly channel. onEnteredRoom() records a player and his connection;
 * onMessage() turns away anyone without that record, so the request handlers can look him up
 * without checking again. Finished hands come in through onHandSettled().
 */
#include "match_service.h"

#include <algorithm>

#include "channel_catalogue.h"
#include "game_room.h"
#include "game_service.h"
#include "outgoing.h"
#include "server_log.h"

namespace devserver {

using protocol::MsgId;

namespace {

/// The match kind that makes a room a weekly-match room.
constexpr std::uint32_t kWeeklyMatchKind = 2;
// Result codes as the client receives them. Success is 0 for a cancel and a claim but 1 for a
// saved contact, so the codes cannot be merged.
constexpr std::int32_t kCancelled = 0;
constexpr std::int32_t kNotWaiting = 1;
constexpr std::int32_t kClaimed = 0;
constexpr std::int32_t kNoSuchAward = 1;
constexpr std::uint8_t kContactSaved = 1;
constexpr std::size_t kPhoneDigits = 11;

std::int64_t wallNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Shared by the live ranking, the end-of-round broadcast and the history reply, so all three fill
// the record alike: nCount2 carries losses and nCount3 draws.
Varnesk::MatchScoreRankInfo rankRow(const MatchBoard::Row& row) {
    Varnesk::MatchScoreRankInfo info;
    info.nUserID = static_cast<std::int32_t>(row.userId);
    info.strNickName = row.nickname;
    info.nScore = row.score;
    info.nWinCount = row.wins;
    info.nCount2 = row.losses;
    info.nCount3 = row.draws;
    return info;
}

// Accepts exactly eleven ASCII digits. A leading plus, spaces, dashes or an empty text are
// refused, and the range test does not depend on the locale.
bool plainPhone(const std::string& phone) {
    return phone.size() == kPhoneDigits &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Members are initialised in the order the class declares them: both anchors come before the
// board, and the board before the round and phase read from it. Reordering the declarations would
// break this. A period below one second is raised to 1. Taking the phase from the board means that
// a server started in the middle of a match does not announce its start again, yet still ends it.
MatchService::MatchService(ServerContext& context, GameService& games)
    : m_context(context),
      m_games(games),
      m_wallAnchor(wallNow()),
      m_clockAnchor(context.clock()),
      m_board(m_wallAnchor, std::max<std::int64_t>(context.matchPeriod.count(), 1)),
      m_round(m_board.timesAt(m_wallAnchor)),
      m_phase(m_board.phaseAt(m_wallAnchor)),
      m_ticker(context.io) {
    // Starts the timer chain; from here on each tick arms the next one.
    tick();
}

// Adds the time passed on the context's clock to the wall second taken at construction. With
// anchors of 1000 s and 5000 ms, a clock reading of 7900 ms gives 1002, the fraction being
// dropped. Replacing the context's clock therefore moves the rounds too, while a later change of
// the system time does not.
std::int64_t MatchService::now() const {
    return m_wallAnchor + std::chrono::duration_cast<std::chrono::seconds>(m_context.clock() - m_clockAnchor).count();
}

// A server id that is not in the catalogue counts as an ordinary channel.
bool MatchService::isWeekly(std::uint32_t serverId) const {
    for (const ChannelSpec& channel : channelCatalogue())
        if (channel.serverId == serverId) return channel.weeklyMatch;
    return false;
}

// The port is read when the text is built, so it may be set after this service is constructed but
// must be set before a player is sent the match info.
std::string MatchService::pictureUrl() const {
    return fmt::format("http://{}:{}{}", kLoopbackAddress, m_context.httpPort, kPicturePath);
}

// The next wait is counted from the end of this pass, so a slow pass delays later ticks instead of
// bunching them. A cancelled wait arrives with an error and ends the chain.
void MatchService::tick() {
    advance();
    m_ticker.expires_after(kTick);
    m_ticker.async_wait([this](const boost::system::error_code& error) {
        if (!error) tick();
    });
}

// The first weekly channel in the catalogue names the match in the start and end messages; 0 when
// there is none.
std::uint32_t MatchService::weeklyServer() const {
    for (const ChannelSpec& channel : channelCatalogue())
        if (channel.weeklyMatch) return channel.serverId;
    return 0;
}

// Brings the held round up to the present and can be called at any time, since nothing happens
// while cycle and phase are unchanged. If round 7 is still counting down when the clock jumps into
// the running match of round 9, players get the start and end of 7, the countdown of 9 and then
// its start; round 8 passes without a message.
void MatchService::advance() {
    const std::int64_t second = now();
    const MatchBoard::Times round = m_board.timesAt(second);
    if (round.cycle != m_round.cycle) {
        // The old round ends once and in order, even when a fast clock skipped past it.
        moveTo(MatchBoard::Phase::Ended);
        // Replaced only after the old round has ended, because endRound() files the ranking under
        // m_round. The phase has to go back to Before as well: moveTo() only moves forward and
        // would otherwise never start the new round.
        m_round = round;
        m_phase = MatchBoard::Phase::Before;
        logLine("match: round {} counts down to {}", round.cycle, round.start);
        for (auto& [userId, player] : m_players) {
            const auto connection = player.connection.lock();
            if (connection && isWeekly(player.serverId)) sendMatchInfo(*connection, userId);
        }
    }
    moveTo(m_board.phaseAt(second));
}

// Walks forward through the phases without skipping one. The second test sees the phase the first
// has just set, so a jump from Before to Ended sends the start and then the end. A request for the
// current or an earlier phase does nothing.
void MatchService::moveTo(MatchBoard::Phase phase) {
    if (m_phase == MatchBoard::Phase::Before && phase != MatchBoard::Phase::Before) {
        logLine("match: round {} starts", m_round.cycle);
        sendToWeekly(Outgoing(MsgId::GC_NOCHEAT_MATCH_START).add(weeklyServer()));
        m_phase = MatchBoard::Phase::Running;
    }
    if (m_phase == MatchBoard::Phase::Running && phase == MatchBoard::Phase::Ended) {
        endRound();
        m_phase = MatchBoard::Phase::Ended;
    }
}

void MatchService::endRound() {
    // Collected from the live ranking before finish() closes the round, so that the board is told
    // which of the ranked players are not computers.
    std::set<std::uint32_t> real;
    for (const MatchBoard::Row& row : m_board.liveRanking())
        if (!GameRoom::isComputer(row.userId)) real.insert(row.userId);
    // Has to precede the reads of lastRanking() and lastRankingDate() below, which supply the
    // broadcast with the round just closed.
    m_board.finish(m_round, real);
    logLine("match: round {} ended with {} ranked", m_round.cycle, m_board.lastRanking().size());
    const std::uint32_t server = weeklyServer();
    sendToWeekly(Outgoing(MsgId::GC_NOCHEAT_MATCH_END).add(server));
    // The same record answers a history request; here it goes out unasked under a different
    // message id.
    Varnesk::GC_MATCH_HISTORY_RANK_ACK last;
    last.nServerID = static_cast<std::int32_t>(server);
    last.llRankDate = m_board.lastRankingDate();
    for (const MatchBoard::Row& row : m_board.lastRanking())
        last.vecRank.push_back(rankRow(row));
    sendToWeekly(Outgoing(MsgId::GC_MATCH_LAST_RANK).add(last));
}

// The one message goes to all receivers, so it carries no player's id, unlike the personal
// replies. Players whose connection is gone are skipped, and their records stay.
void MatchService::sendToWeekly(const Pack& message) {
    for (const auto& [userId, player] : m_players) {
        const auto connection = player.connection.lock();
        if (connection && isWeekly(player.serverId)) connection->send(message);
    }
}

// Entering, leaving, hands ---------------------------------------------------------------------------------------

void MatchService::onEnteredRoom(WireConnection& connection, std::uint32_t serverId) {
    // Ordinary channels are recorded too, since the day ranking serves them. There is one record
    // per player, so entering another room or reconnecting replaces the former one. The weak
    // pointer keeps this service from holding a closed connection alive.
    m_players[connection.userId] = Player{serverId, connection.weak_from_this()};
    if (!isWeekly(serverId)) return;
    // Settles a round change that is already due, so the newcomer does not hear of the new round
    // first and of the old one's end a tick later.
    advance();
    sendMatchInfo(connection, connection.userId);
    sendAwardTable(connection);
}

void MatchService::onClosed(WireConnection& connection) {
    const auto found = m_players.find(connection.userId);
    // After a reconnect the record belongs to the newer connection, and the late close of the old
    // one must not remove it or cancel the player's entry. The caller has to report the close
    // while the connection is still owned by a shared pointer; otherwise lock() yields null and
    // the record stays.
    if (found == m_players.end() || found->second.connection.lock().get() != &connection) return;
    m_board.cancel(connection.userId);
    m_players.erase(found);
}

void MatchService::onHandSettled(std::uint32_t serverId, std::uint32_t userId, const std::string& nickname,
                                 std::int32_t score, bool won, bool drawn) {
    const std::int64_t second = now();
    // The counters describe this one hand: a win gives 1, 0, 0, a draw 0, 0, 1, and a hand neither
    // won nor drawn counts as a loss, 0, 1, 0.
    MatchBoard::Row result{userId, nickname, score, won ? 1 : 0, !won && !drawn ? 1 : 0, drawn ? 1 : 0};
    m_board.recordDay(serverId, second, result);
    // The day ranking above takes hands from any channel, the match only those settled on a weekly
    // channel while it runs. The phase is asked of the board for this very second, because m_phase
    // may lag by up to a tick. A hand that begins in the match but ends after it does not count.
    if (!isWeekly(serverId) || m_board.phaseAt(second) != MatchBoard::Phase::Running) return;
    m_board.recordMatchHand(m_board.timesAt(second), result);
    if (!GameRoom::isComputer(userId)) sendMyGameData(userId);
}

// Sends the player's running totals for the match, not the last hand, so it must follow
// recordMatchHand(). Without a record, a live connection or a row in the live ranking nothing is
// sent.
void MatchService::sendMyGameData(std::uint32_t userId) {
    const auto player = m_players.find(userId);
    if (player == m_players.end()) return;
    const auto connection = player->second.connection.lock();
    const std::optional<MatchBoard::Row> row = m_board.liveRow(userId);
    if (!connection || !row) return;
    Varnesk::GC_MATCH_UPDATE_MYGAMEDATA data;
    data.nServerID = static_cast<std::int32_t>(player->second.serverId);
    data.nUserID = static_cast<std::int32_t>(userId);
    data.strNickName = row->nickname;
    data.nScore = row->score;
    data.nWinCount = row->wins;
    data.nCount2 = row->losses;
    data.nCount3 = row->draws;
    connection->send(Outgoing(MsgId::GC_MATCH_UPDATE_MYGAMEDATA, userId).add(data));
}

void MatchService::sendMatchInfo(WireConnection& connection, std::uint32_t userId) {
    const auto player = m_players.find(userId);
    if (player == m_players.end()) return;
    // One clock reading serves the round, the seconds left and the server time, so the values in
    // the message agree with each other.
    const std::int64_t second = now();
    const MatchBoard::Times round = m_board.timesAt(second);
    Varnesk::GC_NOCHEAT_MATCH_INFO info;
    info.nServerID = player->second.serverId;
    info.nMatchType = kWeeklyMatchKind;
    info.llStartTime = round.start;
    info.llEndTime = round.end;
    const std::optional<MatchBoard::Contact> contact = m_board.contactOf(userId);
    info.strParam5 = contact ? contact->name : std::string();
    // A player without a saved number gets the placeholder instead of an empty text.
    info.strPhone = contact && !contact->phone.empty() ? contact->phone : std::string(MAHJONG_NO_CONTACT_PHONE);
    // Seconds until the match ends: an end of 1300 seen at 1240 gives 60. The clamp comes before
    // the cast, as -5 would turn into 4294967291 once unsigned.
    info.nParam7 = static_cast<std::uint32_t>(std::max<std::int64_t>(0, round.end - second));
    info.llParam8 = round.start;
    info.llParam9 = round.end;
    info.strParam10 = pictureUrl();
    info.llServerTime = second;
    connection.send(Outgoing(MsgId::GC_NOCHEAT_MATCH_INFO, userId).add(info));
}

void MatchService::sendAwardTable(WireConnection& connection) {
    Varnesk::GC_NOCHEAT_MATCH_AWARDINFO table;
    const auto player = m_players.find(connection.userId);
    table.nServerID = player == m_players.end() ? 0 : static_cast<std::int32_t>(player->second.serverId);
    for (const auto& [rank, award] : MatchBoard::awardTable())
        table.vecAward.push_back({rank, award});
    connection.send(Outgoing(MsgId::GC_NOCHEAT_MATCH_AWARDINFO, connection.userId).add(table));
}

// Requests -------------------------------------------------------------------------------------------------------

bool MatchService::onMessage(WireConnection& connection, Pack& message) {
    // This check is what lets the handlers use m_players.at() without it throwing. False leaves
    // the message to the caller.
    if (connection.userId == 0 || m_players.count(connection.userId) == 0) return false;
    // Replies then reflect the round as of this request rather than the last tick.
    advance();
    switch (static_cast<MsgId>(message.MessageId())) {
        case MsgId::CG_GET_DAYRANKING_REQ: onDayRanking(connection); return true;
        case MsgId::CG_NOCHEAT_JOINGAME_REQ: onJoin(connection); return true;
        // The queue sends it together with a join, which is the one answered: answering both would refuse the
        // player twice, or seat him twice.
        case MsgId::CG_NOCHEAT_CONTINUE_REQ: return true;
        case MsgId::CG_NOCHEAT_CANCELJOINGAME_REQ: onCancel(connection); return true;
        // Taken as handled but given no reply, so the caller does not treat it as unknown.
        case MsgId::CG_NOCHEAT_CHANGETABLE_REQ: return true;
        case MsgId::CG_GET_CURSCORERANK_REQ: onCurrentRank(connection); return true;
        case MsgId::CG_MATCH_HISTORY_RANK_REQ: onHistoryRank(connection); return true;
        case MsgId::CG_GET_DAYKEMP_REQ: onDayChampions(connection); return true;
        case MsgId::CG_GET_MYAWARD_CONCRETE_REQ: onClaim(connection, message); return true;
        case MsgId::CG_GET_MYAWARDINFO_REQ: onMyAwards(connection); return true;
        case MsgId::CS_UPDATE_MATCHUSER_INFO: onContact(connection, message); return true;
        case MsgId::CG_SEARCH_WEEKQUA_REQ: onQualification(connection); return true;
        default: return false;
    }
}

void MatchService::onDayRanking(WireConnection& connection) {
    const std::uint32_t serverId = m_players.at(connection.userId).serverId;
    // The list and the player's own value use the same second, so a request around midnight cannot
    // mix two days.
    const std::int64_t second = now();
    Varnesk::GC_GET_DAYRANKING_ACK reply;
    reply.nServerID = static_cast<std::int32_t>(serverId);
    for (const MatchBoard::Row& row : m_board.dayRanking(serverId, second)) {
        Varnesk::WEEKQUALIFICATION_USER_ORDER_DATA entry;
        entry.nUserID = static_cast<std::int32_t>(row.userId);
        entry.nScore = row.score;
        entry.strNickName = row.nickname;
        reply.vecRank.push_back(std::move(entry));
    }
    reply.myData.nServerID = reply.nServerID;
    reply.myData.nDayValue = m_board.dayValue(serverId, connection.userId, second);
    connection.send(Outgoing(MsgId::GC_GET_DAYRANKING_ACK, connection.userId).add(reply));
}

void MatchService::onJoin(WireConnection& connection) {
    const std::uint32_t userId = connection.userId;
    // On an ordinary channel the request is dropped without an answer.
    if (!isWeekly(m_players.at(userId).serverId)) return;
    const std::optional<Account> account = m_context.accounts.findById(userId);
    // A missing account joins with 0 gold, leaving the refusal and its reason to the board.
    const std::int32_t reason = m_board.join(userId, account ? account->gold : 0, now());
    logLine("match: player {} asked to join: {}", userId, reason);
    // The answer is sent before the seating, so the client learns that it has joined before any
    // message from the table.
    connection.send(Outgoing(MsgId::GC_NOCHEAT_JOINGAME_ACK, userId).add(reason));
    if (reason == Varnesk::JoinGame_Ok) m_games.seatForMatch(connection);
}

void MatchService::onCancel(WireConnection& connection) {
    const bool cancelled = m_board.cancel(connection.userId);
    connection.send(
        Outgoing(MsgId::GC_NOCHEAT_CANCELJOINGAME_ACK, connection.userId).add(cancelled ? kCancelled : kNotWaiting));
}

void MatchService::onCurrentRank(WireConnection& connection) {
    Varnesk::GC_GET_CURSCORERANK_ACK reply;
    reply.nServerID = static_cast<std::int32_t>(m_players.at(connection.userId).serverId);
    // Computer players are not filtered out here.
    for (const MatchBoard::Row& row : m_board.liveRanking())
        reply.vecRank.push_back(rankRow(row));
    connection.send(Outgoing(MsgId::GC_GET_CURSCORERANK_ACK, connection.userId).add(reply));
}

void MatchService::onHistoryRank(WireConnection& connection) {
    Varnesk::GC_MATCH_HISTORY_RANK_ACK reply;
    reply.nServerID = static_cast<std::int32_t>(m_players.at(connection.userId).serverId);
    reply.llRankDate = m_board.lastRankingDate();
    for (const MatchBoard::Row& row : m_board.lastRanking())
        reply.vecRank.push_back(rankRow(row));
    connection.send(Outgoing(MsgId::GC_MATCH_HISTORY_RANK_ACK, connection.userId).add(reply));
}

void MatchService::onDayChampions(WireConnection& connection) {
    Varnesk::GC_DAYKEMP_INFO reply;
    reply.nServerID = static_cast<std::int32_t>(m_players.at(connection.userId).serverId);
    for (const auto& [when, row] : m_board.champions()) {
        Varnesk::GC_NOCHEAT_MATCH_GETFIRST champion;
        champion.nUserID = static_cast<std::int32_t>(row.userId);
        champion.strNickName = row.nickname;
        champion.llParam2 = when;
        champion.nParam4 = row.score;
        reply.vecKemp.push_back(std::move(champion));
    }
    // Counted once the list is full. The field has 16 bits, so the list has to stay below 65536
    // entries.
    reply.wCount = static_cast<std::uint16_t>(reply.vecKemp.size());
    connection.send(Outgoing(MsgId::GC_DAYKEMP_INFO, connection.userId).add(reply));
}

void MatchService::onClaim(WireConnection& connection, Pack& message) {
    Varnesk::CG_GET_MYAWARD_CONCRETE_REQ request;
    readField(message, request);
    Varnesk::GC_GET_MYAWARD_CONCRETE_ACK reply;
    reply.nServerID = static_cast<std::int32_t>(m_players.at(connection.userId).serverId);
    // The beans paid come from the award the board hands back, never from the request, which only
    // names an id. No award means no payment.
    const std::optional<MatchBoard::Award> award = m_board.claim(connection.userId, request.nAwardID);
    // An award without beans is still claimed successfully, but the account is left alone.
    if (award && award->beans > 0) m_context.accounts.addGold(connection.userId, award->beans);
    reply.nResult = award ? kClaimed : kNoSuchAward;
    // Read after the payment, so the balance in the reply includes the prize. Premium coins lose
    // their fraction in the reply only: 12.9 is shown as 12.
    const std::optional<Account> account = m_context.accounts.findById(connection.userId);
    reply.llGameCurrency = account ? account->gold : 0;
    reply.llYuanBao = account ? static_cast<std::int64_t>(account->goldCurrency) : 0;
    logLine("match: player {} claimed award {}: {}", connection.userId, request.nAwardID, reply.nResult);
    connection.send(Outgoing(MsgId::GC_GET_MYAWARD_CONCRETE_ACK, connection.userId).add(reply));
}

void MatchService::onMyAwards(WireConnection& connection) {
    Varnesk::GC_GET_MYAWARDINFO_ACK reply;
    reply.nServerID = static_cast<std::int32_t>(m_players.at(connection.userId).serverId);
    // Claimed awards stay in the list and are marked by byGot.
    for (const MatchBoard::Award& award : m_board.awardsOf(connection.userId)) {
        Varnesk::GC_CHALLENGE_GETDAYAWARDINFO entry;
        entry.nAwardID = award.id;
        entry.nAwardTime = static_cast<std::int32_t>(award.time);
        entry.nParam1 = award.phoneFee;
        entry.nParam2 = award.ingots;
        entry.nParam3 = static_cast<std::int32_t>(award.beans);
        entry.byGot = award.claimed ? 1 : 0;
        entry.nAwardRank = award.rank;
        reply.vecAward.push_back(entry);
    }
    connection.send(Outgoing(MsgId::GC_GET_MYAWARDINFO_ACK, connection.userId).add(reply));
}

void MatchService::onContact(WireConnection& connection, Pack& message) {
    Varnesk::CS_UPDATE_MATCHUSER_INFO request;
    readField(message, request);
    Varnesk::GC_UPDATE_MATCHUSER_INFO_ACK reply;
    reply.nServerID = static_cast<std::int32_t>(m_players.at(connection.userId).serverId);
    // Only a plain mobile number is kept; the name travels in GBK and is kept as it came.
    if (plainPhone(request.strPhone) && static_cast<std::uint32_t>(request.nUserID) == connection.userId) {
        // The player id in the body has to match the connection's, so nobody can change another
        // player's contact. Name and number are replaced together, and a refused request changes
        // neither.
        m_board.setContact(connection.userId, {request.strName, request.strPhone});
        reply.byResult = kContactSaved;
    }
    // Read back from the board, so a refused request returns the contact kept before, or empty
    // texts if there is none.
    const std::optional<MatchBoard::Contact> kept = m_board.contactOf(connection.userId);
    reply.strName = kept ? kept->name : std::string();
    reply.strPhone = kept ? kept->phone : std::string();
    connection.send(Outgoing(MsgId::GC_UPDATE_MATCHUSER_INFO_ACK, connection.userId).add(reply));
}

void MatchService::onQualification(WireConnection& connection) {
    Varnesk::GC_SEARCH_WEEKQUA_ACK reply;
    reply.nServerID = static_cast<std::int32_t>(m_players.at(connection.userId).serverId);
    const std::optional<Account> account = m_context.accounts.findById(connection.userId);
    // Holding exactly the minimum qualifies, and a missing account does not. This only informs the
    // client; joining is decided separately by the board.
    reply.nQualified = account && account->gold >= MatchBoard::kMinimumBeans ? 1 : 0;
    connection.send(Outgoing(MsgId::GC_SEARCH_WEEKQUA_ACK, connection.userId).add(reply));
}

}  // namespace devserver
