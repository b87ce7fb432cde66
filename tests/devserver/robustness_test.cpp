// What one client's bad bytes and a taken port do, and the HTTP pages.

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include "server_fixture.h"

namespace devserver_test {
namespace {

using devserver::Outgoing;

class RobustnessTest : public ServerTest {
protected:
    void SetUp() override { startServer(); }
};

/// Sends raw bytes on a connection of its own; whether the server then closed it.
bool closedAfter(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
    using boost::asio::ip::tcp;
    // Connecting and writing throw on failure; only the read reports through an error code,
    // because its failure is the expected outcome. A byte received from the server gives no error
    // and therefore false.
    boost::asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), port));
    boost::asio::write(socket, boost::asio::buffer(bytes));
    std::uint8_t byte = 0;
    boost::system::error_code error;
    boost::asio::read(socket, boost::asio::buffer(&byte, 1), error);
    // A close can show up as a reset instead of an end of stream, for example when the server
    // closes with bytes still unread, so both count.
    return error == boost::asio::error::eof || error == boost::asio::error::connection_reset;
}

TEST_F(RobustnessTest, BadBytesCloseThatConnectionOnly) {
    ASSERT_EQ(registerByName("olga", "Olga01", "pass12"), 0);
    // This client logs in before the bad bytes are sent and stays connected throughout, which is
    // what lets the test show that other connections are left alone.
    WireTestClient lobby;
    ASSERT_EQ(enterLobby(lobby, login("olga", digestOf("pass12"))).result, 0);

    const std::vector<std::vector<std::uint8_t>> garbage = {
        {0x10, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},  // a frame that does not decode
        {0x02, 0x00, 0xAA, 0xBB},                                             // too short to hold a message
    };
    // Each message goes to each of the three ports on a new connection, six connections in all.
    for (const auto& bytes : garbage) {
        for (std::uint16_t port : {ports().login, ports().lobby, ports().game})
            EXPECT_TRUE(closedAfter(port, bytes)) << "port " << port;
    }

    lobby.send(Outgoing(MsgId::CS_GAMELIST_REQ).add(std::uint16_t{1001}));
    EXPECT_TRUE(lobby.waitFor(MsgId::SC_GAMELIST_ACK)) << "the good client is still served";
    // New connections are accepted too, not just the old one kept.
    EXPECT_EQ(login("olga", digestOf("pass12")).nResult, 0);
}

