// The server's side of the weekly match as plain state: the round's phases, joins and their refusals, the
// ranking of a round, the awards of its first three real players, and a claim that pays once.
#include "match_board.h"

#include <gtest/gtest.h>

namespace {

using devserver::MatchBoard;
// Drives the board with made-up times and hands, so no server or real clock is needed. The first
// test takes one round from joining through its hands to finish() and the claims, and each step
// builds on the state left by the one before. The second covers the day ranking, which is kept by
// server and day.
constexpr std::int64_t kAnchor = 1000000;
constexpr std::int64_t kPeriod = 100;
constexpr std::uint32_t kComputer = 900000001;

MatchBoard::Row result(std::uint32_t id, std::int32_t score, bool won) {
    return {id, "name", score, won ? 1 : 0, won ? 0 : 1, 0};
}

TEST(MatchBoard, RoundsJoinsRankingAndAwards) {
    MatchBoard board(kAnchor, kPeriod);
    // With a period of 100, the match runs from 50 up to 85 within each round, so the next one
    // starts at 150.
    EXPECT_EQ(board.phaseAt(kAnchor + 49), MatchBoard::Phase::Before);
    EXPECT_EQ(board.phaseAt(kAnchor + 50), MatchBoard::Phase::Running);
    EXPECT_EQ(board.phaseAt(kAnchor + 85), MatchBoard::Phase::Ended);
    EXPECT_EQ(board.timesAt(kAnchor + 150).start, kAnchor + 150);

    const std::int64_t running = kAnchor + 60;
    // The currency would do, so this refusal comes from the time alone; the next one, inside the
    // match, comes from the 999.
    EXPECT_EQ(board.join(1, 20000, kAnchor + 10), Varnesk::JoinGame_TimeOutKick);
    EXPECT_EQ(board.join(1, 999, running), Varnesk::JoinGame_GameCurrency);
    EXPECT_EQ(board.join(1, 20000, running), Varnesk::JoinGame_Ok);
    EXPECT_TRUE(board.cancel(1));
    EXPECT_FALSE(board.cancel(1));

    const MatchBoard::Times round = board.timesAt(running);
    for (std::uint32_t id : {1u, 2u, 3u, 4u})
        board.join(id, 20000, running);
    // Hands add up by player: 1 ends with 500 + 50 = 550, behind the computer's 900 and ahead of 3
    // with 300, 4 with 200 and 2 with -100.
    board.recordMatchHand(round, result(kComputer, 900, true));
    board.recordMatchHand(round, result(1, 500, true));
    board.recordMatchHand(round, result(2, -100, false));
    board.recordMatchHand(round, result(3, 300, true));
    board.recordMatchHand(round, result(4, 200, true));
    board.recordMatchHand(round, result(1, 50, true));
    ASSERT_EQ(board.liveRanking().front().userId, kComputer);
    EXPECT_EQ(board.liveRow(1)->games(), 2);

    board.finish(round, {1, 2, 3, 4});
    // Finishing the same round again must add nothing: the checks below still find one champion
    // and one award for player 1.
    board.finish(round, {1, 2, 3, 4});
    ASSERT_EQ(board.lastRanking().size(), 5u);
    EXPECT_EQ(board.lastRankingDate(), round.end);
    ASSERT_EQ(board.champions().size(), 1u);
    EXPECT_EQ(board.champions()[0].second.userId, kComputer);
    EXPECT_FALSE(board.entered(1));

    // The computer player took first place: the awards go to the first three real players by their places.
    ASSERT_EQ(board.awardsOf(1).size(), 1u);
    EXPECT_EQ(board.awardsOf(1)[0].rank, 2);
    EXPECT_EQ(board.awardsOf(3)[0].rank, 3);
    EXPECT_EQ(board.awardsOf(4)[0].rank, 4);
    EXPECT_TRUE(board.awardsOf(2).empty());

    const std::int32_t id = board.awardsOf(1)[0].id;
    EXPECT_TRUE(board.claim(1, id));
    EXPECT_FALSE(board.claim(1, id));
    EXPECT_FALSE(board.claim(3, id));
    EXPECT_TRUE(board.awardsOf(1)[0].claimed);
}

// Player 1 passes player 2 only by the sum, 100 + 250 = 350 against 300, while the 999 made on
// server 102 stays out of the ranking of 101.
TEST(MatchBoard, DayRankingAddsUpEachServersHands) {
    MatchBoard board(kAnchor, kPeriod);
    board.recordDay(101, kAnchor, result(1, 100, true));
    board.recordDay(101, kAnchor, result(2, 300, true));
    board.recordDay(101, kAnchor, result(1, 250, true));
    board.recordDay(102, kAnchor, result(3, 999, true));
    const auto ranking = board.dayRanking(101, kAnchor);
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0].userId, 1u);
    EXPECT_EQ(ranking[0].score, 350);
    EXPECT_EQ(board.dayValue(101, 2, kAnchor), 300);
    EXPECT_TRUE(board.dayRanking(101, kAnchor + 86400).empty()) << "a new day starts empty";
}

}  // namespace
