// Hands played through the game server: what a seat hears when a hand starts, two players sharing a table and
// its chat, a win settled into the stored balance, a dropped player returning to his hand, and one who comes back
// only after his hand's end was announced.

#include <algorithm>
#include <atomic>
#include <thread>

#include "account_store.h"
#include "hand_rules.h"
#include "protocol/mahj_records.h"
#include "server_fixture.h"

namespace devserver_test {
namespace {

using devserver::Outgoing;
using devserver::readField;
using Tiles = std::vector<std::int8_t>;

constexpr std::int8_t kRoom = 1;
// Thirteen tiles, one for each round of the deal. Three seats get this same hand, and no two of
// its tiles would make a run of neighbours.
const Tiles kQuiet = {2, 5, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37};
// Four runs, 1-2-3, 4-5-6, 7-8-9 and 11-12-13, and a single 35. Drawing another 35 makes the pair
// and completes the hand.
const Tiles kWinning = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35};

/// A wall that deals the first hand to the banker, then the quiet hands, then draws these tiles.
Tiles wallOf(const Tiles& banker, const Tiles& draws) {
    Tiles wall;
    // The wall is dealt one tile a seat in turn, so the hands are interleaved: entry 0 is the
    // banker's, entries 1 to 3 the others'. Thirteen rounds of four fill 52 entries, and the first
    // draw is entry 52. The banker's hand must have at least thirteen tiles.
    for (std::size_t round = 0; round < 13; ++round) {
        wall.push_back(banker[round]);
        for (int other = 0; other < 3; ++other)
            wall.push_back(kQuiet[round]);
    }
    wall.insert(wall.end(), draws.begin(), draws.end());
    // Spare tiles keep the wall from running out early. The 36 is in neither of the hands above.
    for (int i = 0; i < 30; ++i)
        wall.push_back(36);
    return wall;
}

// What a seat may do now. An answer sends the serial back along with the chosen operation.
struct Offer {
    std::uint8_t tile = 0;
    std::uint32_t mask = 0;
    std::uint32_t serial = 0;
};

// Reads the fields in the order they are sent. Without an offer all of them stay 0, which the
// callers' checks of the mask don't accept.
Offer offerOf(WireTestClient& client) {
    Offer offer;
    if (auto message = client.waitFor(MsgId::GC_MAHJ_OP_REQ)) {
        readField(*message, offer.tile);
        readField(*message, offer.mask);
        readField(*message, offer.serial);
    }
    return offer;
}

class HandPlayTest : public ServerTest {
protected:
    // Starts the server with this wall fixed, so hands and draws are known in advance.
    void play(const Tiles& wall) {
        devserver::ServerOptions settings = options();
        settings.walls = {wall};
        startServer(settings);
    }
    /// Quick-seats the player at the first table, with three computer players; his chair.
    int quickSeat(WireTestClient& game) {
        game.send(Outgoing(MsgId::CG_SHORTCUT_GAME_REQ));
        auto ack = game.waitFor(MsgId::GC_ENTER_TABLE_ACK);
        std::int32_t result = -1;
        std::int32_t table = -1;
        std::int32_t chair = -1;
        if (ack) {
            // The chair is the third field, so the result and the table have to be read first. It
            // is -1 when no answer came.
            readField(*ack, result);
            readField(*ack, table);
            readField(*ack, chair);
        }
        EXPECT_EQ(result, 0);
        return chair;
    }
};

// Checks the order of the opening messages, then the pause for the deal, the first draw and the
// first discard.
TEST_F(HandPlayTest, AHandStartsInTheOrderTheClientExpects) {
    play(wallOf(kQuiet, {36}));
    WireTestClient game;
    playerInRoom(game, "mona", kRoom);
    ASSERT_TRUE(game.receives(MsgId::GC_TASK_TASKINFOLIST, kPatience));  // the task list comes with the login
    const int chair = quickSeat(game);
    game.waitFor(MsgId::GC_TABLE_USERLIST);
    game.send(Outgoing(MsgId::CG_HANDUP_REQ));
    ASSERT_TRUE(game.receives(MsgId::GC_HANDUP, kPatience));
    const auto ids = game.idsReceived(7);
    const std::vector<std::uint16_t> expected = {13040, 21032, 21028, 21027, 21027, 21027, 21027};
    // Stops the test when fewer came, since the next line takes a range of seven.
    ASSERT_GE(ids.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint16_t>(ids.begin(), ids.begin() + 7), expected);
    EXPECT_FALSE(game.receives(MsgId::GC_MAHJ_DRAWN, std::chrono::milliseconds(1500)));  // the deal plays first

    auto drawn = game.waitFor(MsgId::GC_MAHJ_DRAWN);
    ASSERT_TRUE(drawn);
    // 255 is no chair, so a field that was not read can't pass for the right one.
    std::uint8_t drawer = 255;
    std::uint8_t tile = 0;
    readField(*drawn, drawer);
    readField(*drawn, tile);
    EXPECT_EQ(drawer, chair);  // the real player deals first
    // The first of the given draws, right after the 52 dealt tiles.
    EXPECT_EQ(tile, 36);
    const Offer offer = offerOf(game);
    // Discarding is the only choice offered; the answer below sends the same 1 as its operation.
    EXPECT_EQ(offer.mask, 1U);

    // A discard is announced to him with the seat's new tiles.
    game.send(Outgoing(MsgId::CG_MAHJ_OP_ACK).add(std::uint8_t{36}).add(1).add(offer.serial));
    auto notice = game.waitFor(MsgId::GC_MAHJ_OP_NOTICE);
    ASSERT_TRUE(notice);
    std::uint8_t who = 255;
    readField(*notice, who);
    EXPECT_EQ(who, chair);
}

// The wall is left to the server here, since only the seating, the chat and the start are looked
// at.
TEST_F(HandPlayTest, TwoPlayersShareATableAndItsChat) {
    startServer();
    WireTestClient first;
    WireTestClient second;
    playerInRoom(first, "nora", kRoom);
    playerInRoom(second, "omar", kRoom);
    // A table with two free chairs, from the end of the room.
    std::int32_t seatedTable = -1;
    // Goes down from table 29 to 1 until both players get a seat at the same one. The results are
    // reset for each table, so one player's success at an earlier table can't be combined with the
    // other's at a later one.
    for (std::uint8_t table = 29; table > 0 && seatedTable < 0; --table) {
        std::int32_t results[2] = {-1, -1};
        WireTestClient* players[2] = {&first, &second};
        for (int i = 0; i < 2; ++i) {
            players[i]->send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(table).add(static_cast<std::uint8_t>(i)));
            if (auto ack = players[i]->waitFor(MsgId::GC_ENTER_TABLE_ACK)) readField(*ack, results[i]);
        }
        if (results[0] == 0 && results[1] == 0) seatedTable = table;
    }
    ASSERT_GE(seatedTable, 0);

