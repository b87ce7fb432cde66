#include "net/wire/net_client.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "loopback.h"

namespace {

using namespace loopback;

TEST(NetClient, RefusesBadCallsAtOnce) {
    Client client;
    Net::CNetClient& net = client.net;
    EXPECT_EQ(net.Connect(
                  "127.0.0.1", 0, [](std::string_view, int) {}, nullptr, [](std::string_view, int) {}),
              "InvalidParam");
    EXPECT_EQ(net.Connect(
                  "", 80, [](std::string_view, int) {}, nullptr, [](std::string_view, int) {}),
              "InvalidParam");
    EXPECT_EQ(net.Connect("127.0.0.1", 80, nullptr, nullptr, [](std::string_view, int) {}), "InvalidParam");
    EXPECT_EQ(net.GetState(), Net::CNetClient::Idle);
    EXPECT_EQ(net.SendData(nullptr, 3), "Invalid params!");
    const std::uint8_t byte = 1;
    EXPECT_EQ(net.SendData(&byte, 0), "Invalid params!");
    net.Shutdown();  // never connected: nothing to end
    EXPECT_EQ(net.GetState(), Net::CNetClient::Idle);
}

TEST(NetClient, ErrorTextsGoByValue) {
    EXPECT_EQ(Net::CNetClient::ConvertBoostErrorToStr(0), std::nullopt);
    EXPECT_EQ(Net::CNetClient::ConvertBoostErrorToStr(5), "unknown error!");
    EXPECT_EQ(Net::CNetClient::ConvertBoostErrorToStr(111), "boost::asio::error::connection_refused");
    EXPECT_EQ(Net::CNetClient::ConvertBoostErrorToStr(2), "boost::asio::error::host_not_found_try_again");
}

TEST(NetClient, RefusedConnectIsReportedAndLeavesItConnecting) {
    std::uint16_t port = 0;
    {
        Server closed;
        port = closed.port();
    }
    Client client;
    EXPECT_EQ(client.connect(port), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !client.connects().empty(); }));
    EXPECT_EQ(client.connects()[0].code, 111);
    EXPECT_EQ(client.connects()[0].text, "boost::asio::error::connection_refused");
    EXPECT_EQ(client.net.GetState(), Net::CNetClient::Connecting);

    // The same client connects once something listens, and a second connect is refused while connected.
    Server server;
    EXPECT_EQ(client.connect(server.port()), std::nullopt);
    server.accept();
    ASSERT_TRUE(waitFor([&] { return client.connects().size() == 2; }));
    EXPECT_EQ(client.connects()[1].code, 0);
    EXPECT_EQ(client.connects()[1].text, "");
    EXPECT_EQ(client.connect(server.port()), "already connected!");
}

TEST(NetClient, NamesAreResolvedAndBadNamesReported) {
    Client client;
    EXPECT_EQ(client.connectByName("no-such-host.invalid", 4000), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !client.connects().empty(); }));
    EXPECT_NE(client.connects()[0].code, 0);

    Server server;
    EXPECT_EQ(client.connectByName("localhost", server.port()), std::nullopt);
    server.accept();
    ASSERT_TRUE(waitFor([&] { return client.connects().size() == 2; }));
    EXPECT_EQ(client.connects()[1].code, 0);
    ASSERT_EQ(client.send(numbered(1)), std::nullopt);
    const auto messages = server.readMessages(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], numbered(1));
}

TEST(NetClient, MessagesQueuedBeforeConnectingLeaveOnceConnected) {
    Server server;
    Client client;
    for (std::uint32_t i = 0; i < 5; ++i)
        ASSERT_EQ(client.send(numbered(i, 600 + i)), std::nullopt);
    ASSERT_EQ(client.connect(server.port()), std::nullopt);
    server.accept();
    const auto messages = server.readMessages(5);
    ASSERT_EQ(messages.size(), 5u);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(messages[i], numbered(i, 600 + i));
}

