// The match state fed with the game server's replies: the two state machines, what a reply for another server
// leaves alone, the award texts and the player's place in the live ranking.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/match/round_match_logic.h"
#include "activities/match/round_match_msg.h"
#include "activities/ranking/day_ranking_logic.h"
#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/msg_register.h"
#include "engine/base/object.h"
#include "engine/io/files.h"
#include "net/wire/pack.h"
#include "platform/text_convert.h"
#include "protocol/game_records.h"
#include "protocol/match_records.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;
// Packs replies in the server's format, hands them to CRoundMatchMsg and checks what
// CRoundMatchLogic then holds and which events were raised. These objects are shared by the whole
// process, as are the app and its room mode, so the fixture sets the selected server, the player
// and both states before each of its tests. Replies name their server: 105 is the selected one,
// 104 another. The day ranking test at the end uses no fixture: it prepares the app itself and
// calls its own logic directly.
constexpr std::uint32_t kServer = 105;
constexpr std::uint32_t kOtherServer = 104;
constexpr std::uint32_t kMe = 10001;

// Names in the replies are in GBK, while the logic is expected to hold UTF-8, so tests encode what
// they send and compare with plain literals. Text that cannot be converted becomes an empty
// string.
std::string gbk(const std::string& utf8) {
    return string_util::utf8ToGbk(utf8).value_or(std::string());
}

// The fold over the comma operator writes the fields strictly from left to right, so the order of
// the arguments is the order on the wire. With a whole record as the one argument, WriteField lays
// out its members.
template <class... Fields>
Pack packOf(MsgId id, const Fields&... fields) {
    Pack pack(protocol::ToWire(id));
    (Varnesk::WriteField(pack.buffer, fields), ...);
    return pack;
}

Varnesk::MatchScoreRankInfo rankRow(std::int32_t id, std::int32_t score, std::int32_t wins = 1) {
    Varnesk::MatchScoreRankInfo row;
    row.nUserID = id;
    row.strNickName = gbk("玩家" + std::to_string(id));
    row.nScore = score;
    row.nWinCount = wins;
    return row;
}

// Records the id of each watched event in the order raised. The listeners hold a pointer to the
// fixture, so their handles are kept for removal in TearDown.
class MatchLogic : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::setSearchPath({MAHJONG_SOURCE_ASSETS});
        CGameApp& game = *CGameApp::Inst();
        Varnesk::GameTotalInfo server;
        server.nServerID = kServer;
        // The list holds just the selected server, so a reply from 104 matches neither the list
        // nor the selection.
        game.vecGameList = {server};
        game.nSelServerID = kServer;
        game.lobbyUser.nUserID = kMe;
        game.lobbyUser.strNickName = "我自己";
        CGameAppLogic::Inst()->nRoomMode = RoomMode_WeekMatch;
        CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
        logic.nMatchState = CRoundMatchLogic::matchState_Before;
        logic.nGameState = CRoundMatchLogic::gameState_NoJoin;
        logic.vecRankInfo.clear();
        logic.mapAwardInfo.clear();
        logic.myGameData = {};
        for (EEvtID id : {EvtMatchJoinRlt, EvtMatchStateChange, EvtMatchGameStateChange, EvtMatchInfo,
                          EvtMatchHistoryScoreRank, EvtDayRankingData})
            handles_.push_back(
                CMsgRegister::GetInst()->ListenEvent(id, [this, id](engine::CustomEvent*) { raised_.push_back(id); }));
    }
    void TearDown() override {
        // A listener left registered would outlive the fixture and write into a destroyed raised_
        // when a later test raises its event.
        for (std::uint64_t handle : handles_)
            CMsgRegister::GetInst()->RemoveListen(handle);
        CGameApp::Inst()->vecGameList.clear();
        CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
        engine::FramePool::drain();
    }
    // Takes the pack by value, so that a test can pass the result of packOf directly while the
    // handler works on a named copy.
    static int handle(Pack pack) { return CRoundMatchMsg::GetInst()->MsgHandler(pack); }
    static CRoundMatchLogic& logic() { return *CRoundMatchLogic::GetInst(); }
    // Tells only whether the event came since raised_ was last cleared, not how often.
    bool raised(EEvtID id) const { return std::find(raised_.begin(), raised_.end(), id) != raised_.end(); }

    std::vector<std::uint64_t> handles_;
    std::vector<EEvtID> raised_;
};

