// Claims at the table against the development server, each on a prepared wall and made by tapping the real
// buttons: the chow forms and their chooser, pong, the plain kongs, the choice among several kongs, the special
// sets with and without the wild tile, additions to a set, and a late hand with melds at every seat. Each checks the
// meld the server records, the bytes it sent and what the meld row shows.
#include <algorithm>
#include <initializer_list>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "table_scene/table_fixture.h"

namespace tabletest {
namespace {

constexpr int kPass = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pass;
constexpr int kChow = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Chow;
constexpr int kPong = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pong;
constexpr int kKong = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Kong;
constexpr int kDrawn = CMainGameScene::kDrawnTag;
constexpr int kRight = 1;
constexpr int kLeft = 3;

/// The computer players hold pairs three apart and a triple: they never win or wait, claim no bamboo and no honour,
/// and let go of every bamboo or honour they draw, which stands alone in their hands.
const Tiles kQuiet = {2, 2, 5, 5, 8, 8, 12, 12, 15, 15, 18, 18, 18};

/// A meld list as bytes on the wire.
Tiles bytes(std::initializer_list<int> values) {
    Tiles list;
    for (int v : values)
        list.push_back(static_cast<std::int8_t>(v));
    return list;
}

// Claims on another seat's discard ---------------------------------------------------------------------------------

/// The player lets his first draw (37) go; the right seat, the opposite and the left then draw and let go of the
/// next three tiles, one of which he claims.
struct DiscardClaim {
    const char* name;
    Tiles mine;
    Tiles othersDraws;  // right, opposite, left
    int discarder;      // client seat
    std::uint32_t offer;
    int button;
    std::vector<std::string> chooser;  // the chooser's buttons shown, left to right; empty: none opens
    std::string choice;
    Tiles meld;
};

const DiscardClaim kDiscardClaims[] = {
    {"ChowClaimedLowest",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 14, 17, 24, 25},
     {36, 34, 23},
     kLeft,
     0x6,
     kChow,
     {},
     "",
     bytes({23, 24, 25, 255})},
    {"ChowClaimedMiddle",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 14, 17, 22, 24},
     {36, 34, 23},
     kLeft,
     0xa,
     kChow,
     {},
     "",
     bytes({22, 23, 24, 255})},
    {"ChowClaimedHighest",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 14, 17, 24, 25},
     {36, 34, 26},
     kLeft,
     0x12,
     kChow,
     {},
     "",
     bytes({24, 25, 26, 255})},
    {"ChooserOfTwoTakesTheRight",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 14, 22, 24, 25},
     {36, 34, 23},
     kLeft,
     0xe,
     kChow,
     {"Button_btnMidChowBg", "Button_btnRightChowBg"},
     "Button_btnRightChowBg",
     bytes({23, 24, 25, 255})},
    {"ChooserOfTwoTakesTheLeft",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 14, 22, 23, 25},
     {36, 34, 24},
     kLeft,
     0x1a,
     kChow,
     {"Button_btnLeftChowBg", "Button_btnMidChowBg"},
     "Button_btnLeftChowBg",
     bytes({22, 23, 24, 255})},
    {"ChooserOfThreeTakesTheMiddle",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 23, 24, 26, 27},
     {36, 34, 25},
     kLeft,
     0x1e,
     kChow,
     {"Button_btnLeftChowBg", "Button_btnMidChowBg", "Button_btnRightChowBg"},
     "Button_btnMidChowBg",
     bytes({24, 25, 26, 255})},
    {"Pong",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 14, 17, 33, 33},
     {33, 36, 34},
     kRight,
     0x22,
     kPong,
     {},
     "",
     bytes({33, 33, 33, 255})},
    {"ExposedKong",
     {1, 1, 4, 4, 7, 7, 11, 11, 14, 14, 33, 33, 33},
     {33, 36, 34},
     kRight,
     0x62,
     kKong,
     {},
     "",
     bytes({33, 33, 33, 33, 255})},
};

/// The first tile of the run each chooser button offers, from the claimed tile.
int chooserFirst(const std::string& button, int claimed) {
    if (button == "Button_btnLeftChowBg") return claimed - 2;
    if (button == "Button_btnMidChowBg") return claimed - 1;
    return claimed;
}

class Claims : public TableSceneTest {
protected:
    explicit Claims(engine::Size frame = {720, 1280}) : TableSceneTest(frame) {}

