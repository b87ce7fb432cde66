// The phone binding: the chains that one reply continues by itself, the events that stop them, and the state.
#include "hall/account/phone_logic.h"

#include "account_fixture.h"
#include "hall/account/individual.h"

namespace account_test {
namespace {

// Feeds encoded server replies to the phone logic through the fixture's handle() and compares what
// came of them: the messages in sent, the events in heard and the values in payloads. The first
// test takes single replies from a table, the second compares the bytes of the requests that
// follow, and the third moves the binding state through successive replies. These records grow
// from call to call, so a test clears them before a step whose results it counts from zero.
constexpr std::string_view kPhone = "13800138000";

// Builds the body of a code check reply. A result of 0 is a right code; the type is its purpose,
// where the table below uses 1 for registration, 2 for binding and 3 for removal. The empty
// strings and the zero byte only hold their places, as the fields have no names on the wire.
body::Writer codeCheck(std::string_view phone, std::uint32_t result, std::uint32_t type) {
    body::Writer w;
    w.str(phone).str("").u32(result).str("").u8(0).u32(type);
    return w;
}

body::Writer phoneOnly(std::string_view phone) {
    body::Writer w;
    w.str(phone);
    return w;
}

// One reply with all it may cause. Both lists are compared whole, so an empty one demands that
// nothing was sent or raised.
struct Step {
    const char* what;
    MsgId reply;
    body::Writer body;
    std::vector<std::uint32_t> sends;  // the ids sent, in order
    std::vector<std::string> events;
};

TEST_F(AccountTest, EachReplyEitherContinuesTheChainOrStopsItWithAnEvent) {
    // Success and failure events are both listened to, so an event raised by mistake shows up in a
    // row that expects none.
    listen({EvtGetValidateCode, EvtCheckValidateCode, EvtPhoneBindState, EvtPhoneBindCheckPhone,
            EvtPhoneBindGetValidCode, EvtPhoneBindCheckValidCode, EvtPhoneBindRlt, EvtPhoneUnbindRlt,
            EvtPhoneBindAwardRlt, EvtSetPhoneLoginRlt, EvtCancelPhoneLoginRlt, EvtCurrencyUpdated});
    // Expected after binding, removal and both phone login replies, even refused ones:
    // boundRefused carries 3 and cancelLogin 4, yet the state is asked for again.
    const std::uint32_t state = id(MsgId::CS_GET_PHONEBIND_STATE_REQ);
    body::Writer freeNumber, takenNumber, codeSent, regCode, bound, boundRefused, award, unbound, setLogin, cancelLogin;
    freeNumber.str(kPhone).i32(0);
    takenNumber.str(kPhone).i32(2);
    // Differs from regCode only in the fourth field, the purpose: 2 leads to event 55, 1 to event
    // 8.
    codeSent.str(kPhone).i32(0).i32(0).i32(2).i32(0);
    regCode.str(kPhone).i32(0).i32(0).i32(1).i32(0);
    bound.i32(0);
    boundRefused.i32(3);
    award.i32(0).i64(500).i64(20500);
    // The closing 1 is a trap: taken for a balance, it would replace the 20500 that the award row
    // has set.
    unbound.i32(0).i64(0).i64(1);
    setLogin.i32(0).str("");
    cancelLogin.i32(4).str("").i32(0);
    const Step steps[] = {
        {"a free number asks for a code",
         MsgId::SC_PHONEBIND_CHECKPHONE_ACK,
         freeNumber,
         {id(MsgId::CL_GET_PHONEVALIDATECODE_REQ)},
         {}},
        {"a taken number stops", MsgId::SC_PHONEBIND_CHECKPHONE_ACK, takenNumber, {}, {"54"}},
        {"a binding code was sent", MsgId::LC_GET_PHONEVALIDATECODE_ACK, codeSent, {}, {"55"}},
        {"a registration code was sent", MsgId::LC_GET_PHONEVALIDATECODE_ACK, regCode, {}, {"8"}},
        {"a right binding code binds",
         MsgId::LC_CHECK_PHONEVALIDATECODE_ACK,
         codeCheck(kPhone, 0, 2),
         {id(MsgId::CS_PHONE_BIND_REQ)},
         {}},
        {"a right removal code removes",
         MsgId::LC_CHECK_PHONEVALIDATECODE_ACK,
         codeCheck(kPhone, 0, 3),
         {id(MsgId::CS_PHONE_UNBIND_REQ)},
         {}},
        {"a wrong code stops", MsgId::LC_CHECK_PHONEVALIDATECODE_ACK, codeCheck(kPhone, 1, 3), {}, {"56"}},
        {"a registration code check", MsgId::LC_CHECK_PHONEVALIDATECODE_ACK, codeCheck(kPhone, 0, 1), {}, {"9"}},
        {"an unknown purpose is ignored", MsgId::LC_CHECK_PHONEVALIDATECODE_ACK, codeCheck(kPhone, 0, 7), {}, {}},
        {"a binding asks the state and the award",
         MsgId::SC_PHONE_BIND_ACK,
         bound,
         {state, id(MsgId::CS_BIND_GETAWARD_REQ)},
         {}},
        {"a refused binding asks the state", MsgId::SC_PHONE_BIND_ACK, boundRefused, {state}, {"57"}},
        {"the award pays", MsgId::SC_BIND_GETAWARD_ACK, award, {}, {"19", "59"}},
        {"a removal pays nothing", MsgId::SC_PHONE_UNBIND_ACK, unbound, {state}, {"58"}},
        {"phone login on", MsgId::SC_SET_PHONELOGIN_ACK, setLogin, {state}, {"60"}},
        {"phone login off", MsgId::SC_CANCEL_PHONELOGIN_ACK, cancelLogin, {state}, {"61"}},
    };
    // Only the two records are cleared between rows; the account keeps what earlier rows did, so
    // the award has to stay ahead of the removal for the check after the loop.
    for (const Step& step : steps) {
        sent.clear();
        heard.clear();
        EXPECT_EQ(handle(step.reply, step.body), 1) << step.what;
        EXPECT_EQ(sentIds(), step.sends) << step.what;
        EXPECT_EQ(heard, step.events) << step.what;
    }
    EXPECT_EQ(app.lobbyUser.llGold, 20500) << "the removal left the award's balance alone";
}

TEST_F(AccountTest, TheNumberSentOnIsTheOneInTheReply) {
    listen({EvtPhoneBindCheckPhone, EvtPhoneBindRlt, EvtPhoneBindCheckValidCode});
    CPhoneLogic& phone = *CPhoneLogic::Instance();
    // Asks about a different number first: a logic that remembered its own question would then
    // send 13900000000 on instead of the number in the reply.
    phone.ReqPhoneBindCheckPhonecode("13900000000");
    sent.clear();

    body::Writer freeNumber;
    freeNumber.str(kPhone).i32(0);
    handle(MsgId::SC_PHONEBIND_CHECKPHONE_ACK, freeNumber);
    body::Writer codeRequest;
    codeRequest.str(kPhone).i32(Varnesk::SmsOp_BindPhone).u8(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, bytesOf(codeRequest));

    phone.ReqCheckPhoneValidCode(kPhone.data(), 123456, Varnesk::SmsOp_BindPhone);
    body::Writer check;
    check.str(kPhone).u32(123456).i32(Varnesk::SmsOp_BindPhone);
    EXPECT_EQ(sent[1].body, bytesOf(check));

    // A third number, unlike both used before, shows that the bind request also takes its number
    // from this reply.
    handle(MsgId::LC_CHECK_PHONEVALIDATECODE_ACK, codeCheck("13700000000", 0, 2));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].body, bytesOf(phoneOnly("13700000000")));