// The times are in seconds, and the state is judged by the server time sent along, not by the
// local clock, which lets a test choose any moment of the match.
Varnesk::GC_NOCHEAT_MATCH_INFO matchInfo(std::uint32_t server, std::uint32_t kind, std::int64_t start, std::int64_t end,
                                         std::int64_t now) {
    Varnesk::GC_NOCHEAT_MATCH_INFO info;
    info.nServerID = server;
    info.nMatchType = kind;
    info.llStartTime = start;
    info.llEndTime = end;
    info.llServerTime = now;
    info.strPhone = MAHJONG_NO_CONTACT_PHONE;
    info.strParam5 = gbk("张三");
    info.strParam10 = "http://127.0.0.1/match/weekly.png";
    return info;
}

TEST_F(MatchLogic, MatchInformationSetsBothStatesFromTheTimes) {
    struct Case {
        std::int64_t now;
        std::int32_t match;
        std::int32_t game;
    };
    constexpr std::int64_t kStart = 10000;
    constexpr std::int64_t kEnd = 11000;
    // Joining opens 30 seconds ahead: with a start of 10000, a server time of 9969 is still Before
    // and 9970 is already Soon. The last two rows lie one second past the start and one past the
    // end.
    const Case cases[] = {
        {kStart - 31, CRoundMatchLogic::matchState_Before, CRoundMatchLogic::gameState_NoJoin},
        {kStart - 30, CRoundMatchLogic::matchState_Soon, CRoundMatchLogic::gameState_CanJoin},
        {kStart + 1, CRoundMatchLogic::matchState_Running, CRoundMatchLogic::gameState_CanJoin},
        {kEnd + 1, CRoundMatchLogic::matchState_Ended, CRoundMatchLogic::gameState_NoJoin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handle(packOf(MsgId::GC_NOCHEAT_MATCH_INFO, matchInfo(kServer, 2, kStart, kEnd, c.now))), 1);
        EXPECT_EQ(logic().GetMatchState(), c.match) << c.now;
        EXPECT_EQ(logic().GetGameState(), c.game) << c.now;
    }
    // Exactly at the start, both stay as they were.
    logic().nMatchState = CRoundMatchLogic::matchState_Soon;
    // None of the rows above leads to SignedUp, so a reply that recomputed the states would show
    // here.
    logic().nGameState = CRoundMatchLogic::gameState_SignedUp;
    handle(packOf(MsgId::GC_NOCHEAT_MATCH_INFO, matchInfo(kServer, 2, kStart, kEnd, kStart)));
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Soon);
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_SignedUp);

    const CRoundMatchLogic::STMatchInfo& info = logic().matchInfo;
    // From 10000 to 11000 is 1000 seconds, or 16 minutes and 40 seconds; the part of a minute is
    // dropped.
    EXPECT_EQ(info.nDurationMinutes, 16);
    EXPECT_EQ(info.strContactName, "张三");
    EXPECT_EQ(info.strContactPhone, "") << "the placeholder number stands for none";
    EXPECT_TRUE(raised(EvtMatchInfo));
}

TEST_F(MatchLogic, MatchInformationOfAnotherKindOrServer) {
    // SetUp chose the weekly room mode, so it is reset here; otherwise neither the kind that
    // leaves it alone nor the one that switches it could be told apart.
    CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
    // Kind 7 is stored like any information from the selected server but does not switch the room
    // mode; kind 2 at the end of the test does.
    handle(packOf(MsgId::GC_NOCHEAT_MATCH_INFO, matchInfo(kServer, 7, 50, 100, 10)));
    EXPECT_EQ(CGameAppLogic::Inst()->nRoomMode, RoomMode_Normal);
    EXPECT_EQ(logic().matchInfo.nMatchType, 7);

    raised_.clear();
    // The reply still counts as handled, with a return of 1, though it changes no stored
    // information and raises none of the watched events.
    EXPECT_EQ(handle(packOf(MsgId::GC_NOCHEAT_MATCH_INFO, matchInfo(kOtherServer, 2, 70, 100, 10))), 1);
    EXPECT_EQ(logic().matchInfo.nMatchType, 7);
    EXPECT_TRUE(raised_.empty());

    handle(packOf(MsgId::GC_NOCHEAT_MATCH_INFO, matchInfo(kServer, 2, 50, 100, 10)));
    EXPECT_EQ(CGameAppLogic::Inst()->nRoomMode, RoomMode_WeekMatch);
}

