// A hand at one table, driven seat by seat on a clock of the test's own: the deal, turns, claims and their order,
// each kong and special set, the ready hand and its bao tile, wins, an empty wall, defaults and refused answers.

#include "hand_table.h"

#include <numeric>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game_room.h"
#include "outgoing.h"
#include "protocol/mahj_records.h"

namespace devserver_test {
namespace {

using devserver::HandOutcome;
using devserver::HandTable;
using devserver::Millis;
using devserver::readField;
using devserver::Tile;
using devserver::Tiles;
using protocol::MsgId;
namespace op = devserver;

/// Hands that claim nothing and declare nothing from each other's discards of 36.
const Tiles kQuiet = {2, 5, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37};
// The quiet hand holds a 37 but no 35 or 36, so one drawn 36 makes no pair, run or dragon set and
// leaves a plain discard. A hand that swaps in a 35 has to give up its 37, or the 36 would
// complete 35-36-37.
constexpr Tile kFiller = 36;

/// A wall that deals these hands (the banker at chair 0) and then draws these tiles in order.
Tiles wallOf(const std::array<Tiles, 4>& hands, const Tiles& draws) {
    // Tiles are dealt one per seat per round, so tile r of chair c lands at index 4 * r + c: the
    // second tile of chair 2 is wall[6]. Each hand needs at least 13 tiles, because hand[round] is
    // read without a bounds check.
    Tiles wall;
    for (std::size_t round = 0; round < 13; ++round) {
        for (const Tiles& hand : hands)
            wall.push_back(hand[round]);
    }
    // The draws start at index 52. Replacements after a kong or a four-tile set come off this same
    // sequence, so a test must list them at the point where they happen.
    wall.insert(wall.end(), draws.begin(), draws.end());
    return wall;
}

// The fields are wider than the bytes on the wire, so -1 can mean that no notice was sent without
// clashing with a real chair or tile.
struct Notice {
    int chair = -1;
    int tile = -1;
    std::int32_t op = 0;
};

// Each test drives one table through a clock that moves only in run(). Messages pile up in `sent`
// and the final result lands in `outcome`; both outlive a second deal() in the same test.
class HandTableTest : public ::testing::Test {
protected:
    // Returns with the deal finished, the banker's first tile drawn and his offer open. It clears
    // neither `sent` nor `outcome`, so a test that deals twice has to reset whichever it reads.
    void deal(const std::array<Tiles, 4>& hands, const Tiles& draws) {
        devserver::HandSettings settings;
        settings.baseScore = 10;
        settings.wall = wallOf(hands, draws);
        std::array<devserver::HandSeat, 4> seats;
        for (int chair = 0; chair < 4; ++chair)
            seats[chair] = {static_cast<std::uint32_t>(10001 + chair), false};
        table = std::make_unique<HandTable>(
            seats, settings,
            [this](int view, const Pack& message) {
                // The view is the chair a message is addressed to. The same event can reach
                // different views with different contents, so it is stored beside each message.
                sent.push_back({view, message});
            },
            [this](const HandOutcome& result) { outcome = result; });
        // The clock is not rewound between deals; a later table simply starts at a later time.
        table->start(now);
        run(HandTable::kDealTime);
    }
    // The table sees one jump to the new time, not the moments between. Splitting a pause into two
    // calls, as in kNoticePause - 100 ms and then 100 ms, lands exactly on its boundary.
    void run(Millis time) {
        now += time;
        table->advance(now);
    }
    // Answers with the serial of the offer now open, so stale serials must be tested through
    // answer() directly. It also returns false when the seat has no offer, so a refusal proves
    // more after mask() has shown one.
    bool say(int chair, Tile tile, std::uint32_t operation) {
        const auto& offer = table->offer(chair);
        return offer && table->answer(chair, tile, operation, offer->serial, now);
    }
    // Zero means that the seat is being asked nothing.
    std::uint32_t mask(int chair) const { return table->offer(chair) ? table->offer(chair)->mask : 0; }
    // Returns copies in sending order. Successive readField calls on one Pack yield successive
    // fields, so reading from copies leaves the messages in `sent` unread and lets helpers such as
    // lastNotice() run repeatedly.
    std::vector<Pack> seen(int view, MsgId id) const {
        std::vector<Pack> found;
        for (const auto& [v, message] : sent) {
            if (v == view && message.MessageId() == protocol::ToWire(id)) found.push_back(message);
        }
        return found;
    }
    // Reads the newest notice as chair 0 received it. The fields must be read in wire order:
    // chair, tile, operation.
    Notice lastNotice() const {
        Notice notice;
        auto notices = seen(0, MsgId::GC_MAHJ_OP_NOTICE);
        if (notices.empty()) return notice;
        std::uint8_t chair = 0;
        std::uint8_t tile = 0;
        readField(notices.back(), chair);
        readField(notices.back(), tile);
        readField(notices.back(), notice.op);
        notice.chair = chair;
        notice.tile = tile;
        return notice;
    }
    // Gives a default record when no result was sent, so check the size of vecResults before
    // indexing into it.
    Varnesk::SC_MAHJ_RESULT result() const {
        Varnesk::SC_MAHJ_RESULT record;
        auto results = seen(0, MsgId::SC_MAHJ_RESULT);
        if (!results.empty()) readField(results.back(), record);
        return record;
    }
    /// Every seat but the one given throws what it draws until the turn comes back to that seat.
    void othersThrowDraws(int until) {
        // Only a seat offered exactly a discard is answered. If a wall gives another seat a claim
        // or a kong, nobody responds, the eight passes run out and the caller's check on its drawn
        // tile fails. Normally three passes are enough, one for each other seat.
        for (int guard = 0; guard < 8 && !table->offer(until); ++guard) {
            for (int chair = 0; chair < 4; ++chair) {
                if (chair != until && table->offer(chair) && mask(chair) == op::Op_Discard) {
                    // A failed ASSERT leaves only this helper, not the test that called it.
                    ASSERT_TRUE(say(chair, table->drawn(chair), op::Op_Discard));
                }
            }
            // The next seat draws only after the pause that follows a discard notice, so without
            // this step no new offer would appear.
            run(HandTable::kNoticePause);
        }
    }

