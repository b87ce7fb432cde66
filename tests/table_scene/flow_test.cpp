// The table's flow on prepared walls, through the real touch path: how a hand ends (a ready hand won on its bao
// tile, a win on another seat's discard, an empty wall) and play again; the countdown's default discard; auto play
// switched on and off; discards by one tap, two taps and drag; background and return during a turn; chat between
// two real players at one table; and an onlooker who watches a hand he cannot play.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "core/app/app_delegate.h"
#include "core/effects/ui_action_effect.h"
#include "devserver/wire_test_client.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "hall/lobby/room_scene.h"
#include "outgoing.h"
#include "platform/text_convert.h"
#include "protocol/game_records.h"
#include "protocol/login_records.h"
#include "table/chat/chat_mod.h"
#include "table_scene/table_fixture.h"

namespace tabletest {
namespace {

using protocol::MsgId;

/// The others hold pairs and a lone tile next to them, so each lets go the lone honour it draws, and none of
/// them claims an honour or a tile of the own hand.
const Tiles kRightPairs = {11, 11, 14, 14, 17, 17, 22, 22, 25, 25, 28, 28, 19};
const Tiles kOppositePairs = {12, 12, 15, 15, 18, 18, 23, 23, 26, 26, 29, 29, 13};
const Tiles kLeftPairs = {3, 3, 6, 6, 9, 9, 16, 16, 24, 24, 27, 27, 7};

/// One tile from a win on 35 once the first draw, 37, is let go.
const Tiles kReadyAfterDiscard = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35};
/// Far from any win and from every special set; its characters are no use to the others.
const Tiles kFarHand = {1, 2, 4, 5, 7, 8, 13, 16, 24, 26, 28, 31, 35};

/// The deal (the player is the banker: each round gives him the first tile, then the right, opposite and left
/// seats), then the draws in turn order, then the tail; the last tile of the wall is the bao tile.
Tiles wallOf(const Tiles& mine, const Tiles& draws, const Tiles& tail) {
    Tiles tiles;
    for (std::size_t round = 0; round < mine.size(); ++round)
        tiles.insert(tiles.end(), {mine[round], kRightPairs[round], kOppositePairs[round], kLeftPairs[round]});
    tiles.insert(tiles.end(), draws.begin(), draws.end());
    tiles.insert(tiles.end(), tail.begin(), tail.end());
    return tiles;
}

/// Rounds of draws in which the player draws these in turn and the others draw honours they let go.
Tiles quietRounds(const Tiles& own, int rounds) {
    Tiles draws;
    for (int round = 0; round < rounds; ++round)
        draws.insert(draws.end(), {own[static_cast<std::size_t>(round) % own.size()], 31, 33, 35});
    return draws;
}

std::string gbk(const std::string& utf8) {
    return string_util::utf8ToGbk(utf8).value_or(std::string());
}

constexpr int kPass = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pass;
constexpr int kTing = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Ting;
constexpr int kWin = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Win;
constexpr int kDrawn = CMainGameScene::kDrawnTag;

// Result flags of a seat's line.
constexpr std::int64_t kSelfDrawn = 0x2;
constexpr std::int64_t kBaoMatched = 0x8;
constexpr std::int64_t kDiscarder = 0x100000;

/// A second real player, made of the wire layer alone: registers, logs in and enters a room of the server.
class WirePlayer {
public:
    WirePlayer(const devserver::BoundPorts& ports, const std::string& name) : ports_(ports) {
        const std::string digest = ComplexMD5("secret2");
        {
            devserver_test::WireTestClient login;
            EXPECT_TRUE(login.connect(ports_.login));
            Varnesk::CL_REG_REQ request;
            request.strAccount = name;
            request.strNickName = name + "nick";
            request.strPwdDigest = digest;
            login.send(devserver::Outgoing(MsgId::CL_ACCOUNT_REG_REQ).add(request));
            EXPECT_TRUE(login.receives(MsgId::LC_REG_ACK, devserver_test::kPatience));
        }
        devserver_test::WireTestClient login;
        EXPECT_TRUE(login.connect(ports_.login));
        Varnesk::CL_LOGIN_REQ request;
        request.strAccount = name;
        request.strPwdDigest = digest;
        login.send(devserver::Outgoing(MsgId::CL_LOGIN_REQ).add(request));
        if (auto reply = login.waitFor(MsgId::LC_LOGIN_ACK)) devserver::readField(*reply, ack_);
        EXPECT_EQ(ack_.nResult, 0);
    }