TEST_F(MatchLogic, JoinCancelAndStartFollowTheTable) {
    // A start that finds the player unable to join lets him join the running match.
    handle(packOf(MsgId::GC_NOCHEAT_MATCH_START, static_cast<std::int32_t>(kServer)));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_CanJoin);

    // Puts the player in the time shortly before the match, where joining and cancelling change
    // the state at once, without a reply from the server: CanJoin becomes SignedUp and goes back.
    logic().SetMatchState(CRoundMatchLogic::matchState_Soon);
    logic().SetGameState(CRoundMatchLogic::gameState_CanJoin);
    logic().ReqJoinWeekMatchGame();
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_SignedUp);
    logic().ReqCancelJoinWeekMatchGame();
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_CanJoin);

    handle(packOf(MsgId::GC_NOCHEAT_MATCH_START, static_cast<std::int32_t>(kServer)));
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Running);

    std::int32_t reason = -1;
    // -1 is both the starting value and the fallback for an event without a value, so neither a
    // missing event nor an empty one can pass for the reason 9.
    const std::uint64_t watch = CMsgRegister::GetInst()->ListenEvent(
        EvtMatchJoinRlt, [&reason](engine::CustomEvent* event) { reason = event->valueOr<std::int32_t>(-1); });
    // While the match runs, the state follows the server's answer: a refusal passes its reason on
    // with the event and leaves CanJoin, and only 0 makes it Joined.
    handle(packOf(MsgId::GC_NOCHEAT_JOINGAME_ACK, std::int32_t{Varnesk::JoinGame_NoWeekQualification}));
    EXPECT_EQ(reason, 9);
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_CanJoin);
    handle(packOf(MsgId::GC_NOCHEAT_JOINGAME_ACK, std::int32_t{0}));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_Joined);
    // A result other than 0 refuses the cancellation, so he stays in the match until the 0 below.
    handle(packOf(MsgId::GC_NOCHEAT_CANCELJOINGAME_ACK, std::int32_t{1}));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_Joined);
    handle(packOf(MsgId::GC_NOCHEAT_CANCELJOINGAME_ACK, std::int32_t{0}));
    EXPECT_EQ(logic().GetGameState(), CRoundMatchLogic::gameState_CanJoin);
    // The listener writes to the local reason, so it has to go before the test returns.
    CMsgRegister::GetInst()->RemoveListen(watch);

    handle(packOf(MsgId::GC_NOCHEAT_MATCH_END, static_cast<std::int32_t>(kOtherServer)));
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Running);
    handle(packOf(MsgId::GC_NOCHEAT_MATCH_END, static_cast<std::int32_t>(kServer)));
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Ended);

    // In a round-match room the start changes nothing.
    CGameAppLogic::Inst()->nRoomMode = RoomMode_RoundMatch;
    // The state is Ended from the step before, so a start that did count would show as Running.
    handle(packOf(MsgId::GC_NOCHEAT_MATCH_START, static_cast<std::int32_t>(kServer)));
    EXPECT_EQ(logic().GetMatchState(), CRoundMatchLogic::matchState_Ended);
}

// The table names rank 1 once, rank 3 twice and rank 2 not at all. Rank 2 takes the award of the
// next rank listed, 5 yuanbao from rank 3, and the second entry for rank 3 with its 99 is ignored.
// The texts are indexed from 0, so index 1 belongs to rank 2.
TEST_F(MatchLogic, AwardTableFillsTheGapsAndKeepsTheFirstAwardOfARank) {
    Varnesk::GC_NOCHEAT_MATCH_AWARDINFO table;
    table.nServerID = kServer;
    Varnesk::CHALLENGE_DAYAWARDINFO first;
    first.nPhoneFee = 50;
    // More than 32 bits can hold, so the text comes out right only if the amount stays 64 bits
    // wide all the way.
    first.llBean = 10000000000LL;
    Varnesk::CHALLENGE_DAYAWARDINFO third;
    third.nYuanBao = 5;
    Varnesk::CHALLENGE_DAYAWARDINFO repeated;
    repeated.nYuanBao = 99;
    table.vecAward = {{1, first}, {3, third}, {3, repeated}};
    handle(packOf(MsgId::GC_NOCHEAT_MATCH_AWARDINFO, table));
    ASSERT_EQ(logic().vecAwardText.size(), 3u);
    EXPECT_EQ(logic().vecAwardText[0], "50元话费+10000000000游戏豆");
    EXPECT_EQ(logic().vecAwardText[1], "5元宝");
    EXPECT_EQ(logic().vecAwardText[2], "5元宝");
    EXPECT_EQ(logic().vecClaimText[1], "恭喜您获得比赛奖励！\n奖品：元宝5个");

    // The gap may also be at the top: with only rank 2 known, rank 1 gets its 7 as well. Two texts
    // remain of the former three, so the list is rebuilt and not added to.
    logic().mapAwardInfo = {{2, {0, 7, 0, 0, 0}}};
    logic().SetAwardContent();
    EXPECT_EQ(logic().vecAwardText, (std::vector<std::string>{"7元宝", "7元宝"}));
}