TEST(NetClient, StreamSplitAtEveryByteAndMergedFrames) {
    Server server;
    Client client;
    ASSERT_EQ(client.connect(server.port()), std::nullopt);
    server.accept();

    // Three frames, one byte per write: every cut of the stream reaches the client.
    Bytes stream;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const auto frame = frameOf(numbered(i, 20 + 300 * i));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (const std::uint8_t byte : stream) {
        server.write({byte});
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(waitFor([&] { return client.receivedCount() == 3; }));

    // Two hundred frames, big and small, in one write.
    Bytes merged;
    for (std::uint32_t i = 3; i < 203; ++i) {
        const auto frame = frameOf(numbered(i, i % 3 == 0 ? 5000 : 30));
        merged.insert(merged.end(), frame.begin(), frame.end());
    }
    server.write(merged);
    ASSERT_TRUE(waitFor([&] { return client.receivedCount() == 203; }));
    const auto received = client.received();
    for (std::uint32_t i = 0; i < 203; ++i) {
        EXPECT_EQ(received[i], numbered(i, i < 3 ? 20 + 300 * i : (i % 3 == 0 ? 5000 : 30))) << i;
    }
    EXPECT_TRUE(client.disconnects().empty());
}

TEST(NetClient, CorruptFrameDropsWhatWaitsAndTheConnectionGoesOn) {
    Server server;
    Client client;
    ASSERT_EQ(client.connect(server.port()), std::nullopt);
    server.accept();

    auto bad = frameOf(numbered(1));
    bad[2] ^= 0x55;  // the check byte
    Bytes burst = bad;
    for (std::uint32_t i = 2; i < 6; ++i) {
        const auto frame = frameOf(numbered(i));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    server.write(burst);
    // Nothing of the burst arrives; what comes after it once it was dropped does.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.write(frameOf(numbered(7)));
    ASSERT_TRUE(waitFor([&] { return client.receivedCount() >= 1; }));
    const auto received = client.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(numberOf(received[0]), 7u);
    EXPECT_TRUE(client.disconnects().empty());
    EXPECT_EQ(client.net.GetState(), Net::CNetClient::Connected);
}

TEST(NetClient, ServerClosingIsReportedOnce) {
    Server server;
    Client client;
    ASSERT_EQ(client.connect(server.port()), std::nullopt);
    server.accept();
    ASSERT_TRUE(waitFor([&] { return client.net.GetState() == Net::CNetClient::Connected; }));
    server.close();
    ASSERT_TRUE(waitFor([&] { return !client.disconnects().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(client.disconnects().size(), 1u);
    EXPECT_EQ(client.disconnects()[0].code, 2);  // end of stream, named by its value
    EXPECT_EQ(client.net.GetState(), Net::CNetClient::Closed);
}

TEST(NetClient, ResetInMidFrameThenReconnectStartsClean) {
    // A small receive buffer on the server side keeps the client in the middle of its sending.
    Server server(4096);
    Client client;
    ASSERT_EQ(client.connect(server.port()), std::nullopt);
    server.accept();
    ASSERT_TRUE(waitFor([&] { return client.net.GetState() == Net::CNetClient::Connected; }));

    // Half a frame from the server, and more from the client than the server takes in.
    const auto frame = frameOf(numbered(100, 3000));
    server.write(Bytes(frame.begin(), frame.begin() + 1000));
    constexpr std::uint32_t kSent = 100;
    std::uint32_t queued = 0;
    while (queued < kSent) {
        if (client.send(numbered(queued, 2000)) == std::nullopt) {
            ++queued;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the ring is full until the dealer sends
        }
        if (queued == 60) {
            // The server reads nothing, so the client's buffers fill and it stops in the middle of a block.
            ASSERT_TRUE(waitFor([&] { return server.available() >= 4096; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            server.reset();
            break;
        }
    }
    ASSERT_TRUE(waitFor([&] { return client.disconnects().size() == 1; }));
    EXPECT_EQ(client.net.GetState(), Net::CNetClient::Closed);
    EXPECT_EQ(client.received().size(), 0u);
    while (queued < kSent) {
        if (client.send(numbered(queued, 2000)) == std::nullopt) ++queued;
    }

    ASSERT_EQ(client.connect(server.port()), std::nullopt);
    server.accept();
    // The new connection's first frame is whole, and messages arrive in order up to the last one queued.
    std::vector<Bytes> messages;
    ASSERT_TRUE(waitFor([&] {
        const auto more = server.readMessages(1);
        if (more.empty()) return true;  // a frame failed to decode: checked below
        messages.insert(messages.end(), more.begin(), more.end());
        return numberOf(messages.back()) == kSent - 1;
    }));
    ASSERT_FALSE(messages.empty());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i], numbered(numberOf(messages[i]), 2000));
        if (i > 0) {
            EXPECT_EQ(numberOf(messages[i]), numberOf(messages[i - 1]) + 1);
        }
    }
    EXPECT_EQ(numberOf(messages.back()), kSent - 1);

    // The server's half frame from before does not spoil the new stream.
    server.write(frameOf(numbered(200)));
    ASSERT_TRUE(waitFor([&] { return client.receivedCount() == 1; }));
    EXPECT_EQ(numberOf(client.received()[0]), 200u);
    EXPECT_EQ(client.disconnects().size(), 1u);
    EXPECT_EQ(client.connects().size(), 2u);
}

TEST(NetClient, OwnCloseIsNotReportedAndTheNextConnectionWorks) {
    Server server;
    Client client;
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(client.connect(server.port()), std::nullopt);
        server.accept();
        ASSERT_TRUE(waitFor([&] { return client.net.GetState() == Net::CNetClient::Connected; }));
        server.write(frameOf(numbered(round)));
        ASSERT_TRUE(waitFor([&] { return client.receivedCount() == static_cast<std::size_t>(round + 1); }));
        ASSERT_EQ(client.send(numbered(10 + round)), std::nullopt);
        const auto messages = server.readMessages(1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(numberOf(messages[0]), static_cast<std::uint32_t>(10 + round));
        // The read that the close aborts completes later; it must not count as a lost connection.
        client.net.Close();
        EXPECT_EQ(client.net.GetState(), Net::CNetClient::Closed);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(client.disconnects().empty());
    EXPECT_EQ(client.connects().size(), 3u);
}

TEST(NetClient, ShutdownUnderTraffic) {
    Server server;
    auto client = std::make_unique<Client>();
    ASSERT_EQ(client->connect(server.port()), std::nullopt);
    server.accept();
    std::atomic<bool> stop{false};
    std::thread talker([&] {
        const auto frame = frameOf(numbered(1, 400));
        Bytes burst;
        for (int i = 0; i < 50; ++i)
            burst.insert(burst.end(), frame.begin(), frame.end());
        while (!stop) {
            try {
                server.write(burst);
            } catch (const boost::system::system_error&) {
                break;
            }
        }
    });
    for (std::uint32_t i = 0; i < 200; ++i)
        client->send(numbered(i, 300));
    ASSERT_TRUE(waitFor([&] { return client->receivedCount() > 100; }));
    client->net.Shutdown();
    EXPECT_EQ(client->net.GetState(), Net::CNetClient::ShutDown);
    EXPECT_EQ(client->connect(server.port()), "shut down!");
    const std::size_t count = client->receivedCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client->receivedCount(), count) << "nothing is delivered after shutdown";
    client.reset();
    stop = true;
    talker.join();
}

TEST(NetClient, WhatAClosedConnectionReceivedNeverComesThroughTheNextOnesCallback) {
    // The owner closes a connection just after its server sent a burst, and connects again at once: each
    // connection's messages come through its own receive callback, or not at all.
    CGameNetDealerCreator creator;
    Net::CNetClient net(creator);
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> heard;  // the connection's round, the message's number
    const auto recvFor = [&](std::uint32_t round) {
        return [&, round](const std::uint8_t* bytes, std::uint32_t length) {
            std::lock_guard lock(mutex);
            heard.emplace_back(round, numberOf(Bytes(bytes, bytes + length)));
        };
    };
    const auto ignore = [](std::string_view, int) {};
    constexpr std::uint32_t kRounds = 20;
    constexpr std::uint32_t kBurst = 10;
    Server server;
    for (std::uint32_t round = 0; round < kRounds; ++round) {
        ASSERT_EQ(net.Connect("127.0.0.1", server.port(), ignore, recvFor(round), ignore), std::nullopt);
        server.accept();
        ASSERT_TRUE(waitFor([&] { return net.GetState() == Net::CNetClient::Connected; }));
        Bytes burst;
        for (std::uint32_t i = 0; i < kBurst; ++i) {
            const Bytes frame = frameOf(numbered(round * 100 + i));
            burst.insert(burst.end(), frame.begin(), frame.end());
        }
        server.write(burst);
        // Long enough for the reader to take the bytes in, mostly too short for the dealer's next pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + round % 4));
        net.Close();
    }
    ASSERT_EQ(net.Connect("127.0.0.1", server.port(), ignore, recvFor(kRounds), ignore), std::nullopt);
    server.accept();
    server.write(frameOf(numbered(kRounds * 100)));
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(mutex);
        return !heard.empty() && heard.back().second == kRounds * 100;
    }));
    std::lock_guard lock(mutex);
    for (const auto& [round, number] : heard)
        EXPECT_EQ(number / 100, round) << "message " << number;
}

}  // namespace