    first.send(Outgoing(MsgId::CG_CHAT).add(first.userId).add(0U).add(std::string("$07")).add(0xFFFFFFU));
    auto line = second.waitFor(MsgId::GC_CHAT);
    ASSERT_TRUE(line);
    std::uint32_t sender = 0;
    std::uint32_t unused = 0;
    std::string text;
    readField(*line, sender);
    readField(*line, unused);
    readField(*line, text);
    EXPECT_EQ(sender, first.userId);
    // The server passes the text on with its leading "$" turned into "!".
    EXPECT_EQ(text, "!07");

    first.send(Outgoing(MsgId::CG_HANDUP_REQ));
    EXPECT_FALSE(first.receives(MsgId::GC_GAME_START, std::chrono::milliseconds(300)));  // he waits for the other
    second.send(Outgoing(MsgId::CG_HANDUP_REQ));
    EXPECT_TRUE(first.receives(MsgId::GC_GAME_START, kPatience));
    EXPECT_TRUE(second.receives(MsgId::GC_GAME_START, kPatience));
}

// Plays a hand that wins on the first draw and follows the score into the database.
TEST_F(HandPlayTest, AWinReachesTheStoredBalance) {
    play(wallOf(kWinning, {35}));
    WireTestClient game;
    const Varnesk::LC_LOGIN_ACK ack = playerInRoom(game, "pete", kRoom);
    const int chair = quickSeat(game);
    game.send(Outgoing(MsgId::CG_HANDUP_REQ));
    const Offer offer = offerOf(game);
    // 0x802 is 0x800 and 0x2 together, so two operations are on offer. The answer picks 0x800
    // alone, which wins, and repeats the offer's tile of 255 and its serial.
    ASSERT_EQ(offer.mask, 0x802U);
    ASSERT_EQ(offer.tile, 255);
    game.send(Outgoing(MsgId::CG_MAHJ_OP_ACK).add(std::uint8_t{255}).add(0x800).add(offer.serial));
    auto message = game.waitFor(MsgId::SC_MAHJ_RESULT);
    ASSERT_TRUE(message);
    Varnesk::SC_MAHJ_RESULT result;
    readField(*message, result);
    EXPECT_EQ(result.byWinChair, chair);
    std::int32_t total = 0;
    std::int32_t own = 0;
    for (const Varnesk::stResult& line : result.vecResults) {
        total += line.nScore;
        if (line.byChairID == chair) own = line.nScore;
    }
    // What the winner gets is what the others lose, so the lines add up to nothing.
    EXPECT_EQ(total, 0);
    EXPECT_GT(own, 0);
    ASSERT_TRUE(game.receives(MsgId::GC_UPDATE_USERINFO, kPatience));

    std::string error;
    // Opens the stored data separately from the running server, so the balance read is the one
    // saved. The message awaited just before marks the point from which it is expected there.
    const auto store = devserver::AccountStore::open(m_data, error);
    ASSERT_TRUE(store) << error;
    const auto account = store->findById(ack.nUserID);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->gold, devserver::AccountStore::kStartingGold + own);

    // Playing again at once starts the next hand.
    ASSERT_TRUE(game.receives(MsgId::GC_GAME_START, kPatience));
    game.send(Outgoing(MsgId::CG_HANDUP_REQ));
    EXPECT_TRUE(game.receives(MsgId::GC_GAME_START, kPatience));
}