    void enterRoom(std::uint8_t room) {
        ASSERT_TRUE(game.connect(ports_.game));
        game.userId = ack_.nUserID;
        game.send(devserver::Outgoing(MsgId::CG_LOGIN_REQ).add(Varnesk::CG_LOGIN_REQ{room, ack_.strSession}));
        std::int32_t result = -1;
        if (auto reply = game.waitFor(MsgId::GC_LOGIN_ACK)) devserver::readField(*reply, result);
        ASSERT_EQ(result, 0);
    }
    void sit(std::uint8_t table, std::uint8_t chair) {
        game.send(devserver::Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(table).add(chair));
        std::int32_t result = -1;
        if (auto reply = game.waitFor(MsgId::GC_ENTER_TABLE_ACK)) devserver::readField(*reply, result);
        ASSERT_EQ(result, 0);
    }
    /// Ready: once every real player at the table is, computer players fill the free chairs and the hand starts.
    void raiseHand() { game.send(devserver::Outgoing(MsgId::CG_HANDUP_REQ)); }
    void say(const std::string& gbk) {
        game.send(devserver::Outgoing(MsgId::CG_CHAT).add(game.userId).add(0U).add(gbk).add(0xFFFFFFU));
    }
    /// The next line of someone else relayed to him: sender and text, or nothing within the time.
    std::optional<std::pair<std::uint32_t, std::string>> heard(std::chrono::milliseconds patience) {
        for (;;) {
            auto line = game.waitFor(MsgId::GC_CHAT, patience);
            if (!line) return std::nullopt;
            std::uint32_t sender = 0;
            std::uint32_t unused = 0;
            std::string text;
            devserver::readField(*line, sender);
            devserver::readField(*line, unused);
            devserver::readField(*line, text);
            if (sender != game.userId) return std::pair{sender, text};
        }
    }

    devserver_test::WireTestClient game;

private:
    devserver::BoundPorts ports_;
    Varnesk::LC_LOGIN_ACK ack_;
};

class FlowTest : public TableSceneTest {
protected:
    explicit FlowTest(engine::Size frame = {720, 1280}) : TableSceneTest(frame) {}

