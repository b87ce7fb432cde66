// The player's own record: its two copies, the VIP purchase, the second password and the profile change.
#include "hall/account/individual.h"

#include "account_fixture.h"

namespace account_test {
namespace {

constexpr std::string_view kDigestOfPw = "8fe4c11451281c094a6578e6ddbf5eed";

// Only the result differs between calls. Refusal and success carry the same amounts, so the test
// can show that the result alone decides whether they are applied.
body::Writer vipReply(std::int8_t result) {
    body::Writer w;
    w.i8(result).i64(90000);
    const float gold = 2.5F;
    w.raw(&gold, sizeof gold);
    // The three bytes after level 3 are padding that brings the last number to a four-byte
    // boundary: 12 bytes, the level, 3 fillers, then 9 at offset 16. Non-zero fillers make a
    // reader that fails to skip them get nVipParam3 wrong.
    w.u32(7).u32(0).u32(1800000000).u8(3).u8(0xaa).u8(0xbb).u8(0xcc).u32(9);  // the VIP block
    w.i8(0).i8(0);
    return w;
}

TEST_F(AccountTest, AVipPurchaseSendsMonthsFirstAndAppliesOnlyOnSuccess) {
    CIndividual& me = *CIndividual::Instance();
    me.ReqVipPay(1, 1, 3, "pw");  // renewal, premium coins, three months
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, id(MsgId::CS_VIP_PAY_REQ));
    body::Writer expected;
    // The arguments 1, 1, 3 leave as 3, 1, 1, followed by the digest.
    expected.u8(3).u8(1).u8(1).str(kDigestOfPw);
    EXPECT_EQ(sent[0].body, bytesOf(expected));

    listen({EvtCurrencyUpdated, EvtVipPayRlt});
    // A known balance, so that a refused reply which wrongly applied its 90000 would be noticed.
    app.lobbyUser.llGold = 100;
    EXPECT_EQ(handle(MsgId::SC_VIP_PAY_ACK, vipReply(2)), 1);
    // A refusal raises only EvtVipPayRlt (13). The currency event (19) appears only once the
    // amounts have been applied.
    EXPECT_EQ(heard, (std::vector<std::string>{"13"}));
    EXPECT_EQ(payloadAs<std::int8_t>(0), 2);
    EXPECT_EQ(app.lobbyUser.llGold, 100);
    EXPECT_EQ(me.GetMyUserData().byVipLevel, 0);

    heard.clear();
    payloads.clear();
    handle(MsgId::SC_VIP_PAY_ACK, vipReply(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"19", "13"}));
    // Checks the player's own record and the app's copy against the same values, since a
    // successful reply must update both.
    for (const Varnesk::stLobbyUser& user : {me.GetMyUserData(), app.lobbyUser}) {
        EXPECT_EQ(user.llGold, 90000);
        EXPECT_FLOAT_EQ(user.fGoldCurrency, 2.5F);
        EXPECT_EQ(user.nVipParam1, 7u);
        EXPECT_EQ(user.nVipExpire, 1800000000u);
        EXPECT_EQ(user.byVipLevel, 3);
        EXPECT_EQ(user.nVipParam3, 9u);
    }
}

TEST_F(AccountTest, SecondPasswordRequestsCarryTheDigestAndRepliesSetTheFlag) {
    CIndividual& me = *CIndividual::Instance();
    const CIndividual::STRegSecPwd form{"pw", "pw", "1", "110", "q", "a"};
    me.ReqCreatSePsw(form);
    me.ReqAlterSePsw(form);
    ASSERT_EQ(sent.size(), 2u);
    body::Writer created;
    // The form holds "pw" twice, but the request carries its digest just once, followed by the
    // other four fields in order.
    created.str(kDigestOfPw).str("1").str("110").str("q").str("a");
    EXPECT_EQ(sent[0].id, id(MsgId::CS_CREATE_SEPASSWD));
    EXPECT_EQ(sent[0].body, bytesOf(created));
    body::Writer changed;
    changed.str("").str(kDigestOfPw).str("1").str("110").str("q").str("a");  // the old digest goes empty
    EXPECT_EQ(sent[1].id, id(MsgId::CS_CHANGE_SEPWD));
    EXPECT_EQ(sent[1].body, bytesOf(changed));

    listen({EvtRegSecPwdReply, EvtAlterSecPwdReply, EvtSecPwdAward});
    body::Writer refused;
    // Carries an award of 100 along with the refusal, to show that the result is looked at before
    // the award.
    refused.i8(3).i32(100);
    handle(MsgId::SC_CREATE_SEPASSWD_ACK, refused);
    EXPECT_EQ(heard, (std::vector<std::string>{"14"})) << "no award on a refusal";
    EXPECT_EQ(me.GetMyUserData().bSecPwdSet, 0);
    body::Writer noAward;
    noAward.i8(0).i32(0);
    handle(MsgId::SC_CREATE_SEPASSWD_ACK, noAward);
    body::Writer awarded;
    awarded.i8(0).i32(100);
    handle(MsgId::SC_CREATE_SEPASSWD_ACK, awarded);
    // The refusal and the success without award add one 14 each; the success with 100 adds 14 and
    // then 63. The award is therefore payload 3.
    EXPECT_EQ(heard, (std::vector<std::string>{"14", "14", "14", "63"}));
    EXPECT_EQ(payloadAs<std::int32_t>(3), 100);
    EXPECT_EQ(me.GetMyUserData().bSecPwdSet, 1);
    EXPECT_EQ(app.lobbyUser.bSecPwdSet, 1);

    body::Writer altered;
    altered.i8(5);
    handle(MsgId::SC_CHANGE_SEPWD_ACK, altered);
    EXPECT_EQ(heard.back(), "15");
    // The fifth event heard since listening began, hence index 4. Its payload is the refusal code
    // 5, passed on unchanged.
    EXPECT_EQ(payloadAs<std::int8_t>(4), 5);
}