TEST_F(HandPlayTest, ADroppedPlayerReturnsToHisHand) {
    play(wallOf(kQuiet, {36}));
    // The client lives only inside the lambda, so returning drops the connection, while the
    // login's answer is kept for coming back. EXPECT is used in it because ASSERT can't return
    // from a function with a result.
    const Varnesk::LC_LOGIN_ACK ack = [&] {
        WireTestClient game;
        Varnesk::LC_LOGIN_ACK login = playerInRoom(game, "rita", kRoom);
        quickSeat(game);
        game.send(Outgoing(MsgId::CG_HANDUP_REQ));
        EXPECT_TRUE(game.receives(MsgId::GC_GAME_START, kPatience));
        return login;
    }();  // the connection closes here

    WireTestClient again;
    ASSERT_EQ(enterRoom(again, ack, kRoom), 0);
    std::int32_t result = -1;
    // The new client has asked for no table: the seat is given back on entering the room.
    if (auto seated = again.waitFor(MsgId::GC_ENTER_TABLE_ACK)) readField(*seated, result);
    EXPECT_EQ(result, 0);
    auto snapshot = again.waitFor(MsgId::SC_MAHJ_INITDATA);
    ASSERT_TRUE(snapshot);
    Varnesk::SC_MAHJ_INITDATA data;
    readField(*snapshot, data);
    ASSERT_EQ(data.vecSeats.size(), 4U);
    // A hidden tile is sent as 0, so a seat with any other value is one whose hand can be seen.
    const auto own = std::count_if(data.vecSeats.begin(), data.vecSeats.end(), [](const auto& seat) {
        return std::any_of(seat.vecHandTiles.begin(), seat.vecHandTiles.end(), [](std::int8_t t) { return t != 0; });
    });
    EXPECT_EQ(own, 1);  // his own tiles, the others hidden

    // He asks again, as the client does on return to the foreground.
    again.send(Outgoing(MsgId::CG_GET_GAMING_NEWEST_REQ));
    EXPECT_TRUE(again.receives(MsgId::SC_MAHJ_INITDATA, kPatience));
}

