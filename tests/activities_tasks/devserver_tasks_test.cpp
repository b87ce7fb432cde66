// The servers' side of tasks and benefits: a task moved on by a hand and paid once, the benefit chain opened by
// paying its first link, the share and the invitation, and the benefit list that the client reads over HTTP.
#include <httplib.h>

#include "account_store.h"
#include "activities/tasks/task_data.h"
#include "devserver/server_fixture.h"
#include "protocol/mahj_records.h"
#include "protocol/task_records.h"
#include "task_catalogue.h"

namespace devserver_test {
namespace {

using devserver::Outgoing;
using devserver::readField;
using Tiles = std::vector<std::int8_t>;

constexpr std::int8_t kRoom = 1;
// Thirteen different values, so the hand holds no pair. All three other seats get this same hand.
const Tiles kQuiet = {2, 5, 8, 12, 15, 18, 22, 25, 28, 31, 32, 33, 37};
// Four runs of three (1-2-3, 4-5-6, 7-8-9, 11-12-13) and a single 35, which lacks only a second 35
// for its pair.
const Tiles kWinning = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 35};

/// The banker is dealt a hand that wins on its first draw; the others sit quiet.
Tiles winningWall() {
    // The wall is laid in dealing order, one tile to each seat per round with the banker first:
    // round 0 gives 1, 2, 2, 2. The 13 rounds take 52 tiles, so the 35 pushed after them is the
    // first draw. A change in the server's dealing order would break this layout.
    Tiles wall;
    for (std::size_t round = 0; round < 13; ++round) {
        wall.push_back(kWinning[round]);
        for (int other = 0; other < 3; ++other)
            wall.push_back(kQuiet[round]);
    }
    wall.push_back(35);
    // Filler that keeps the wall from running out; 36 is in neither hand.
    for (int i = 0; i < 30; ++i)
        wall.push_back(36);
    return wall;
}

// A message that never came gives a default record and no failure here, so the caller's checks on
// the fields have to catch it. The pack is taken by value because reading moves through it.
template <class Record>
Record read(std::optional<Pack> message) {
    Record record;
    if (message) readField(*message, record);
    return record;
}

// Tasks and benefits are claimed over different connections, the game's and the lobby's, with
// different request ids, but both are answered with the same record type.
class TaskServerTest : public ServerTest {
protected:
    Varnesk::GC_TASK_GETAWARD claimTask(WireTestClient& game, std::int32_t id) {
        game.send(Outgoing(MsgId::CG_TASK_GETAWARD_REQ).add(game.userId).add(id));
        return read<Varnesk::GC_TASK_GETAWARD>(game.waitFor(MsgId::GC_TASK_GETAWARD));
    }
    Varnesk::GC_TASK_GETAWARD claimBenefit(WireTestClient& lobby, std::int32_t id) {
        lobby.send(Outgoing(MsgId::CS_BENEFIT_GETAWARD_REQ)
                       .add(Varnesk::CS_BENEFIT_GETAWARD_REQ{static_cast<std::int32_t>(lobby.userId), id}));
        return read<Varnesk::GC_TASK_GETAWARD>(lobby.waitFor(MsgId::SC_BENEFIT_GETAWARD));
    }
    // Turns the list into a map so that tests need not rely on the order of entries. An id sent
    // twice would collapse into one, which the size checks would show.
    static std::map<std::int32_t, Varnesk::GC_SINGLETASK_INFO> byId(const Varnesk::GC_TASK_TASKINFOLIST& list) {
        std::map<std::int32_t, Varnesk::GC_SINGLETASK_INFO> entries;
        for (const Varnesk::GC_SINGLETASK_INFO& entry : list.vecTaskInfo)
            entries[entry.nTaskID] = entry;
        return entries;
    }
};

// One hand on a prepared wall moves the tasks on. The claims before and after it show that payment
// depends on the finished state and happens once, and the stored gold confirms it.
TEST_F(TaskServerTest, AWonHandMovesTheTasksOnAndAFinishedOneIsPaidOnce) {
    devserver::ServerOptions settings = options();
    settings.walls = {winningWall()};
    startServer(settings);
    WireTestClient game;
    const Varnesk::LC_LOGIN_ACK ack = playerInRoom(game, "tina", kRoom);

    const auto list = byId(read<Varnesk::GC_TASK_TASKINFOLIST>(game.waitFor(MsgId::GC_TASK_TASKINFOLIST)));
    ASSERT_EQ(list.size(), 3u);
    for (const auto& [id, entry] : list) {
        EXPECT_EQ(entry.nState, 0) << id;
        EXPECT_EQ(entry.nProgress, 0) << id;
    }
    // Nothing is paid before it is done.
    EXPECT_EQ(claimTask(game, 102).nResult, Varnesk::kAwardNone);

    game.send(Outgoing(MsgId::CG_SHORTCUT_GAME_REQ));
    ASSERT_TRUE(game.waitFor(MsgId::GC_ENTER_TABLE_ACK));
    game.send(Outgoing(MsgId::CG_HANDUP_REQ));
    EXPECT_EQ(read<Varnesk::GC_NEWTASK_INFO>(game.waitFor(MsgId::GC_NEWTASK_INFO)).nTaskID, devserver::kHandTaskId);
    auto offer = game.waitFor(MsgId::GC_MAHJ_OP_REQ);
    ASSERT_TRUE(offer);
    std::uint8_t tile = 0;
    std::uint32_t mask = 0;
    std::uint32_t serial = 0;
    // The fields must be read in the order they were sent: tile, mask, serial. Each read goes on
    // where the last one ended.
    readField(*offer, tile);
    readField(*offer, mask);
    readField(*offer, serial);
    // The serial from the offer goes back unchanged, so that the answer matches that offer. The
    // braces around 255 fix its width at one byte; a plain 255 would be an int.
    game.send(Outgoing(MsgId::CG_MAHJ_OP_ACK).add(std::uint8_t{255}).add(0x800).add(serial));

    std::map<std::int32_t, Varnesk::GC_TASK_WRITETASKOPERINFO> steps;
    // One step is expected for each of the three tasks. They are gathered by id, so the order in
    // which they arrive does not matter.
    for (int i = 0; i < 3; ++i) {
        const auto step = read<Varnesk::GC_TASK_WRITETASKOPERINFO>(game.waitFor(MsgId::GC_TASK_WRITETASKOPERINFO));
        steps[step.nTaskID] = step;
    }
    EXPECT_EQ(steps[101].nProgress, 1);
    EXPECT_EQ(steps[101].nState, 0);
    // The same hand finishes 102, which needs one, and leaves 101 at one of three.
    EXPECT_EQ(steps[102].nProgress, 1);
    EXPECT_EQ(steps[102].nState, Varnesk::kTaskStateDone);
    EXPECT_EQ(steps[103].nState, 0);

    const auto result = read<Varnesk::SC_MAHJ_RESULT>(game.waitFor(MsgId::SC_MAHJ_RESULT));
    std::int32_t won = 0;
    // Picks out the winner's score, the positive one, which is needed for the sum of gold below.
    for (const Varnesk::stResult& line : result.vecResults)
        if (line.nScore > 0) won = line.nScore;
    ASSERT_GT(won, 0);

    EXPECT_EQ(claimTask(game, 101).nResult, Varnesk::kAwardNone);  // one hand of three
    const Varnesk::GC_TASK_GETAWARD paid = claimTask(game, 102);
    EXPECT_EQ(paid.nTaskID, 102);
    EXPECT_EQ(paid.nResult, Varnesk::kAwardGranted);
    EXPECT_EQ(claimTask(game, 102).nResult, Varnesk::kAwardNone);

    std::string error;
    const auto store = devserver::AccountStore::open(m_data, error);
    ASSERT_TRUE(store) << error;
    // The 500 is the reward of task 102, counted once. A second payment, or one for the unfinished
    // 101, would make the sum too high.
    EXPECT_EQ(store->findById(ack.nUserID)->gold, devserver::AccountStore::kStartingGold + won + 500);

    // A later login lists only what is still to be paid, where it stands.
    WireTestClient again;
    // A new login on a new connection gets its list from what the server kept, not from the first
    // connection's state.
    ASSERT_EQ(enterRoom(again, login("tina", digestOf("abc123")), kRoom), 0);
    const auto later = byId(read<Varnesk::GC_TASK_TASKINFOLIST>(again.waitFor(MsgId::GC_TASK_TASKINFOLIST)));
    EXPECT_FALSE(later.contains(102));
    EXPECT_EQ(later.at(101).nProgress, 1);
}

// Goes through the lobby's side in one session: a locked benefit is refused, its predecessor is
// paid and opens it, and the share and the invitation follow their own rules.
TEST_F(TaskServerTest, PayingTheFirstBenefitOfAChainOpensTheNext) {
    startServer();
    ASSERT_EQ(registerByName("bert", "bertnick", "abc123"), 0);
    const Varnesk::LC_LOGIN_ACK ack = login("bert", digestOf("abc123"));
    WireTestClient lobby;
    ASSERT_EQ(enterLobby(lobby, ack).result, 0);

    const auto list = byId(read<Varnesk::GC_TASK_TASKINFOLIST>(lobby.waitFor(MsgId::SC_BENEFIT_TASKINFOLIST)));
    // The present and the login bonus are done from the start; the rest of the chain waits behind the present.
    EXPECT_EQ(list.at(1).nState, Varnesk::kTaskStateDone);
    EXPECT_EQ(list.at(30).nState, Varnesk::kTaskStateDone);
    // Benefit 10, the share, is outside the chain and is listed as open from the start.
    EXPECT_EQ(list.at(10).nState, 0);
    EXPECT_FALSE(list.contains(2));
    EXPECT_FALSE(list.contains(3));

    EXPECT_EQ(claimBenefit(lobby, 2).nResult, 2);  // still locked
    EXPECT_EQ(claimBenefit(lobby, 1).nResult, Varnesk::kAwardGranted);
    // A paid benefit brings three messages: the award's result, the new amount of currency and the
    // id of the benefit that is now open.
    EXPECT_TRUE(lobby.waitFor(MsgId::SC_TASK_UPDATE_GAMECURRENCY));
    EXPECT_EQ(read<Varnesk::GC_NEWTASK_INFO>(lobby.waitFor(MsgId::SC_BENEFIT_NEWTASK_INFO)).nTaskID, 2);
    // Only the refusal matters here, so the check does not tie itself to one result code.
    EXPECT_NE(claimBenefit(lobby, 1).nResult, Varnesk::kAwardGranted);

    // The invitation pays phone credit, so it needs a bound phone.
    EXPECT_EQ(claimBenefit(lobby, 20).nResult, Varnesk::kAwardNoPhone);

    // A share finishes the repeating share benefit, which starts again once paid.
    lobby.send(Outgoing(MsgId::CS_WECHAT_SHARE_REQ));
    const auto shared = read<Varnesk::GC_TASK_WRITETASKOPERINFO>(lobby.waitFor(MsgId::SC_BENEFIT_WRITETASKOPERINFO));
    EXPECT_EQ(shared.nTaskID, 10);
    EXPECT_EQ(shared.nState, Varnesk::kTaskStateDone);
    EXPECT_EQ(claimBenefit(lobby, 10).nResult, Varnesk::kAwardGranted);
    // Being open again is not being finished: after payment it takes another share before the next
    // award.
    EXPECT_NE(claimBenefit(lobby, 10).nResult, Varnesk::kAwardGranted);

    lobby.send(Outgoing(MsgId::CS_GET_INVITERECORD_REQ));
    const auto records = read<Varnesk::SC_GET_INVITERECORD_ACK>(lobby.waitFor(MsgId::SC_GET_INVITERECORD_ACK));
    ASSERT_EQ(records.vecRecords.size(), 2u);
    // The request holds a 16-bit count and then that many 32-bit ids, here 20 and 10.
    lobby.send(Outgoing(MsgId::CS_GET_INVITETASK_STATUS_REQ).add(std::uint16_t{2}).add(20).add(10));
    const auto states = read<Varnesk::SC_GET_INVITETASK_STATUS_ACK>(lobby.waitFor(MsgId::SC_GET_INVITETASK_STATUS_ACK));
    ASSERT_EQ(states.vecStatus.size(), 1u);  // only the invitation is one
    EXPECT_EQ(states.vecStatus[0].nTaskID, 20);
    EXPECT_EQ(states.vecStatus[0].nFinished, 1);
}

// Feeds the server's JSON to the client's own reader, so a key that is renamed on one side alone
// shows up here.
TEST_F(TaskServerTest, TheBenefitListOverHttpIsWhatTheClientReads) {
    startServer();
    httplib::Client web("127.0.0.1", ports().http);
    const auto reply = web.Get("/benefit.json");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    std::map<int, CTaskData::STTaskInfo> benefits;
    CTaskData::ReadJsonList(reply->body, true, benefits);
    // Equal sizes mean that no entry was dropped and no two share an id, as the reader keeps one
    // entry per id.
    ASSERT_EQ(benefits.size(), devserver::benefitCatalogue().size());
    EXPECT_EQ(benefits.at(1).nextTaskId, 2);
    EXPECT_EQ(benefits.at(3).firstTaskId, 1);
    // This currency type marks the login bonus as paid automatically; the benefit centre leaves
    // such entries out of its list.
    EXPECT_EQ(benefits.at(30).currencyType, CTaskData::kAutoClaimCurrency);
    EXPECT_NE(benefits.at(10).taskText.find("分享到朋友圈"), std::string::npos);
}

}  // namespace
}  // namespace devserver_test