    Millis now{1000};
    std::vector<std::pair<int, Pack>> sent;
    std::unique_ptr<HandTable> table;
    // Empty until a hand ends, which is how the tests tell a finished hand from a running one.
    std::optional<HandOutcome> outcome;
};

TEST_F(HandTableTest, TheDealSendsTheStartInOrderAndHidesOtherHands) {
    deal({kQuiet, kQuiet, kQuiet, kQuiet}, {kFiller, kFiller});
    std::vector<std::uint16_t> order;
    for (const auto& [view, message] : sent) {
        // Only one view is compared, since messages to the four seats are mixed together in
        // `sent`.
        if (view == 0) order.push_back(message.MessageId());
    }
    const std::vector<std::uint16_t> expected = {13040, 21032, 21028, 21027, 21027, 21027, 21027, 21026, 21024};
    EXPECT_EQ(order, expected);

    auto tiles = seen(0, MsgId::SC_MAHJ_TITE_UP);
    for (Pack& message : tiles) {
        Varnesk::SC_MAHJ_TITE_UP seat;
        readField(message, seat);
        EXPECT_EQ(seat.vecHandTiles.size(), 13U);
        // Other hands keep their length but every tile is sent as 0, so a client can draw thirteen
        // backs without learning what they are.
        const Tiles expectedHand = seat.byChairID == 0 ? kQuiet : Tiles(13, 0);
        EXPECT_EQ(seat.vecHandTiles, expectedHand) << "chair " << int(seat.byChairID);
    }
    // The drawn tile reaches its own seat alone and stays out of the hand list.
    std::uint8_t chair = 9;
    std::uint8_t tile = 0;
    // Copied into a local because the vector returned by seen() is gone at the end of the
    // statement.
    Pack own = seen(0, MsgId::GC_MAHJ_DRAWN).front();
    readField(own, chair);
    readField(own, tile);
    EXPECT_EQ(chair, 0);
    EXPECT_EQ(tile, kFiller);
    Pack other = seen(1, MsgId::GC_MAHJ_DRAWN).front();
    readField(other, chair);
    readField(other, tile);
    // Chair 1 learns that a tile was drawn, but 0 stands in place of the 36.
    EXPECT_EQ(tile, 0);
    EXPECT_EQ(table->hand(0).size(), 13U);
    EXPECT_EQ(mask(0), op::Op_Discard);
}

TEST_F(HandTableTest, ADiscardIsAnnouncedThenTheNextSeatDraws) {
    deal({kQuiet, kQuiet, kQuiet, kQuiet}, {kFiller, kFiller});
    // Drops the messages of the deal, so that the single hand update expected below can only come
    // from the discard.
    sent.clear();
    // Throws a tile from the hand, not the drawn one, to show the merge: 13 tiles, less the 2,
    // plus the drawn 36, is 13 again.
    ASSERT_TRUE(say(0, 2, op::Op_Discard));
    const Notice notice = lastNotice();
    EXPECT_EQ(notice.chair, 0);
    EXPECT_EQ(notice.tile, 2);
    EXPECT_EQ(notice.op, op::Op_Discard);
    auto update = seen(0, MsgId::SC_MAHJ_TITE_UP);
    ASSERT_EQ(update.size(), 1U);
    Varnesk::SC_MAHJ_TITE_UP seat;
    readField(update.front(), seat);
    EXPECT_EQ(seat.vecRiverTiles, Tiles{2});
    EXPECT_EQ(seat.vecHandTiles.size(), 13U);  // the drawn tile joined the hand
    EXPECT_EQ(devserver::countOf(seat.vecHandTiles, kFiller), 1);

    // Nothing moves while the client holds its messages after the notice.
    run(HandTable::kNoticePause - Millis{100});
    // Every seat is told of a draw, so view 0 is enough to see whether chair 1 has drawn.
    EXPECT_TRUE(seen(0, MsgId::GC_MAHJ_DRAWN).empty());
    run(Millis{100});
    EXPECT_EQ(table->drawn(1), kFiller);
    EXPECT_EQ(mask(1), op::Op_Discard);
}

TEST_F(HandTableTest, AnswersThatDoNotMatchTheOfferAreRefused) {
    deal({kQuiet, kQuiet, kQuiet, kQuiet}, {kFiller, kFiller});
    // Kept by value, because the last check needs this serial after the offer itself has been used
    // up.
    const std::uint32_t serial = table->offer(0)->serial;
    EXPECT_FALSE(table->answer(0, 2, op::Op_Discard, serial + 1, now));  // an old or made-up serial
    EXPECT_FALSE(table->answer(1, 2, op::Op_Discard, serial, now));      // a seat that was offered nothing
    EXPECT_FALSE(say(0, 2, op::Op_Pong));                                // not offered
    EXPECT_FALSE(say(0, 9, op::Op_Discard));                             // not held
    EXPECT_FALSE(say(0, 2, op::Op_Discard | op::Op_Pass));
    // The refusals changed nothing and left the offer open, which is why a proper discard still
    // succeeds on the next line.
    EXPECT_EQ(table->river(0).size(), 0U);
    EXPECT_TRUE(say(0, 2, op::Op_Discard));
    EXPECT_FALSE(table->answer(0, 5, op::Op_Discard, serial, now));  // answered already
}

TEST_F(HandTableTest, AnUnansweredOfferTakesItsDefaultAfterFifteenSeconds) {
    deal({kQuiet, kQuiet, kQuiet, kQuiet}, {kFiller, kFiller});
    // The offer opened at the end of deal(), so one millisecond short of the limit must do nothing
    // and the next millisecond must act.
    run(HandTable::kAnswerTime - Millis{1});
    EXPECT_TRUE(table->river(0).empty());
    run(Millis{1});
    EXPECT_EQ(table->river(0), Tiles{kFiller});  // the drawn tile goes
}

TEST_F(HandTableTest, ChowGoesToTheLeftPlayerOnlyAndPongBeatsIt) {
    // Chair 0 throws 3: chair 1 (after him) may chow 3-4-5 or 1-2-3... chair 2 holds a pair of 3, chair 3 could chow
    // too but sits before him.
    const Tiles chower = {1, 2, 4, 5, 12, 15, 18, 22, 25, 28, 31, 32, 37};
    const Tiles ponger = {3, 3, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37};
    // The 4 and 5 would make 3-4-5 with the discard, so only the seating rule can explain the
    // empty mask checked below.
    const Tiles before = {4, 5, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37};
    Tiles thrower = kQuiet;
    thrower[0] = 3;
    deal({thrower, chower, ponger, before}, {kFiller, kFiller, kFiller});
    ASSERT_TRUE(say(0, 3, op::Op_Discard));
    run(HandTable::kNoticePause);
    // The form names the side of the discard its partners lie on: Right is 3-4-5, Mid is 2-3-4 and
    // Left is 1-2-3. Holding 1, 2, 4 and 5 allows all three.
    EXPECT_EQ(mask(1), op::Op_ChowRight | op::Op_ChowMid | op::Op_ChowLeft | op::Op_Pass);
    EXPECT_EQ(mask(2), op::Op_Pong | op::Op_Pass);
    EXPECT_EQ(mask(3), 0U);
    EXPECT_FALSE(say(1, 3, op::Op_ChowRight | op::Op_ChowMid));  // one form at a time

    // The answer is accepted but held back, since chair 2 could still make a stronger claim on the
    // same tile.
    ASSERT_TRUE(say(1, 3, op::Op_ChowMid));
    EXPECT_TRUE(table->melds(1).empty());  // waits for the pong's answer
    ASSERT_TRUE(say(2, 3, op::Op_Pong));
    EXPECT_EQ(lastNotice().chair, 2);
    EXPECT_EQ(lastNotice().op, op::Op_Pong);
    ASSERT_EQ(table->melds(2).size(), 1U);
    EXPECT_EQ(table->melds(2)[0].tiles, (Tiles{3, 3, 3}));
    // A claimed tile moves out of the thrower's river into the meld.
    EXPECT_TRUE(table->river(0).empty());
    EXPECT_TRUE(table->melds(1).empty());
    run(HandTable::kNoticePause);
    EXPECT_EQ(mask(2), op::Op_Discard);  // no draw after a claim
    // Two 3s left the hand of 13, giving 11. With the three melded tiles that makes 14, so a
    // discard is due without a draw.
    EXPECT_EQ(table->hand(2).size(), 11U);
}

TEST_F(HandTableTest, EachChowFormTakesItsTiles) {
    struct Case {
        std::uint32_t form;
        Tiles meld;
    };
    for (const Case& c :
         {Case{op::Op_ChowRight, {3, 4, 5}}, Case{op::Op_ChowMid, {2, 3, 4}}, Case{op::Op_ChowLeft, {1, 2, 3}}}) {
        sent.clear();
        Tiles thrower = kQuiet;
        thrower[0] = 3;
        deal({thrower, {1, 2, 4, 5, 12, 15, 18, 22, 25, 28, 31, 32, 37}, kQuiet, kQuiet}, {kFiller, kFiller});
        ASSERT_TRUE(say(0, 3, op::Op_Discard));
        run(HandTable::kNoticePause);
        // No other seat can use the 3, so the chow takes effect at once instead of waiting as it
        // does against a pong.
        ASSERT_TRUE(say(1, 3, c.form));
        ASSERT_EQ(table->melds(1).size(), 1U);
        // The meld is stored in run order, with the claimed 3 in its place, not appended at the
        // end.
        EXPECT_EQ(table->melds(1)[0].tiles, c.meld);
        EXPECT_EQ(lastNotice().op, static_cast<std::int32_t>(c.form));
    }
}

TEST_F(HandTableTest, AnExposedKongDrawsAReplacement) {
    Tiles thrower = kQuiet;
    thrower[0] = 3;
    deal({thrower, kQuiet, {3, 3, 3, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37}, kQuiet}, {kFiller, 11});
    ASSERT_TRUE(say(0, 3, op::Op_Discard));
    run(HandTable::kNoticePause);
    // Three held 3s allow either claim, so both are offered together.
    EXPECT_EQ(mask(2), op::Op_Pong | op::Op_KongExposed | op::Op_Pass);
    ASSERT_TRUE(say(2, 3, op::Op_KongExposed));
    EXPECT_EQ(table->melds(2)[0].tiles, (Tiles{3, 3, 3, 3}));
    run(HandTable::kNoticePause);
    EXPECT_EQ(table->drawn(2), 11);
}

TEST_F(HandTableTest, OwnTurnKongsAreOfferedWithThePassBitFirst) {
    // Four 7s after the draw: a concealed kong, offered with tile 255; a pass leaves the discard alone.
    Tiles kongs = {7, 7, 7, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37};
    // The 7 is the banker's first draw, the 11 his replacement after the kong, and the 36 keeps
    // the wall from running out.
    deal({kongs, kQuiet, kQuiet, kQuiet}, {7, 11, kFiller});
    ASSERT_EQ(mask(0), op::Op_KongConcealed | op::Op_Pass);
    Pack request = seen(0, MsgId::GC_MAHJ_OP_REQ).back();
    std::uint8_t tile = 0;
    readField(request, tile);
    EXPECT_EQ(tile, 255);
    // Only one 12 is held. The refusal keeps the offer open for the 7 that follows.
    EXPECT_FALSE(say(0, 12, op::Op_KongConcealed));
    ASSERT_TRUE(say(0, 7, op::Op_KongConcealed));
    EXPECT_EQ(lastNotice().op, op::Op_KongConcealed);
    EXPECT_EQ(table->melds(0)[0].tiles, (Tiles{7, 7, 7, 7}));
    // 13 in hand plus the drawn 7, less the four melded tiles, is 10; the replacement restores a
    // full turn.
    EXPECT_EQ(table->hand(0).size(), 10U);
    run(HandTable::kNoticePause);
    EXPECT_EQ(table->drawn(0), 11);  // the replacement
    EXPECT_EQ(mask(0), op::Op_Discard);
}

TEST_F(HandTableTest, APongTakesItsFourthTileAsAnAddition) {
    Tiles thrower = kQuiet;
    thrower[0] = 3;
    // Chair 1 pongs the 3, throws 37, and draws the last 3 on his next turn.
    deal({thrower, {3, 3, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37}, kQuiet, kQuiet},
         {kFiller, kFiller, kFiller, kFiller, 3, 11});
    ASSERT_TRUE(say(0, 3, op::Op_Discard));
    run(HandTable::kNoticePause);
    ASSERT_TRUE(say(1, 3, op::Op_Pong));
    run(HandTable::kNoticePause);
    ASSERT_TRUE(say(1, 37, op::Op_Discard));
    run(HandTable::kNoticePause);
    // Chairs 2, 3 and 0 each draw and throw a 36, which brings the fifth listed draw, the last 3,
    // to chair 1.
    othersThrowDraws(1);
    ASSERT_EQ(table->drawn(1), 3);
    ASSERT_EQ(mask(1), op::Op_KongAddToPong | op::Op_Pass);
    ASSERT_TRUE(say(1, 3, op::Op_KongAddToPong));
    EXPECT_EQ(table->melds(1)[0].tiles, (Tiles{3, 3, 3, 3}));
    run(HandTable::kNoticePause);
    EXPECT_EQ(table->drawn(1), 11);
}

/// The meld bytes of a seat as the client receives them.
Tiles meldsSent(const std::vector<Pack>& updates, int chair) {
    Tiles melds;
    // Taken by value because reading a Pack uses up its fields and the list is const.
    for (Pack message : updates) {
        Varnesk::SC_MAHJ_TITE_UP seat;
        readField(message, seat);
        if (seat.byChairID == chair) melds = seat.vecMeldTiles;
    }
    return melds;
}

TEST_F(HandTableTest, SpecialSetsTravelAsTilesAndCountsWithTheWildTileMarked) {
    struct Case {
        Tiles hand;
        std::uint8_t code;
        std::vector<std::uint8_t> bytes;
        bool replacement;
    };
    // Each tile is followed by its count byte, the wild tile 21 is preceded by 48, and 255 closes
    // the list. Code 41 takes four tiles, leaving 14 - 4 = 10, so it needs a replacement; the
    // three-tile sets leave 11, enough to discard from.
    const std::vector<Case> cases = {
        {{31, 32, 33, 34, 2, 5, 8, 12, 15, 18, 22, 25, 28}, 41, {31, 54, 32, 54, 33, 54, 34, 54, 255}, true},
        {{31, 32, 33, 21, 2, 5, 8, 12, 15, 18, 22, 25, 28}, 41, {31, 54, 32, 54, 33, 54, 48, 21, 54, 255}, true},
        {{35, 36, 21, 2, 5, 8, 12, 15, 18, 22, 25, 28, 31}, 45, {35, 54, 36, 54, 48, 21, 54, 255}, false},
        {{35, 36, 37, 2, 5, 8, 12, 15, 18, 22, 25, 28, 31}, 42, {35, 54, 36, 54, 37, 54, 255}, false},
        {{1, 21, 21, 2, 5, 8, 12, 15, 18, 22, 25, 28, 31}, 55, {1, 54, 48, 21, 54, 21, 54, 255}, false},
    };
    for (const Case& c : cases) {
        sent.clear();
        deal({c.hand, kQuiet, kQuiet, kQuiet}, {kFiller, 11, kFiller});
        // Tested as a bit, because other operations may share the mask.
        ASSERT_NE(mask(0) & op::Op_SpecialSet, 0U) << int(c.code);
        EXPECT_FALSE(say(0, 44, op::Op_SpecialSet));  // nines are not held
        // For a special set the tile argument carries the set's code, not a tile.
        ASSERT_TRUE(say(0, static_cast<Tile>(c.code), op::Op_SpecialSet)) << int(c.code);
        EXPECT_EQ(lastNotice().tile, c.code);
        const Tiles bytes = meldsSent(seen(0, MsgId::SC_MAHJ_TITE_UP), 0);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), c.bytes) << int(c.code);
        run(HandTable::kNoticePause);
        EXPECT_EQ(table->drawn(0), c.replacement ? 11 : op::kNoTile) << int(c.code);
    }
}