TEST_F(AccountTest, AProfileReplyConvertsTheNicknameOrKeepsItsBytes) {
    CIndividual& me = *CIndividual::Instance();
    me.ReqModifyUserInfo(1, 4, "\xd5\xc5\xc8\xfd");
    body::Writer request;
    // The arguments 1, 4, name leave as 1, name, 4, and the name's GBK bytes are sent exactly as
    // they were given.
    request.u8(1).str("\xd5\xc5\xc8\xfd").i16(4);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, id(MsgId::CS_MODIFY_USERINFO_REQ));
    EXPECT_EQ(sent[0].body, bytesOf(request));

    listen({EvtRefreshNickname});
    body::Writer converted;
    converted.i8(0).u8(1).str("\xd5\xc5\xc8\xfd").i16(4);  // 张三 in GBK
    handle(MsgId::SC_CHANGE_NICKNAME_ACK, converted);
    EXPECT_EQ(me.GetMyUserData().strNickName, "张三");
    EXPECT_EQ(app.lobbyUser.strNickName, "张三");
    EXPECT_EQ(me.GetMyUserData().bySex, 1);
    EXPECT_EQ(me.GetMyUserData().wHeadID, 4);

    body::Writer broken;
    broken.i8(0).u8(0).str("ab\xd5").i16(2);  // a lead byte with nothing after it
    handle(MsgId::SC_CHANGE_NICKNAME_ACK, broken);
    // When the conversion fails the raw bytes become the nickname, and the rest of the reply is
    // still applied, so the head is now 2.
    EXPECT_EQ(me.GetMyUserData().strNickName, "ab\xd5");

    body::Writer refused;
    refused.i8(1).u8(1).str("x").i16(9);
    handle(MsgId::SC_CHANGE_NICKNAME_ACK, refused);
    // The refused reply asked for head 9, but the record keeps the 2 from the reply before it.
    EXPECT_EQ(me.GetMyUserData().wHeadID, 2);
    // One event per reply, refusal included. The last payload is the refusal code 1, which lets a
    // listener tell the outcomes apart.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(payloadAs<std::int8_t>(2), 1);
}

TEST_F(AccountTest, EveryDispatcherReplyThatLearnsAnAmountAnnouncesItOnce) {
    CIndividual& me = *CIndividual::Instance();
    listen({EvtCurrencyUpdated, EvtLoginLobbyRlt});

    // The lobby login asks for the phone binding first and hands the record over.
    body::Writer login;
    login.i32(0).i32(0);
    // 77 becomes the user ID that the room attribute at the end has to match to count as the
    // player's own.
    login.u32(77).u32(0).u32(0).u16(3).u8(1);
    login.u32(0).u32(0).u32(0).u8(0).u32(0);  // the VIP fields, without the block's padding
    login.u32(0).u8(0).u32(0).u8(0).i64(5000).i64(0);
    const float gold = 1.0F;
    login.raw(&gold, sizeof gold).u8(0).str("Me");
    handle(MsgId::SC_USERLOGIN_ACK, login);
    EXPECT_EQ(sentIds(), (std::vector<std::uint32_t>{id(MsgId::CS_GET_PHONEBIND_STATE_REQ)}));
    EXPECT_EQ(me.GetMyUserData().nUserID, 77u);
    EXPECT_EQ(me.GetMyUserData().llGold, 5000);
    EXPECT_EQ(me.GetMyUserData().strNickName, "Me");

    body::Writer exchange;
    exchange.u8(0).u8(0).u32(0).i64(6000);
    const float exchanged = 4.0F;
    exchange.raw(&exchanged, sizeof exchanged);
    handle(MsgId::SC_EXCHANGE_GOLDCURRENCY_ACK, exchange);
    EXPECT_EQ(me.GetMyUserData().llGold, 6000);
    EXPECT_FLOAT_EQ(me.GetMyUserData().fGoldCurrency, 4.0F);

    body::Writer receipt;  // kind 1: game money
    // A receipt of this kind may change only llGold. The 99.0 sent after it must be ignored, so
    // fGoldCurrency stays at the 4.0 from the exchange.
    receipt.i32(0).str("").i32(1).u32(0).i64(7000);
    const float unchanged = 99.0F;
    receipt.raw(&unchanged, sizeof unchanged);
    handle(MsgId::SC_IOS_VERIFYRECEIPT_ACK, receipt);
    EXPECT_EQ(me.GetMyUserData().llGold, 7000);
    EXPECT_FLOAT_EQ(me.GetMyUserData().fGoldCurrency, 4.0F);

    // A room attribute for the player himself.
    app.mapRoomUsers[77].nUserID = 77;
    body::Writer attrs;
    // The user ID equals the one from the login, so 8000 must reach both copies of the player's
    // own record.
    attrs.u32(77).i16(1).u8(1).i32(8000);
    handle(MsgId::GC_UPDATE_USERINFO, attrs);
    EXPECT_EQ(me.GetMyUserData().llGold, 8000);
    EXPECT_EQ(app.lobbyUser.llGold, 8000);

    // The login raises only its own event (5), although it brings 5000. The exchange, the receipt
    // and the room attribute then raise one currency event (19) each.
    EXPECT_EQ(heard, (std::vector<std::string>{"5", "19", "19", "19"}));
}

}  // namespace
}  // namespace account_test