TEST_F(MatchLogic, LiveEntryTakesItsPlaceByScoreOnce) {
    logic().SetMatchState(CRoundMatchLogic::matchState_Running);
    Varnesk::GC_GET_CURSCORERANK_ACK live;
    live.nServerID = kServer;
    // His row here is out of date, with 10 points against the 50 in his own data. It has to be
    // replaced, not doubled: he goes behind player 2, who also has 50, and ahead of player 3 with
    // 40, which makes him third.
    live.vecRank = {rankRow(1, 90), rankRow(2, 50), rankRow(kMe, 10), rankRow(3, 40)};
    Varnesk::GC_MATCH_UPDATE_MYGAMEDATA mine;
    mine.nServerID = kServer;
    mine.nUserID = kMe;
    mine.nScore = 50;
    mine.nWinCount = 1;
    mine.nCount2 = 3;
    // His own data goes first, because the list is merged with whatever myGameData holds when it
    // arrives.
    handle(packOf(MsgId::GC_MATCH_UPDATE_MYGAMEDATA, mine));
    handle(packOf(MsgId::GC_GET_CURSCORERANK_ACK, live));
    std::vector<std::int32_t> order;
    for (const auto& row : logic().vecRankInfo)
        order.push_back(row.nUserID);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, static_cast<std::int32_t>(kMe), 3}));
    EXPECT_EQ(logic().myGameData.nRank, 3);
    // One win and the 3 in nCount2 make four games, and 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(logic().myGameData.fWinRate, 0.25f);

    // Without a game played he is not put in: his rank is his place in the server's list.
    logic().myGameData = {};
    logic().myGameData.nUserID = kMe;
    live.vecRank = {rankRow(1, 90), rankRow(kMe, 10)};
    handle(packOf(MsgId::GC_GET_CURSCORERANK_ACK, live));
    EXPECT_EQ(logic().myGameData.nRank, 2);
    EXPECT_EQ(logic().vecRankInfo.size(), 2u);
}

TEST_F(MatchLogic, RankingRepliesAwardsAndLastResult) {
    Varnesk::GC_MATCH_HISTORY_RANK_ACK history;
    history.nServerID = kOtherServer;
    history.llRankDate = 1700000000;
    history.vecRank = {rankRow(1, 90), rankRow(2, 80), rankRow(kMe, 70)};
    // For another server the event is still raised, but the list is not taken over; the same reply
    // from the selected server then fills in rank and date.
    handle(packOf(MsgId::GC_MATCH_HISTORY_RANK_ACK, history));
    EXPECT_TRUE(raised(EvtMatchHistoryScoreRank)) << "announced for another server too";
    EXPECT_TRUE(logic().vecRankInfo.empty());
    history.nServerID = kServer;
    handle(packOf(MsgId::GC_MATCH_HISTORY_RANK_ACK, history));
    // The rank is his position in the list: the third of three rows.
    EXPECT_EQ(logic().myHistoryData.nRank, 3);
    EXPECT_EQ(logic().llRankListDate, 1700000000);

    handle(packOf(MsgId::GC_MATCH_LAST_RANK, history));
    ASSERT_EQ(logic().vecResultRank.size(), 4u) << "third, and again as himself";
    EXPECT_EQ(logic().vecResultRank[3].nRank, 3);
    EXPECT_EQ(logic().vecResultRank[3].nUserID, static_cast<std::int32_t>(kMe));

    Varnesk::GC_GET_MYAWARDINFO_ACK awards;
    awards.nServerID = kServer;
    Varnesk::GC_CHALLENGE_GETDAYAWARDINFO kept;
    kept.nAwardID = 1;
    // The two awards differ only in their id and in this field: the one with -1 is left out of the
    // list.
    kept.nParam2 = 5;
    Varnesk::GC_CHALLENGE_GETDAYAWARDINFO empty;
    empty.nAwardID = 2;
    empty.nParam2 = -1;
    awards.vecAward = {kept, empty};
    handle(packOf(MsgId::GC_GET_MYAWARDINFO_ACK, awards));
    ASSERT_EQ(logic().vecMyAwardInfo.size(), 1u);
    EXPECT_EQ(logic().vecMyAwardInfo[0].nAwardID, 1);
}