    /// Runs frames until the condition holds; offers the walk does not want are passed by their button.
    template <class Condition>
    bool playUntil(Condition condition, std::uint32_t wanted = 0, int maxFrames = 60 * 60) {
        return until(
            [&] {
                if (condition()) return true;
                const std::uint32_t bits = table().nOpReqMask;
                if (table().getbOping() && bits != MjOp_DisCard && bits != wanted && (bits & MjOp_GiveUp) &&
                    tile(kPass) && tile(kPass)->isVisible())
                    tapNode(tile(kPass));
                return false;
            },
            maxFrames);
    }
    /// The own turn: the discard alone is offered and the drawn tile is on the table.
    bool ownTurn() const { return offered(MjOp_DisCard) && tile(kDrawn) != nullptr; }
    bool waitOwnTurn() {
        return playUntil([&] { return ownTurn(); }) && until([&] { return !scene()->DealingPending(); });
    }
    std::size_t ownRiver() const { return table().tilesInfo[0].vecRiver.size(); }
    static bool shown(engine::Widget* widget) {
        for (engine::Node* node = widget; node; node = node->parent())
            if (!node->isVisible()) return false;
        return widget != nullptr;
    }
    engine::Widget* widget(std::string_view name) const { return scene()->GetLayout()->findByName(name); }
    void tapWidget(std::string_view name) {
        engine::Widget* found = widget(name);
        ASSERT_TRUE(shown(found)) << name;
        tapNode(found);
    }
    std::string countdown() const {
        auto* label = dynamic_cast<engine::AtlasText*>(widget("AtlasLabel_jishiqi_num"));
        return label ? label->string() : std::string();
    }
    /// A point of the table layout, in the world, where touches are given.
    engine::Vec2 world(engine::Vec2 layoutPoint) const {
        return scene()->GetLayout()->convertToWorldSpace(layoutPoint);
    }
    /// A tile's centre in the table layout's coordinates.
    engine::Vec2 centreInLayout(engine::Node* node) const {
        const engine::Rect box = node->boundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    /// Presses on the tile, moves the finger straight up to the layout height `y` in ten steps, and lets go.
    void dragTo(engine::Node* node, float y) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 from = centreInLayout(node);
        engine::EventDispatcher& events = engine::Director::instance().events();
        events.touchBegan(1, world(from));
        frame();
        for (int step = 1; step <= 10; ++step) {
            events.touchMoved(1, world({from.x, from.y + (y - from.y) * static_cast<float>(step) / 10}));
            frame();
        }
        events.touchEnded(1, world({from.x, y}));
        frame();
    }
};

// How a hand ends ------------------------------------------------------------------------------------------------

struct Ending {
    const char* name;
    engine::Size frame;
    Tiles mine;
    Tiles draws;
    Tiles tail;
    bool takeReady;           // the ready hand is taken by its button, else passed
    int winnerSeat;           // client seat, -1 for none
    std::int64_t ownFlags;    // flags the own line must hold
    std::int64_t rightFlags;  // flags the right seat's line must hold
};

const Ending kEndings[] = {
    // Ready on 35 with 35 as the bao tile (the wall's last): the 35 he draws completes the hand.
    {"BaoTileDrawn",
     {720, 1280},
     kReadyAfterDiscard,
     {37, 31, 33, 36, 35},
     {34, 34, 34, 34, 35},
     true,
     0,
     kSelfDrawn | kBaoMatched,
     0},
    // The ready hand passed; the right seat lets 35 go and the win button takes it.
    {"WinOnDiscard", {1080, 2340}, kReadyAfterDiscard, {37, 35}, {34, 34, 34, 34, 34}, false, 0, 0, kDiscarder},
    // Two rounds and the wall is empty: nobody wins.
    {"EmptyWall", {1080, 2340}, kFarHand, {2, 31, 33, 35, 5, 31, 33, 35}, {}, false, -1, 0, 0},
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class HandEnding : public FlowTest, public ::testing::WithParamInterface<Ending> {
protected:
    HandEnding() : FlowTest(GetParam().frame) {}
    const CGameData::stResult* lineOf(int seat) const {
        for (const CGameData::stResult& line : table().vecResult)
            if (scene() && scene()->S2CChair(line.byChairID) == seat) return &line;
        return nullptr;
    }
};

TEST_P(HandEnding, EndsWithItsResultAndPlaysAgainIntoACleanHand) {
    const Ending& ending = GetParam();
    startServerWith({wallOf(ending.mine, ending.draws, ending.tail)});
    ASSERT_NO_FATAL_FAILURE(sitAndStart());
    CMainGameScene* first = scene();
    ASSERT_TRUE(waitOwnTurn());
    pass(0.5f);

    // The first draw goes by one tap.
    tapNode(tile(kDrawn));
    if (ending.mine == kReadyAfterDiscard) {
        ASSERT_TRUE(until([&] { return offered(MjOp_Ting | MjOp_GiveUp); })) << seatsText();
        EXPECT_EQ(first->VisibleOpButtonTags(), (std::vector<int>{kPass, kTing}));
        tapNode(tile(ending.takeReady ? kTing : kPass));
    }
    if (ending.takeReady) {
        // The bao tile comes with the ready hand, and stands apart on the table.
        ASSERT_TRUE(until([&] { return tile(CMainGameScene::kBaoTileTag) != nullptr; })) << seatsText();
        EXPECT_EQ(table().byBaoTile, ending.tail.back());
        EXPECT_TRUE(table().getbReadyHand());
        pass(0.5f);
        turnedShot(fmt::format("flow_{}_bao_shown", ending.name));
    }

    if (ending.winnerSeat == 0) {
        ASSERT_TRUE(playUntil([&] { return table().getbOping() && (table().nOpReqMask & kMjOpWinMask); }))
            << seatsText();
        ASSERT_NE(tile(kWin), nullptr);
        EXPECT_TRUE(tile(kWin)->isVisible());
        turnedShot(fmt::format("flow_{}_win_offer", ending.name));
        tapNode(tile(kWin));
    }
    ASSERT_TRUE(
        playUntil([&] { return first->GetResultLayout() && first->GetResultLayout()->isVisible(); }, 0, 60 * 120))
        << seatsText();
    const int winner = table().byWinChair == kNoTileByte ? -1 : first->S2CChair(table().byWinChair);
    EXPECT_EQ(winner, ending.winnerSeat);
    ASSERT_NE(lineOf(0), nullptr);
    ASSERT_NE(lineOf(1), nullptr);
    EXPECT_EQ(lineOf(0)->llFlags & ending.ownFlags, ending.ownFlags) << std::hex << lineOf(0)->llFlags;
    EXPECT_EQ(lineOf(1)->llFlags & ending.rightFlags, ending.rightFlags) << std::hex << lineOf(1)->llFlags;
    std::int64_t sum = 0;
    for (const CGameData::stResult& line : table().vecResult)
        sum += line.nScore;
    EXPECT_EQ(sum, 0);
    if (winner == -1) {
        for (const CGameData::stResult& line : table().vecResult)
            EXPECT_EQ(line.nScore, 0);
    } else {
        EXPECT_GT(lineOf(winner)->nScore, 0);
    }
    pass(1.5f);
    turnedShot(fmt::format("flow_{}_result", ending.name));

    // Play again: a new table whose hand starts with nothing of this one.
    // The waiting table comes between: the next table scene may take the freed one's address.
    tapNode(first->GetResultLayout()->findByName("Button_zailaiyiju"));
    ASSERT_TRUE(until([&] { return dynamic_cast<CGameScene*>(running()) != nullptr; }));
    ASSERT_TRUE(until([&] { return scene() && applink::msgProcReady(); }));
    CMainGameScene* next = scene();
    ASSERT_TRUE(until([&] { return !next->DealingPending() && table().getbOping(); }));
    pass(1.0f);
    EXPECT_FALSE(next->ResultShown());
    EXPECT_FALSE(table().getbReadyHand());
    EXPECT_EQ(tile(CMainGameScene::kBaoTileTag), nullptr);
    EXPECT_EQ(table().getWaitDisCard(), CGameData::kNone);
    for (int tag = CMainGameScene::kMeldTagBase; tag < CMainGameScene::kMeldTagBase + 4; ++tag)
        EXPECT_EQ(tile(tag), nullptr) << tag;
    EXPECT_EQ(next->RiverCopy(0), Tiles{});
    EXPECT_EQ(ownTilesShown(), static_cast<int>(next->HandCopy(0).size()) + (tile(kDrawn) ? 1 : 0));
    turnedShot(fmt::format("flow_{}_next_hand", ending.name));
}

INSTANTIATE_TEST_SUITE_P(Walls, HandEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& param) { return std::string(param.param.name); });

// Turns ----------------------------------------------------------------------------------------------------------

class Turns : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        startServerWith({wallOf(kFarHand, quietRounds({2, 5, 8}, 12), {})});
        ASSERT_NO_FATAL_FAILURE(sitAndStart());
        ASSERT_TRUE(waitOwnTurn());
        pass(0.5f);
    }
    /// Once the own discard is out, lets the turn go round to the player again.
    bool nextTurn() {
        if (!until([&] { return !table().getbOping(); })) return false;
        if (!waitOwnTurn()) return false;
        pass(0.5f);
        return true;
    }
};

