/*
 * Checks which kongs a hand allows, which single answer is given and which operation bit belongs
 * to it. A test fills the player's hand and drawn tile in the `CGameData` singleton, calls
 * `UpdateAllTiles`, then `CheckKong`, whose candidate list the later queries read. A table of
 * hands covers the main path; separate tests cover choices between sets, wild-tile combinations,
 * addition codes and naming laid-down groups. The fixtures destroy the singleton after each test,
 * so no hand or declared set carries over.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table/model/game_data.h"

namespace {

constexpr std::int8_t kNoTile = -1;
// Means that there is no single answer: either nothing was found or several candidates were.
// `GetKongTiles` tells the two apart.
constexpr int kNoKong = 255;

// Tiles that belong to no special set and make no kong, to fill a hand to a realistic size.
const MjTiles kFiller = {2, 3, 4, 12, 13, 14, 24, 25, 26};

struct KongCase {
    std::string name;
    MjTiles hand;  // before the filler
    int take;      // the own drawn tile, -1 none
    // Mask of the kong kinds on offer: 0x40 exposed, 0x80 concealed, 0x100 added to a pong, 0x200
    // special set, 0x400 addition to a declared set.
    int ops;
    std::int8_t offered;
    MjTiles melds;
    // 1 for the winds, 2 for the dragons, 4 for the ones. A declared set cannot be made again but
    // can take additions.
    int declared;  // declared-set bits
    // When false, tile 21 cannot stand in for a missing wind.
    bool wildWinds;
    int answer;
    MjTiles candidates;
    // Left at 0 and not checked when `answer` is `kNoKong`.
    int op;  // the kong bit of the answer
};

// Tile 21 is the wild tile and also a member of the ones, which is why it lists 59 twice yet still
// gives one answer, 21. Tiles 32 and 21 list 57 twice as well, but they are different tiles, so
// there is no single answer. With 7, 7, 7 in hand and a drawn 7, the bit is 0x80 although only
// 0x40 was on offer.
const KongCase kCases[] = {
    // Plain kongs.
    {"exposed", {7, 7, 7}, -1, 0x40, 7, {}, 0, true, 7, {7}, 0x40},
    {"exposed tile is also the drawn tile", {7, 7, 7}, 7, 0x40, 7, {}, 0, true, 7, {7}, 0x80},
    {"concealed four in hand", {5, 5, 5, 5}, -1, 0x80, kNoTile, {}, 0, true, 5, {5}, 0x80},
    {"concealed three and the drawn tile", {5, 5, 5}, 5, 0x80, kNoTile, {}, 0, true, 5, {5}, 0x80},
    {"added to a pong", {}, 6, 0x100, kNoTile, {6, 6, 6, -1}, 0, true, 6, {6}, 0x100},
    {"two concealed kongs", {5, 5, 5, 5, 8, 8, 8}, 8, 0x80, kNoTile, {}, 0, true, kNoKong, {5, 8}, 0},
    // Special sets, plain and with the wild tile.
    {"winds", {31, 32, 33, 34}, -1, 0x200, kNoTile, {}, 0, true, 41, {41}, 0x200},
    {"winds with the wild tile", {31, 32, 33, 21}, -1, 0x200, kNoTile, {}, 0, true, 41, {41}, 0x200},
    {"winds need all four without wild winds", {31, 32, 33, 21}, -1, 0x200, kNoTile, {}, 0, false, kNoKong, {}, 0},
    {"two winds need two wild tiles", {31, 32, 21}, 21, 0x200, kNoTile, {}, 0, true, 41, {41}, 0x200},
    {"dragons", {35, 36, 37}, -1, 0x200, kNoTile, {}, 0, true, 42, {42}, 0x200},
    {"dragons with the wild tile", {35, 37}, 21, 0x200, kNoTile, {}, 0, true, 42, {42}, 0x200},
    {"dragons already declared", {35, 36, 37}, -1, 0x200, kNoTile, {}, 2, true, kNoKong, {}, 0},
    {"a melded dragon group does not block",
     {35, 36, 37},
     -1,
     0x200,
     kNoTile,
     {35, 54, 36, 54, 37, 54, -1},
     0,
     true,
     42,
     {42},
     0x200},
    {"ones", {1, 11, 21}, -1, 0x200, kNoTile, {}, 0, true, 43, {43}, 0x200},
    {"ones from two wild tiles and a 1", {1, 21, 21}, -1, 0x200, kNoTile, {}, 0, true, 43, {43}, 0x200},
    {"ones from three wild tiles", {21, 21, 21}, -1, 0x200, kNoTile, {}, 0, true, 43, {43}, 0x200},
    {"a 1 and one wild tile are no ones set", {1, 21}, -1, 0x200, kNoTile, {}, 0, true, kNoKong, {}, 0},
    {"nines", {9, 19, 29}, -1, 0x200, kNoTile, {}, 0, true, 44, {44}, 0x200},
    {"nines with the wild tile", {9, 29, 21}, -1, 0x200, kNoTile, {}, 0, true, 44, {44}, 0x200},
    {"melded wind set blocks the winds",
     {31, 32, 33, 34},
     -1,
     0x200,
     kNoTile,
     {31, 54, 32, 54, 33, 54, 34, 55, -1},
     0,
     true,
     kNoKong,
     {},
     0},
    {"melded nines set blocks the nines",
     {9, 19, 29},
     -1,
     0x200,
     kNoTile,
     {9, 54, 19, 54, 48, 21, 54, -1},
     0,
     true,
     kNoKong,
     {},
     0},
    {"several special sets", {31, 32, 33, 34, 35, 36, 37}, -1, 0x200, kNoTile, {}, 0, true, kNoKong, {41, 42}, 0},
    // Additions to declared sets.
    {"add a wind", {32}, -1, 0x400, kNoTile, {}, 1, true, 32, {57}, 0x400},
    {"add the wild tile to the winds", {21}, -1, 0x400, kNoTile, {}, 1, true, 21, {57}, 0x400},
    {"a wind and the wild tile are two choices", {32, 21}, -1, 0x400, kNoTile, {}, 1, true, kNoKong, {57, 57}, 0},
    {"the one wild tile of the ones set", {21}, -1, 0x400, kNoTile, {}, 4, true, 21, {59, 59}, 0x400},
    {"nothing to add", {}, -1, 0x400, kNoTile, {}, 1, true, kNoKong, {}, 0},
    {"a special-set offer ignores additions", {32}, -1, 0x600, kNoTile, {}, 1, true, kNoKong, {}, 0},
};

class KongAnalysis : public ::testing::TestWithParam<KongCase> {
protected:
    void TearDown() override { CGameData::DestroyInst(); }
};

TEST_P(KongAnalysis, FindsCandidatesAnswerAndBit) {
    const KongCase& c = GetParam();
    CGameData& data = *CGameData::GetInst();
    MjTiles hand = c.hand;
    hand.insert(hand.end(), kFiller.begin(), kFiller.end());
    data.tilesInfo[Chair_Self].vecHand = hand;
    data.settakeTile(c.take);
    data.AddKongState(c.declared);
    // Must follow the changes to the hand and the drawn tile, and come before `CheckKong`.
    data.KongAnalysis().UpdateAllTiles();

    const int answer = data.CheckKong(true, c.ops, c.offered, c.melds, CGameData::kAllRules, c.wildWinds);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(data.GetKongTiles(), c.candidates);
    if (answer != kNoKong) {
        EXPECT_EQ(data.CheckKongOp(static_cast<std::uint8_t>(answer), c.melds), c.op);
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, KongAnalysis, ::testing::ValuesIn(kCases), [](const auto& test) {
    std::string name = test.param.name;
    // Test names allow only letters, digits and underscores, and must be unique, so two cases may
    // not differ in punctuation alone.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class KongChoice : public ::testing::Test {
protected:
    void TearDown() override { CGameData::DestroyInst(); }
    // Bound anew for each test, since every test gets its own fixture object; it dangles once
    // `TearDown` has run.
    CGameData& data = *CGameData::GetInst();
};

TEST_F(KongChoice, TilesOfTheCandidatesAndTheirBits) {
    data.tilesInfo[Chair_Self].vecHand = {31, 32, 33, 35, 36, 37, 5, 21, 9};
    data.KongAnalysis().UpdateAllTiles();
    // 31, 32, 33 with the wild 21 make the winds and 35, 36, 37 the dragons; two candidates, so no
    // single answer.
    ASSERT_EQ(data.CheckKong(true, 0x200, kNoTile, {}, CGameData::kAllRules, true), kNoKong);
    EXPECT_EQ(data.GetKongTiles(), (MjTiles{41, 42}));

    // Each tile of a listed set leads to that set; the wild tile to the first set it fits.
    for (int tile : {31, 33, 21, 41})
        EXPECT_EQ(data.CheckKongOp(static_cast<std::uint8_t>(tile), {}), 0x200) << tile;
    EXPECT_TRUE(data.IsInKong(36));
    EXPECT_FALSE(data.IsInKong(5));
    // 9 and the wild tile are only two of the three tiles needed.
    EXPECT_FALSE(data.IsInKong(9));  // the nines are not listed
    EXPECT_EQ(data.CheckKongOp(5, {}), 0);
    EXPECT_EQ(data.GetOneCount(), 1);

    // A disabled analysis lists nothing.
    EXPECT_EQ(data.CheckKong(false, 0x200, kNoTile, {}, CGameData::kAllRules, true), kNoKong);
    EXPECT_TRUE(data.GetKongTiles().empty());
}

TEST_F(KongChoice, CombinationSetsHoldTheirTiles) {
    // No hand is set: the combination lists are fixed and do not depend on the tiles held.
    const CExtentMjHand& kong = data.KongAnalysis();
    EXPECT_TRUE(kong.FindItem(45, 36));
    EXPECT_TRUE(kong.FindItem(55, 21));
    EXPECT_FALSE(kong.FindItem(45, 37));
    EXPECT_FALSE(kong.FindItem(41, 31));  // the plain sets have no combination list
    EXPECT_EQ(kong.CodeTiles(53), (MjTiles{21, 31, 33, 34}));
}

TEST_F(KongChoice, CombinationsListedOneByOne) {
    data.tilesInfo[Chair_Self].vecHand = {21, 35, 36, 37, 1, 9};
    data.settakeTile(21);
    data.KongAnalysis().UpdateAllTiles();
    // A mask of 0 offers no kong kind; the combinations are listed by `CheckOneEgg` below.
    data.CheckKong(true, 0, kNoTile, {}, CGameData::kAllRules, true);
    data.KongAnalysis().CheckOneEgg();
    // 45, 46 and 47 each pair two of the three dragons with one wild tile, and 55 is a 1 with two.
    EXPECT_EQ(data.GetKongTiles(), (MjTiles{45, 46, 47, 55}));  // 55 takes both wild tiles
    EXPECT_EQ(data.CheckOneSel(), 3);
}

// Codes 57 to 60 mean an addition to the winds, dragons, ones and nines, and are turned into the
// tile to lay down. The hand holds 34 before 33, yet 57 gives 33. Other codes come back unchanged.
TEST_F(KongChoice, AdditionCodesStandForAHeldTile) {
    data.tilesInfo[Chair_Self].vecHand = {34, 33, 37, 36, 2, 3};
    data.settakeTile(21);
    data.KongAnalysis().UpdateAllTiles();
    data.CheckKong(true, 0, kNoTile, {}, CGameData::kAllRules, true);
    const CExtentMjHand& kong = data.KongAnalysis();
    // The set's order decides, not the hand's; the wild tile fills in for a set with no member held.
    const std::pair<int, int> withWild[] = {{57, 33}, {58, 36}, {59, 21}, {60, 21}, {41, 41}, {5, 5}, {61, 61}};
    for (const auto& [code, tile] : withWild)
        EXPECT_EQ(kong.GetDisType(static_cast<std::uint8_t>(code)), tile) << code;

    // `kong` refers to the same analysis, so the checks below see this update. Without the drawn
    // 21, code 60 has no tile to stand for and returns itself.
    data.settakeTile(kNoTile);
    data.KongAnalysis().UpdateAllTiles();
    data.CheckKong(true, 0, kNoTile, {}, CGameData::kAllRules, true);
    EXPECT_EQ(kong.GetDisType(60), 60);  // nothing of the nines and no wild tile
    EXPECT_EQ(kong.GetDisType(57), 33);
}

// A static check that needs no hand. The wild tile's place in the group does not matter, and 35,
// 36, 21 is recognised without any 54 or 55 entries. An ordinary triplet or an empty group gives
// 0.
TEST(KongGroups, LaidDownGroupsNameTheirSet) {
    const std::pair<MjTiles, int> cases[] = {
        {{31, 54, 32, 54, 33, 54, 34, 55}, 41},
        {{48, 21, 54, 31, 54, 32, 54, 33, 54}, 51},
        {{35, 36, 21}, 45},
        {{9, 54, 19, 54, 48, 21, 54}, 48},
        {{1, 11, 21}, 43},
        {{48, 21, 55, 1, 54}, 55},
        {{5, 5, 5}, 0},
        {{}, 0},
    };
    for (const auto& [group, code] : cases)
        EXPECT_EQ(CExtentMjHand::CheckKongType(group), code) << ::testing::PrintToString(group);
}

}  // namespace