TEST(DayRankingLogic, KeepsTheSelectedServersRankingAndThePlayersPlace) {
    CGameApp& game = *CGameApp::Inst();
    Varnesk::GameTotalInfo server;
    server.nServerID = kServer;
    game.vecGameList = {server};
    game.nSelServerID = kServer;
    game.lobbyUser.nUserID = kMe;
    int rebuilt = 0;
    const std::uint64_t watch =
        CMsgRegister::GetInst()->ListenEvent(EvtDayRankingData, [&rebuilt](engine::CustomEvent*) { ++rebuilt; });

    Varnesk::GC_GET_DAYRANKING_ACK reply;
    reply.nServerID = kServer;
    // He stands between two others, so his place of 2 has to come from finding his id, not from
    // the first or last row.
    for (std::int32_t id : {7, static_cast<std::int32_t>(kMe), 9}) {
        Varnesk::WEEKQUALIFICATION_USER_ORDER_DATA row;
        row.nUserID = id;
        row.strNickName = gbk("雀友");
        reply.vecRank.push_back(row);
    }
    // The third field is his own value; the first names the server it belongs to.
    reply.myData = {static_cast<std::int32_t>(kServer), 0, 1234};
    CDayRankingLogic& logic = *CDayRankingLogic::Inst();
    Pack first = packOf(MsgId::GC_GET_DAYRANKING_ACK, reply);
    EXPECT_EQ(logic.IsGetMsgFromServer(first), 1);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(logic.GetMyDayRank(), 2);
    EXPECT_EQ(logic.GetMyDayValue(), 1234);
    EXPECT_EQ(logic.GetRanking()[0].strNickName, "雀友");

    // Another server: the old list stays, the rank drops to 0 and nobody is told.
    reply.nServerID = kOtherServer;
    // Cut to one row, so that taking over this list would show as a size of 1 instead of 3.
    reply.vecRank.resize(1);
    reply.myData = {static_cast<std::int32_t>(kOtherServer), 0, 1};
    Pack second = packOf(MsgId::GC_GET_DAYRANKING_ACK, reply);
    logic.IsGetMsgFromServer(second);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(logic.GetRanking().size(), 3u);
    EXPECT_EQ(logic.GetMyDayRank(), 0);
    EXPECT_EQ(logic.GetMyDayValue(), 1234);

    // An own-value block cut short leaves the value alone.
    Pack cut(protocol::ToWire(MsgId::GC_DAYRANKING_MYDATA));
    cut.buffer.AddValue(static_cast<std::int32_t>(kServer));
    cut.buffer.AddValue(std::int32_t{0});
    // Only 16 bits where the value needs more, so reading it fails. The message still counts as
    // handled, and 1234 from the first reply stays.
    cut.buffer.AddValue(std::int16_t{5});
    EXPECT_EQ(logic.IsGetMsgFromServer(cut), 1);
    EXPECT_EQ(logic.GetMyDayValue(), 1234);

    Pack other(protocol::ToWire(MsgId::GC_CHAT));
    // 0 says that the message is not one of the day ranking's, in contrast to the 1 for the block
    // cut short.
    EXPECT_EQ(logic.IsGetMsgFromServer(other), 0);
    // The listener counts in a local variable and the app is shared with the other tests, so both
    // are tidied up by hand, without a TearDown to do it.
    CMsgRegister::GetInst()->RemoveListen(watch);
    game.vecGameList.clear();
    engine::FramePool::drain();
}

}  // namespace
