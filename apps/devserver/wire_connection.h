/// One client's TCP connection to one of the servers: reads whole frames, decodes each into a message and hands it
/// to the server family that accepted it; encodes and queues the messages that family sends back. Everything runs on
/// the servers' one I/O thread. A frame that does not decode closes this connection and no other.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

#include "net/wire/pack.h"

namespace devserver {

class WireConnection;

/// What a server family does with its connections' messages.
class WireService {
public:
    virtual ~WireService() = default;
    virtual void onMessage(WireConnection& connection, Pack& message) = 0;
    virtual void onClosed(WireConnection& connection) = 0;
};

class WireConnection : public std::enable_shared_from_this<WireConnection> {
public:
    WireConnection(boost::asio::ip::tcp::socket socket, WireService& service, std::string family);

    void start();
    /// Queues one message; nothing once the connection is closed.
    void send(const Pack& message);
    /// Closes at once; the service hears of it through onClosed, once.
    void close();
    /// Closes after everything queued has gone out.
    void closeAfterSending();

    bool isOpen() const { return m_open; }
    std::uint64_t id() const { return m_id; }
    const std::string& family() const { return m_family; }

    /// The player this connection speaks for, 0 until a login names him.
    std::uint32_t userId = 0;
    /// Set when another login took this player's place: the connection stays open (its client shows the notice and
    /// leaves by itself) but nothing it sends is served any more.
    bool replaced = false;
    /// Heartbeat answers since the last check.
    int heartbeats = 0;

private:
    void readLength();
    void readFrame(std::size_t length);
    void deliver(std::size_t length);
    void writeNext();
    void shutDown(const std::string& reason);

    boost::asio::ip::tcp::socket m_socket;
    WireService& m_service;
    std::string m_family;
    std::uint64_t m_id;
    bool m_open = true;
    bool m_closeWhenSent = false;
    std::uint8_t m_lengthBytes[2] = {};
    std::vector<std::uint8_t> m_frame;
    std::deque<std::vector<std::uint8_t>> m_outgoing;
};

using ConnectionPtr = std::shared_ptr<WireConnection>;

}  // namespace devserver