TEST_F(Turns, TheCountdownsDefaultDiscardLandsAsTheServerPlaysIt) {
    const Tiles hand = scene()->HandCopy(0);
    const int drawn = scene()->LastDrawnTile();
    pass(13.2f);
    EXPECT_EQ(countdown(), "1");
    EXPECT_EQ(table().getdisTag(), kDrawn) << "the default the server will take is noted";
    ASSERT_TRUE(until([&] { return ownRiver() == 1; }, 60 * 4)) << "the server discards after its 15 s";
    pass(1.5f);
    EXPECT_EQ(table().tilesInfo[0].vecRiver, Tiles{static_cast<std::int8_t>(drawn)});
    EXPECT_EQ(scene()->RiverCopy(0), Tiles{static_cast<std::int8_t>(drawn)});
    EXPECT_EQ(scene()->HandCopy(0), hand);
    EXPECT_NE(tile(CMainGameScene::kRiverTagBase), nullptr);
    EXPECT_EQ(tile(kDrawn), nullptr);
    EXPECT_EQ(ownTilesShown(), static_cast<int>(hand.size()));
    EXPECT_TRUE(scene()->VisibleOpButtonTags().empty());
    turnedShot("flow_countdown_default");
}

TEST_F(Turns, AutoPlayTakesTheTurnsUntilItIsSwitchedOff) {
    // As the application's launch does: the panels' slides reckon with the phone's extra width.
    CUIActionEffect::SetHorizontalBiasSource([] { return applink::horizontalBias(); });
    tapWidget("Button_zhankai");
    tapWidget("Button_tuoguan");
    EXPECT_TRUE(table().getbTrust());
    EXPECT_TRUE(until([&] { return shown(widget("Image_Turst")); }));
    // The drawn tile goes two seconds after the offer, turn after turn, without a tap.
    ASSERT_TRUE(until([&] { return ownRiver() == 1; }, 60 * 4));
    pass(0.5f);
    // The trust picture and its cancel button stand inside what the phone shows of the table.
    const float bias = static_cast<float>(applink::horizontalBias());
    engine::Widget* cancel = widget("Button_CelTrust");
    const engine::Rect box = cancel->boundingBox();
    const engine::Vec2 centre = scene()->GetLayout()->convertToNodeSpace(
        cancel->parent()->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}));
    EXPECT_GT(centre.x, -bias);
    EXPECT_LT(centre.x, scene()->GetLayout()->contentSize().width + bias);
    EXPECT_GT(centre.y, 0);
    turnedShot("flow_auto_play_on");
    ASSERT_TRUE(playUntil([&] { return ownRiver() == 2; }));
    EXPECT_EQ(table().tilesInfo[0].vecRiver, (Tiles{2, 5}));

    // Switched off: the next turn waits for the player.
    ASSERT_TRUE(waitOwnTurn());
    tapWidget("Button_CelTrust");
    EXPECT_FALSE(table().getbTrust());
    pass(0.6f);
    EXPECT_FALSE(shown(widget("Image_Turst")));
    pass(4.0f);
    EXPECT_EQ(ownRiver(), 2U) << "nothing plays for him once auto play is off";
    EXPECT_TRUE(ownTurn());
    tapNode(tile(kDrawn));
    ASSERT_TRUE(until([&] { return ownRiver() == 3; }));
    EXPECT_EQ(table().tilesInfo[0].vecRiver.back(), 8);
    turnedShot("flow_auto_play_off");
    CUIActionEffect::SetHorizontalBiasSource(nullptr);
}