    body::Writer refused;
    refused.i32(3);
    handle(MsgId::SC_PHONE_BIND_ACK, refused);
    // Only the refusal has raised an event: the free number and the right code each went on with a
    // request instead.
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloadAs<std::int32_t>(0), 3);
}

TEST_F(AccountTest, TheBindingStateComesOnlyFromItsReply) {
    CPhoneLogic& phone = *CPhoneLogic::Instance();
    phone.ReqSetUsePhoneLogin();  // nothing known yet: an empty number
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, id(MsgId::CS_SET_PHONELOGIN_REQ));
    EXPECT_EQ(sent[0].body, bytesOf(phoneOnly("")));

    listen({EvtPhoneBindState});
    struct Case {
        std::int32_t state;
        bool bound;
        bool phoneLogin;
        std::string number;
    };
    // The unbound case comes last on purpose: the number is known by then, so the empty string
    // proves that state 0 clears it.
    const Case cases[] = {
        {3, true, true, std::string(kPhone)},
        {1, true, false, std::string(kPhone)},
        {0, false, false, ""},  // no binding: the number in the reply is not kept
    };
    for (const Case& c : cases) {
        body::Writer w;
        w.i32(c.state).str(kPhone);
        handle(MsgId::SC_GET_PHONEBIND_STATE_ACK, w);
        EXPECT_EQ(phone.IsBindPhone(), c.bound) << c.state;
        EXPECT_EQ(phone.IsUsingPhoneLogin(), c.phoneLogin) << c.state;
        EXPECT_EQ(phone.GetBindingPhoneNum(), c.number) << c.state;
    }
    EXPECT_EQ(heard.size(), 3u);

    body::Writer bound;
    // Binds again, because the last case left no number for the two requests below to carry.
    bound.i32(1).str(kPhone);
    handle(MsgId::SC_GET_PHONEBIND_STATE_ACK, bound);
    sent.clear();
    phone.ReqCancelUsePhoneLogin();
    phone.ReqRemovePhoneBind(phone.GetBindingPhoneNum());
    EXPECT_EQ(sentIds(),
              (std::vector<std::uint32_t>{id(MsgId::CS_CANCEL_PHONELOGIN_REQ), id(MsgId::CS_PHONE_UNBIND_REQ)}));
    EXPECT_EQ(sent[0].body, bytesOf(phoneOnly(kPhone)));
    EXPECT_EQ(sent[1].body, bytesOf(phoneOnly(kPhone)));
}

TEST_F(AccountTest, MessagesOfOthersPassThroughTheChain) {
    body::Writer heartbeat;
    // 0 means the message was not taken, unlike the 1 that even an ignored purpose returns above.
    EXPECT_EQ(handle(MsgId::SC_HEARTBEAT, heartbeat), 0);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace account_test