TEST_F(HandTableTest, ADeclaredSetTakesAnAdditionAndDrawsAReplacement) {
    // Draw order: chair 0 takes the 36 and, after declaring, the 11 as replacement; the next three
    // 36s go to the other seats; the 31 is his next turn and the 14 replaces it once it joins the
    // set.
    deal({Tiles{31, 32, 33, 34, 2, 5, 8, 12, 15, 18, 22, 25, 28}, kQuiet, kQuiet, kQuiet},
         {kFiller, 11, kFiller, kFiller, kFiller, 31, 14});
    ASSERT_TRUE(say(0, 41, op::Op_SpecialSet));
    run(HandTable::kNoticePause);
    ASSERT_TRUE(say(0, 11, op::Op_Discard));
    run(HandTable::kNoticePause);
    othersThrowDraws(0);
    ASSERT_EQ(table->drawn(0), 31);
    ASSERT_EQ(mask(0), op::Op_AddToSet | op::Op_Pass);
    ASSERT_TRUE(say(0, 31, op::Op_AddToSet));
    // The notice names the addition by its code 57, not by the 31 that was added.
    EXPECT_EQ(lastNotice().tile, 57);
    const Tiles bytes = meldsSent(seen(0, MsgId::SC_MAHJ_TITE_UP), 0);
    // Compared with the set as first declared, only the byte after 31 changes, from 54 to 55.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
              (std::vector<std::uint8_t>{31, 55, 32, 54, 33, 54, 34, 54, 255}));
    run(HandTable::kNoticePause);
    EXPECT_EQ(table->drawn(0), 14);
}

