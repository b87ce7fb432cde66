/*
 * Runs one hand as a chain of delayed steps and offers, driven by the times passed to advance and
 * answer. A draw leads to an offer to the drawing seat, its discard to offers to the other seats,
 * and the settled claims to a meld, a win or the next draw. Answers from players, the computer's
 * choices and the defaults for expired offers all enter through answer, so the same checks apply
 * to each. start must come first, since it deals the wall and schedules the first draw.
 */
#include "hand_table.h"

#include <algorithm>

#include "outgoing.h"
#include "protocol/mahj_records.h"
#include "server_log.h"

namespace devserver {

using protocol::MsgId;

namespace {

constexpr std::uint8_t kNoChair = 255;
constexpr std::uint32_t kDiceUnused = 0xFFFFFFFF;
constexpr std::uint32_t kKongOps = Op_KongExposed | Op_KongConcealed | Op_KongAddToPong | Op_SpecialSet | Op_AddToSet;

/// Result flags of the winner's line, each with the fans it counts.
enum WinFlag : std::int32_t {
    Win_SelfDrawn = 0x2,
    Win_Banker = 0x4,
    Win_BaoMatched = 0x8,
    Win_BaoTile = 0x10,
    Win_Concealed = 0x20,
    Win_AllTriples = 0x80,
    Win_MiddleWait = 0x100,
};
/// Result flags of the other lines.
enum LoseFlag : std::int32_t {
    Lose_Banker = 0x20000,
    Lose_Concealed = 0x40000,
    Lose_Discarder = 0x100000,
};

std::uint8_t byteOf(Tile tile) {
    // kNoTile, -1, goes out as 255.
    return static_cast<std::uint8_t>(tile);
}

/// Every tile a triple and one pair: the hand of all pongs.
bool allTriples(const Tiles& tiles) {
    int pairs = 0;
    for (Tile tile : tiles) {
        // A winning hand with a tile held once or four times needs a run somewhere, so either
        // count ends the test.
        const int count = countOf(tiles, tile);
        if (count == 2) {
            ++pairs;
        } else if (count != 3) {
            return false;
        }
    }
    return pairs == 2;  // both tiles of the pair were counted
}

bool isPlainTriple(const Meld& meld) {
    return meld.op == Op_Pong || meld.op == Op_KongExposed || meld.op == Op_KongConcealed ||
           meld.op == Op_KongAddToPong;
}

}  // namespace

HandTable::HandTable(const std::array<HandSeat, kChairs>& seats, HandSettings settings, Sender sender, EndHandler ended)
    : m_settings(std::move(settings)), m_send(std::move(sender)), m_onEnded(std::move(ended)) {
    for (int chair = 0; chair < kChairs; ++chair)
        m_seats[chair].who = seats[chair];
}

int HandTable::chairOf(std::uint32_t userId) const {
    for (int chair = 0; chair < kChairs; ++chair) {
        if (m_seats[chair].who.userId == userId) return chair;
    }
    return -1;
}

void HandTable::sendAll(const Pack& message) {
    for (int view = 0; view <= kOnlookerView; ++view)
        m_send(view, message);
}

void HandTable::sendTiles(int chair) {
    const SeatState& seat = m_seats[chair];
    for (int view = 0; view <= kOnlookerView; ++view) {
        // A separate message is built for each view. Only the owner sees the tiles; the others get
        // zeros of the same length, so they learn just the number. A drawn tile is not in
        // seat.hand and so is not part of this message.
        Varnesk::SC_MAHJ_TITE_UP tiles;
        tiles.byChairID = static_cast<std::uint8_t>(chair);
        tiles.vecHandTiles = view == chair ? seat.hand : Tiles(seat.hand.size(), 0);
        tiles.vecMeldTiles = meldBytes(chair);
        tiles.vecRiverTiles = seat.river;
        m_send(view, Outgoing(MsgId::SC_MAHJ_TITE_UP).add(tiles));
    }
}

void HandTable::sendNotice(int chair, Tile tile, std::uint32_t op) {
    sendAll(Outgoing(MsgId::GC_MAHJ_OP_NOTICE)
                .add(static_cast<std::uint8_t>(chair))
                .add(byteOf(tile))
                .add(static_cast<std::int32_t>(op)));
}

void HandTable::after(Millis delay, std::function<void()> step) {
    // There is room for one pending step, and a second call before it runs replaces it. The steps
    // capture this, so the table must not be moved while one is waiting.
    m_step = std::pair{m_now + delay, std::move(step)};
}

Tiles HandTable::allTiles(int chair) const {
    Tiles tiles = m_seats[chair].hand;
    // The drawn tile stays apart from the sorted hand until the seat acts, and comes last in this
    // list.
    if (m_seats[chair].drawn != kNoTile) tiles.push_back(m_seats[chair].drawn);
    return tiles;
}

Tiles HandTable::meldBytes(int chair) const {
    Tiles bytes;
    for (const Meld& meld : m_seats[chair].melds) {
        if (meld.op == Op_SpecialSet) {
            for (const Meld::Entry& entry : meld.entries) {
                if (entry.wild) bytes.push_back(static_cast<Tile>(kWildMarker));
                bytes.push_back(entry.tile);
                bytes.push_back(static_cast<Tile>(kCountBase + entry.count));
            }
        } else {
            bytes.insert(bytes.end(), meld.tiles.begin(), meld.tiles.end());
        }
        bytes.push_back(static_cast<Tile>(kGroupEnd));
    }
    return bytes;
}

void HandTable::start(Millis now) {
    m_now = now;
    // A wall given in the settings takes precedence over the seed.
    m_wall = m_settings.wall ? *m_settings.wall : shuffledWall(m_settings.seed);
    for (int round = 0; round < kHandSize; ++round) {
        // Tiles are dealt one at a time around the table from the banker, so the order of a given
        // wall decides each hand. A wall that is too short leaves hands short instead of being
        // read past its end.
        for (int offset = 0; offset < kChairs; ++offset) {
            SeatState& seat = m_seats[(m_settings.banker + offset) % kChairs];
            if (m_wallNext < m_wall.size()) seat.hand.push_back(m_wall[m_wallNext++]);
        }
    }
    for (SeatState& seat : m_seats)
        std::sort(seat.hand.begin(), seat.hand.end());

    sendAll(Outgoing(MsgId::GC_GAME_START));
    sendAll(Outgoing(MsgId::GC_MAHJ_SHOWBET).add(m_settings.baseScore));
    sendAll(Outgoing(MsgId::GC_MAHJ_DICE).add(m_settings.banker).add(kDiceUnused).add(kDiceUnused));
    for (int chair = 0; chair < kChairs; ++chair)
        sendTiles(chair);
    after(kDealTime, [this] { draw(m_settings.banker); });
}

void HandTable::advance(Millis now) {
    m_now = std::max(m_now, now);
    // Runs until nothing is due. m_now stays fixed during the loop and new delays count from it,
    // so after a late call the following steps still keep their pauses.
    for (bool acted = true; acted;) {
        acted = false;
        if (m_step && m_step->first <= m_now) {
            // The step is taken out and the slot cleared before it runs, because the step may
            // schedule its successor in the same slot. Clearing afterwards would lose that one.
            auto step = std::move(m_step->second);
            m_step.reset();
            step();
            acted = true;
            continue;
        }
        // One offer is handled per pass. An answer can settle the claims, open new offers or end
        // the hand, so the seats are looked at afresh after each.
        for (int chair = 0; chair < kChairs && !acted; ++chair) {
            const std::optional<Offer>& offer = m_seats[chair].offer;
            if (!offer) continue;
            if (playedByComputer(chair) && offer->computerAt <= m_now) {
                answerForComputer(chair);
                acted = true;
            } else if (offer->deadline <= m_now) {
                applyDefault(chair);
                acted = true;
            }
        }
    }
}

void HandTable::makeOffer(int chair, Tile tile, std::uint32_t mask) {
    Offer offer;
    offer.tile = tile;
    offer.mask = mask;
    // Each offer gets a new serial, so an answer that arrives late for an earlier offer is turned
    // down by answer.
    offer.serial = ++m_serial;
    offer.deadline = m_now + kAnswerTime;
    offer.computerAt = m_now + kComputerThinking;
    m_seats[chair].offer = offer;
    // A claim left from an earlier discard must not count for this offer.
    m_seats[chair].claim.reset();
    m_send(chair, Outgoing(MsgId::GC_MAHJ_OP_REQ).add(byteOf(tile)).add(mask).add(offer.serial));
}

bool HandTable::playedByComputer(int chair) const {
    // Looked up when an offer falls due, not when it is made. A player who disconnects is thus
    // replaced on an offer already open, and one who returns in time can still answer it.
    return m_seats[chair].who.computer || !m_seats[chair].connected;
}

void HandTable::setConnected(int chair, bool connected) {
    if (chair >= 0 && chair < kChairs) m_seats[chair].connected = connected;
}

void HandTable::draw(int chair) {
    // The hand ends here, when a tile is needed and none is left, and not when the last tile is
    // taken. The last discard can therefore still be claimed for a win.
    if (wallLeft() == 0) return endWithoutWinner();
    SeatState& seat = m_seats[chair];
    seat.drawn = m_wall[m_wallNext++];
    m_turn = chair;
    for (int view = 0; view <= kOnlookerView; ++view) {
        m_send(view, Outgoing(MsgId::GC_MAHJ_DRAWN)
                         .add(static_cast<std::uint8_t>(chair))
                         .add(view == chair ? byteOf(seat.drawn) : std::uint8_t{0})
                         .add(std::uint8_t{0})
                         .add(static_cast<std::uint32_t>(wallLeft())));
    }
    beginTurn(chair);
}

void HandTable::beginTurn(int chair) {
    const std::uint32_t options = ownTurnOptions(chair);
    // Wins and kongs are offered before the discard, as an offer of their own. Passing it leads to
    // the discard offer; with no options the seat goes there directly.
    if (options != 0) return makeOffer(chair, kNoTile, options | Op_Pass);
    offerDiscard(chair);
}

std::uint32_t HandTable::ownTurnOptions(int chair) const {
    const SeatState& seat = m_seats[chair];
    const Tiles tiles = allTiles(chair);
    std::uint32_t options = 0;
    // A ready seat also wins by drawing the bao tile itself, even when its tiles do not split into
    // groups. Without a drawn tile there is no win to offer here.
    if (seat.drawn != kNoTile && (isWinning(tiles) || (seat.ready && m_baoTile != kNoTile && seat.drawn == m_baoTile)))
        options |= Op_Win;
    // A ready hand is locked: it only wins or throws the drawn tile.
    if (seat.ready || wallLeft() == 0) return options;
    for (Tile tile : tiles) {
        if (countOf(tiles, tile) == 4) options |= Op_KongConcealed;
    }
    std::uint8_t declared = 0;
    for (const Meld& meld : seat.melds) {
        if (meld.op == Op_Pong && countOf(tiles, meld.tiles.front()) > 0) options |= Op_KongAddToPong;
        if (meld.op == Op_SpecialSet) {
            // One bit for each base set, 41 at bit 0 up to 44 at bit 3, so that a set already
            // declared is not offered a second time.
            declared |= static_cast<std::uint8_t>(1U << (meld.baseSet - Set_Winds));
            for (Tile member : setMembers(meld.baseSet)) {
                if (countOf(tiles, member) > 0) options |= Op_AddToSet;
            }
            // A wild tile can be added to any declared set, even where it is not a member.
            if (countOf(tiles, kWildTile) > 0) options |= Op_AddToSet;
        }
    }
    for (std::uint8_t code : declarableSets(tiles)) {
        if ((declared & (1U << (code - Set_Winds))) == 0) options |= Op_SpecialSet;
    }
    return options;
}

void HandTable::offerDiscard(int chair) {
    m_turn = chair;
    // Discard is offered alone, without Op_Pass. answerForComputer and applyDefault recognise this
    // offer by comparing the whole mask.
    makeOffer(chair, kNoTile, Op_Discard);
}

bool HandTable::answer(int chair, Tile tile, std::uint32_t op, std::uint32_t serial, Millis now) {
    m_now = std::max(m_now, now);
    if (chair < 0 || chair >= kChairs || m_over) return false;
    SeatState& seat = m_seats[chair];
    // Each refusal in this method returns before the offer is cleared, so the seat can answer
    // again with the same serial until the deadline.
    if (!seat.offer || seat.offer->serial != serial) {
        logLine("table: chair {} answered serial {}, which is not its offer", chair, serial);
        return false;
    }
    const Offer offer = *seat.offer;
    // An answer names exactly one operation: 0x60 & 0x5f leaves 0x40, so two bits at once are
    // refused. Wins are the exception and may combine several win bits, provided all of them were
    // offered.
    const bool single = op != 0 && (op & (op - 1)) == 0;
    const bool winning = op != 0 && (op & ~kWinOps) == 0 && (op & ~offer.mask) == 0;
    if (!winning && (!single || (op & offer.mask) == 0)) {
        logLine("table: chair {} answered {:#x} to an offer of {:#x}", chair, op, offer.mask);
        return false;
    }

    if (m_claimsOpen) {
        // A claim on the discard (or the discarder's ready hand): kept until every seat has answered.
        const Tiles& hand = seat.hand;
        bool fits = true;
        if ((op & kChowOps) != 0) {
            // The tiles are worked out from m_discard, not from the tile in the answer. The hand
            // is checked again because the offer may hold several forms and the answer picks one.
            const auto [first, second] = chowTiles(m_discard, op);
            fits = countOf(hand, first) > 0 && countOf(hand, second) > 0;
        }
        if (!fits) return false;
        // The offer is cleared before the search below, or this seat would count as still waiting.
        // The last seat to answer settles the claims within its own call.
        seat.offer.reset();
        seat.claim = std::pair{m_discard, op};
        const bool waiting = std::any_of(m_seats.begin(), m_seats.end(), [](const SeatState& s) { return s.offer; });
        if (!waiting) resolveClaims();
        return true;
    }

    if (op == Op_Discard) {
        const Tiles tiles = allTiles(chair);
        if (countOf(tiles, tile) == 0) {
            logLine("table: chair {} cannot discard tile {}", chair, static_cast<int>(tile));
            return false;
        }
        seat.offer.reset();
        discard(chair, tile);
        return true;
    }
    if (op == Op_Pass) {
        seat.offer.reset();
        offerDiscard(chair);
        return true;
    }
    if (winning) {
        seat.offer.reset();
        win(chair, seat.drawn, true, -1);
        return true;
    }
    if ((op & kKongOps) != 0) {
        // declareKong clears the offer itself when it succeeds.
        if (!declareKong(chair, tile, op)) {
            logLine("table: chair {} cannot make kong {:#x} with {}", chair, op, static_cast<int>(tile));
            return false;
        }
        return true;
    }
    return false;
}

void HandTable::discard(int chair, Tile tile) {
    SeatState& seat = m_seats[chair];
    // When the drawn tile is thrown the hand stays as it was. Otherwise the drawn tile takes the
    // place of the one removed; after a chow or pong there is no drawn tile and the hand just
    // shrinks by one.
    if (seat.drawn == tile) {
        seat.drawn = kNoTile;
    } else {
        removeOne(seat.hand, tile);
        if (seat.drawn != kNoTile) seat.hand.push_back(seat.drawn);
        seat.drawn = kNoTile;
    }
    std::sort(seat.hand.begin(), seat.hand.end());
    seat.river.push_back(tile);
    // Kept for the claims: answer checks chows against m_discard, and claimDiscard takes the tile
    // back from this seat's river.
    m_discarder = chair;
    m_discard = tile;
    sendNotice(chair, tile, Op_Discard);
    sendTiles(chair);
    after(kNoticePause, [this, chair, tile] { offerClaims(chair, tile); });
}

void HandTable::offerClaims(int discarder, Tile tile) {
    // Set before any offer is made, since answer uses it to tell a claim from a move in the seat's
    // own turn.
    m_claimsOpen = true;
    bool offered = false;
    for (int offset = 1; offset < kChairs; ++offset) {
        const int chair = (discarder + offset) % kChairs;
        const SeatState& seat = m_seats[chair];
        std::uint32_t mask = 0;
        Tiles withDiscard = seat.hand;
        withDiscard.push_back(tile);
        if (isWinning(withDiscard)) mask |= Op_Win;
        // A ready seat may only win. With the wall empty, melds are closed to everyone and a win
        // is the only claim on the discard.
        if (!seat.ready && wallLeft() > 0) {
            const int held = countOf(seat.hand, tile);
            if (held >= 2) mask |= Op_Pong;
            if (held >= 3) mask |= Op_KongExposed;
            // Only the next chair in turn may chow.
            if (offset == 1) mask |= chowOptions(seat.hand, tile);
        }
        if (mask != 0) {
            makeOffer(chair, tile, mask | Op_Pass);
            offered = true;
        }
    }
    SeatState& self = m_seats[discarder];
    // The discarder's own offer to declare ready travels with the claims. Its hand has just lost
    // the discard, so it is at the size waitingTiles expects.
    if (!self.ready && !waitingTiles(self.hand).empty()) {
        makeOffer(discarder, kNoTile, Op_Ready | Op_Pass);
        offered = true;
    }
    if (!offered) {
        m_claimsOpen = false;
        nextDraw(discarder);
    }
}

void HandTable::resolveClaims() {
    // Closed first, because the steps below can make ordinary offers, whose answers must not be
    // stored as claims.
    m_claimsOpen = false;
    const int discarder = m_discarder;
    const Tile tile = m_discard;
    bool noticed = false;
    SeatState& self = m_seats[discarder];
    // Ready is settled apart from the ranking, so it stands even when another seat takes the
    // discard.
    if (self.claim && self.claim->second == Op_Ready) {
        self.ready = true;
        // The first ready hand fixes the bao tile as the last tile of the wall, and later ones
        // share it. It is not removed from the wall, and only seats that declare ready are told of
        // it.
        if (m_baoTile == kNoTile) m_baoTile = m_wall.back();
        sendNotice(discarder, kNoTile, Op_Ready);
        m_send(discarder, Outgoing(MsgId::GC_MAHJ_BAOTILE).add(byteOf(m_baoTile)).add(0U).add(0U));
        noticed = true;
    }
    self.claim.reset();

    auto rank = [](std::uint32_t op) {
        if ((op & kWinOps) != 0) return 3;
        if ((op & (Op_Pong | Op_KongExposed)) != 0) return 2;
        if ((op & kChowOps) != 0) return 1;
        return 0;
    };
    int best = -1;
    std::uint32_t bestOp = 0;
    for (int offset = 1; offset < kChairs; ++offset) {
        const int chair = (discarder + offset) % kChairs;
        auto& claim = m_seats[chair].claim;
        // The comparison is strict and the chairs are visited in turn order, so among equal claims
        // the seat nearest after the discarder wins. A pass ranks 0 and is never chosen.
        if (claim && rank(claim->second) > rank(bestOp)) {
            best = chair;
            bestOp = claim->second;
        }
        claim.reset();
    }
    // Everything is captured by value, since the step may run after this method has returned. It
    // is delayed only when a ready notice was sent, which then gets its own pause.
    auto apply = [this, best, bestOp, tile, discarder] {
        if (best < 0) return nextDraw(discarder);
        if ((bestOp & kWinOps) != 0) return win(best, tile, false, discarder);
        claimDiscard(best, tile, bestOp);
    };
    if (noticed) {
        after(kNoticePause, apply);
    } else {
        apply();
    }
}

void HandTable::nextDraw(int after) {
    draw((after + 1) % kChairs);
}

void HandTable::claimDiscard(int chair, Tile tile, std::uint32_t op) {
    SeatState& seat = m_seats[chair];
    Tiles& river = m_seats[m_discarder].river;
    // The discard was the last tile added to the river, so removing the last entry takes back the
    // claimed tile.
    if (!river.empty()) river.pop_back();
    Meld meld;
    meld.op = op;
    if ((op & kChowOps) != 0) {
        const auto [first, second] = chowTiles(tile, op);
        removeOne(seat.hand, first);
        removeOne(seat.hand, second);
        meld.tiles = {first, second, tile};
        // The claimed tile is put in its place in the run: a middle chow of 5 with 4 and 6 becomes
        // 4, 5, 6.
        std::sort(meld.tiles.begin(), meld.tiles.end());
    } else {
        // The discard completes the meld, so a kong takes 3 tiles from the hand and a pong 2.
        const int taken = op == Op_KongExposed ? 3 : 2;
        for (int i = 0; i < taken; ++i)
            removeOne(seat.hand, tile);
        meld.tiles.assign(static_cast<std::size_t>(taken + 1), tile);
    }
    seat.melds.push_back(meld);
    m_turn = chair;
    sendNotice(chair, tile, op);
    sendTiles(chair);
    sendTiles(m_discarder);
    // A kong uses one tile more than a group, so the seat draws a replacement. After a chow or
    // pong it discards without drawing.
    if (op == Op_KongExposed) {
        after(kNoticePause, [this, chair] { draw(chair); });
    } else {
        after(kNoticePause, [this, chair] { offerDiscard(chair); });
    }
}

bool HandTable::declareKong(int chair, Tile tile, std::uint32_t op) {
    SeatState& seat = m_seats[chair];
    // The work is done on a copy that includes the drawn tile, and each refusal comes before the
    // seat is changed. A failed declaration therefore leaves hand, melds and offer as they were.
    Tiles tiles = allTiles(chair);
    Meld meld;
    meld.op = op;
    Tile noticeTile = tile;
    bool replacement = true;
    auto declaredSet = [&seat](std::uint8_t baseSet) -> Meld* {
        for (Meld& existing : seat.melds) {
            if (existing.op == Op_SpecialSet && existing.baseSet == baseSet) return &existing;
        }
        return nullptr;
    };

    if (op == Op_KongConcealed) {
        if (countOf(tiles, tile) != 4) return false;
        for (int i = 0; i < 4; ++i)
            removeOne(tiles, tile);
        meld.tiles.assign(4, tile);
        seat.melds.push_back(meld);
    } else if (op == Op_KongAddToPong) {
        auto pong = std::find_if(seat.melds.begin(), seat.melds.end(),
                                 [tile](const Meld& m) { return m.op == Op_Pong && m.tiles.front() == tile; });
        if (pong == seat.melds.end() || !removeOne(tiles, tile)) return false;
        pong->op = Op_KongAddToPong;
        pong->tiles.push_back(tile);
    } else if (op == Op_SpecialSet) {
        // For this operation the tile argument carries a set code. Codes above 56 add to a set and
        // cannot declare one, and each base set can be declared once.
        const auto code = static_cast<std::uint8_t>(tile);
        const std::uint8_t baseSet = baseSetOf(code);
        const std::optional<Tiles> taken = code <= Set_LastCombination ? specialSetTiles(tiles, code) : std::nullopt;
        if (!taken || baseSet == 0 || declaredSet(baseSet)) return false;
        Tiles left = *taken;
        for (Tile taking : *taken)
            removeOne(tiles, taking);
        meld.baseSet = baseSet;
        for (Tile member : setMembers(baseSet)) {
            const bool held = removeOne(left, member);
            if (!held) removeOne(left, kWildTile);
            meld.entries.push_back({member == kWildTile ? kWildTile : member, !held, 1});
        }
        // A wild entry shows the wild tile itself.
        for (Meld::Entry& entry : meld.entries) {
            if (entry.wild) entry.tile = kWildTile;
        }
        seat.melds.push_back(meld);
        // A set of three takes as many tiles as a pong: 14 become 11, and the seat can discard. A
        // set of four leaves 10, so a tile has to be drawn first.
        replacement = taken->size() == 4;
    } else if (op == Op_AddToSet) {
        Tile adding = tile;
        std::uint8_t baseSet = baseSetOf(static_cast<std::uint8_t>(tile));
        if (baseSet != 0 && tile >= static_cast<Tile>(Set_AddWinds)) {
            // An addition code names the set; the tile is the first member held, else a wild tile.
            adding = kNoTile;
            for (Tile member : setMembers(baseSet)) {
                if (adding == kNoTile && countOf(tiles, member) > 0) adding = member;
            }
            if (adding == kNoTile && countOf(tiles, kWildTile) > 0) adding = kWildTile;
        } else {
            // A plain tile goes to the declared set it belongs to. A wild tile prefers the ones,
            // its own set, and otherwise joins the declared set with the lowest code.
            baseSet = 0;
            for (std::uint8_t set = Set_Winds; set <= Set_Nines && baseSet == 0; ++set) {
                if (countOf(setMembers(set), tile) > 0 && declaredSet(set)) baseSet = set;
            }
            for (std::uint8_t set = Set_Winds; set <= Set_Nines && baseSet == 0 && tile == kWildTile; ++set) {
                if (declaredSet(set)) baseSet = set;
            }
        }
        Meld* target = baseSet == 0 ? nullptr : declaredSet(baseSet);
        if (target == nullptr || adding == kNoTile || !removeOne(tiles, adding)) return false;
        const bool asWild = countOf(setMembers(baseSet), adding) == 0;
        auto entry = std::find_if(target->entries.begin(), target->entries.end(),
                                  [&](const Meld::Entry& e) { return e.tile == adding && e.wild == asWild; });
        if (entry == target->entries.end()) {
            target->entries.push_back({adding, asWild, 1});
        } else {
            ++entry->count;
        }
        // The notice names the set, not the tile: for the ones, 57 + 43 - 41 = 59.
        noticeTile = static_cast<Tile>(Set_AddWinds + baseSet - Set_Winds);
    } else {
        return false;
    }

    seat.offer.reset();
    // The copy already holds the drawn tile, so leaving it here would count it twice.
    seat.drawn = kNoTile;
    seat.hand = tiles;
    std::sort(seat.hand.begin(), seat.hand.end());
    sendNotice(chair, noticeTile, op);
    sendTiles(chair);
    if (replacement) {
        after(kNoticePause, [this, chair] { draw(chair); });
    } else {
        after(kNoticePause, [this, chair] { offerDiscard(chair); });
    }
    return true;
}

void HandTable::win(int chair, Tile tile, bool selfDrawn, int discarder) {
    SeatState& seat = m_seats[chair];
    Tiles complete = seat.hand;
    complete.push_back(tile);
    // False for a ready hand that wins only by drawing the bao tile; such a win earns neither the
    // middle wait nor the all-triples fans.
    const bool natural = isWinning(complete);
    const bool byBao = selfDrawn && seat.ready && tile == m_baoTile;

    std::int32_t flags = 0;
    int fans = 0;
    auto count = [&](std::int32_t flag, int fan) {
        flags |= flag;
        fans += fan;
    };
    if (chair == m_settings.banker) count(Win_Banker, 1);
    if (selfDrawn) count(Win_SelfDrawn, 1);
    if (seat.melds.empty()) count(Win_Concealed, 1);
    const Tiles waits = waitingTiles(seat.hand);
    // Counts when the hand waits for one tile only and holds both neighbours, as 4 and 6 do for 5.
    // Ranks 1 and 9 cannot lie in the middle of a run.
    if (natural && waits.size() == 1 && rankOf(tile) >= 2 && rankOf(tile) <= 8 &&
        countOf(seat.hand, static_cast<Tile>(tile - 1)) > 0 && countOf(seat.hand, static_cast<Tile>(tile + 1)) > 0)
        count(Win_MiddleWait, 1);
    if (natural && allTriples(complete) &&
        std::all_of(seat.melds.begin(), seat.melds.end(), [](const Meld& m) { return isPlainTriple(m); }))
        count(Win_AllTriples, 2);
    if (byBao) count(natural ? Win_BaoMatched : Win_BaoTile, natural ? 2 : 1);

    HandOutcome outcome;
    outcome.winner = chair;
    // Each fan doubles the base score: a base of 10 with 3 fans makes 80.
    const std::int32_t amount = m_settings.baseScore << fans;
    std::vector<Varnesk::stResult> lines;
    for (int other = 0; other < kChairs; ++other) {
        Varnesk::stResult line;
        line.byChairID = static_cast<std::uint8_t>(other);
        const SeatState& s = m_seats[other];
        for (const Meld& meld : s.melds) {
            if (meld.op == Op_KongExposed || meld.op == Op_KongAddToPong) ++line.nExposedKongs;
            if (meld.op == Op_KongConcealed) ++line.nConcealedKongs;
            if (meld.op == Op_SpecialSet) ++line.nWindKongs;
        }
        if (other != chair) {
            if (other == m_settings.banker) line.nFlags |= Lose_Banker;
            if (s.melds.empty()) line.nFlags |= Lose_Concealed;
            if (other == discarder) line.nFlags |= Lose_Discarder;
            // A self-drawn win is paid by every other seat, a win on a discard by the discarder
            // alone. The winner receives the sum.
            if (selfDrawn || other == discarder) {
                outcome.scores[other] = -amount;
                outcome.scores[chair] += amount;
            }
        }
        lines.push_back(line);
    }
    // Scores are filled in on a second pass, because the winner's total is complete only once all
    // the other seats have been counted.
    for (Varnesk::stResult& line : lines) {
        line.nScore = outcome.scores[line.byChairID];
        if (line.byChairID == chair) line.nFlags = flags;
    }
    if (!selfDrawn && discarder >= 0 && !m_seats[discarder].river.empty()) m_seats[discarder].river.pop_back();

    Varnesk::SC_MAHJ_RESULT result;
    result.byWinChair = static_cast<std::uint8_t>(chair);
    Tiles handList = seat.hand;
    if ((flags & Win_BaoTile) != 0) handList.push_back(tile);
    result.vecTiles = {meldBytes(chair), handList, Tiles{tile}};
    result.vecResults = lines;
    seat.offer.reset();
    sendNotice(chair, tile, Op_Win);
    m_over = true;  // no further offers are answered while the result is on its way
    // answer refuses everything once m_over is set, so an offer left open would fall due in
    // advance again and again without being cleared.
    for (SeatState& s : m_seats)
        s.offer.reset();
    // Result and outcome are copied into the step, as the locals are gone when it runs. advance
    // goes on using the table after the end handler returns, so the handler must not destroy it.
    after(kNoticePause, [this, result, outcome] {
        sendAll(Outgoing(MsgId::SC_MAHJ_RESULT).add(result));
        m_resultSent = true;
        if (m_onEnded) m_onEnded(outcome);
    });
    logLine("table: chair {} won with tile {}, {} fans", chair, static_cast<int>(tile), fans);
}

void HandTable::endWithoutWinner() {
    Varnesk::SC_MAHJ_RESULT result;
    result.byWinChair = kNoChair;
    for (int chair = 0; chair < kChairs; ++chair) {
        Varnesk::stResult line;
        line.byChairID = static_cast<std::uint8_t>(chair);
        result.vecResults.push_back(line);
    }
    // Unlike a win, this sends the result at once, without a notice or a pause, and reports a
    // default outcome.
    m_over = true;
    for (SeatState& s : m_seats)
        s.offer.reset();
    sendAll(Outgoing(MsgId::SC_MAHJ_RESULT).add(result));
    m_resultSent = true;
    if (m_onEnded) m_onEnded(HandOutcome{});
}

Tile HandTable::chooseDiscard(int chair) const {
    const SeatState& seat = m_seats[chair];
    if (seat.ready && seat.drawn != kNoTile) return seat.drawn;
    const Tiles tiles = allTiles(chair);
    // Keep what brings the hand closer to a win: a discard that leaves a ready hand with the most waits, else the
    // tile with the fewest copies and neighbours.
    Tile best = tiles.back();
    int bestScore = -1000000;
    for (Tile tile : tiles) {
        Tiles rest = tiles;
        removeOne(rest, tile);
        // Each wait is worth 100, while copies and neighbours cost at most 24 + 24 + 8 = 56, so a
        // further wait outweighs them. A lone wind scores -6 and goes before a 5 held with 4 and
        // 6, at -6 - 3 - 3 = -12.
        int score = static_cast<int>(waitingTiles(rest).size()) * 100;
        score -= countOf(tiles, tile) * 6;
        if (rankOf(tile) != 0) {
            for (int distance : {1, 2}) {
                const int weight = distance == 1 ? 3 : 1;
                // The rank limits keep the neighbours within the suit.
                if (rankOf(tile) - distance >= 1) score -= weight * countOf(tiles, static_cast<Tile>(tile - distance));
                if (rankOf(tile) + distance <= 9) score -= weight * countOf(tiles, static_cast<Tile>(tile + distance));
            }
        }
        // Among equal scores the first tile in the list is kept.
        if (score > bestScore) {
            best = tile;
            bestScore = score;
        }
    }
    return best;
}

void HandTable::answerForComputer(int chair) {
    const SeatState& seat = m_seats[chair];
    // Copied, because answer clears the seat's offer while its serial is still needed.
    const Offer offer = *seat.offer;
    const Tiles tiles = allTiles(chair);
    Tile tile = offer.tile;
    std::uint32_t op = Op_Pass;
    if (offer.mask == Op_Discard) {
        tile = chooseDiscard(chair);
        op = Op_Discard;
    } else if ((offer.mask & kWinOps) != 0) {
        // All the offered win bits are sent together, which answer accepts for wins alone.
        op = offer.mask & kWinOps;
    } else if ((offer.mask & Op_Ready) != 0) {
        op = Op_Ready;
    } else if ((offer.mask & Op_KongExposed) != 0) {
        op = Op_KongExposed;
    } else if ((offer.mask & Op_Pong) != 0) {
        op = Op_Pong;
    } else if ((offer.mask & kChowOps) != 0) {
        // x & (~x + 1) keeps the lowest set bit: 0x18 gives 0x8.
        op = offer.mask & kChowOps & (~(offer.mask & kChowOps) + 1);  // the lowest form offered
    } else if ((offer.mask & Op_KongConcealed) != 0) {
        op = Op_KongConcealed;
        for (Tile t : tiles) {
            if (countOf(tiles, t) == 4) tile = t;
        }
    } else if ((offer.mask & Op_KongAddToPong) != 0) {
        op = Op_KongAddToPong;
        for (const Meld& meld : seat.melds) {
            if (meld.op == Op_Pong && countOf(tiles, meld.tiles.front()) > 0) tile = meld.tiles.front();
        }
    } else if ((offer.mask & Op_SpecialSet) != 0) {
        op = Op_SpecialSet;
        std::uint8_t declared = 0;
        for (const Meld& meld : seat.melds) {
            if (meld.op == Op_SpecialSet) declared |= static_cast<std::uint8_t>(1U << (meld.baseSet - Set_Winds));
        }
        for (std::uint8_t code : declarableSets(tiles)) {
            // With several sets open, the one with the highest code is left standing.
            if ((declared & (1U << (code - Set_Winds))) == 0) tile = static_cast<Tile>(code);
        }
    } else if ((offer.mask & Op_AddToSet) != 0) {
        op = Op_AddToSet;
        for (const Meld& meld : seat.melds) {
            // Names the set by its addition code and leaves the choice of tile to declareKong.
            if (meld.op == Op_SpecialSet) tile = static_cast<Tile>(Set_AddWinds + meld.baseSet - Set_Winds);
        }
    }
    // A refused choice leaves the offer open, so the default can still use it and the hand moves
    // on.
    if (!answer(chair, tile, op, offer.serial, m_now)) applyDefault(chair);
}

void HandTable::applyDefault(int chair) {
    const Offer offer = *m_seats[chair].offer;
    if (offer.mask == Op_Discard) {
        const SeatState& seat = m_seats[chair];
        // Without a drawn tile, as after a pong, the highest tile of the sorted hand is thrown.
        const Tile tile = seat.drawn != kNoTile ? seat.drawn : seat.hand.back();
        answer(chair, tile, Op_Discard, offer.serial, m_now);
    } else {
        // Every offer other than a discard includes Op_Pass, so this answer fits its mask.
        answer(chair, offer.tile, Op_Pass, offer.serial, m_now);
    }
}

void HandTable::sendSnapshot(int view) {
    Varnesk::SC_MAHJ_INITDATA data;
    data.nBet = m_settings.baseScore;
    data.byBankerChair = m_settings.banker;
    const bool seated = view >= 0 && view < kChairs;
    // Only a seat that is itself ready learns the bao tile; other seats and onlookers get 255.
    data.byTingBaoTile = seated && m_seats[view].ready ? byteOf(m_baoTile) : kGroupEnd;
    data.nWallCount = static_cast<std::int32_t>(wallLeft());
    for (int chair = 0; chair < kChairs; ++chair) {
        Varnesk::SC_MAHJ_TITE_UP tiles;
        tiles.byChairID = static_cast<std::uint8_t>(chair);
        // Unlike sendTiles, this includes the drawn tile, so a returning player sees the whole
        // hand and the others its full size.
        const Tiles held = allTiles(chair);
        tiles.vecHandTiles = chair == view ? held : Tiles(held.size(), 0);
        tiles.vecMeldTiles = meldBytes(chair);
        tiles.vecRiverTiles = m_seats[chair].river;
        data.vecSeats.push_back(tiles);
        if (m_seats[chair].ready) data.vecTingChairs.push_back(static_cast<std::uint8_t>(chair));
    }
    m_send(view, Outgoing(MsgId::SC_MAHJ_INITDATA).add(data));
    // An open offer is repeated after the table state with its old serial, so an answer to either
    // copy is accepted. Its deadline does not change.
    if (seated && m_seats[view].offer) {
        const Offer& offer = *m_seats[view].offer;
        m_send(view, Outgoing(MsgId::GC_MAHJ_OP_REQ).add(byteOf(offer.tile)).add(offer.mask).add(offer.serial));
    }
}

}  // namespace devserver