    /// Deals the hands (the computer players' quiet ones unless given), sits down and waits for the first offer.
    void startWith(const Tiles& mine, const Tiles& draws, std::int8_t filler,
                   const std::array<Tiles, 3>& others = {kQuiet, kQuiet, kQuiet}) {
        startServerWith({dealtWall({mine, others[0], others[1], others[2]}, draws, filler)});
        ASSERT_NO_FATAL_FAILURE(sitAndStart());
        ASSERT_TRUE(until([&] { return !scene()->DealingPending() && table().getbOping(); }));
    }

    /// Runs frames until exactly that offer is open; any other offer with a pass is passed by its button.
    bool awaitOffer(std::uint32_t mask) {
        return until([&] {
            if (offered(mask)) return true;
            const std::uint32_t bits = table().nOpReqMask;
            if (table().getbOping() && (bits & MjOp_GiveUp) && tile(kPass) && tile(kPass)->isVisible())
                tapNode(tile(kPass));
            return false;
        });
    }

    /// Taps an operation button, which must be shown clear of the own hand.
    void tapButton(int tag) {
        engine::Node* button = tile(tag);
        ASSERT_NE(button, nullptr) << tag;
        ASSERT_TRUE(button->isVisible()) << tag;
        expectClearOfOwnHand(*button, fmt::format("button {}", tag));
        tapNode(button);
    }

    /// Taps the first own tile of that value, the drawn tile when the hand holds none.
    void tapOwnTile(int value) {
        const MjTiles& hand = scene()->HandCopy(0);
        const auto found = std::find(hand.begin(), hand.end(), value);
        tapNode(tile(found != hand.end() ? static_cast<int>(found - hand.begin()) : kDrawn));
    }

    /// Waits until the seat's melds are these bytes, lets the fold and the held messages pass, then checks that
    /// the server records them and the meld row shows them, with no claim tile left over.
    void expectMeld(int seat, const Tiles& melds) {
        ASSERT_TRUE(until([&] { return table().tilesInfo[seat].vecMelds == melds; })) << seatsText();
        pass(1.2f);
        EXPECT_EQ(serverSeat(seat).melds, melds) << "seat " << seat;
        EXPECT_EQ(meldFacesShown(seat), facesOf(melds)) << "seat " << seat;
        for (int tag = CMainGameScene::kClaimTileFirstTag; tag <= CMainGameScene::kClaimTileLastTag; ++tag)
            EXPECT_EQ(tile(tag), nullptr) << "claim tile " << tag << " left";
    }

