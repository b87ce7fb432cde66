/*
 * Pins the table's coordinates: where hands, rivers, melds and single markers sit for each seat.
 * `SpritePosition` answers with an offset from the base point held by the `CGameData` singleton,
 * so the fixture sets that point before each test and destroys the singleton afterwards. Expected
 * values are written as base plus offset, which keeps them readable when the base moves.
 */
#include <string>

#include <gtest/gtest.h>

#include "table/model/game_data.h"
#include "table/model/sprite_position.h"
#include "table/model/table_layout.h"

namespace {

class Geometry : public ::testing::Test {
protected:
    void SetUp() override { CGameData::GetInst()->setstdPoint(kBase); }
    void TearDown() override { CGameData::DestroyInst(); }

    static constexpr engine::Vec2 kBase{320, 568};
    SpritePosition position;
};

// The first group can push the hand further than later ones: seat 0 moves 130 and then 100, seat 3
// moves 89 against a group step of 82. Seat 1 moves 164 for two groups, exactly 2 x 82.
TEST_F(Geometry, HandMovesOnWithTheMelds) {
    struct Case {
        int seat;
        int groups;
        engine::Vec2 offset;
    };
    const Case cases[] = {
        {0, 0, {-425, -250}}, {0, 1, {-295, -250}}, {0, 2, {-195, -250}}, {1, 0, {335, -90}},
        {1, 2, {335, 74}},    {2, 1, {180, 265}},   {3, 0, {-365, 235}},  {3, 1, {-365, 146}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(position.getHandFirstCardPosition(c.seat, c.groups), kBase + c.offset)
            << "seat " << c.seat << ", " << c.groups << " groups";
}

// Rows hold 9, 11, 13... tiles, so they start at index 0, 9, 20 and 33. For seat 0 tiles are 30
// apart and rows 35: index 9 starts at -140 and index 19 ends at 160, centred on 10 like the first
// row's -110 to 130. Seats 1 and 3 stack their rows sideways, 38 apart.
TEST_F(Geometry, RiverRowsAreCentredAndGrow) {
    struct Case {
        int seat;
        int index;
        engine::Vec2 offset;
    };
    const Case cases[] = {
        {0, 0, {-110, -90}},   {0, 8, {130, -90}},    {0, 9, {-140, -125}}, {0, 19, {160, -125}},
        {0, 20, {-170, -160}}, {0, 33, {-200, -195}}, {1, 10, {218, -62}},  {1, 3, {180, 7}},
        {2, 1, {99, 147}},     {2, 9, {159, 182}},    {3, 1, {-160, 101}},  {3, 20, {-236, 170}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(position.getCardInRiver(c.seat, c.index), kBase + c.offset)
            << "seat " << c.seat << ", index " << c.index;
}

TEST_F(Geometry, AnchorsFollowTheBasePoint) {
    EXPECT_EQ(position.getCPKFirstCardPosition(1), kBase + engine::Vec2(345, -110));
    EXPECT_EQ(position.getBeiShuFirstPosition(3), kBase + engine::Vec2(-330, 250));
    EXPECT_EQ(position.getCPKTHPosition(2), kBase + engine::Vec2(10, 185));
    EXPECT_EQ(position.getDisCardStayPosition(1), kBase + engine::Vec2(279, 55));
    EXPECT_EQ(position.getBaoPosition(), kBase + engine::Vec2(-71, 37));
    EXPECT_EQ(position.getFirstWinBeiShuPosition(), kBase + engine::Vec2(-220, 45));
    EXPECT_EQ(position.getCardFlyPosition(3), kBase + engine::Vec2(0, -160));
    // Seats outside 0 to 3 fall back to the base point.
    EXPECT_EQ(position.getCardFlyPosition(4), kBase);
    EXPECT_EQ(position.getCardFlyPosition(-1), kBase);
    EXPECT_EQ(position.getDealingOri(), kBase);

    // A moved layout moves every later answer by as much.
    const engine::Vec2 moved{-12, 40};
    // `position` was built before this change, so it must read the base point on each call and not
    // keep a copy.
    CGameData::GetInst()->setstdPoint(kBase + moved);
    EXPECT_EQ(position.getRiverFirstCardPosition(2), kBase + moved + engine::Vec2(129, 147));
    EXPECT_EQ(position.getHandFirstCardPosition(0, 1), kBase + moved + engine::Vec2(-295, -250));

    // Faces inside a tile do not depend on the base point.
    EXPECT_EQ(position.getTileInCardPosition(3), engine::Vec2(17, 22));
    EXPECT_EQ(position.getTileInStayCardPosition(), engine::Vec2(33.5f, 56.5f));
}

TEST(Layout, AMeldGroupTakesThreeStepsAndAGap) {
    EXPECT_EQ(table_layout::groupStep(0), engine::Vec2(100, 0));
    EXPECT_EQ(table_layout::groupStep(3), engine::Vec2(0, -82));
}

}  // namespace
