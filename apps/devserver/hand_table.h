/// One running hand at one table: the wall, the four seats' tiles, whose turn it is, what each seat is offered and
/// what it answers. It speaks only in messages handed to a sender, one view per seat (other seats' concealed tiles
/// as 0) and one for onlookers, and it keeps no clock of its own: the caller passes the time to every step, so a
/// test can run a whole hand, timeouts included, without waiting.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "hand_rules.h"
#include "net/wire/pack.h"

namespace devserver {

using Millis = std::chrono::milliseconds;

struct HandSeat {
    std::uint32_t userId = 0;
    bool computer = true;
};

struct HandSettings {
    std::int32_t baseScore = 1;
    std::uint8_t banker = 0;
    /// A prepared wall, drawn from the front; otherwise a wall shuffled by the seed.
    std::optional<Tiles> wall;
    std::uint32_t seed = 0;
};

/// An exposed group. A special set keeps each member with its count, and whether a wild tile stands in for it.
struct Meld {
    struct Entry {
        Tile tile = kNoTile;
        bool wild = false;
        int count = 1;
    };
    std::uint32_t op = 0;
    Tiles tiles;                 // plain groups
    std::uint8_t baseSet = 0;    // special sets: 41-44
    std::vector<Entry> entries;  // special sets
};

struct Offer {
    Tile tile = kNoTile;
    std::uint32_t mask = 0;
    std::uint32_t serial = 0;
    Millis deadline{0};
    Millis computerAt{0};
};

/// What a hand ended with, for the balances.
struct HandOutcome {
    int winner = -1;
    std::array<std::int32_t, 4> scores{};
};

class HandTable {
public:
    static constexpr int kChairs = 4;
    /// The view of someone who watches without a seat.
    static constexpr int kOnlookerView = kChairs;
    /// How long a seat has to answer before the default is applied.
    static constexpr Millis kAnswerTime{15000};
    /// The client holds further messages this long after a notice that moves tiles.
    static constexpr Millis kNoticePause{1100};
    static constexpr Millis kDealTime{2000};
    static constexpr Millis kComputerThinking{700};

    using Sender = std::function<void(int view, const Pack& message)>;
    using EndHandler = std::function<void(const HandOutcome& outcome)>;

    HandTable(const std::array<HandSeat, kChairs>& seats, HandSettings settings, Sender sender, EndHandler ended);

    /// Deals and sends the start of the hand; the first draw follows after the deal.
    void start(Millis now);
    /// Runs whatever is due by now: computer players' answers, defaults of answers not given, paced steps.
    void advance(Millis now);
    /// A seat's answer to its offer. Refused (false, nothing changes) unless the serial is the offer's and the
    /// operation is one that was offered with a tile that fits it.
    bool answer(int chair, Tile tile, std::uint32_t op, std::uint32_t serial, Millis now);
    /// A dropped player's seat is played for him until he returns.
    void setConnected(int chair, bool connected);
    /// The running hand as a returning player sees it, and his open offer again.
    void sendSnapshot(int view);

    /// The result has gone out.
    bool ended() const { return m_resultSent; }
    /// The end is announced (a win notice, or the result itself): nothing more is played, only settled.
    bool decided() const { return m_over; }
    int chairOf(std::uint32_t userId) const;
    std::uint32_t userAt(int chair) const { return m_seats[chair].who.userId; }
    /// A seat's melds as the tiles notices carry them.
    Tiles meldBytes(int chair) const;
    const Tiles& hand(int chair) const { return m_seats[chair].hand; }
    Tile drawn(int chair) const { return m_seats[chair].drawn; }
    const std::vector<Meld>& melds(int chair) const { return m_seats[chair].melds; }
    const Tiles& river(int chair) const { return m_seats[chair].river; }
    bool ready(int chair) const { return m_seats[chair].ready; }
    Tile baoTile() const { return m_baoTile; }
    std::size_t wallLeft() const { return m_wall.size() - m_wallNext; }
    const std::optional<Offer>& offer(int chair) const { return m_seats[chair].offer; }

private:
    struct SeatState {
        HandSeat who;
        bool connected = true;
        Tiles hand;
        Tile drawn = kNoTile;
        std::vector<Meld> melds;
        Tiles river;
        bool ready = false;
        std::optional<Offer> offer;
        /// The answer given to a claim offer, kept until every seat has answered.
        std::optional<std::pair<Tile, std::uint32_t>> claim;
    };

    void sendAll(const Pack& message);
    void sendTiles(int chair);
    void sendNotice(int chair, Tile tile, std::uint32_t op);
    void after(Millis delay, std::function<void()> step);
    void makeOffer(int chair, Tile tile, std::uint32_t mask);
    bool playedByComputer(int chair) const;
    void answerForComputer(int chair);
    void applyDefault(int chair);

    void draw(int chair);
    void beginTurn(int chair);
    std::uint32_t ownTurnOptions(int chair) const;
    void offerDiscard(int chair);
    void discard(int chair, Tile tile);
    void offerClaims(int discarder, Tile tile);
    void resolveClaims();
    void nextDraw(int after);
    bool declareKong(int chair, Tile tile, std::uint32_t op);
    void claimDiscard(int chair, Tile tile, std::uint32_t op);
    void win(int chair, Tile tile, bool selfDrawn, int discarder);
    void endWithoutWinner();

    Tiles allTiles(int chair) const;
    Tile chooseDiscard(int chair) const;

    std::array<SeatState, kChairs> m_seats;
    HandSettings m_settings;
    Sender m_send;
    EndHandler m_onEnded;
    Tiles m_wall;
    std::size_t m_wallNext = 0;
    Millis m_now{0};
    std::uint32_t m_serial = 0;
    std::optional<std::pair<Millis, std::function<void()>>> m_step;
    int m_turn = 0;
    int m_discarder = -1;
    Tile m_discard = kNoTile;
    Tile m_baoTile = kNoTile;
    bool m_claimsOpen = false;
    bool m_over = false;
    bool m_resultSent = false;
};

}  // namespace devserver