TEST_F(Turns, DiscardsByOneTapTwoTapsAndDrag) {
    // One tap on the drawn tile.
    tapNode(tile(kDrawn));
    ASSERT_TRUE(until([&] { return ownRiver() == 1; }));
    ASSERT_TRUE(nextTurn());

    // Two taps: the first lifts the tile and sends nothing, the second lets it go.
    engine::Settings::instance().setBool("click", false);
    engine::Node* chosen = tile(3);
    const float restingY = chosen->position().y;
    const std::int8_t chosenTile = scene()->HandCopy(0)[3];
    tapNode(chosen);
    pass(0.3f);
    EXPECT_EQ(CGameApp::Inst()->getfirstSelectTag(), 3);
    EXPECT_GT(tile(3)->position().y, restingY) << "the selected tile stands lifted";
    EXPECT_TRUE(ownTurn()) << "a first tap sends nothing";
    turnedShot("flow_two_tap_selected");
    tapNode(tile(3));
    ASSERT_TRUE(until([&] { return ownRiver() == 2; }));
    EXPECT_EQ(table().tilesInfo[0].vecRiver.back(), chosenTile);
    engine::Settings::instance().setBool("click", true);
    ASSERT_TRUE(nextTurn());

    // Drag: up past the line in the layout's coordinates, and the tile goes.
    const float handY = tile(0)->position().y;
    const std::int8_t dragged = scene()->HandCopy(0)[5];
    dragTo(tile(5), 260);
    ASSERT_TRUE(until([&] { return ownRiver() == 3; }));
    EXPECT_EQ(table().tilesInfo[0].vecRiver.back(), dragged);
    EXPECT_FALSE(CGameApp::Inst()->getbClone()) << "the dragged copy is gone";
    ASSERT_TRUE(nextTurn());

    // In select mode a finger that slides up off the hand makes no drag: let go above the hand, it sends nothing
    // and the tile goes back to its place.
    engine::Settings::instance().setBool("click", false);
    const Tiles before = scene()->HandCopy(0);
    engine::Node* held = tile(2);
    const engine::Vec2 restingAt = held->position();
    dragTo(held, handY + 200);
    pass(0.8f);
    turnedShot("flow_drag_in_select_mode");
    EXPECT_EQ(ownRiver(), 3U) << seatsText();
    EXPECT_TRUE(ownTurn());
    EXPECT_EQ(CGameApp::Inst()->getfirstSelectTag(), -1);
    EXPECT_EQ(scene()->HandCopy(0), before);
    ASSERT_NE(tile(2), nullptr);
    EXPECT_EQ(tile(2)->position(), restingAt) << "the tile is back in its place";
    EXPECT_EQ(tile(CMainGameScene::kDragCopyTag), nullptr);
}

