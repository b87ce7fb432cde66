/*
 * Drives the table model directly, without messages, and checks the operations it sends through a
 * callback that stands in for the network. Each answer is recorded as tile, operation and serial,
 * where tile and serial come from a request preset in SetUp unless the call names its own tile.
 * The tests cover the player's answers, the choice among kongs, the tiles and tags of special
 * sets, and the reset between hands.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "table/model/game_data.h"

namespace {

using Sent = std::tuple<int, int, int>;  // tile byte as unsigned, operation, serial

// Starts each test with a request for tile 17 with serial 902, so either number in a sent
// operation shows where it came from.
class TableState : public ::testing::Test {
protected:
    void SetUp() override {
        // The tile arrives as a char, which may be signed; the cast lets a code such as 255
        // compare as 255.
        data.SetOpSender(
            [this](char tile, int op, int serial) { sent.emplace_back(static_cast<std::uint8_t>(tile), op, serial); });
        data.byOpReqTile = 17;
        data.nOpReqValue = 902;
    }
    void TearDown() override { CGameData::DestroyInst(); }

    /// An operation is pending and a tile is lifted, as when the operation buttons are up.
    void pending() {
        data.setbOping(true);
        // Any tag from 0 up will do, so that the fall back to -1 can be seen.
        data.setselectTag(4);
    }

    CGameData& data = *CGameData::GetInst();
    std::vector<Sent> sent;
};

TEST(Seats, ServerChairsTurnIntoClientSeats) {
    struct Case {
        int server;
        int own;
        int seat;
    };
    // The seat is (server - own + 4) % 4: chair 0 seen from 3 gives 1, and chair -1 seen from 0
    // gives 3.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 3, 1}, {2, 0, 2}, {0, 2, 2}, {3, 0, 3}, {1, 2, 3}, {-1, 0, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(S2CChair(static_cast<std::int8_t>(c.server), static_cast<std::int8_t>(c.own)), c.seat)
            << c.server << " from " << c.own;
}

TEST_F(TableState, ChowNeedsExactlyOneForm) {
    // The chow forms are 0x04, 0x08 and 0x10. 0x0c holds two and 0x1f all three, while 0 and 0x02
    // hold none; each gives 2 and sends nothing.
    const std::pair<int, int> cases[] = {{0x0c, 2}, {0x1f, 2}, {0, 2}, {0x02, 2}};
    for (auto [bits, answer] : cases)
        EXPECT_EQ(data.DealChowOp(bits), answer) << bits;
    EXPECT_TRUE(sent.empty());

    pending();
    EXPECT_EQ(data.DealChowOp(0x08), 0);
    // 0x13 holds 0x10 beside 0x01 and 0x02, so 0x10 alone is sent.
    EXPECT_EQ(data.DealChowOp(0x13), 0);  // other bits beside one form are dropped
    EXPECT_EQ(sent, (std::vector<Sent>{{17, 0x08, 902}, {17, 0x10, 902}}));
    EXPECT_FALSE(data.getbOping());
    EXPECT_EQ(data.getselectTag(), -1);
}

TEST_F(TableState, AnswersCarryTheOfferedTileAndTheSerial) {
    data.nOpReqMask = 0x2820;
    pending();
    data.DealWinOp();
    EXPECT_FALSE(data.getbOping());
    EXPECT_EQ(data.DealPongOp(), 0);
    data.DealGiveUpOp();
    data.DealTingOp();
    // The win answer takes its bits from the mask, 0x2820 without the pong bit 0x20. The other
    // three send a fixed code, and ting's 0x4000 goes out though the mask does not hold it.
    EXPECT_EQ(sent, (std::vector<Sent>{{17, 0x2800, 902}, {17, 0x20, 902}, {17, 0x2, 902}, {17, 0x4000, 902}}));
}

TEST_F(TableState, DiscardClearsTheTurnAndTheOwnDraw) {
    data.drawInfo[Chair_Self].byTile = 23;
    data.drawInfo[Chair_Right].byTile = 5;
    data.setbDisCard(true);
    pending();
    data.DealDisCardOp(23);
    EXPECT_FALSE(data.getbDisCard());
    EXPECT_FALSE(data.getbOping());
    // Only the own draw is emptied, to 255; the right seat keeps its 5.
    EXPECT_EQ(data.drawInfo[Chair_Self].byTile, 255);
    EXPECT_EQ(data.drawInfo[Chair_Right].byTile, 5);
    EXPECT_EQ(sent, (std::vector<Sent>{{23, 1, 902}}));
}

TEST_F(TableState, KongIsSentOnlyWhenItIsTheOnlyOne) {
    data.tilesInfo[Chair_Self].vecHand = {5, 5, 5, 5, 8, 8, 8, 12, 13, 14, 24, 25, 26};
    // No tile is offered by another seat, so the kongs come from the hand and the drawn tile.
    data.byOpReqTile = 255;
    data.nOpReqMask = 0x82;
    data.settakeTile(9);
    data.setbMutiyKong(true);
    // The drawn 9 adds nothing, which leaves the four 5s as the single candidate.
    EXPECT_EQ(data.DealKongOp(), 0);
    EXPECT_EQ(sent, (std::vector<Sent>{{5, 0x80, 902}}));
    EXPECT_FALSE(data.getbMutiyKong());
    EXPECT_EQ(data.getkongType(), 0);

    // The drawn 8 makes a second kong: the player has to pick one.
    sent.clear();
    data.settakeTile(8);
    EXPECT_EQ(data.DealKongOp(), 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(data.GetKongTiles(), (MjTiles{5, 8}));

    // A special set the analysis did not list is never sent.
    EXPECT_EQ(data.SendDovrConcreteOp2S(45, 35, 0x200), 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(TableState, SpecialSetIsDeclaredWithTheWildTile) {
    // 36 is missing from 35, 36, 37; the drawn 21 takes its place and the set goes out under code
    // 42.
    data.tilesInfo[Chair_Self].vecHand = {35, 37, 2, 3, 4, 12, 13, 14, 24, 25, 26};
    data.byOpReqTile = 255;
    data.nOpReqMask = 0x202;
    data.settakeTile(21);
    EXPECT_EQ(data.DealKongOp(), 0);
    EXPECT_EQ(sent, (std::vector<Sent>{{42, 0x200, 902}}));
}

TEST_F(TableState, TilesAndTagsOfTheSpecialSetJustMade) {
    struct Case {
        int kongType;
        MjTiles hand;
        MjTiles tiles;
    };
    // A complete set is returned as it lies in the hand. With 34 missing, type 41 gives its four
    // tiles and the 21 that can replace one. Type 0 gives just 21.
    const Case cases[] = {
        {41, {31, 32, 33, 5}, {21, 31, 32, 33, 34}},
        {41, {31, 32, 33, 34}, {31, 32, 33, 34}},
        {42, {35, 36, 21}, {21, 35, 36, 37}},
        {44, {9, 19, 29}, {9, 19, 29}},
        {43, {21, 21, 21}, {21, 21, 21}},
        {43, {21, 21, 21, 1}, {1, 11, 21}},
        {55, {21, 21, 1}, {1, 21, 21}},
        {51, {21, 31, 32, 33}, {21, 31, 32, 33}},
        {0, {5, 6}, {21}},
    };
    for (const Case& c : cases) {
        data.setkongType(c.kongType);
        data.tilesInfo[Chair_Self].vecHand = c.hand;
        EXPECT_EQ(data.GetCurKongTilesByType(), c.tiles) << c.kongType;
    }

    // The drawn tile counts as part of a 3n + 1 hand and gives the drawn tile's tag.
    data.setkongType(45);
    data.settakeTile(21);
    data.tilesInfo[Chair_Self].vecHand = {35, 36, 36};
    // The tags follow the order of the set's tiles: 21 is the drawn tile with tag 15, 35 is at
    // place 0 and the first 36 at place 1. The second 36 is left out.
    EXPECT_EQ(data.GetCurKongTagByTiles(), (std::vector<int>{15, 0, 1}));

    // Equal tiles take one hand place each.
    data.setkongType(55);
    // Without a drawn tile no tag 15 can come up.
    data.settakeTile(-1);
    data.tilesInfo[Chair_Self].vecHand = {21, 4, 1, 21};
    // The set 1, 21, 21 finds the 1 at place 2, then the 21s at 0 and 3; a used place is not given
    // twice.
    EXPECT_EQ(data.GetCurKongTagByTiles(), (std::vector<int>{2, 0, 3}));
}

TEST_F(TableState, ANewHandStartsClean) {
    // Each value set here differs from its start value, so a field that the reset passed over
    // would be noticed.
    data.setbDisCard(true);
    data.setbTrust(true);
    data.setDiscntState(true);
    data.setselectTile(12);
    data.setdisTag(15);
    data.setkongType(45);
    data.AddKongState(3);
    data.ResetHandState();
    EXPECT_FALSE(data.getbDisCard());
    EXPECT_FALSE(data.getbTrust());
    EXPECT_FALSE(data.getDiscntState());
    EXPECT_EQ(data.getselectTile(), -1);
    EXPECT_EQ(data.getdisTag(), -1);
    EXPECT_EQ(data.getkongType(), 0);
    EXPECT_EQ(data.KongAnalysis().KongState(), 0);
}

}  // namespace
