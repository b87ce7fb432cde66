// The lobby's account side: the strong box and its money, VIP, the second password, the profile, and the phone
// binding with its codes, against a real server and its database.
#include "account_service.h"
#include "account_store.h"
#include "net/wire/password_digest.h"
#include "protocol/account_records.h"
#include "server_fixture.h"

namespace devserver_test {
namespace {

using devserver::AccountService;
using devserver::Outgoing;
using devserver::readField;

constexpr std::int64_t kStart = devserver::AccountStore::kStartingGold;
constexpr std::string_view kPhone = "13800138000";

// Requests that need the second password carry this digest in place of the typed text.
std::string secondDigest(const std::string& password) {
    std::string digest;
    GetDiyMd5(digest, password.c_str());
    return digest;
}

// Each test starts with a new server, the account "grace" registered, and the lobby client logged
// in to it. The helpers talk through that one client, so a test that wants a second connection
// makes its own.
class AccountSideTest : public ServerTest {
protected:
    void SetUp() override {
        startServer();
        ASSERT_EQ(registerByName("grace", "Grace1", "pass12"), 0);
        ASSERT_EQ(enter(lobby), 0);
    }

    // Logs in afresh and takes the result into the lobby with the given client. Tests pass a new
    // client and a user record to see what the server has stored, instead of what earlier replies
    // said.
    std::int32_t enter(WireTestClient& client, Varnesk::stLobbyUser* user = nullptr) {
        const LobbyLogin entered = enterLobby(client, login("grace", digestOf("pass12")));
        if (user) *user = entered.user;
        return entered.result;
    }

    // Sends through the lobby client and reads the whole reply record. If no reply comes, the test
    // is marked failed but goes on with a default record, so later expectations may fail as a
    // consequence of the first.
    template <class Reply>
    Reply ask(const Outgoing& request, MsgId replyId) {
        lobby.send(request);
        Reply reply{};
        if (auto message = lobby.waitFor(replyId)) {
            readField(*message, reply);
        } else {
            ADD_FAILURE() << "no reply " << protocol::ToWire(replyId);
        }
        return reply;
    }

    Varnesk::stBankData box() {
        return ask<Varnesk::stBankData>(Outgoing(MsgId::CS_GET_BANKDATA_REQ), MsgId::SC_BANKDATA_ACK);
    }

    // The password is the second one; tests pass an empty one while the account has none.
    Varnesk::SC_COFFER_RENEWAL_ACK renew(std::uint8_t months, std::uint8_t kind, const std::string& password) {
        return ask<Varnesk::SC_COFFER_RENEWAL_ACK>(
            Outgoing(MsgId::CS_COFFER_RENEWAL_REQ)
                .add(Varnesk::CS_COFFER_RENEWAL_REQ{months, kind, secondDigest(password)}),
            MsgId::SC_COFFER_RENEWAL_ACK);
    }

    // Moves money between hand and box. The replies are read as the result, the gold left on hand
    // in llGameCurrency, and the gold in the box in llParam2.
    Varnesk::SC_COFFER_OPTION_ACK move(std::uint8_t op, std::int64_t amount, const std::string& password) {
        return ask<Varnesk::SC_COFFER_OPTION_ACK>(
            Outgoing(MsgId::CS_COFFER_OPTION_REQ)
                .add(Varnesk::CS_COFFER_OPTION_REQ{op, amount, secondDigest(password)}),
            MsgId::SC_COFFER_OPTION_ACK);
    }

    // The "1", "110101", "q" and "a" are kept with the password: a later change has to give the
    // same values again, as the change request in the VIP test does.
    std::int8_t makeSecondPassword(const std::string& password) {
        Varnesk::CS_CREATE_SEPASSWD form{secondDigest(password), "1", "110101", "q", "a"};
        return ask<Varnesk::SC_CREATE_SEPASSWD_ACK>(Outgoing(MsgId::CS_CREATE_SEPASSWD).add(form),
                                                    MsgId::SC_CREATE_SEPASSWD_ACK)
            .byResult;
    }