// The last tile of the wall is the bao tile.
TEST_F(HandTableTest, AReadyHandSeesTheBaoTileAndWinsWhenItIsDrawn) {
    // 1..8 with 11 12 13 and 35 35: throwing the drawn 37 leaves a wait on 3, 6 or 9.
    deal({Tiles{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 35, 35}, kQuiet, kQuiet, kQuiet},
         {37, kFiller, kFiller, kFiller, 24, 24});
    ASSERT_TRUE(say(0, 37, op::Op_Discard));
    run(HandTable::kNoticePause);
    // Readiness is asked after the discard's pause and before chair 1 draws, since the hand is
    // only waiting once the 37 is gone.
    ASSERT_EQ(mask(0), op::Op_Ready | op::Op_Pass);
    // Declaring ready concerns the whole hand, so no tile is named.
    ASSERT_TRUE(say(0, op::kNoTile, op::Op_Ready));
    EXPECT_TRUE(table->ready(0));
    // The wall ends in two 24s: the last one is the bao tile and stays there, while the one before
    // it is the tile chair 0 draws later.
    EXPECT_EQ(table->baoTile(), 24);
    EXPECT_EQ(seen(0, MsgId::GC_MAHJ_BAOTILE).size(), 1U);
    // The bao tile is shown only to the seat that declared ready.
    EXPECT_TRUE(seen(1, MsgId::GC_MAHJ_BAOTILE).empty());
    EXPECT_EQ(lastNotice().op, op::Op_Ready);
    run(HandTable::kNoticePause);
    othersThrowDraws(0);
    // 24 completes nothing, but it is the bao tile.
    ASSERT_EQ(table->drawn(0), 24);
    ASSERT_EQ(mask(0), op::Op_Win | op::Op_Pass);
    ASSERT_TRUE(say(0, op::kNoTile, op::Op_Win));
    run(HandTable::kNoticePause);
    const Varnesk::SC_MAHJ_RESULT record = result();
    EXPECT_EQ(record.byWinChair, 0);
    ASSERT_EQ(record.vecResults.size(), 4U);
    // Banker, self-drawn, concealed and the bao tile: four fans.
    EXPECT_EQ(record.vecResults[0].nFlags, 0x4 | 0x2 | 0x20 | 0x10);
    // The base score doubles once per fan: 10 << 4 is 160. All three others pay on a self-drawn
    // win, so the winner gets 480.
    EXPECT_EQ(record.vecResults[0].nScore, 3 * (10 << 4));
    EXPECT_EQ(record.vecResults[1].nScore, -(10 << 4));
}