TEST_F(RobustnessTest, ATakenPortIsAClearError) {
    const devserver::BoundPorts taken = ports();
    struct Case {
        const char* family;
        // A pointer to member lets one loop set a different port option in each case.
        std::uint16_t devserver::ServerOptions::*option;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"HTTP", &devserver::ServerOptions::httpPort, taken.http},
        {"login", &devserver::ServerOptions::loginPort, taken.login},
        {"game", &devserver::ServerOptions::gamePort, taken.game},
    };
    for (const Case& test : cases) {
        devserver::ServerOptions second = options();
        // With a data directory of its own, the second server shares nothing with the running one
        // except the port under test.
        second.dataDirectory = m_data / "second";
        second.*test.option = test.port;
        devserver::DevServer other;
        // The error comes back as text, and an empty string means the start succeeded. Neither
        // search below can find anything in an empty string, so an unexpected success fails the
        // test.
        const std::string error = other.start(second);
        EXPECT_NE(error.find(test.family), std::string::npos) << error;
        EXPECT_NE(error.find(std::to_string(test.port)), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    // Result 2 is the answer for an unknown account. Without any answer login would give -1, so
    // this proves the first server replied.
    EXPECT_EQ(login("nobody", digestOf("x")).nResult, 2) << "the first server still answers";
}

/// A GET that carries request data in its body, as the client's requests do; the reply's body.
std::string getWithBody(std::uint16_t port, const std::string& path) {
    using boost::asio::ip::tcp;
    // Writes the request by hand on a plain socket, which gives full control over a GET with a
    // body. The text is 22 bytes long, so the header says Content-Length: 22.
    boost::asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), port));
    const std::string data = "method=events.all.list";
    const std::string request = fmt::format(
        "GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json; charset=utf-8\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, data.size(), data);
    boost::asio::write(socket, boost::asio::buffer(request));
    boost::asio::streambuf reply;
    boost::system::error_code error;
    // read_until may take in more than the headers, so part or all of the body can already be in
    // the buffer.
    boost::asio::read_until(socket, reply, "\r\n\r\n", error);
    std::string text(boost::asio::buffers_begin(reply.data()), boost::asio::buffers_end(reply.data()));
    // If the blank line never came, find returns npos and adding 4 wraps round to 3. A length
    // header can then only be found beyond that position, and the function returns an empty body.
    const std::size_t headerEnd = text.find("\r\n\r\n") + 4;
    const std::size_t lengthAt = text.find("Content-Length: ");
    if (lengthAt == std::string::npos || lengthAt > headerEnd) return {};
    // 16 is the length of "Content-Length: " with its space, and stoul stops at the CR after the
    // digits.
    const std::size_t length = std::stoul(text.substr(lengthAt + 16));
    // Reads only what is missing: with 120 bytes of headers, a body of 25 and 130 bytes buffered,
    // 15 more are needed. Waiting for the end of the stream instead could hang, as an HTTP/1.1
    // connection may stay open.
    if (text.size() < headerEnd + length)
        boost::asio::read(socket, reply, boost::asio::transfer_exactly(headerEnd + length - text.size()), error);
    // The text was a copy taken before the second read, so it is taken again.
    text.assign(boost::asio::buffers_begin(reply.data()), boost::asio::buffers_end(reply.data()));
    return text.substr(headerEnd, length);
}

TEST_F(RobustnessTest, HttpServesTheLoginConfigurationTheGameListAndItsIcons) {
    httplib::Client http("127.0.0.1", ports().http);
    const httplib::Headers json = {{"Content-Type", "application/json; charset=utf-8"}};

    auto configuration = http.Get("/login.txt", json);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->status, 200);
    EXPECT_EQ(configuration->body, fmt::format("1\n127.0.0.1:{}\n", ports().login));

    EXPECT_EQ(getWithBody(ports().http, "/login.txt"), configuration->body) << "the client's GET carries a body";

    auto list = http.Get("/gamelist.json", json);
    ASSERT_TRUE(list);
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(list->body.c_str()).HasParseError());
    const std::string root = document["title"]["imageRoot"].GetString();
    // The icon address has to name the port this server really got, which differs from run to run.
    EXPECT_EQ(root, fmt::format("http://127.0.0.1:{}/icons/", ports().http));
    const auto& games = document["games"];
    ASSERT_TRUE(games.IsArray());
    ASSERT_GE(games.Size(), 1U);
    EXPECT_NE(std::string(games[0]["iostoken"].GetString()).find("vididi"), std::string::npos)
        << "the first game is this one";
    for (const auto& game : games.GetArray()) {
        // The member test comes first because RapidJSON does not allow looking up a missing key;
        // && skips the lookup then.
        for (const char* key : {"name", "icon", "iostoken", "androidtoken", "appstorepath", "apkpath"})
            EXPECT_TRUE(game.HasMember(key) && game[key].IsString()) << key;
        auto icon = http.Get("/icons/" + std::string(game["icon"].GetString()));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->status, 200);
        // These are the eight bytes that open every PNG file, so an error page served with status
        // 200 would not pass.
        EXPECT_EQ(icon->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    auto missing = http.Get("/icons/none.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    auto escape = http.Get("/icons/../login.txt");
    ASSERT_TRUE(escape);
    // The status is left open; what matters is that a path with .. does not bring back the login
    // configuration.
    EXPECT_NE(escape->body, configuration->body);
}

}  // namespace
}  // namespace devserver_test