// Between the win notice and its settling a returning player has no hand to rejoin, yet the score
// is still his. The test stops the tables' clock in that gap and brings him back.
TEST_F(HandPlayTest, APlayerBackAfterTheWinNoticeStandsInTheRoomAndIsStillSettled) {
    // The tables play by this clock, so the result can be held back between the win notice and its settling.
    std::atomic<std::int64_t> now{0};
    devserver::ServerOptions settings = options();
    settings.walls = {wallOf(kWinning, {35})};
    // The server reads the time from this variable, atomic because the test moves it while the
    // server runs.
    settings.clock = [&now] { return std::chrono::milliseconds(now.load()); };
    startServer(settings);

    WireTestClient watcher;
    playerInRoom(watcher, "wendy", kRoom);
    const Varnesk::LC_LOGIN_ACK ack = [&] {
        WireTestClient game;
        Varnesk::LC_LOGIN_ACK login = playerInRoom(game, "vince", kRoom);
        // Two real players at a table of their own: he sits first and so deals, and wins on his first draw.
        constexpr std::uint8_t kTable = 29;
        // The order of the pairs matters: "vince" sits first, at chair 0, and so becomes the
        // banker with the winning hand.
        for (auto [client, chair] : {std::pair{&game, 0}, std::pair{&watcher, 1}}) {
            client->send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(kTable).add(static_cast<std::uint8_t>(chair)));
            std::int32_t result = -1;
            if (auto seated = client->waitFor(MsgId::GC_ENTER_TABLE_ACK)) readField(*seated, result);
            EXPECT_EQ(result, 0);
        }
        game.send(Outgoing(MsgId::CG_HANDUP_REQ));
        watcher.send(Outgoing(MsgId::CG_HANDUP_REQ));
        EXPECT_TRUE(game.receives(MsgId::GC_GAME_START, kPatience));
        return login;
    }();  // he drops out; his seat is played for him

    // Until the win is announced; the clock then stands still, so its result stays on the way.
    bool announced = false;
    // Each step moves the tables on by 100 ms and gives the server a little real time to act.
    // Small steps keep the clock from jumping past the settling as well; 200 of them allow 20
    // seconds of play.
    for (int step = 0; step < 200 && !announced; ++step) {
        now += 100;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Takes all the notices waiting, and the win stays noted even if others follow it. The
        // short wait ends the loop when none is left.
        while (auto notice = watcher.waitFor(MsgId::GC_MAHJ_OP_NOTICE, std::chrono::milliseconds(10))) {
            std::uint8_t chair = 0;
            std::uint8_t tile = 0;
            std::int32_t op = 0;
            readField(*notice, chair);
            readField(*notice, tile);
            readField(*notice, op);
            announced = announced || op == devserver::Op_Win;
        }
    }
    ASSERT_TRUE(announced);

    WireTestClient again;
    ASSERT_EQ(enterRoom(again, ack, kRoom), 0);
    EXPECT_FALSE(again.receives(MsgId::GC_ENTER_TABLE_ACK, std::chrono::milliseconds(300)))
        << "no seat at an ended hand";
    // The wait before this one already gave a snapshot time to arrive, so a short look is enough.
    EXPECT_FALSE(again.receives(MsgId::SC_MAHJ_INITDATA, std::chrono::milliseconds(10)));
    std::uint32_t left = 0;
    if (auto leave = watcher.waitFor(MsgId::GC_LEAVE_TABLE)) readField(*leave, left);
    EXPECT_EQ(left, ack.nUserID) << "the table hears that his chair is free";

    // Enough for the held result to fall due.
    now += 2000;
    auto message = watcher.waitFor(MsgId::SC_MAHJ_RESULT);
    ASSERT_TRUE(message);
    Varnesk::SC_MAHJ_RESULT result;
    readField(*message, result);
    // The chair was given up, but the result still names it and the score goes to the account that
    // played there.
    EXPECT_EQ(result.byWinChair, 0);
    std::int32_t own = 0;
    for (const Varnesk::stResult& line : result.vecResults)
        if (line.byChairID == 0) own = line.nScore;
    ASSERT_GT(own, 0);
    EXPECT_TRUE(again.receives(MsgId::GC_UPDATE_USERINFO, kPatience)) << "the room hears his new balance";
    std::string error;
    const auto store = devserver::AccountStore::open(m_data, error);
    ASSERT_TRUE(store) << error;
    const auto account = store->findById(ack.nUserID);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->gold, devserver::AccountStore::kStartingGold + own);
}

// Someone who enters a table in play at a taken chair becomes an onlooker: he follows the hand but
// sees no tile and is asked for nothing.
TEST_F(HandPlayTest, AnOnlookerWatchesTheHandWithEveryHandHidden) {
    play(wallOf(kQuiet, {36}));
    WireTestClient player;
    playerInRoom(player, "sven", kRoom);
    const int chair = quickSeat(player);
    player.send(Outgoing(MsgId::CG_HANDUP_REQ));
    ASSERT_TRUE(player.receives(MsgId::GC_GAME_START, kPatience));

    WireTestClient onlooker;
    playerInRoom(onlooker, "tina", kRoom);
    // Table 0 is where quickSeat() put the player, and the chair is his own. The answer is 1 here,
    // not the 0 of a real seat.
    onlooker.send(Outgoing(MsgId::CG_ENTER_TABLE_REQ).add(std::uint8_t{0}).add(static_cast<std::uint8_t>(chair)));
    std::int32_t result = -1;
    if (auto ack = onlooker.waitFor(MsgId::GC_ENTER_TABLE_ACK)) readField(*ack, result);
    EXPECT_EQ(result, 1);
    auto snapshot = onlooker.waitFor(MsgId::SC_MAHJ_INITDATA);
    ASSERT_TRUE(snapshot);
    Varnesk::SC_MAHJ_INITDATA data;
    readField(*snapshot, data);
    // The number of tiles in each hand is still sent, but every value is 0.
    for (const Varnesk::SC_MAHJ_TITE_UP& seat : data.vecSeats)
        EXPECT_EQ(seat.vecHandTiles, Tiles(seat.vecHandTiles.size(), 0));

    auto drawn = onlooker.waitFor(MsgId::GC_MAHJ_DRAWN);
    ASSERT_TRUE(drawn);
    std::uint8_t drawer = 255;
    // Starts at 255 because 0 is the expected value; a tile that was never read would otherwise
    // pass as hidden.
    std::uint8_t tile = 255;
    readField(*drawn, drawer);
    readField(*drawn, tile);
    EXPECT_EQ(drawer, chair);
    EXPECT_EQ(tile, 0);
    // The player gets an offer after his draw, and it must not reach the onlooker.
    EXPECT_FALSE(onlooker.receives(MsgId::GC_MAHJ_OP_REQ, std::chrono::milliseconds(200)));
}

}  // namespace
}  // namespace devserver_test