    /// The own tiles on screen, face by face, are the server's.
    void expectOwnHandIsServers() {
        const devserver::SeatTiles truth = serverSeat(0);
        Tiles expected = truth.hand;
        if (truth.drawn >= 0) expected.push_back(truth.drawn);
        Tiles shown;
        for (int tag = 0; tag <= kDrawn; ++tag)
            if (const engine::Node* own = tile(tag); own && own->isVisible())
                shown.push_back(static_cast<std::int8_t>(faceShown(own)));
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected);
    }

    /// The player lets his first draw (37) go and claims the discard of the case by its buttons.
    void walk(const DiscardClaim& c, const std::string& shot) {
        Tiles draws = {37};
        draws.insert(draws.end(), c.othersDraws.begin(), c.othersDraws.end());
        startWith(c.mine, draws, 31);
        ASSERT_TRUE(awaitOffer(MjOp_DisCard));
        tapNode(tile(kDrawn));
        ASSERT_TRUE(awaitOffer(c.offer)) << seatsText();
        const int claimed = table().byOpReqTile;
        tapButton(c.button);

        engine::Widget* layout = scene()->GetLayout();
        std::vector<std::string> shown;
        for (const char* name : {"Button_btnLeftChowBg", "Button_btnMidChowBg", "Button_btnRightChowBg"})
            if (engine::Widget* button = layout->findByName(name); button && button->isVisible()) shown.push_back(name);
        EXPECT_EQ(shown, c.chooser);
        if (!c.chooser.empty()) {
            frame();
            const engine::Widget* before = nullptr;
            for (const std::string& name : shown) {
                engine::Widget* button = layout->findByName(name);
                if (before) {
                    // Along the table, left to right, side by side.
                    EXPECT_GE(button->position().x - before->position().x, button->contentSize().width) << name;
                    EXPECT_EQ(button->position().y, before->position().y) << name;
                }
                before = button;
                expectClearOfOwnHand(*button, name);
                for (int k = 0; k < 3; ++k) {
                    engine::Widget* slot = button->findByName(fmt::format("Image_{}", k));
                    ASSERT_NE(slot, nullptr);
                    EXPECT_EQ(slot->inspectPicture(), "Stay_Card.png") << "the slot keeps its tile body";
                    ASSERT_FALSE(slot->children().empty()) << name << " slot " << k;
                    EXPECT_EQ(faceShown(slot), chooserFirst(name, claimed) + k) << name << " slot " << k;
                }
            }
            turnedShot(shot);
            tapNode(layout->findByName(c.choice));
            EXPECT_FALSE(layout->findByName("Panel_layMutiyChow")->isVisible());
        }
        expectMeld(0, c.meld);
        EXPECT_TRUE(table().tilesInfo[c.discarder].vecRiver.empty()) << "the claimed tile left the river";
        EXPECT_TRUE(serverSeat(c.discarder).river.empty());
        ASSERT_TRUE(until([&] { return table().getbOping(); }));
        pass(1.2f);
        expectOwnHandIsServers();
        expectRiversAreServers();
    }

    /// Every river on screen, face by face, is the server's.
    void expectRiversAreServers() {
        for (int seat = 0; seat < 4; ++seat) {
            Tiles shown;
            const int base = CMainGameScene::kRiverTagBase + CMainGameScene::kHandTagsPerSeat * seat;
            for (int tag = base; tag < base + CMainGameScene::kChickTagBase - CMainGameScene::kRiverTagBase; ++tag)
                if (const engine::Node* river = tile(tag); river && river->isVisible())
                    shown.push_back(static_cast<std::int8_t>(faceShown(river)));
            EXPECT_EQ(shown, serverSeat(seat).river) << "river of seat " << seat;
        }
        EXPECT_EQ(tile(CMainGameScene::kDiscardInFlightTag), nullptr) << "a landed discard lies over the river";
    }

    std::string shotName(const std::string& name) {
        return fmt::format("{}_{}", name, static_cast<int>(surface().framePixels().width));
    }
};

class TallClaims : public Claims {
protected:
    TallClaims() : Claims({1080, 2340}) {}
};

class ClaimOnADiscard : public Claims, public ::testing::WithParamInterface<DiscardClaim> {};