TEST_F(HandTableTest, WinsByDrawAndByDiscardSettleScoresThatSumToZero) {
    // Four runs and a lone 35, so the hand waits on 35 alone.
    const Tiles winning = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35};
    {
        deal({winning, kQuiet, kQuiet, kQuiet}, {35, kFiller});
        ASSERT_EQ(mask(0), op::Op_Win | op::Op_Pass);
        ASSERT_TRUE(say(0, op::kNoTile, op::Op_Win));
        run(HandTable::kNoticePause);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->winner, 0);
        EXPECT_EQ(std::accumulate(outcome->scores.begin(), outcome->scores.end(), 0), 0);
        // Three fans give 10 << 3 = 80 from each of three seats, 240 in all.
        EXPECT_EQ(outcome->scores[0], 3 * (10 << 3));  // banker, self-drawn, concealed
        EXPECT_TRUE(table->ended());
    }
    {
        sent.clear();
        // Without this the outcome of the first hand would satisfy the check below even if the
        // second never ended.
        outcome.reset();
        Tiles thrower = kQuiet;
        thrower[12] = 35;  // no dragon set with the drawn 36
        deal({thrower, kQuiet, winning, kQuiet}, {kFiller, kFiller});
        ASSERT_TRUE(say(0, 35, op::Op_Discard));
        run(HandTable::kNoticePause);
        ASSERT_EQ(mask(2), op::Op_Win | op::Op_Pass);
        ASSERT_TRUE(say(2, 35, op::Op_Win));
        run(HandTable::kNoticePause);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->winner, 2);
        // On a discard only the thrower pays: one fan makes 10 << 1 = 20, taken from chair 0, and
        // chairs 1 and 3 stay at zero.
        EXPECT_EQ(outcome->scores, (std::array<std::int32_t, 4>{-(10 << 1), 0, 10 << 1, 0}));  // concealed only
        const Varnesk::SC_MAHJ_RESULT record = result();
        EXPECT_EQ(record.byWinChair, 2);
        EXPECT_EQ(record.vecResults[0].nFlags, 0x20000 | 0x40000 | 0x100000);  // banker, concealed, discarder
        ASSERT_EQ(record.vecTiles.size(), 3U);
        // The hand is reported without the winning tile, which has its own entry after it.
        EXPECT_EQ(record.vecTiles[1], winning);
        EXPECT_EQ(record.vecTiles[2], Tiles{35});
    }
}

