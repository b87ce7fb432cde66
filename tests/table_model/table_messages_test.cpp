/*
 * Packs message bodies by hand, passes them to the game message handler and checks what arrives in
 * the table model and which events are heard. The fixture seats the player at server chair 1 and
 * records event names and the last seat or bet payload, so a test can follow a message from raw
 * bytes to stored state. Two tests skip the handler and stream a record in and out to compare its
 * bytes. The model is a singleton shared by handler and tests, so it is destroyed after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "core_app/body_writer.h"
#include "engine/base/object.h"
#include "protocol/mahj_records.h"
#include "protocol/msg_catalogue.h"
#include "table/model/game_data.h"
#include "table/model/game_msg.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

// Any chair but 0 shows whether a chair was converted: seen from 1, server chairs 1, 2, 3, 0
// become the seats self, right, opposite, left.
constexpr std::int16_t kOwnServerChair = 1;

/// A byte list: an i16 count and the bytes.
body::Writer& bytes(body::Writer& w, std::initializer_list<int> list) {
    // The count goes first as two bytes, so an empty list still writes 0, 0.
    w.i16(static_cast<std::int16_t>(list.size()));
    // Each int is cut to one byte, so 255 goes out as 0xff and comes back as -1 in a list of
    // signed tiles.
    for (int b : list)
        w.u8(static_cast<std::uint8_t>(b));
    return w;
}

// Listens to the table's events for the length of one test and sends bodies through the real
// handler.
class TableMessages : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before a message that names a chair is handled, because the seat is worked
        // out relative to it.
        app.nChairID = kOwnServerChair;
        app.bBrokenGame = false;
        for (EEvent event : {llEvt_ShowBet, llEvt_ShowBanker, llEvt_UpdateTiles, llEvt_DrawCard, llEvt_OnMajhOpReq,
                             llEvt_OnMajhOpNotice, llEvt_OnGameResult, llEvt_OnBaoTile, llEvt_OnConnectFromBroken}) {
            // The loop variable is captured by value, since the listener runs long after the loop
            // has ended. The handle is kept so that TearDown can remove it.
            handles.push_back(app.ListenEvent(event, [this, event](engine::CustomEvent* e) {
                heard.push_back(e->name());
                // Seat and bet payloads are read here: they live only while the event is dispatched.
                if (event == llEvt_ShowBet) payload = *static_cast<std::int32_t*>(e->data());
                // The payload's width depends on the event: a bet is four bytes, a seat one.
                // Casting to the wrong type would read other bytes than were sent.
                if (event == llEvt_ShowBanker || event == llEvt_UpdateTiles || event == llEvt_DrawCard)
                    payload = *static_cast<std::int8_t*>(e->data());
            }));
        }
    }
    void TearDown() override {
        // The listeners hold this fixture's address, so they must go before it does.
        for (auto handle : handles)
            app.RemoveListen(handle);
        // The reference data points to this instance and must not be used after this line. The
        // next test's fixture calls GetInst again.
        CGameData::DestroyInst();
        engine::FramePool::drain();
    }

    // Takes the body by const reference, so one writer can be sent more than once. The pack is
    // local: a test that wants to see what was left unread has to build its own.
    void handle(MsgId id, const body::Writer& w) {
        Pack pack = w.pack(ToWire(id));
        CGameMsg::GetInst()->GameMsgHandler(pack);
    }

    CGameApp& app = *CGameApp::Inst();
    CGameData& data = *CGameData::GetInst();
    std::vector<std::uint64_t> handles;
    std::vector<std::string> heard;
    // Neither a seat nor a bet used here, so a payload check cannot pass before an event has come.
    int payload = -100;
};

/// One seat's tiles: chair, hand, melds with a wind set and an addition in tile and count pairs, river, chicks.
body::Writer seatTiles(int chair) {
    body::Writer w;
    w.u8(static_cast<std::uint8_t>(chair));
    bytes(w, {0, 0, 0, 0});
    // Four pairs and a closing 255 with no partner, nine bytes in all.
    bytes(w, {31, 54, 32, 54, 33, 54, 34, 55, 255});
    bytes(w, {9, 35});
    bytes(w, {21, 21});
    return w;
}

TEST_F(TableMessages, SeatTilesRecordReadsFieldByFieldAndWritesTheSameBytes) {
    const body::Writer w = seatTiles(3);
    Pack pack = w.pack(ToWire(MsgId::SC_MAHJ_TITE_UP));
    Varnesk::SC_MAHJ_TITE_UP record;
    // Reading follows the order of writing; a field taken out of turn would treat a tile as a
    // count and shift all that follows.
    pack.buffer >> record;
    EXPECT_EQ(record.byChairID, 3);
    EXPECT_EQ(record.vecHandTiles, (MjTiles{0, 0, 0, 0}));
    EXPECT_EQ(record.vecMeldTiles, (MjTiles{31, 54, 32, 54, 33, 54, 34, 55, -1}));
    EXPECT_EQ(record.vecRiverTiles, (MjTiles{9, 35}));
    EXPECT_EQ(record.vecChickTiles, (MjTiles{21, 21}));

    CBuffer out;
    out << record;
    // Comparing the whole body also covers the counts and the closing byte: 1 + 6 + 11 + 4 + 4 =
    // 26 bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(out.Data(), out.Data() + out.UnreadLength()), w.bytes);
}

TEST_F(TableMessages, TileUpdateReplacesTheSeatsListsAndNamesTheSeat) {
    // An old river of another length shows a replacement: appending would leave five tiles, not
    // two.
    data.tilesInfo[Chair_Opposite].vecRiver = {1, 2, 3};
    handle(MsgId::SC_MAHJ_TITE_UP, seatTiles(3));  // server chair 3 is opposite to chair 1
    const CGameData::STilesInfo& seat = data.tilesInfo[Chair_Opposite];
    EXPECT_EQ(seat.vecHand.size(), 4u);
    EXPECT_EQ(seat.vecMelds, (MjTiles{31, 54, 32, 54, 33, 54, 34, 55, -1}));
    EXPECT_EQ(seat.vecRiver, (MjTiles{9, 35}));
    EXPECT_EQ(seat.vecChick, (MjTiles{21, 21}));
    EXPECT_EQ(heard, (std::vector<std::string>{"llEvt_UpdateTiles"}));
    // The event carries the client seat 2, not the server chair 3 from the message.
    EXPECT_EQ(payload, Chair_Opposite);
}

TEST_F(TableMessages, OperationRequestAndNotice) {
    body::Writer request;
    request.u8(23).u32(0x2822).u32(77);
    handle(MsgId::GC_MAHJ_OP_REQ, request);
    EXPECT_EQ(data.byOpReqTile, 23);
    EXPECT_EQ(data.nOpReqMask, 0x2822u);
    EXPECT_EQ(data.nOpReqValue, 77u);

    body::Writer notice;
    notice.u8(0).u8(43).i32(0x200);
    handle(MsgId::GC_MAHJ_OP_NOTICE, notice);
    // Server chair 0 seen from chair 1 is -1, which wraps to seat 3, the left one.
    EXPECT_EQ(data.byOpNoticeChair, Chair_Left);
    EXPECT_EQ(data.byOpNoticeTile, 43);
    EXPECT_EQ(data.nOpNoticeOp, 0x200);

    // A short notice leaves the rest as "nothing".
    body::Writer shortNotice;
    // Only the chair is sent. The notice before left 43 and 0x200 in the model, so the checks show
    // that missing fields overwrite old values with 255 and 0.
    shortNotice.u8(1);
    handle(MsgId::GC_MAHJ_OP_NOTICE, shortNotice);
    EXPECT_EQ(data.byOpNoticeChair, Chair_Self);
    EXPECT_EQ(data.byOpNoticeTile, 255);
    EXPECT_EQ(data.nOpNoticeOp, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"llEvt_OnMajhOpReq", "llEvt_OnMajhOpNotice", "llEvt_OnMajhOpNotice"}));
}

TEST_F(TableMessages, DrawDiceBetAndBaoTile) {
    body::Writer draw;
    draw.u8(1).u8(27).u8(3).u32(61);
    handle(MsgId::GC_MAHJ_DRAWN, draw);
    // Checked right after the message, as the next seat or bet event overwrites payload.
    EXPECT_EQ(payload, Chair_Self);
    EXPECT_EQ(data.drawInfo[Chair_Self].byTile, 27);
    EXPECT_EQ(data.drawInfo[Chair_Self].byFlag, 3);
    EXPECT_EQ(data.drawInfo[Chair_Self].nWallCount, 61u);

    body::Writer dice;
    dice.u8(2).u32(3).u32(5);
    handle(MsgId::GC_MAHJ_DICE, dice);
    // The dice message is announced as llEvt_ShowBanker with the seat of its chair: 2 seen from 1
    // is the right one.
    EXPECT_EQ(payload, Chair_Right);

    body::Writer bet;
    bet.i32(500);
    handle(MsgId::GC_MAHJ_SHOWBET, bet);
    EXPECT_EQ(payload, 500);

    body::Writer bao;
    bao.u8(19).u32(0).u32(0);
    handle(MsgId::GC_MAHJ_BAOTILE, bao);
    EXPECT_EQ(data.byBaoTile, 19);

    body::Writer timer;
    timer.u32(1).u32(2).u8(3);
    handle(MsgId::GC_GET_TIMER, timer);
    // Five messages but four names: the timer message raises none of the events listened to.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"llEvt_DrawCard", "llEvt_ShowBanker", "llEvt_ShowBet", "llEvt_OnBaoTile"}));
}

/// A result: winner, an unused byte list, the tile lists, a byte, and one 29-byte line per seat.
body::Writer result(int winner, std::int32_t winnerFlags, int firstChair = 2) {
    body::Writer w;
    w.u8(static_cast<std::uint8_t>(winner));
    bytes(w, {7});
    // A list of lists: the outer count, then each inner list with its own count.
    w.i16(2);
    bytes(w, {1, 2, 3, 255});
    bytes(w, {5});
    w.u8(9);
    w.i16(2);
    // One byte for the chair and seven i32 make 1 + 7 * 4 = 29 bytes.
    w.u8(static_cast<std::uint8_t>(firstChair)).i32(120).i32(winnerFlags).i32(1).i32(2).i32(0).i32(0).i32(3);
    // The loser's flags stay 0x10 whatever the caller passes, so tests can tell whose line was
    // looked at.
    w.u8(0).i32(-120).i32(0x10).i32(0).i32(0).i32(0).i32(0).i32(0);
    return w;
}

TEST_F(TableMessages, ResultRecordHasItsLinesOf29Bytes) {
    const body::Writer w = result(2, 0x10);
    Pack pack = w.pack(ToWire(MsgId::SC_MAHJ_RESULT));
    Varnesk::SC_MAHJ_RESULT record;
    pack.buffer >> record;
    EXPECT_EQ(record.vecParam2, (MjTiles{7}));
    ASSERT_EQ(record.vecResults.size(), 2u);
    EXPECT_EQ(record.vecResults[1].nFlags, 0x10);

    CBuffer line;
    // A single line is streamed without a count, so its length is the bare size of the line.
    line << record.vecResults[0];
    EXPECT_EQ(line.UnreadLength(), 29);
    CBuffer out;
    out << record;
    EXPECT_EQ(std::vector<std::uint8_t>(out.Data(), out.Data() + out.UnreadLength()), w.bytes);
}

TEST_F(TableMessages, ResultStoresEveryLine) {
    data.tilesInfo[Chair_Self].vecHand = {1, 2, 3, 4, 5};
    // The top bit makes the value negative as an i32, while 0x10, the flag behind getPopBackTile,
    // remains set.
    const std::int32_t flags = static_cast<std::int32_t>(0x80000010u);
    handle(MsgId::SC_MAHJ_RESULT, result(2, flags));
    // Stored as the server chair, not turned into a seat.
    EXPECT_EQ(data.byWinChair, 2);
    EXPECT_EQ(data.vecResultTiles, (std::vector<MjTiles>{{1, 2, 3, -1}, {5}}));
    EXPECT_EQ(data.byResultParam, 9);
    ASSERT_EQ(data.vecResult.size(), 2u);
    const CGameData::stResult& winner = data.vecResult[0];
    EXPECT_EQ(winner.byChairID, 2);
    EXPECT_EQ(winner.nScore, 120);
    EXPECT_EQ(winner.llFlags, static_cast<std::int64_t>(flags));  // widened with its sign
    EXPECT_EQ(winner.nExposedKongs, 1);
    EXPECT_EQ(winner.nConcealedKongs, 2);
    EXPECT_EQ(winner.nWindKongs, 3);
    EXPECT_EQ(data.vecResult[1].nScore, -120);
    EXPECT_TRUE(data.getPopBackTile());
    EXPECT_TRUE(data.getbDisCard());  // five tiles: one to discard
    EXPECT_EQ(heard, (std::vector<std::string>{"llEvt_OnGameResult"}));
}

TEST_F(TableMessages, ResultWithoutWinnerOrFlagKeepsTheWinningTileInHand) {
    // Four tiles are 3 + 1, so there is none to discard, unlike the five in the test before.
    data.tilesInfo[Chair_Self].vecHand = {1, 2, 3, 4};
    handle(MsgId::SC_MAHJ_RESULT, result(255, 0x10));  // the loser's 0x10 is not the winner's
    EXPECT_FALSE(data.getPopBackTile());
    handle(MsgId::SC_MAHJ_RESULT, result(255, 0x10, 255));  // nor a line of no chair, when nobody won
    EXPECT_FALSE(data.getPopBackTile());
    // Now there is a winner with a line, but his flags lack 0x10.
    handle(MsgId::SC_MAHJ_RESULT, result(2, 0x20));
    EXPECT_FALSE(data.getPopBackTile());
    EXPECT_EQ(data.vecResult.size(), 2u);  // replaced, not appended
    EXPECT_FALSE(data.getbDisCard());
}

TEST_F(TableMessages, SnapshotUpdatesTheSeatsItCarries) {
    // Presets for what the snapshot leaves alone: the own chicks and the rivers of two seats that
    // it does not list.
    data.tilesInfo[Chair_Self].vecChick = {21};
    data.tilesInfo[Chair_Right].vecRiver = {4, 4};
    data.tilesInfo[Chair_Left].vecRiver = {6};

    body::Writer w;
    // The 0 after the bet is the banker's server chair, which becomes the left seat; 29 is
    // byTingBaoTile and the last 54 the wall count.
    w.i32(800).u8(0).u8(1).i32(2).u8(29).i32(3).i32(54);
    w.i16(2);
    w.u8(1);  // own chair: seat 0
    bytes(w, {1, 2, 3, 11, 12});
    bytes(w, {48, 21, 54, 35, 54, 36, 54, 255});
    bytes(w, {});
    // The list is still in the body and has to be read past, or the next seat would start at the
    // wrong byte.
    bytes(w, {21, 21, 21});  // the snapshot does not carry chicks
    w.u8(3);                 // seat 2
    bytes(w, {0, 0});
    bytes(w, {});
    bytes(w, {7});
    bytes(w, {});
    bytes(w, {3, 1});
    handle(MsgId::SC_MAHJ_INITDATA, w);

    EXPECT_TRUE(app.bBrokenGame);
    EXPECT_EQ(data.nBet, 800);
    EXPECT_EQ(data.byBankerChair, Chair_Left);
    EXPECT_EQ(data.byTingBaoTile, 29);
    EXPECT_EQ(data.nWallCount, 54);
    EXPECT_EQ(data.tilesInfo[Chair_Self].vecHand, (MjTiles{1, 2, 3, 11, 12}));
    EXPECT_EQ(data.tilesInfo[Chair_Self].vecMelds, (MjTiles{48, 21, 54, 35, 54, 36, 54, -1}));
    EXPECT_EQ(data.tilesInfo[Chair_Self].vecChick, (MjTiles{21}));
    EXPECT_EQ(data.tilesInfo[Chair_Opposite].vecRiver, (MjTiles{7}));
    EXPECT_EQ(data.tilesInfo[Chair_Right].vecRiver, (MjTiles{4, 4}));
    EXPECT_EQ(data.tilesInfo[Chair_Left].vecRiver, (MjTiles{6}));
    ASSERT_EQ(data.vecSnapshotTiles.size(), 2u);
    // The stored snapshot and the list of ting chairs keep server chairs; only tilesInfo is
    // indexed by seat.
    EXPECT_EQ(data.vecSnapshotTiles[1].nChairID, 3);
    EXPECT_TRUE(data.vecSnapshotTiles[0].vecChick.empty());
    EXPECT_EQ(data.vecTingChairs, (std::vector<std::uint8_t>{3, 1}));
    // The own hand came with five tiles, 3 + 2, so a discard is due.
    EXPECT_TRUE(data.getbDisCard());
    EXPECT_EQ(heard, (std::vector<std::string>{"llEvt_OnConnectFromBroken"}));
}

TEST_F(TableMessages, ShortSnapshotKeepsItsPresets) {
    body::Writer w;
    // The body ends after the bet, so the later fields show their start values 255, -1 and empty.
    w.i32(5);
    handle(MsgId::SC_MAHJ_INITDATA, w);
    EXPECT_EQ(data.nBet, 5);
    EXPECT_EQ(data.byTingBaoTile, 255);
    EXPECT_EQ(data.nWallCount, -1);
    EXPECT_TRUE(data.vecTingChairs.empty());
    EXPECT_FALSE(data.getbDisCard());
}

TEST_F(TableMessages, DisconnectedTableDropsEveryMessageUnread) {
    std::vector<int> serials;
    data.SetOpSender([&](char, int, int serial) { serials.push_back(serial); });
    body::Writer first;
    first.u8(5).u32(0x22).u32(40);
    handle(MsgId::GC_MAHJ_OP_REQ, first);

    data.setDiscntState(true);
    body::Writer second;
    second.u8(6).u32(0x22).u32(41);
    // Packed here and not through handle, so that the unread bytes can be counted: 1 + 4 + 4 = 9,
    // nothing taken.
    Pack pack = second.pack(ToWire(MsgId::GC_MAHJ_OP_REQ));
    CGameMsg::GetInst()->GameMsgHandler(pack);
    EXPECT_EQ(pack.buffer.UnreadLength(), 9);
    handle(MsgId::SC_MAHJ_TITE_UP, seatTiles(1));
    EXPECT_TRUE(data.tilesInfo[Chair_Self].vecHand.empty());
    data.DealGiveUpOp();
    // The answer carries serial 40 of the first request; 41 would mean that the dropped one had
    // been stored.
    EXPECT_EQ(serials, (std::vector<int>{40}));
    EXPECT_EQ(heard, (std::vector<std::string>{"llEvt_OnMajhOpReq"}));

    // Once set up again the table takes messages.
    data.setDiscntState(false);
    handle(MsgId::GC_MAHJ_OP_REQ, second);
    EXPECT_EQ(data.nOpReqValue, 41u);
}

TEST_F(TableMessages, UnknownIdsAreIgnored) {
    body::Writer w;
    w.u8(1).u32(0x22).u32(40);
    // The body has the layout of an operation request, so if the id were taken for one,
    // nOpReqValue would become 40.
    Pack pack = w.pack(21033);
    CGameMsg::GetInst()->GameMsgHandler(pack);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(data.nOpReqValue, 0u);
}

}  // namespace