TEST_P(ClaimOnADiscard, MakesTheMeldTapped) {
    walk(GetParam(), shotName(fmt::format("claims_chooser_{}", GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Forms, ClaimOnADiscard, ::testing::ValuesIn(kDiscardClaims),
                         [](const ::testing::TestParamInfo<DiscardClaim>& named) { return named.param.name; });

TEST_F(TallClaims, TheChooserOfThreeOnATallPhone) {
    walk(kDiscardClaims[5], shotName("claims_chooser"));
}

TEST_F(Claims, AnExposedKongOfATileDrawnAndKeptEarlier) {
    // He draws his third 33 and keeps it, letting 35 go; the right seat pongs it and lets the fourth 33 go: no
    // seat drew in between, and the kong is still one of another seat's discard.
    const Tiles right = {2, 2, 5, 5, 8, 8, 12, 12, 15, 15, 33, 35, 35};
    startWith({3, 3, 4, 4, 6, 6, 13, 13, 14, 16, 33, 33, 35}, {33}, 31, {right, kQuiet, kQuiet});
    ASSERT_TRUE(awaitOffer(MjOp_DisCard));
    tapOwnTile(35);
    ASSERT_TRUE(awaitOffer(MjOp_KongExposed | MjOp_Pong | MjOp_GiveUp)) << seatsText();
    tapButton(kKong);
    expectMeld(0, bytes({33, 33, 33, 33, 255}));
    expectRiversAreServers();
}

// Kongs and special sets on the own turn ---------------------------------------------------------------------------

/// Ten tiles that make no kong and no special set, for the hands below.
const Tiles kPlain = {3, 3, 4, 4, 6, 6, 13, 13, 14, 14};

Tiles plainWith(std::initializer_list<int> rest) {
    Tiles hand = kPlain;
    for (int t : rest)
        hand.push_back(static_cast<std::int8_t>(t));
    return hand;
}

/// The player's first draw completes a kong or a special set, which the kong button declares alone.
struct OwnTurnKong {
    const char* name;
    Tiles mine;
    int drawn;
    std::uint32_t offer;
    Tiles meld;
};

const OwnTurnKong kOwnTurnKongs[] = {
    {"ConcealedKongWithTheDrawnTile", plainWith({33, 33, 33}), 33, 0x82, bytes({33, 33, 33, 33, 255})},
    {"ConcealedKongOfFourInHand",
     {3, 3, 4, 4, 6, 6, 13, 13, 14, 33, 33, 33, 33},
     37,
     0x82,
     bytes({33, 33, 33, 33, 255})},
    {"Winds", plainWith({31, 32, 33}), 34, 0x202, bytes({31, 54, 32, 54, 33, 54, 34, 54, 255})},
    {"WindsWithTheWildTile", plainWith({31, 32, 33}), 21, 0x202, bytes({31, 54, 32, 54, 33, 54, 48, 21, 54, 255})},
    {"Dragons", plainWith({35, 36, 16}), 37, 0x202, bytes({35, 54, 36, 54, 37, 54, 255})},
    {"DragonsWithTheWildTile", plainWith({35, 37, 16}), 21, 0x202, bytes({35, 54, 48, 21, 54, 37, 54, 255})},
    {"Ones", plainWith({1, 11, 16}), 21, 0x202, bytes({1, 54, 11, 54, 21, 54, 255})},
    {"OnesWithTheWildTile", plainWith({1, 21, 16}), 21, 0x202, bytes({1, 54, 48, 21, 54, 21, 54, 255})},
    {"OnesOfThreeWildTiles", plainWith({21, 21, 16}), 21, 0x202, bytes({48, 21, 54, 48, 21, 54, 21, 54, 255})},
    {"Nines", plainWith({9, 19, 16}), 29, 0x202, bytes({9, 54, 19, 54, 29, 54, 255})},
    {"NinesWithTheWildTile", plainWith({9, 29, 16}), 21, 0x202, bytes({9, 54, 48, 21, 54, 29, 54, 255})},
};

class OwnTurn : public Claims, public ::testing::WithParamInterface<OwnTurnKong> {};

TEST_P(OwnTurn, TheKongButtonDeclaresTheOnlyKong) {
    const OwnTurnKong& c = GetParam();
    startWith(c.mine, {static_cast<std::int8_t>(c.drawn)}, 37);
    ASSERT_TRUE(awaitOffer(c.offer)) << seatsText();
    tapButton(kKong);
    expectMeld(0, c.meld);
    // A kong and the wind set draw a replacement; the three-tile sets go straight to the discard.
    ASSERT_TRUE(awaitOffer(MjOp_DisCard));
    pass(1.2f);
    expectOwnHandIsServers();
    EXPECT_TRUE(multipliersShown(0).empty()) << "every member is there once";
    turnedShot(fmt::format("claims_set_{}", c.name));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnTurn, ::testing::ValuesIn(kOwnTurnKongs),
                         [](const ::testing::TestParamInfo<OwnTurnKong>& named) { return named.param.name; });

// The choice among several kongs -----------------------------------------------------------------------------------

/// Two kongs are possible at once: the kong button dims every tile that belongs to neither, and a tap on a tile picks
/// the kong it belongs to.
struct KongChoice {
    const char* name;
    Tiles mine;
    int drawn;
    std::uint32_t offer;
    std::vector<int> candidates;  // tile values that stay bright
    int tapped;
    Tiles meld;
};

const KongChoice kKongChoices[] = {
    {"TwoConcealedKongs",
     {3, 3, 4, 4, 6, 6, 33, 33, 33, 33, 36, 36, 36},
     36,
     0x82,
     {33, 36},
     36,
     bytes({36, 36, 36, 36, 255})},
    {"ConcealedKongOrDragons",
     {3, 3, 4, 4, 6, 6, 13, 33, 33, 33, 35, 36, 37},
     33,
     0x282,
     {33, 35, 36, 37},
     35,
     bytes({35, 54, 36, 54, 37, 54, 255})},
};

class ChoiceOfKongs : public Claims, public ::testing::WithParamInterface<KongChoice> {};

TEST_P(ChoiceOfKongs, ATapOnATilePicksItsKong) {
    const KongChoice& c = GetParam();
    startWith(c.mine, {static_cast<std::int8_t>(c.drawn)}, 37);
    ASSERT_TRUE(awaitOffer(c.offer)) << seatsText();
    tapButton(kKong);
    EXPECT_TRUE(table().getbMutiyKong());
    EXPECT_TRUE(scene()->VisibleOpButtonTags().empty());
    EXPECT_EQ(table().tilesInfo[0].vecMelds, Tiles{}) << "nothing is sent before the tile is picked";
    const MjTiles& hand = scene()->HandCopy(0);
    for (int tag = 0; tag <= static_cast<int>(hand.size()); ++tag) {
        const bool drawn = tag == static_cast<int>(hand.size());
        const int value = drawn ? c.drawn : hand[static_cast<std::size_t>(tag)];
        const bool candidate = std::find(c.candidates.begin(), c.candidates.end(), value) != c.candidates.end();
        engine::Node* own = tile(drawn ? kDrawn : tag);
        ASSERT_NE(own, nullptr) << tag;
        EXPECT_EQ(own->opacity(), candidate ? 255 : 100) << "tile " << value;
    }
    turnedShot(fmt::format("claims_kong_choice_{}", c.name));
    // A dimmed tile takes no tap.
    tapOwnTile(3);
    EXPECT_TRUE(table().getbMutiyKong());
    tapOwnTile(c.tapped);
    EXPECT_FALSE(table().getbMutiyKong());
    expectMeld(0, c.meld);
    ASSERT_TRUE(until([&] { return table().getbOping(); }));
    pass(1.2f);
    for (int tag = 0; tag <= kDrawn; ++tag)
        if (engine::Node* own = tile(tag)) {
            EXPECT_EQ(own->opacity(), 255) << "tile " << tag << " still dimmed";
        }
    expectOwnHandIsServers();
}

INSTANTIATE_TEST_SUITE_P(Pairs, ChoiceOfKongs, ::testing::ValuesIn(kKongChoices),
                         [](const ::testing::TestParamInfo<KongChoice>& named) { return named.param.name; });

// Melds that grow --------------------------------------------------------------------------------------------------

TEST_F(Claims, APongGrowsIntoAKongWithTheFourthTile) {
    // He lets 37 go and pongs the right seat's 33; after his discard of 16 and the others' turns he draws the
    // fourth 33.
    startWith(plainWith({33, 33, 16}), {37, 33, 36, 34, 35, 33}, 31);
    ASSERT_TRUE(awaitOffer(MjOp_DisCard));
    tapNode(tile(kDrawn));
    ASSERT_TRUE(awaitOffer(MjOp_Pong | MjOp_GiveUp));
    tapButton(kPong);
    expectMeld(0, bytes({33, 33, 33, 255}));
    ASSERT_TRUE(awaitOffer(MjOp_DisCard));
    tapOwnTile(16);
    ASSERT_TRUE(awaitOffer(MjOp_KongAddToPong | MjOp_GiveUp)) << seatsText();
    tapButton(kKong);
    expectMeld(0, bytes({33, 33, 33, 33, 255}));
    ASSERT_TRUE(awaitOffer(MjOp_DisCard));
    pass(1.2f);
    expectOwnHandIsServers();
}

TEST_F(Claims, TheWindSetTakesAWindAndThenTheWildTile) {
    // 34 completes the winds; the replacement 31 and the next replacement 21 are each added to the set.
    startWith(plainWith({31, 32, 33}), {34, 31, 21}, 37);
    ASSERT_TRUE(awaitOffer(MjOp_KongSpecialSet | MjOp_GiveUp));
    tapButton(kKong);
    expectMeld(0, bytes({31, 54, 32, 54, 33, 54, 34, 54, 255}));

    ASSERT_TRUE(awaitOffer(MjOp_KongAddToSet | MjOp_GiveUp)) << seatsText();
    tapButton(kKong);
    expectMeld(0, bytes({31, 55, 32, 54, 33, 54, 34, 54, 255}));
    EXPECT_EQ(multipliersShown(0), std::vector<std::string>{"01"}) << "the east wind stands twice";

    ASSERT_TRUE(awaitOffer(MjOp_KongAddToSet | MjOp_GiveUp)) << seatsText();
    tapButton(kKong);
    expectMeld(0, bytes({31, 55, 32, 54, 33, 54, 34, 54, 48, 21, 54, 255}));
    ASSERT_TRUE(awaitOffer(MjOp_DisCard));
    pass(1.2f);
    expectOwnHandIsServers();
    turnedShot("claims_set_additions");
}

TEST_F(Claims, AWindOrTheWildTileCanGoToTheSet) {
    // The winds are declared with one east wind to spare; the replacement 21 could go to the set as well: the
    // kong button lets him pick, and he picks the wild tile, then adds the east wind by the button alone.
    startWith({3, 3, 4, 4, 6, 6, 13, 13, 14, 31, 31, 32, 33}, {34, 21}, 37);
    ASSERT_TRUE(awaitOffer(MjOp_KongSpecialSet | MjOp_GiveUp));
    tapButton(kKong);
    expectMeld(0, bytes({31, 54, 32, 54, 33, 54, 34, 54, 255}));

    ASSERT_TRUE(awaitOffer(MjOp_KongAddToSet | MjOp_GiveUp)) << seatsText();
    tapButton(kKong);
    ASSERT_TRUE(table().getbMutiyKong());
    EXPECT_EQ(tile(kDrawn)->opacity(), 255);
    EXPECT_EQ(tile(static_cast<int>(scene()->HandCopy(0).size()) - 1)->opacity(), 255) << "the east wind";
    EXPECT_EQ(tile(0)->opacity(), 100);
    tapNode(tile(kDrawn));
    expectMeld(0, bytes({31, 54, 32, 54, 33, 54, 34, 54, 48, 21, 54, 255}));

    ASSERT_TRUE(awaitOffer(MjOp_KongAddToSet | MjOp_GiveUp)) << seatsText();
    tapButton(kKong);
    expectMeld(0, bytes({31, 55, 32, 54, 33, 54, 34, 54, 48, 21, 54, 255}));
    ASSERT_TRUE(awaitOffer(MjOp_DisCard));
    pass(1.2f);
    expectOwnHandIsServers();
}

// A late hand ------------------------------------------------------------------------------------------------------

/// Melds at every seat: the player declares the nines and lets 35 go, which the right seat pongs; the opposite
/// declares the winds with the wild tile and lets its replacement 26 go, which the left seat chows; the left seat
/// lets 18 go, which the player chows.
class LateHand : public Claims {
protected:
    explicit LateHand(engine::Size frame = {720, 1280}) : Claims(frame) {}

    void walk() {
        const Tiles right = {2, 2, 5, 5, 8, 8, 12, 12, 15, 15, 24, 35, 35};
        const Tiles opposite = {2, 2, 5, 5, 8, 8, 12, 12, 15, 15, 21, 31, 32};
        const Tiles left = {2, 2, 5, 5, 8, 8, 12, 12, 15, 15, 18, 27, 28};
        startWith({3, 3, 4, 4, 6, 6, 9, 13, 13, 16, 17, 19, 35}, {29, 33, 26}, 37, {right, opposite, left});
        ASSERT_TRUE(awaitOffer(MjOp_KongSpecialSet | MjOp_GiveUp)) << seatsText();
        tapButton(kKong);
        expectMeld(0, bytes({9, 54, 19, 54, 29, 54, 255}));
        ASSERT_TRUE(awaitOffer(MjOp_DisCard));
        tapOwnTile(35);
        ASSERT_TRUE(awaitOffer(MjOp_ChowLeft | MjOp_GiveUp)) << seatsText();
        tapButton(kChow);
        expectMeld(0, bytes({9, 54, 19, 54, 29, 54, 255, 16, 17, 18, 255}));
        expectMeld(1, bytes({35, 35, 35, 255}));
        expectMeld(2, bytes({31, 54, 32, 54, 33, 54, 48, 21, 54, 255}));
        expectMeld(3, bytes({26, 27, 28, 255}));
        ASSERT_TRUE(awaitOffer(MjOp_DisCard));
        pass(1.2f);
        expectOwnHandIsServers();
        expectRiversAreServers();
        turnedShot(shotName("claims_late_hand"));
    }
};

class TallLateHand : public LateHand {
protected:
    TallLateHand() : LateHand({1080, 2340}) {}
};

TEST_F(LateHand, ShowsMeldsAtEverySeat) {
    walk();
}

TEST_F(TallLateHand, ShowsMeldsAtEverySeat) {
    walk();
}

}  // namespace
}  // namespace tabletest