TEST_F(HandTableTest, WinGoesBeforePong) {
    Tiles thrower = kQuiet;
    thrower[12] = 35;  // no dragon set with the drawn 36
    deal({thrower,
          {35, 35, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37},
          {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35},
          kQuiet},
         {kFiller, kFiller});
    ASSERT_TRUE(say(0, 35, op::Op_Discard));
    run(HandTable::kNoticePause);
    // The pong is answered first on purpose: it must wait for chair 2, so the order of answers
    // does not decide who gets the tile.
    ASSERT_TRUE(say(1, 35, op::Op_Pong));
    ASSERT_TRUE(say(2, 35, op::Op_Win));
    EXPECT_TRUE(table->melds(1).empty());
    run(HandTable::kNoticePause);
    EXPECT_EQ(result().byWinChair, 2);
}

TEST_F(HandTableTest, AnEmptyWallEndsTheHandWithoutAWinner) {
    // Two draws serve chairs 0 and 1 only. When chair 2's turn comes there is nothing left, and
    // the hand ends.
    deal({kQuiet, kQuiet, kQuiet, kQuiet}, {kFiller, kFiller});
    ASSERT_TRUE(say(0, kFiller, op::Op_Discard));
    run(HandTable::kNoticePause);
    ASSERT_TRUE(say(1, kFiller, op::Op_Discard));
    run(HandTable::kNoticePause);
    ASSERT_TRUE(outcome);
    // No winner is -1 in the outcome but 255 in the record sent to clients, where the chair is a
    // byte.
    EXPECT_EQ(outcome->winner, -1);
    EXPECT_EQ(outcome->scores, (std::array<std::int32_t, 4>{}));
    EXPECT_EQ(result().byWinChair, 255);
}