    WireTestClient lobby;
};

// One account goes through the whole life of a box: closed, opened, used and renewed. The steps
// build on each other's balances, so they can't be reordered.
TEST_F(AccountSideTest, TheStrongBoxMovesMoneyWithoutEverGoingBelowZero) {
    const Varnesk::stBankData closed = box();
    EXPECT_EQ(closed.byCofferState, Varnesk::CofferState_NotOpened);
    EXPECT_EQ(closed.llGold, kStart);
    EXPECT_EQ(move(Varnesk::CofferOp_Store, 100, "").byResult, 5) << "a box that is not open takes nothing";

    // Opening asks for no second password and pays its award once.
    const auto opened = renew(1, Varnesk::CurrencyKind_Game, "");
    ASSERT_EQ(opened.byResult, 0);
    EXPECT_EQ(opened.nAward, AccountService::kCofferOpeningAward);
    // The price goes out and the award comes in before the reply is made, so its balance already
    // shows both.
    const std::int64_t afterOpening = kStart - AccountService::kCofferPrices.gameOneMonth + opened.nAward;
    EXPECT_EQ(opened.llGameCurrency, afterOpening);
    EXPECT_EQ(box().byCofferState, Varnesk::CofferState_Active);

    // Set only now, so that the opening above runs without a password and the withdrawals below
    // run with one. Storing still needs none, as the empty passwords in the table show.
    ASSERT_EQ(makeSecondPassword("654321"), 0);
    struct Case {
        const char* what;
        std::uint8_t op;
        std::int64_t amount;
        const char* password;
        std::uint8_t result;
        std::int64_t hand;
        std::int64_t inBox;
    };
    // The rows run in order on the same box, and each one's balances start from those the row
    // before left. The first puts 5000 in; the refused ones must change neither side. Storing
    // afterOpening fails because only afterOpening - 5000 is left on hand, and taking 5001 is one
    // more than the box has. The last row takes 1500, which leaves 5000 - 1500 = 3500 in the box
    // and afterOpening - 3500 on hand.
    const Case cases[] = {
        {"store some", Varnesk::CofferOp_Store, 5000, "", 0, afterOpening - 5000, 5000},
        {"store more than is on hand", Varnesk::CofferOp_Store, afterOpening, "", 2, afterOpening - 5000, 5000},
        {"store nothing", Varnesk::CofferOp_Store, 0, "", 2, afterOpening - 5000, 5000},
        {"take with a wrong password", Varnesk::CofferOp_TakeActive, 100, "000000", 1, afterOpening - 5000, 5000},
        {"take more than the box holds", Varnesk::CofferOp_TakeActive, 5001, "654321", 3, afterOpening - 5000, 5000},
        {"take a negative amount", Varnesk::CofferOp_TakeActive, -10, "654321", 3, afterOpening - 5000, 5000},
        {"take from an active box as if expired", Varnesk::CofferOp_TakeExpired, 5000, "654321", 5, afterOpening - 5000,
         5000},
        {"take some", Varnesk::CofferOp_TakeActive, 1500, "654321", 0, afterOpening - 3500, 3500},
    };
    for (const Case& c : cases) {
        // The balances are compared after refusals too, so a refused move that still shifted money
        // would show here.
        const auto reply = move(c.op, c.amount, c.password);
        EXPECT_EQ(reply.byResult, c.result) << c.what;
        EXPECT_EQ(reply.llGameCurrency, c.hand) << c.what;
        EXPECT_EQ(reply.llParam2, c.inBox) << c.what;
    }
    const Varnesk::stBankData now = box();
    EXPECT_EQ(now.llCofferGold, 3500);
    EXPECT_EQ(now.bSecPwdSet, 1);

    // Renewing needs the password now; the award is not paid again.
    EXPECT_EQ(renew(3, Varnesk::CurrencyKind_Game, "000000").byResult, 3);
    const auto renewed = renew(3, Varnesk::CurrencyKind_Premium, "654321");
    EXPECT_EQ(renewed.byResult, 0);
    EXPECT_EQ(renewed.nAward, 0);
    // Paid in the premium currency, so the gold on hand stays where the last withdrawal left it.
    EXPECT_EQ(renewed.llGameCurrency, afterOpening - 3500);
    // Renewals go on until the coins run out, each adding its months.
    int renewals = 1;
    // Starts from 1 for the renewal just made. The limit of 100 ends the loop even if the server
    // never refuses.
    while (renewals < 100 && renew(3, Varnesk::CurrencyKind_Premium, "654321").byResult == 0)
        ++renewals;
    // Whole-number division rounds down, as the purchases do: coins left over that don't cover a
    // full price buy nothing.
    EXPECT_EQ(renewals, static_cast<int>(devserver::AccountStore::kStartingGoldCurrency /
                                         AccountService::kCofferPrices.premiumThreeMonths))
        << "the coins ran out";
    // Each renewal adds to the end of the running period, not to the moment of paying. With two
    // renewals the box would end exactly six of the ledger's months after the expiry that the
    // opening reported.
    EXPECT_EQ(box().nCofferExpire, opened.nParam1 + 3 * renewals * devserver::AccountLedger::kSecondsPerMonth);
}

// Changes the box, the second password and VIP, then compares a login to a new server with them.
// The box is opened and filled before the password exists, which is why empty passwords do there.
TEST_F(AccountSideTest, AccountStateSurvivesARestartAndComesWithTheLobbyLogin) {
    ASSERT_EQ(renew(1, Varnesk::CurrencyKind_Game, "").byResult, 0);
    ASSERT_EQ(move(Varnesk::CofferOp_Store, 700, "").byResult, 0);
    ASSERT_EQ(makeSecondPassword("654321"), 0);
    const auto vip = ask<Varnesk::SC_VIP_PAY_ACK>(
        Outgoing(MsgId::CS_VIP_PAY_REQ)
            .add(Varnesk::CS_VIP_PAY_REQ{1, Varnesk::CurrencyKind_Game, 0, secondDigest("654321")}),
        MsgId::SC_VIP_PAY_ACK);
    ASSERT_EQ(vip.byResult, 0);
    EXPECT_EQ(vip.vipData.byVipLevel, 1);
    EXPECT_TRUE(vip.vipData.IsPresent());

    // The old server is gone before the new one starts, so what the login reports can only come
    // from storage. The fixture's lobby client belonged to the old server; a new client is needed.
    m_server.reset();
    startServer();
    WireTestClient again;
    Varnesk::stLobbyUser user;
    ASSERT_EQ(enter(again, &user), 0);
    EXPECT_EQ(user.llCofferGold, 700);
    EXPECT_EQ(user.byCofferState, Varnesk::CofferState_Active);
    EXPECT_EQ(user.bSecPwdSet, 1);
    EXPECT_EQ(user.byVipLevel, 1);
    // The same moment as in the payment's reply: the expiry is stored, not worked out again from
    // the time of login.
    EXPECT_EQ(user.nVipExpire, vip.vipData.nVipExpire);
    // The VIP payment was the last change to the gold, so its reply holds the final balance.
    EXPECT_EQ(user.llGold, vip.llGameCurrency);
}

// The result codes tell the refusals apart: 4 for a wrong second password, 2 for too little money.
TEST_F(AccountSideTest, VipAndTheSecondPasswordCheckWhatTheyAreGiven) {
    ASSERT_EQ(makeSecondPassword("654321"), 0);
    EXPECT_EQ(makeSecondPassword("111111"), 1) << "there is one already";

    const auto vipWith = [&](std::uint8_t months, std::uint8_t kind, const std::string& password) {
        return ask<Varnesk::SC_VIP_PAY_ACK>(
            Outgoing(MsgId::CS_VIP_PAY_REQ).add(Varnesk::CS_VIP_PAY_REQ{months, kind, 0, secondDigest(password)}),
            MsgId::SC_VIP_PAY_ACK);
    };
    EXPECT_EQ(vipWith(1, Varnesk::CurrencyKind_Game, "000000").byResult, 4);
    EXPECT_EQ(vipWith(3, Varnesk::CurrencyKind_Premium, "654321").byResult, 2) << "30 coins, 20 on hand";
    const auto bought = vipWith(3, Varnesk::CurrencyKind_Game, "654321");
    EXPECT_EQ(bought.byResult, 0);
    // Only this purchase has been paid for; the two refused ones before it took nothing from the
    // gold.
    EXPECT_EQ(bought.llGameCurrency, kStart - AccountService::kVipPrices.gameThreeMonths);

    // Changes the password to "222222" by proof of the stored details, with the first field left
    // empty. The result starts at -1, which none of the expectations accept, so a missing reply
    // can't pass.
    const auto change = [&](const std::string& kind, const std::string& answer) {
        Varnesk::CS_CHANGE_SEPWD form{"", secondDigest("222222"), kind, "110101", "q", answer};
        lobby.send(Outgoing(MsgId::CS_CHANGE_SEPWD).add(form));
        std::int8_t result = -1;
        if (auto reply = lobby.waitFor(MsgId::SC_CHANGE_SEPWD_ACK)) readField(*reply, result);
        return result;
    };
    // The order matters. A wrong kind and then a wrong answer are refused with different codes,
    // and only the third try, which matches what makeSecondPassword sent, replaces the password.
    EXPECT_EQ(change("2", "a"), 2);
    EXPECT_EQ(change("1", "b"), 5);
    EXPECT_EQ(change("1", "a"), 0);
    EXPECT_EQ(vipWith(1, Varnesk::CurrencyKind_Game, "654321").byResult, 4) << "the old password is gone";
    EXPECT_EQ(vipWith(1, Varnesk::CurrencyKind_Game, "222222").byResult, 0);
}

// A second account is registered only to hold the nickname "Heidi1", which "grace" then asks for.
TEST_F(AccountSideTest, AProfileChangeKeepsNicknamesUnique) {
    ASSERT_EQ(registerByName("heidi", "Heidi1", "pass12"), 0);
    const auto profile = [&](const std::string& nickname) {
        return ask<Varnesk::SC_CHANGE_NICKNAME_ACK>(
            Outgoing(MsgId::CS_MODIFY_USERINFO_REQ).add(Varnesk::CS_MODIFY_USERINFO_REQ{1, nickname, 5}),
            MsgId::SC_CHANGE_NICKNAME_ACK);
    };
    // A taken name and an empty one get the same code.
    EXPECT_EQ(profile("Heidi1").byResult, 1);
    EXPECT_EQ(profile("").byResult, 1);
    const auto changed = profile("Grace2");
    EXPECT_EQ(changed.byResult, 0);
    EXPECT_EQ(changed.strNickName, "Grace2");
    EXPECT_EQ(changed.nHeadID, 5);

    // The reply above could be a mere echo of the request, so a new login checks that the name,
    // the head and the sex were stored.
    WireTestClient again;
    Varnesk::stLobbyUser user;
    ASSERT_EQ(enter(again, &user), 0);
    EXPECT_EQ(user.strNickName, "Grace2");
    EXPECT_EQ(user.wHeadID, 5);
    EXPECT_EQ(user.bySex, 1);
}

// Adds the phone requests to the logged-in "grace". A code is asked for with code() and confirmed
// with check(), and only then does a request to bind or unbind succeed.
class PhoneSideTest : public AccountSideTest {
protected:
    Varnesk::SC_GET_PHONEBIND_STATE_ACK state() {
        return ask<Varnesk::SC_GET_PHONEBIND_STATE_ACK>(Outgoing(MsgId::CS_GET_PHONEBIND_STATE_REQ),
                                                        MsgId::SC_GET_PHONEBIND_STATE_ACK);
    }
    /// The code the server sends, as its reply carries it.
    Varnesk::LC_GET_PHONEVALIDATECODE_ACK code(std::string_view phone, Varnesk::Sms_Operator_Type type) {
        return ask<Varnesk::LC_GET_PHONEVALIDATECODE_ACK>(
            Outgoing(MsgId::CL_GET_PHONEVALIDATECODE_REQ)
                .add(Varnesk::CL_GET_VALIDCODE_REQ{std::string(phone), type, 1}),
            MsgId::LC_GET_PHONEVALIDATECODE_ACK);
    }
    // 0 when the typed code is the one issued to this number for this purpose, 1 when it is not.
    std::uint32_t check(std::string_view phone, std::uint32_t typed, Varnesk::Sms_Operator_Type type) {
        return ask<Varnesk::LC_CHECK_PHONEVALIDATECODE_ACK>(
                   Outgoing(MsgId::CL_CHECK_PHONEVALIDATECODE_REQ)
                       .add(Varnesk::CL_CHECK_PHONEVALIDATECODE_REQ{std::string(phone), typed, type}),
                   MsgId::LC_CHECK_PHONEVALIDATECODE_ACK)
            .nResult;
    }
    // The reply repeats the number asked about, and each call checks that. The result is 0 for a
    // number this account may bind, 1 for one that another account has.
    std::int32_t phoneCheck(std::string_view phone) {
        const auto reply = ask<Varnesk::SC_PHONEBIND_CHECKPHONE_ACK>(
            Outgoing(MsgId::CS_PHONEBIND_CHECKPHONE_REQ).add(std::string(phone)), MsgId::SC_PHONEBIND_CHECKPHONE_ACK);
        EXPECT_EQ(reply.strPhone, phone);
        return reply.nResult;
    }
    // Reads just the leading result, so it suits replies that begin with one. It gives -1 when no
    // reply comes.
    std::int32_t resultOf(MsgId request, MsgId reply, std::string_view phone) {
        lobby.send(Outgoing(request).add(std::string(phone)));
        std::int32_t result = -1;
        if (auto message = lobby.waitFor(reply)) readField(*message, result);
        return result;
    }
};

// Walks one binding from start to end. Most steps depend on the state the one before left, and
// refusals are placed so that the next success shows they did no harm.
TEST_F(PhoneSideTest, BindingLoggingInWithThePhoneAndRemovingTheBinding) {
    EXPECT_EQ(state().nState, 0);
    EXPECT_EQ(phoneCheck(kPhone), 0);
    EXPECT_EQ(resultOf(MsgId::CS_PHONE_BIND_REQ, MsgId::SC_PHONE_BIND_ACK, kPhone), 1) << "no code confirmed yet";

    const auto sent = code(kPhone, Varnesk::SmsOp_BindPhone);
    ASSERT_EQ(sent.nResult, 0);
    // The code comes back in the reply itself, so the test can type it without a phone.
    const auto issued = static_cast<std::uint32_t>(sent.nParam1);
    // Neither a wrong code nor the wrong purpose uses up the issued one: the third check still
    // accepts it.
    EXPECT_EQ(check(kPhone, issued + 1, Varnesk::SmsOp_BindPhone), 1u);
    EXPECT_EQ(check(kPhone, issued, Varnesk::SmsOp_UnbindPhone), 1u) << "a code is for one purpose";
    EXPECT_EQ(check(kPhone, issued, Varnesk::SmsOp_BindPhone), 0u);
    // A confirmation holds for the number it was made with. This refusal doesn't spend it either,
    // since the next request binds.
    EXPECT_EQ(resultOf(MsgId::CS_PHONE_BIND_REQ, MsgId::SC_PHONE_BIND_ACK, "13900000000"), 1)
        << "the code confirmed another number";
    ASSERT_EQ(resultOf(MsgId::CS_PHONE_BIND_REQ, MsgId::SC_PHONE_BIND_ACK, kPhone), 0);
    // The successful binding spent the confirmation and the code, so both the request and the
    // check fail from here on.
    EXPECT_EQ(resultOf(MsgId::CS_PHONE_BIND_REQ, MsgId::SC_PHONE_BIND_ACK, kPhone), 1) << "a code is used once";
    EXPECT_EQ(check(kPhone, issued, Varnesk::SmsOp_BindPhone), 1u);
    EXPECT_EQ(state().nState, 1);
    EXPECT_EQ(state().strPhone, kPhone);

    const auto award =
        ask<Varnesk::SC_BIND_GETAWARD_ACK>(Outgoing(MsgId::CS_BIND_GETAWARD_REQ), MsgId::SC_BIND_GETAWARD_ACK);
    EXPECT_EQ(award.nResult, 0);
    EXPECT_EQ(award.llAward, AccountService::kBindAward);
    EXPECT_EQ(award.llGold, kStart + AccountService::kBindAward);
    // A second request still gets an answer, but the balance in it has not grown.
    EXPECT_EQ(
        ask<Varnesk::SC_BIND_GETAWARD_ACK>(Outgoing(MsgId::CS_BIND_GETAWARD_REQ), MsgId::SC_BIND_GETAWARD_ACK).llGold,
        kStart + AccountService::kBindAward)
        << "paid once";

    EXPECT_EQ(resultOf(MsgId::CS_SET_PHONELOGIN_REQ, MsgId::SC_SET_PHONELOGIN_ACK, "13900000000"), 1);
    EXPECT_EQ(resultOf(MsgId::CS_SET_PHONELOGIN_REQ, MsgId::SC_SET_PHONELOGIN_ACK, kPhone), 0);
    // The low bit means bound and the phone login is a flag beside it. Switching the login off
    // clears only that flag, and the state is 1 again.
    EXPECT_EQ(state().nState, 1 | Varnesk::kBindStatePhoneLogin);
    EXPECT_EQ(resultOf(MsgId::CS_CANCEL_PHONELOGIN_REQ, MsgId::SC_CANCEL_PHONELOGIN_ACK, kPhone), 0);
    EXPECT_EQ(state().nState, 1);

    EXPECT_EQ(code("13900000000", Varnesk::SmsOp_UnbindPhone).nResult, 1) << "only the bound number";
    const auto removal = code(kPhone, Varnesk::SmsOp_UnbindPhone);
    ASSERT_EQ(removal.nResult, 0);
    ASSERT_EQ(check(kPhone, static_cast<std::uint32_t>(removal.nParam1), Varnesk::SmsOp_UnbindPhone), 0u);
    // The unbinding is answered with the same record as the award, under its own message id. Its
    // balance shows that the award is kept.
    const auto unbound = ask<Varnesk::SC_BIND_GETAWARD_ACK>(
        Outgoing(MsgId::CS_PHONE_UNBIND_REQ).add(std::string(kPhone)), MsgId::SC_PHONE_UNBIND_ACK);
    EXPECT_EQ(unbound.nResult, 0);
    EXPECT_EQ(unbound.llGold, kStart + AccountService::kBindAward);
    const auto after = state();
    EXPECT_EQ(after.nState, 0);
    EXPECT_TRUE(after.strPhone.empty());
}

// Covers both directions: an account with a number can't take another, and a bound number can't go
// to a second account.
TEST_F(PhoneSideTest, ANumberBelongsToOneAccount) {
    const auto sent = code(kPhone, Varnesk::SmsOp_BindPhone);
    ASSERT_EQ(check(kPhone, static_cast<std::uint32_t>(sent.nParam1), Varnesk::SmsOp_BindPhone), 0u);
    ASSERT_EQ(resultOf(MsgId::CS_PHONE_BIND_REQ, MsgId::SC_PHONE_BIND_ACK, kPhone), 0);
    EXPECT_EQ(phoneCheck("13900000000"), 2) << "this account has a number already";

    ASSERT_EQ(registerByName("heidi", "Heidi1", "pass12"), 0);
    WireTestClient other;
    ASSERT_EQ(enterLobby(other, login("heidi", digestOf("pass12"))).result, 0);
    // Sent by hand because phoneCheck() speaks only for "grace". The number comes before the
    // result in this reply, so the fields are read in that order.
    other.send(Outgoing(MsgId::CS_PHONEBIND_CHECKPHONE_REQ).add(std::string(kPhone)));
    std::string phone;
    std::int32_t result = -1;
    if (auto reply = other.waitFor(MsgId::SC_PHONEBIND_CHECKPHONE_ACK)) {
        readField(*reply, phone);
        readField(*reply, result);
    }
    EXPECT_EQ(phone, kPhone);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(phoneCheck("2380013800"), 2) << "not a mobile number";
}

// The login results are 2 while the number is not accepted as a name, 3 for a wrong password once
// it is, and 0 for success.
TEST_F(PhoneSideTest, TheBoundNumberLogsInOnlyWhileThatIsSwitchedOn) {
    const auto sent = code(kPhone, Varnesk::SmsOp_BindPhone);
    ASSERT_EQ(check(kPhone, static_cast<std::uint32_t>(sent.nParam1), Varnesk::SmsOp_BindPhone), 0u);
    ASSERT_EQ(resultOf(MsgId::CS_PHONE_BIND_REQ, MsgId::SC_PHONE_BIND_ACK, kPhone), 0);
    const std::string phone(kPhone);
    EXPECT_EQ(login(phone, digestOf("pass12")).nResult, 2) << "bound, but not switched on";

    ASSERT_EQ(resultOf(MsgId::CS_SET_PHONELOGIN_REQ, MsgId::SC_SET_PHONELOGIN_ACK, kPhone), 0);
    EXPECT_EQ(login(phone, digestOf("wrong1")).nResult, 3);
    const Varnesk::LC_LOGIN_ACK byPhone = login(phone, digestOf("pass12"));
    EXPECT_EQ(byPhone.nResult, 0);
    // Number and name must lead to the same account, not merely both succeed.
    EXPECT_EQ(byPhone.nUserID, login("grace", digestOf("pass12")).nUserID);

    // The login took this lobby client's place: a fresh one switches it off again.
    WireTestClient again;
    ASSERT_EQ(enter(again), 0);
    again.send(Outgoing(MsgId::CS_CANCEL_PHONELOGIN_REQ).add(phone));
    // Waits for the answer so that the switch has been handled before the next login is tried.
    ASSERT_TRUE(again.waitFor(MsgId::SC_CANCEL_PHONELOGIN_ACK));
    EXPECT_EQ(login(phone, digestOf("pass12")).nResult, 2);
}

// The stranger is connected to the lobby but has not logged in, so there is no account to answer
// for. The wait gives a wrong reply time to arrive before the silence counts.
TEST_F(PhoneSideTest, AccountMessagesBeforeTheLobbyLoginAreIgnored) {
    WireTestClient stranger;
    ASSERT_TRUE(stranger.connect(ports().lobby));
    stranger.send(Outgoing(MsgId::CS_GET_BANKDATA_REQ));
    EXPECT_FALSE(stranger.receives(MsgId::SC_BANKDATA_ACK, std::chrono::milliseconds(300)));
}

}  // namespace
}  // namespace devserver_test