TEST_F(Turns, BackgroundAndReturnDuringTheOwnTurn) {
    const Tiles hand = scene()->HandCopy(0);
    const int drawn = scene()->LastDrawnTile();
    {
        AppDelegate delegate;
        delegate.onBackground();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        delegate.onForeground();
        // The return asks for the newest state of the hand: the snapshot rebuilds the table, and the open offer
        // comes again.
        ASSERT_TRUE(until([&] { return CGameApp::Inst()->bBrokenGame; }));
        pass(1.0f);
    }
    // The snapshot holds the drawn tile in the hand: fourteen tiles in a row, the last a little apart.
    Tiles whole = hand;
    whole.push_back(static_cast<std::int8_t>(drawn));
    EXPECT_EQ(table().tilesInfo[0].vecHand, whole);
    EXPECT_EQ(scene()->HandCopy(0), whole);
    EXPECT_TRUE(offered(MjOp_DisCard));
    EXPECT_EQ(ownTilesShown(), static_cast<int>(whole.size())) << "every own tile once";
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_EQ(scene()->HandCopy(seat).size(), 13U) << seat;
    turnedShot("flow_back_from_background");
    tapNode(tile(static_cast<int>(whole.size()) - 1));
    ASSERT_TRUE(until([&] { return ownRiver() == 1; }));
    EXPECT_EQ(table().tilesInfo[0].vecRiver, Tiles{static_cast<std::int8_t>(drawn)});
    ASSERT_TRUE(nextTurn());
    EXPECT_EQ(scene()->HandCopy(0), hand);
}

// Chat -----------------------------------------------------------------------------------------------------------