TEST_F(HandTableTest, AReturningPlayerGetsTheRunningHandAndHisOpenOffer) {
    deal({kQuiet, kQuiet, kQuiet, kQuiet}, {kFiller, kFiller});
    const std::uint32_t serial = table->offer(0)->serial;
    sent.clear();
    table->sendSnapshot(0);
    auto snapshots = seen(0, MsgId::SC_MAHJ_INITDATA);
    ASSERT_EQ(snapshots.size(), 1U);
    Varnesk::SC_MAHJ_INITDATA data;
    readField(snapshots.front(), data);
    ASSERT_EQ(data.vecSeats.size(), 4U);
    // hand() keeps the drawn tile apart and would give 13; the snapshot joins the two.
    EXPECT_EQ(data.vecSeats[0].vecHandTiles.size(), 14U);  // the drawn tile is his to throw
    EXPECT_EQ(data.vecSeats[1].vecHandTiles, Tiles(13, 0));
    // The wall held 52 dealt tiles and 2 draws, and one of those has been drawn.
    EXPECT_EQ(data.nWallCount, 1);
    auto offers = seen(0, MsgId::GC_MAHJ_OP_REQ);
    ASSERT_EQ(offers.size(), 1U);
    std::uint8_t tile = 0;
    std::uint32_t offered = 0;
    std::uint32_t again = 0;
    readField(offers.front(), tile);
    readField(offers.front(), offered);
    readField(offers.front(), again);
    // The offer is sent again under its old serial, so an answer to either copy matches.
    EXPECT_EQ(again, serial);
}

