/*
 * Runs a real server inside the test process and talks to it over its sockets, on a data directory
 * made for each test. Registration and login use a connection that ends with the call, while the
 * lobby and room helpers connect the caller's client and leave it open for more messages. The
 * login reply links the steps: its user id and session are what the lobby and the game server are
 * given. A server must be started before any of these helpers is used. A failed connection or
 * missing reply leaves the preset result instead of throwing.
 */
#include "server_fixture.h"

#include <atomic>

#include <unistd.h>

#include "net/wire/password_digest.h"
#include "server_log.h"

namespace devserver_test {

namespace {

// Joins test name, process id and a counter, as in devserver-AccountsSurviveARestart-4242-1, so
// parallel test processes do not share a directory. Leftovers of that name are removed, but the
// directory itself is not created here.
std::filesystem::path freshDirectory() {
    static std::atomic<int> counter = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto path = std::filesystem::temp_directory_path() /
                fmt::format("devserver-{}-{}-{}", test ? test->name() : "test", getpid(), ++counter);
    std::filesystem::remove_all(path);
    return path;
}

}  // namespace

std::string digestOf(const std::string& password) {
    return ComplexMD5(password.c_str());
}

ServerTest::ServerTest() : m_data(freshDirectory()) {
    devserver::setLogSink([](const std::string&) {});
}

ServerTest::~ServerTest() {
    // The server goes first, while its directory still exists and its last log lines are still
    // swallowed. The error code overload keeps a failed removal from throwing out of the
    // destructor.
    m_server.reset();
    devserver::setLogSink({});
    std::error_code ignored;
    std::filesystem::remove_all(m_data, ignored);
}

// Returns a new value on each call, so a test can change single options for a restart and keep the
// same data directory and seed.
devserver::ServerOptions ServerTest::options() const {
    devserver::ServerOptions options;
    options.dataDirectory = m_data;
    options.seed = 7;
    return options;
}

void ServerTest::startServer(const devserver::ServerOptions& options) {
    m_server = std::make_unique<devserver::DevServer>();
    // A failed assertion leaves only this function, and the ports keep their old values. They are
    // read after the start and may differ after a restart, so callers ask for them anew.
    ASSERT_EQ(m_server->start(options), "");
    m_ports = m_server->ports();
}

std::int32_t ServerTest::registerByName(const std::string& account, const std::string& nickname,
                                        const std::string& password) {
    WireTestClient client;
    if (!client.connect(ports().login)) return -1;
    Varnesk::CL_REG_REQ request;
    request.strAccount = account;
    request.strNickName = nickname;
    request.strPwdDigest = digestOf(password);
    client.send(devserver::Outgoing(MsgId::CL_ACCOUNT_REG_REQ).add(request));
    auto reply = client.waitFor(MsgId::LC_REG_ACK);
    if (!reply) return -1;
    std::int32_t result = -1;
    devserver::readField(*reply, result);
    return result;
}

Varnesk::LC_LOGIN_ACK ServerTest::login(const std::string& account, const std::string& digest) {
    Varnesk::LC_LOGIN_ACK ack;
    // Set before anything can fail, so that -1 tells a missing answer from any result the tests
    // expect of the server.
    ack.nResult = -1;
    WireTestClient client;
    if (!client.connect(ports().login)) return ack;
    Varnesk::CL_LOGIN_REQ request;
    request.strAccount = account;
    request.strPwdDigest = digest;
    client.send(devserver::Outgoing(MsgId::CL_LOGIN_REQ).add(request));
    if (auto reply = client.waitFor(MsgId::LC_LOGIN_ACK)) devserver::readField(*reply, ack);
    return ack;
}

LobbyLogin ServerTest::enterLobby(WireTestClient& lobby, const Varnesk::LC_LOGIN_ACK& ack) {
    LobbyLogin result;
    // The port comes from the login reply, so this also tests what the login server told the
    // client.
    if (!lobby.connect(ack.wLobbyPort)) return result;
    lobby.userId = ack.nUserID;
    lobby.send(
        devserver::Outgoing(MsgId::CS_USERLOGIN_REQ).add(Varnesk::CS_USERLOGIN_REQ{ack.nUserID, ack.strSession}));
    auto reply = lobby.waitFor(MsgId::SC_USERLOGIN_ACK);
    if (!reply) return result;
    // The reply starts with a number that no test uses; it is read to get to the result.
    std::int32_t unused = 0;
    devserver::readField(*reply, unused);
    devserver::readField(*reply, result.result);
    devserver::readField(*reply, result.user);
    return result;
}

std::int32_t ServerTest::enterRoom(WireTestClient& game, const Varnesk::LC_LOGIN_ACK& ack, std::int8_t roomId) {
    if (!game.connect(ports().game)) return -1;
    game.userId = ack.nUserID;
    game.send(devserver::Outgoing(MsgId::CG_LOGIN_REQ)
                  .add(Varnesk::CG_LOGIN_REQ{static_cast<std::uint8_t>(roomId), ack.strSession}));
    auto reply = game.waitFor(MsgId::GC_LOGIN_ACK);
    if (!reply) return -1;
    std::int32_t result = -1;
    devserver::readField(*reply, result);
    return result;
}

Varnesk::LC_LOGIN_ACK ServerTest::playerInRoom(WireTestClient& game, const std::string& name, std::int8_t roomId) {
    // The name must be new in this data directory, or the registration is refused. These checks
    // are EXPECT because the fatal ASSERT kind cannot be used in a function that returns a value.
    EXPECT_EQ(registerByName(name, name + "nick", "abc123"), 0);
    Varnesk::LC_LOGIN_ACK ack = login(name, digestOf("abc123"));
    EXPECT_EQ(ack.nResult, 0);
    EXPECT_EQ(enterRoom(game, ack, roomId), 0);
    return ack;
}

}  // namespace devserver_test
