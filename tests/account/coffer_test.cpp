// The strong box: its data in both copies of the own record, and the replies that ask for it again.
#include "hall/account/coffer.h"

#include "account_fixture.h"
#include "hall/account/individual.h"

namespace account_test {
namespace {

// Reads the defaults before any reply, then feeds one box reply and compares both copies with it.
// The box figures must reach the bank data, the app's record and the player's own record.
TEST_F(AccountTest, BoxDataReachesBothCopiesAndIsAnnouncedOnBothHubs) {
    CCoffer& box = *CCoffer::Instance();
    const Varnesk::stBankData before = box.GetBankData();
    EXPECT_EQ(before.byCofferState, Varnesk::CofferState_NotOpened);
    EXPECT_EQ(before.llGold, 0);
    EXPECT_EQ(before.llCofferGold, 0);
    EXPECT_EQ(before.nCofferExpire, 0u);

    box.ReqGetBankData();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, id(MsgId::CS_GET_BANKDATA_REQ));
    EXPECT_TRUE(sent[0].body.empty());

    listen({EvtCurrencyUpdated, EvtGainSafer});
    listenHubA(llEvt_OnGainSafer);
    body::Writer data;
    // The amounts all differ, so a swapped field would show: 1900000000 is the expiry, 3000 the
    // gold and 4000 the gold in the box. The closing 1 is the box's own flag, which must not reach
    // bSecPwdSet.
    data.u32(1).u32(1900000000).u8(Varnesk::CofferState_Active).i64(3000).i64(4000).u32(2).u8(1);
    EXPECT_EQ(handle(MsgId::SC_BANKDATA_ACK, data), 1);
    // The hub-A event falls between the two hub-B ones: currency first (19), then the hub-A
    // notice, then EvtGainSafer (16).
    EXPECT_EQ(heard, (std::vector<std::string>{"19", "llEvt_OnGainSafer", "16"}));

    EXPECT_EQ(box.GetBankData().llCofferGold, 4000);
    EXPECT_EQ(app.bankData.nCofferExpire, 1900000000u);
    EXPECT_EQ(app.lobbyUser.llGold, 3000);
    const Varnesk::stLobbyUser mine = CIndividual::Instance()->GetMyUserData();
    EXPECT_EQ(mine.llGold, 3000);
    EXPECT_EQ(mine.llCofferGold, 4000);
    EXPECT_EQ(mine.nCofferExpire, 1900000000u);
    EXPECT_EQ(mine.byCofferState, Varnesk::CofferState_Active);
    EXPECT_EQ(mine.bSecPwdSet, 0) << "the box's flag is not the record's";
}

TEST_F(AccountTest, RenewalAndMoveRepliesApplyTheBalanceAskAgainThenTell) {
    CCoffer& box = *CCoffer::Instance();
    box.ReqCofferRenewal(3, 0, "pw");
    box.ReqCofferOption(1, 250, "pw");
    ASSERT_EQ(sent.size(), 2u);
    body::Writer renewal;
    // The request is given "pw" but its body must carry this string in its place.
    renewal.u8(3).u8(0).str("8fe4c11451281c094a6578e6ddbf5eed");
    EXPECT_EQ(sent[0].body, bytesOf(renewal));
    body::Writer move;
    move.u8(1).i64(250).str("8fe4c11451281c094a6578e6ddbf5eed");
    EXPECT_EQ(sent[1].body, bytesOf(move));
    sent.clear();

    listen({EvtCurrencyUpdated, EvtSaferReply, EvtSaferRewReply, EvtCofferRenewalsAward});
    struct Case {
        std::uint8_t result;
        std::int32_t award;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {4, 500, {"19", "18"}},        // a refused renewal still carries the balance, and wins nothing
        {0, 0, {"19", "18"}},          // no award to show
        {0, 500, {"19", "18", "64"}},  // the award comes last
    };
    // Goes up before each reply, giving 1001, 1002 and 1003, so a case cannot pass on the balance
    // left by the one before.
    std::int64_t balance = 1000;
    for (const Case& c : cases) {
        heard.clear();
        payloads.clear();
        sent.clear();
        body::Writer w;
        w.u8(c.result).i64(++balance).u32(0).u32(0).u8(0).u8(0).i32(c.award);
        handle(MsgId::SC_COFFER_RENEWAL_ACK, w);
        EXPECT_EQ(heard, c.events) << int(c.result) << " " << c.award;
        // Every renewal reply, refused or not, must lead to exactly one new request for the box
        // data.
        EXPECT_EQ(sentIds(), (std::vector<std::uint32_t>{id(MsgId::CS_GET_BANKDATA_REQ)}));
        EXPECT_EQ(app.lobbyUser.llGold, balance);
        // Payload 0 belongs to the currency event, so the result byte sits at index 1.
        EXPECT_EQ(payloadAs<std::uint8_t>(1), c.result);
    }
    // Still reads the last case, whose third event (64) carries the award, so it has to stand
    // before the payloads are cleared.
    EXPECT_EQ(payloadAs<std::int32_t>(2), 500);

    heard.clear();
    payloads.clear();
    sent.clear();
    body::Writer moved;
    // A move refused with result 6 still carries a balance: 777 must be applied and the box data
    // asked for again, as with a refused renewal.
    moved.u8(6).u8(0).i64(777).i64(1).i32(2);
    handle(MsgId::SC_COFFER_OPTION_ACK, moved);
    EXPECT_EQ(heard, (std::vector<std::string>{"19", "17"}));
    EXPECT_EQ(payloadAs<std::uint8_t>(1), 6);
    EXPECT_EQ(sentIds(), (std::vector<std::uint32_t>{id(MsgId::CS_GET_BANKDATA_REQ)}));
    EXPECT_EQ(CIndividual::Instance()->GetMyUserData().llGold, 777);
}

}  // namespace
}  // namespace account_test
