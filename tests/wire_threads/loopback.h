/// A server end on the loopback interface for the client's tests, plus a client that records what it is told.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "net/wire/encryption.h"
#include "net/wire/game_net_packer.h"
#include "net/wire/net_client.h"

namespace loopback {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Bytes = std::vector<std::uint8_t>;

/// Waits for a condition, never for a fixed time; gives up after a generous limit.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// The frame of one message: u16 length, then the encoded message.
inline Bytes frameOf(const Bytes& message) {
    Bytes frame(2 + CEncryption::kWorkBufferSize);
    int length = CEncryption::kWorkBufferSize;
    const int encoded = g_encrypt.Encode(message.data(), static_cast<int>(message.size()), frame.data() + 2, length);
    frame[0] = static_cast<std::uint8_t>(encoded);
    frame[1] = static_cast<std::uint8_t>(encoded >> 8);
    frame.resize(static_cast<std::size_t>(encoded) + 2);
    return frame;
}

/// A message that carries its number, padded with noise to the given length (at least 4).
inline Bytes numbered(std::uint32_t number, std::size_t length = 24) {
    Bytes message(length);
    std::uint32_t seed = number * 2654435761u + 1;
    for (auto& b : message)
        b = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    for (int i = 0; i < 4; ++i)
        message[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return message;
}

inline std::uint32_t numberOf(const Bytes& message) {
    return message[0] | message[1] << 8 | message[2] << 16 | static_cast<std::uint32_t>(message[3]) << 24;
}

/// Cuts a byte stream into decoded messages; false when a frame does not decode. `consumed` is where the first
/// unfinished frame starts.
inline bool decodeStream(const Bytes& stream, std::vector<Bytes>& messages, std::size_t* consumed = nullptr) {
    std::size_t position = 0;
    while (position + 2 <= stream.size()) {
        const std::size_t length = stream[position] | stream[position + 1] << 8;
        if (position + 2 + length > stream.size()) break;
        Bytes decoded(CEncryption::kWorkBufferSize);
        int decodedLength = CEncryption::kWorkBufferSize;
        if (g_encrypt.Decode(stream.data() + position + 2, static_cast<int>(length), decoded.data(), decodedLength) ==
            0) {
            return false;
        }
        decoded.resize(static_cast<std::size_t>(decodedLength));
        messages.push_back(std::move(decoded));
        position += 2 + length;
    }
    if (consumed) *consumed = position;
    return true;
}

/// A listening socket on 127.0.0.1 and synchronous operations on the connection it accepts.
class Server {
public:
    explicit Server(int receiveBuffer = 0) : m_acceptor(m_io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        if (receiveBuffer > 0) m_acceptor.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
    }
    std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }

    void accept() {
        m_peer = std::make_unique<tcp::socket>(m_io);
        m_acceptor.accept(*m_peer);
    }
    void write(const Bytes& bytes) { asio::write(*m_peer, asio::buffer(bytes)); }
    /// Reads until at least n bytes have come since the last take.
    const Bytes& readAtLeast(std::size_t n) {
        while (m_received.size() < n) {
            std::uint8_t chunk[16384];
            boost::system::error_code error;
            const std::size_t got = m_peer->read_some(asio::buffer(chunk), error);
            if (error) break;
            m_received.insert(m_received.end(), chunk, chunk + got);
        }
        return m_received;
    }
    /// Reads whole frames until `count` messages have come, and takes them out of what was received; nothing
    /// when a frame does not decode.
    std::vector<Bytes> readMessages(std::size_t count) {
        std::vector<Bytes> messages;
        std::size_t consumed = 0;
        while (true) {
            messages.clear();
            if (!decodeStream(m_received, messages, &consumed)) return {};
            if (messages.size() >= count) break;
            const std::size_t before = m_received.size();
            readAtLeast(before + 1);
            if (m_received.size() == before) break;
        }
        m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(consumed));
        return messages;
    }
    std::size_t available() { return m_peer->available(); }
    /// Ends the connection with a reset instead of an orderly close.
    void reset() {
        m_peer->set_option(asio::socket_base::linger(true, 0));
        m_peer->close();
    }
    void close() { m_peer->close(); }

private:
    asio::io_context m_io;
    tcp::acceptor m_acceptor;
    std::unique_ptr<tcp::socket> m_peer;
    Bytes m_received;
};

/// A network client and everything its callbacks reported.
class Client {
public:
    Client() : net(m_creator) {}

    Net::ErrorText connect(std::uint16_t port, const std::string& address = "127.0.0.1") {
        return net.Connect(address, port, connectCallback(), recvCallback(), disconnectCallback());
    }
    Net::ErrorText connectByName(const std::string& host, std::uint16_t port) {
        return net.ConnectToDomain(host, port, connectCallback(), recvCallback(), disconnectCallback());
    }
    Net::ErrorText send(const Bytes& message) {
        return net.SendData(message.data(), static_cast<std::uint32_t>(message.size()));
    }

    struct Event {
        std::string text;
        int code;
    };
    std::vector<Event> connects() {
        std::lock_guard lock(m_mutex);
        return m_connects;
    }
    std::vector<Event> disconnects() {
        std::lock_guard lock(m_mutex);
        return m_disconnects;
    }
    std::vector<Bytes> received() {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    std::size_t receivedCount() {
        std::lock_guard lock(m_mutex);
        return m_received.size();
    }

private:
    Net::ConnectCallback connectCallback() {
        return [this](std::string_view text, int code) {
            std::lock_guard lock(m_mutex);
            m_connects.push_back({std::string(text), code});
        };
    }
    Net::RecvCallback recvCallback() {
        return [this](const std::uint8_t* bytes, std::uint32_t length) {
            std::lock_guard lock(m_mutex);
            m_received.emplace_back(bytes, bytes + length);
        };
    }
    Net::DisconnectCallback disconnectCallback() {
        return [this](std::string_view text, int code) {
            std::lock_guard lock(m_mutex);
            m_disconnects.push_back({std::string(text), code});
        };
    }

    CGameNetDealerCreator m_creator;
    std::mutex m_mutex;
    std::vector<Event> m_connects;
    std::vector<Event> m_disconnects;
    std::vector<Bytes> m_received;

public:
    Net::CNetClient net;
};

}  // namespace loopback
