// The rules a hand is played by: winning hands, waits, chow forms and the tiles each special set takes.

#include "hand_rules.h"

#include <gtest/gtest.h>

namespace devserver_test {
namespace {

using devserver::Tiles;

TEST(HandRules, WinningHandsAreGroupsAndAPair) {
    struct Case {
        Tiles tiles;
        bool wins;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35, 35}, true},
        {{2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5}, true},  // triples or runs, either way
        {{1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9}, true},
        {{31, 32, 33, 35, 35}, false},                         // winds make no run
        {{8, 9, 11, 35, 35}, false},                           // nor does a run across suits
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35}, false},  // one tile short
        {{35, 35}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(devserver::isWinning(c.tiles), c.wins) << ::testing::PrintToString(c.tiles);
}

TEST(HandRules, WaitsAreEveryTileThatCompletesTheHand) {
    EXPECT_EQ(devserver::waitingTiles({1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 35, 35}), (Tiles{3, 6, 9}));
    EXPECT_EQ(devserver::waitingTiles({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35}), (Tiles{35}));
    EXPECT_TRUE(devserver::waitingTiles({2, 5, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37}).empty());
}

TEST(HandRules, ChowFormsFollowWhereTheDiscardSitsInTheRun) {
    using namespace devserver;
    EXPECT_EQ(chowOptions({1, 2, 4, 5}, 3), Op_ChowRight | Op_ChowMid | Op_ChowLeft);
    EXPECT_EQ(chowOptions({8, 9}, 7), Op_ChowRight);
    EXPECT_EQ(chowOptions({8, 11}, 9), 0U);  // no run across suits
    EXPECT_EQ(chowOptions({31, 32}, 33), 0U);
}

TEST(HandRules, SpecialSetsTakeTheirMembersAndWildTilesForTheMissingOnes) {
    struct Case {
        Tiles hand;
        std::uint8_t code;
        std::optional<Tiles> taken;
    };
    const std::vector<Case> cases = {
        {{31, 32, 33, 34, 5}, 41, Tiles{31, 32, 33, 34}},
        {{31, 32, 33, 21, 5}, 41, Tiles{21, 31, 32, 33}},
        {{31, 32, 21, 21}, 41, Tiles{21, 21, 31, 32}},
        {{31, 32, 21, 5}, 41, std::nullopt},   // two winds need two wild tiles
        {{21, 21, 21, 21}, 41, std::nullopt},  // never wild tiles alone
        {{1, 11, 21}, 43, Tiles{1, 11, 21}},
        {{21, 21, 21}, 43, Tiles{21, 21, 21}},  // the wild tile is a member of the ones
        {{1, 11}, 43, std::nullopt},
        {{35, 36, 21}, 45, Tiles{21, 35, 36}},
        {{35, 36}, 45, std::nullopt},
        {{21, 21, 1}, 55, Tiles{21, 21, 1}},
        {{9, 19, 29}, 44, Tiles{9, 19, 29}},
        {{9, 19, 29}, 57, std::nullopt},  // an addition declares nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(devserver::specialSetTiles(c.hand, c.code), c.taken) << int(c.code);
    EXPECT_EQ(devserver::declarableSets({31, 32, 33, 21, 35, 36, 9}), (std::vector<std::uint8_t>{41, 42}));
}

}  // namespace
}  // namespace devserver_test