class TableChat : public FlowTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    TableChat() : FlowTest(GetParam()) {}
    /// The chat button sits in the side bar's strip, which stays open once opened.
    void openChat() {
        if (shown(widget("Button_zhankai"))) tapWidget("Button_zhankai");
        tapWidget("Button_liaotian");
        pass(0.5f);  // the chat window pops up
        ASSERT_TRUE(scene()->GetChat()->GetUIIsVisible());
    }
    static std::string textOf(engine::Widget* label) {
        auto* text = dynamic_cast<engine::Text*>(label);
        return text ? text->string() : std::string();
    }
};

TEST_P(TableChat, AQuickLineAndAnExpressionReachTheOtherSeat) {
    startServerWith({});
    ASSERT_NO_FATAL_FAILURE(logInToRoom());
    CGameApp& app = *CGameApp::Inst();
    unsigned empty = 0;
    while (app.GetTableInfo(empty) && !app.GetTableInfo(empty)->vecUsers.empty())
        ++empty;
    ASSERT_NE(app.GetTableInfo(empty), nullptr);

    // A second real player takes the chair on the right; both sit, then both are ready.
    WirePlayer other(server->ports(), "chatpartner");
    other.enterRoom(kRoom);
    other.sit(static_cast<std::uint8_t>(empty), 1);
    ASSERT_EQ(askForChair(empty, 0), 0);
    other.raiseHand();
    app.EnterGame();
    ASSERT_TRUE(until([&] { return dynamic_cast<CGameScene*>(running()) && applink::msgProcReady(); }));
    tap("Button_StartGame");
    ASSERT_TRUE(until([&] { return scene() != nullptr && applink::msgProcReady(); }));
    ASSERT_TRUE(until([&] { return !scene()->DealingPending() && ownTilesShown() >= 13; }));
    pass(1.5f);
    CChatMod& chat = *scene()->GetChat();

    // A common phrase from the chat panel.
    openChat();
    tapWidget("Button_changyongyu");
    engine::Widget* phrases = widget("ListView_CommLag");
    ASSERT_NE(phrases, nullptr);
    engine::Widget* firstPhrase = phrases->findByName("Panel_CommLagItem");
    ASSERT_TRUE(shown(firstPhrase));
    const std::string phrase = textOf(firstPhrase->findByName("Label_CommLagTxt"));
    ASSERT_FALSE(phrase.empty());
    pass(0.3f);
    turnedShot(fmt::format("flow_chat_panel_{}x{}", GetParam().width, GetParam().height));
    tapNode(firstPhrase);
    auto line = other.heard(std::chrono::seconds(5));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->second, gbk(phrase));
    ASSERT_TRUE(until([&] { return shown(chat.GetChatLabelPosByChair(0)); }));
    EXPECT_EQ(textOf(chat.GetChatLabelPosByChair(0)), phrase);

    // The other player's line shows in the bubble at his seat, the right one.
    other.say(gbk("快点出牌吧"));
    ASSERT_TRUE(until([&] { return shown(chat.GetChatLabelPosByChair(1)); }));
    EXPECT_EQ(textOf(chat.GetChatLabelPosByChair(1)), "快点出牌吧");
    pass(0.5f);
    turnedShot(fmt::format("flow_chat_lines_{}x{}", GetParam().width, GetParam().height));

    // An expression, once the five seconds between lines are over: it goes out as "$07" and arrives as "!07".
    pass(5.0f);
    EXPECT_FALSE(shown(chat.GetChatMsgFrameByChair(0))) << "the bubble goes after five seconds";
    openChat();
    tapWidget("Button_biaoqing");
    EXPECT_TRUE(shown(widget("Panel_express")));
    EXPECT_FALSE(shown(widget("Panel_changyongyu")));
    engine::Widget* expressions = widget("ListView_express");
    ASSERT_NE(expressions, nullptr);
    tapNode(expressions->findByName("e07.png"));
    line = other.heard(std::chrono::seconds(5));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->second, "!07");
    ASSERT_TRUE(until([&] { return shown(chat.GetChatExpressPosByChair(0)); }));
    other.say("$12");
    ASSERT_TRUE(until([&] { return shown(chat.GetChatExpressPosByChair(1)); }));
    auto* face = dynamic_cast<engine::ImageView*>(chat.GetChatExpressPosByChair(1));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pictureName(), "e12.png");
    pass(0.5f);
    turnedShot(fmt::format("flow_chat_expressions_{}x{}", GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Phones, TableChat, ::testing::Values(engine::Size{720, 1280}, engine::Size{1080, 2340}),
                         [](const ::testing::TestParamInfo<engine::Size>& param) {
                             return fmt::format("{}x{}", param.param.width, param.param.height);
                         });

// An onlooker ----------------------------------------------------------------------------------------------------

TEST_F(FlowTest, AnOnlookerSeesTheHandsHeMaySeeAndCannotPlay) {
    // A short wall, so that the hand ends on an empty wall after two rounds.
    startServerWith({wallOf(kFarHand, {2, 31, 33, 35, 5, 31, 33, 35}, {})});
    ASSERT_NO_FATAL_FAILURE(logInToRoom());
    CGameApp& app = *CGameApp::Inst();
    unsigned freeChair = 0;
    for (const Varnesk::stGameUser* user : app.GetTableInfo(0)->vecUsers)
        if (user->byChairID == freeChair) ++freeChair;
    {
        // Another player starts the hand and drops out; the server plays his seat from then on.
        WirePlayer seated(server->ports(), "seatedplayer");
        seated.enterRoom(kRoom);
        seated.sit(0, static_cast<std::uint8_t>(freeChair));
        seated.raiseHand();
        ASSERT_TRUE(seated.game.receives(MsgId::GC_GAME_START, std::chrono::seconds(5)));
    }

    // The player asks for the taken chair of the running hand: he watches it, as the room sends him.
    ASSERT_EQ(askForChair(0, freeChair), 1);
    EXPECT_TRUE(app.getbVisitor());
    app.bBrokenGame = true;
    app.EnterGame();
    ASSERT_TRUE(until([&] { return scene() != nullptr && applink::msgProcReady(); }));
    ASSERT_TRUE(until([&] { return table().tilesInfo[0].vecHand.size() >= 13; }));
    pass(1.0f);
    EXPECT_TRUE(shown(widget("Panel_layVisitor")));
    EXPECT_FALSE(shown(widget("Panel_Bianlan"))) << "an onlooker has no side bar";
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(table().tilesInfo[seat].vecHand, Tiles(table().tilesInfo[seat].vecHand.size(), 0))
            << "every concealed tile is hidden from him: " << seat;

    // He sees the play go on and is offered nothing; a tap on a tile sends nothing.
    bool everOffered = false;
    ASSERT_TRUE(until(
        [&] {
            everOffered = everOffered || table().getbOping() || !scene()->VisibleOpButtonTags().empty();
            return table().tilesInfo[0].vecRiver.size() + table().tilesInfo[1].vecRiver.size() >= 2;
        },
        60 * 30));
    pass(1.5f);
    for (int seat = 0; seat < 4; ++seat) {
        int riverShown = 0;
        for (int i = 0; i < 30; ++i)
            riverShown += tile(CMainGameScene::kRiverTagBase + 100 * seat + i) != nullptr ? 1 : 0;
        EXPECT_EQ(riverShown, static_cast<int>(table().tilesInfo[seat].vecRiver.size())) << seat;
    }
    turnedShot("flow_onlooker");
    if (engine::Node* own = tile(0)) tapNode(own);
    EXPECT_FALSE(everOffered);
    EXPECT_FALSE(table().getbOping());

    // The hand ends on the empty wall: the onlooker goes to the room at once, without a result panel.
    ASSERT_TRUE(until([&] { return dynamic_cast<CRoomScene*>(running()) != nullptr; }, 60 * 90)) << seatsText();
    EXPECT_FALSE(everOffered);
}

}  // namespace
}  // namespace tabletest
