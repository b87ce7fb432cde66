// Registration by account name and by phone, and the login's checks of account and digest.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "account_store.h"
#include "server_fixture.h"
#include "server_log.h"

namespace devserver_test {
namespace {

using devserver::Outgoing;
using devserver::readField;

// The server starts empty of test accounts, so each test registers the ones it needs.
class LoginTest : public ServerTest {
protected:
    void SetUp() override { startServer(); }
};

TEST_F(LoginTest, RegistrationByNameRefusesTakenAccountsAndNicknames) {
    EXPECT_EQ(registerByName("alice", "Alice01", "abc123"), 0);
    EXPECT_EQ(registerByName("alice", "Other01", "abc123"), 2) << "the account is taken";
    EXPECT_EQ(registerByName("bob", "Alice01", "abc123"), 3) << "the nickname is taken";
    // The attempt refused for its nickname must not have reserved the account name: bob is still
    // free here.
    EXPECT_EQ(registerByName("bob", "Bob001", "abc123"), 0);
}

TEST_F(LoginTest, LoginChecksTheAccountAndTheDigest) {
    ASSERT_EQ(registerByName("carol", "Carol1", "secret9"), 0);
    struct Case {
        const char* account;
        std::string digest;
        std::int32_t result;
    };
    // Result 3 means a known account with the wrong digest, and 2 an unknown account. The digest
    // of carol's password sent for nobody gives 2, so the account is what decides first.
    const Case cases[] = {
        {"carol", digestOf("secret9"), 0},
        {"carol", digestOf("secret8"), 3},
        {"carol", "secret9", 3},  // a password as typed is never taken for its digest
        {"nobody", digestOf("secret9"), 2},
        {"", "", 2},
    };
    for (const Case& test : cases) {
        const Varnesk::LC_LOGIN_ACK ack = login(test.account, test.digest);
        EXPECT_EQ(ack.nResult, test.result) << test.account << " " << test.digest;
        // Session, user id and lobby address are checked only for a login that succeeded.
        if (test.result == 0) {
            EXPECT_GE(ack.nUserID, 10001U);
            EXPECT_EQ(ack.strSession.size(), 32U);
            EXPECT_EQ(ack.strLobbyAddr, "127.0.0.1");
            EXPECT_EQ(ack.wLobbyPort, ports().lobby);
        }
    }
}

// One connection carries the whole exchange, and its order is the point: registration is refused
// before the code is confirmed, accepted after it, and the number then counts as taken.
TEST_F(LoginTest, RegistrationByPhoneNeedsTheValidationCode) {
    const std::string phone = "13800138000";
    WireTestClient client;
    ASSERT_TRUE(client.connect(ports().login));

    // Gives 0 for a free number, 2 for a registered one and 3 for one that is no mobile number.
    // Without a reply the result stays -1 and the echo stays empty, so the check on the echo fails
    // as well.
    auto checkPhone = [&](const std::string& number) {
        client.send(Outgoing(MsgId::CL_CHECK_PHONENUMBER_REQ).add(number));
        auto reply = client.waitFor(MsgId::LC_CHECK_PHONENUMBER_ACK);
        std::string echoed;
        std::int32_t result = -1;
        if (reply) {
            readField(*reply, echoed);
            readField(*reply, result);
        }
        EXPECT_EQ(echoed, number);
        return result;
    };
    auto registerPhone = [&](const std::string& nickname) {
        Varnesk::CL_REG_REQ request;
        // The account name for a phone registration is the number with an m in front, here
        // m13800138000. The login at the end of the test uses the same form.
        request.strAccount = "m" + phone;
        request.strNickName = nickname;
        request.strPwdDigest = digestOf("phone12");
        request.strPhone = phone;
        client.send(Outgoing(MsgId::CL_PHONE_REG_REQ).add(request));
        auto reply = client.waitFor(MsgId::LC_REG_ACK);
        std::int32_t result = -1;
        if (reply) readField(*reply, result);
        return result;
    };
    auto checkCode = [&](std::uint32_t code) {
        client.send(Outgoing(MsgId::CL_CHECK_PHONEVALIDATECODE_REQ).add(phone).add(code).add(1));
        auto reply = client.waitFor(MsgId::LC_CHECK_PHONEVALIDATECODE_ACK);
        std::string echoed, carried;
        // The test expects 0 or 1 from this function, so 99 keeps a missing reply from passing for
        // either.
        std::uint32_t result = 99;
        if (reply) {
            readField(*reply, echoed);
            // Fields are read in the order they were written, so this one has to be taken out to
            // reach the result behind it.
            readField(*reply, carried);
            readField(*reply, result);
        }
        return result;
    };

    EXPECT_EQ(checkPhone("12800138000"), 3) << "not a mobile number";
    EXPECT_EQ(checkPhone(phone), 0);
    EXPECT_EQ(registerPhone("Phone1"), 1) << "no code confirmed yet";

    // The 1 after the phone number is the operation, which the reply carries back as its last
    // field.
    client.send(Outgoing(MsgId::CL_GET_PHONEVALIDATECODE_REQ).add(phone).add(1).add(std::uint8_t{0}));
    auto codeReply = client.waitFor(MsgId::LC_GET_PHONEVALIDATECODE_ACK);
    ASSERT_TRUE(codeReply);
    std::string echoed;
    std::int32_t code = 0, result = -1, operation = 0;
    readField(*codeReply, echoed);
    readField(*codeReply, code);
    readField(*codeReply, result);
    readField(*codeReply, operation);
    EXPECT_EQ(echoed, phone);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(operation, 1);
    // The code is used in the steps that follow, so a value without six digits ends the test here.
    ASSERT_GE(code, 100000);
    ASSERT_LE(code, 999999);

    // Flipping the lowest bit always gives a different number and keeps it at six digits: 123456
    // becomes 123457, and 999999 becomes 999998.
    EXPECT_EQ(checkCode(static_cast<std::uint32_t>(code) ^ 1U), 1U) << "a wrong code";
    // The right code is still accepted after a wrong attempt.
    EXPECT_EQ(checkCode(static_cast<std::uint32_t>(code)), 0U);
    // This is the same request that was refused above; only the confirmed code has changed.
    EXPECT_EQ(registerPhone("Phone1"), 0);
    EXPECT_EQ(checkPhone(phone), 2) << "the number is registered now";
    EXPECT_EQ(login("m" + phone, digestOf("phone12")).nResult, 0);
}

TEST_F(LoginTest, AccountsSurviveARestart) {
    ASSERT_EQ(registerByName("dave", "Dave01", "keep12"), 0);
    const std::uint32_t userId = login("dave", digestOf("keep12")).nUserID;
    // The first server is destroyed before the second opens the same data directory, so whatever
    // the second one knows was read from there.
    m_server.reset();
    startServer();
    const Varnesk::LC_LOGIN_ACK ack = login("dave", digestOf("keep12"));
    EXPECT_EQ(ack.nResult, 0);
    EXPECT_EQ(ack.nUserID, userId);
    WireTestClient lobby;
    const LobbyLogin entered = enterLobby(lobby, ack);
    EXPECT_EQ(entered.result, 0);
    EXPECT_EQ(entered.user.llGold, devserver::AccountStore::kStartingGold);
}

// What the launcher relies on: one line "account digest" that logs in as it stands.
TEST_F(ServerTest, AMadeAccountLogsInWithThePrintedDigest) {
    // The program finishes before any server starts, so the account can reach the server only
    // through the data directory. The quotes keep a path with spaces in one argument.
    const std::string command =
        fmt::format("'{}' --data '{}' --make-account", MAHJONG_DEVSERVER_PROGRAM, m_data.string());
    FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    char line[256] = {};
    // The outcome is kept and checked after pclose, so the process is waited for even when it
    // printed nothing.
    const bool read = std::fgets(line, sizeof(line), output) != nullptr;
    EXPECT_EQ(pclose(output), 0);
    ASSERT_TRUE(read);
    std::istringstream words(line);
    std::string account, digest, rest;
    // A third word on the line would land in rest; with two words the last extraction finds
    // nothing and rest stays empty.
    words >> account >> digest >> rest;
    EXPECT_FALSE(account.empty());
    EXPECT_EQ(digest.size(), 32U);
    EXPECT_TRUE(rest.empty()) << "one line of two words";

    // The plain ServerTest fixture starts no server, which leaves the directory to the program
    // until this point.
    startServer();
    const Varnesk::LC_LOGIN_ACK ack = login(account, digest);
    EXPECT_EQ(ack.nResult, 0);
    WireTestClient lobby;
    const LobbyLogin entered = enterLobby(lobby, ack);
    EXPECT_EQ(entered.result, 0);
    EXPECT_FALSE(entered.user.strNickName.empty());
}

/// Registers an account on the login server at that port, trying for a while as the program starts.
bool registerWhenUp(std::uint16_t loginPort, pid_t child, const std::string& account, const std::string& password,
                    bool& exited) {
    // With connections refused at once, 100 attempts with pauses of 50 ms wait about five seconds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (waitpid(child, nullptr, WNOHANG) == child) {  // it could not start
            // This waitpid has already collected the child, so its pid may be given to another
            // process. The flag tells the caller neither to kill nor to wait for it again.
            exited = true;
            return false;
        }
        WireTestClient client;
        if (!client.connect(loginPort)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        Varnesk::CL_REG_REQ request;
        request.strAccount = account;
        request.strNickName = account + "nick";
        request.strPwdDigest = digestOf(password);
        client.send(Outgoing(MsgId::CL_ACCOUNT_REG_REQ).add(request));
        auto reply = client.waitFor(MsgId::LC_REG_ACK);
        std::int32_t result = -1;
        if (reply) readField(*reply, result);
        // Once a connection succeeds there is no further attempt: the first answer decides, and a
        // missing reply leaves -1 and counts as failure.
        return result == 0;
    }
    return false;
}

// The real program, killed outright right after a registration, keeps the account.
TEST(DevServerProgram, AnAccountSurvivesAKill) {
    // This test has no fixture, so it silences the log, clears its directory and puts both back in
    // order itself.
    devserver::setLogSink([](const std::string&) {});
    const auto data = std::filesystem::temp_directory_path() / fmt::format("devserver-kill-{}", getpid());
    std::filesystem::remove_all(data);

    bool registered = false;
    // The program takes four ports in a row: one free port comes from the system, and when one of the three above
    // it is taken the program exits and the next try takes another.
    for (int attempt = 0; attempt < 5 && !registered; ++attempt) {
        std::uint16_t base = 0;
        {
            // A server on default options shows which port the system hands out. The block ends
            // its life, so the port is free again before the program asks for it.
            devserver::DevServer probe;
            devserver::ServerOptions options;
            options.dataDirectory = data;
            ASSERT_EQ(probe.start(options), "");
            base = probe.ports().http;
        }
        // The last of the four ports is base + 3, and 65532 + 3 is 65535, the highest port there
        // is.
        if (base > 65532) continue;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string port = std::to_string(base);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            execl(MAHJONG_DEVSERVER_PROGRAM, MAHJONG_DEVSERVER_PROGRAM, "--data", data.c_str(), "--port", port.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. Unlike exit, _exit runs none of the cleanup the child
            // inherited from the test process, and registerWhenUp then sees the child end.
            _exit(127);
        }
        bool exited = false;
        // The HTTP port is the base itself and the login port is the one after it.
        registered = registerWhenUp(static_cast<std::uint16_t>(base + 1), child, "erin", "kill12", exited);
        if (!exited) {
            // SIGKILL cannot be caught, so the program gets no chance to write anything on its way
            // out: the account must already be on disk. The wait makes sure the process is gone
            // before the store is opened or another attempt starts.
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    ASSERT_TRUE(registered);

    std::string error;
    // Opens the data directly instead of through a server, so the check sees exactly what the
    // killed program left.
    auto store = devserver::AccountStore::open(data, error);
    ASSERT_TRUE(store) << error;
    const auto account = store->findByAccount("erin");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->digest, digestOf("kill12"));
    EXPECT_EQ(account->gold, devserver::AccountStore::kStartingGold);
    // Closes the store before the directory under it is deleted.
    store.reset();
    std::filesystem::remove_all(data);
    devserver::setLogSink({});
}

}  // namespace
}  // namespace devserver_test