TEST_F(HandTableTest, ComputerPlayersAndDroppedSeatsPlayAWholeHand) {
    // No wall is set here; the seed makes the hand repeatable instead.
    devserver::HandSettings settings;
    settings.seed = 7;
    std::array<devserver::HandSeat, 4> seats;
    for (int chair = 0; chair < 4; ++chair)
        seats[chair] = {static_cast<std::uint32_t>(900 + chair), chair != 0};
    table = std::make_unique<HandTable>(
        seats, settings, [](int, const Pack&) {}, [this](const HandOutcome& result) { outcome = result; });
    // Chair 0 is the one seat not marked like the others, and it is disconnected before the start,
    // so no seat ever needs an answer from the test.
    table->setConnected(0, false);
    table->start(now);
    // The limit allows 2000 steps of half a second, 1000 seconds of table time, so a stuck hand
    // fails the check below instead of looping forever.
    for (int step = 0; step < 2000 && !table->ended(); ++step)
        run(Millis{500});
    ASSERT_TRUE(table->ended());
    ASSERT_TRUE(outcome);
    // Holds whether somebody won or the wall ran out, so the test does not depend on how this seed
    // plays.
    EXPECT_EQ(std::accumulate(outcome->scores.begin(), outcome->scores.end(), 0), 0);
}

}  // namespace
}  // namespace devserver_test

namespace {

TEST(ComputerPlayers, FourAtOneTableHaveFourNames) {
    constexpr devserver::RoomSpec kRooms[] = {{1, "新手一号房"}};
    const devserver::ChannelSpec channel{1, "免费场", 0, 100, 40, kRooms};
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        // A new room for each seed, while its 40 tables are filled one after another in the same
        // room.
        devserver::GameRoom room(channel, kRooms[0], seed);
        for (std::uint8_t table = 0; table < 40; ++table) {
            room.fillWithComputers(table);
            std::set<std::string> names;
            // The set drops repeated names, so a size of four needs four seated users who all
            // differ. Names may still recur at other tables, as each table gets a set of its own.
            for (const Varnesk::stGameUser& user : room.tableUsers(table))
                names.insert(user.strNickName);
            EXPECT_EQ(names.size(), 4u) << "seed " << seed << ", table " << table;
        }
    }
}

}  // namespace
