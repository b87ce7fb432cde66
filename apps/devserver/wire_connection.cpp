/*
 * Carries messages over one TCP socket, each as a two-byte length followed by an encoded frame.
 * Reading goes round from readLength() to readFrame() to deliver(), which asks for the next length
 * only after the service has handled the message. Sending goes through a queue with one write
 * under way at a time. Each handler holds a shared pointer to the connection, which keeps it alive
 * until the handler has run. Every ending passes through shutDown(), which tells the service once.
 */
#include "wire_connection.h"

#include <atomic>
#include <cstring>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "net/wire/encryption.h"
#include "server_log.h"

namespace devserver {

namespace {

constexpr std::size_t kPrefixSize = 2;
// Room for one decoded or encoded message: a whole packet and the codec's header, with margin for compression.
constexpr int kCodecRoom = 2 * (Pack::kHeaderSize + CBuffer::kCapacity);

std::uint64_t nextConnectionId() {
    static std::atomic<std::uint64_t> next = 0;
    return ++next;
}

}  // namespace

WireConnection::WireConnection(boost::asio::ip::tcp::socket socket, WireService& service, std::string family)
    : m_socket(std::move(socket)), m_service(service), m_family(std::move(family)), m_id(nextConnectionId()) {}

// Call it only when a shared_ptr already owns the connection: the reads use shared_from_this(),
// which would throw otherwise, so this cannot move into the constructor.
void WireConnection::start() {
    boost::system::error_code ignored;
    // Sends small frames at once instead of letting TCP hold them back to be joined.
    m_socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    readLength();
}

void WireConnection::readLength() {
    boost::asio::async_read(m_socket, boost::asio::buffer(m_lengthBytes),
                            [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                                // A peer that hangs up ends here too; the empty reason closes
                                // without a log line.
                                if (error) return self->shutDown("");
                                // Low byte first, not counting the prefix itself: bytes 44 and 1
                                // give 44 + 256 = 300. Two bytes cap a frame at 65535.
                                const std::size_t length = self->m_lengthBytes[0] | self->m_lengthBytes[1] << 8;
                                if (length < CEncryption::kHeaderSize)
                                    return self->shutDown("a frame too short to hold a message");
                                self->readFrame(length);
                            });
}

void WireConnection::readFrame(std::size_t length) {
    m_frame.resize(length);
    boost::asio::async_read(m_socket, boost::asio::buffer(m_frame),
                            [self = shared_from_this(), length](const boost::system::error_code& error, std::size_t) {
                                if (error) return self->shutDown("");
                                self->deliver(length);
                            });
}

void WireConnection::deliver(std::size_t length) {
    std::vector<std::uint8_t> decoded(kCodecRoom);
    // Goes in as the room available and comes back as the length decoded.
    int decodedLength = kCodecRoom;
    const int used = g_encrypt.Decode(m_frame.data(), static_cast<int>(length), decoded.data(), decodedLength);
    // The frame must be used up exactly, and the result must hold a full header and a body that
    // fits the buffer; both copies below rely on it.
    if (used != static_cast<int>(length) || decodedLength < Pack::kHeaderSize ||
        decodedLength - Pack::kHeaderSize > CBuffer::kCapacity)
        return shutDown("a frame that does not decode");

    Pack message;
    std::memcpy(message.header, decoded.data(), Pack::kHeaderSize);
    message.buffer.AddToBuf(decoded.data() + Pack::kHeaderSize, decodedLength - Pack::kHeaderSize);
    m_service.onMessage(*this, message);
    // The service may have closed the connection while handling the message.
    if (m_open) readLength();
}

void WireConnection::send(const Pack& message) {
    // Once a close is waiting, new messages are dropped, so the queue can run empty.
    if (!m_open || m_closeWhenSent) return;
    std::vector<std::uint8_t> frame(kPrefixSize + kCodecRoom);
    int encodedLength = kCodecRoom;
    // Encoded behind the space kept for the prefix, which can be filled in only when the length is
    // known.
    if (g_encrypt.Encode(message.Bytes(), message.Size(), frame.data() + kPrefixSize, encodedLength) == 0) {
        logLine("{}: message {} does not encode; not sent", m_family, message.MessageId());
        return;
    }
    frame[0] = static_cast<std::uint8_t>(encodedLength);
    frame[1] = static_cast<std::uint8_t>(encodedLength >> 8);
    frame.resize(kPrefixSize + static_cast<std::size_t>(encodedLength));
    m_outgoing.push_back(std::move(frame));
    // A size of 1 means that no write was under way. Otherwise the running write's handler picks
    // the frame up; overlapping writes could mix their bytes on the stream.
    if (m_outgoing.size() == 1) writeNext();
}

void WireConnection::writeNext() {
    // The frame stays at the front until its write has finished, because the asio buffer only
    // points at its bytes.
    boost::asio::async_write(m_socket, boost::asio::buffer(m_outgoing.front()),
                             [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                                 if (error) return self->shutDown("");
                                 self->m_outgoing.pop_front();
                                 if (!self->m_outgoing.empty()) return self->writeNext();
                                 if (self->m_closeWhenSent) self->shutDown("");
                             });
}

void WireConnection::closeAfterSending() {
    if (!m_open) return;
    // With nothing queued, no write handler would come along later to do the closing.
    if (m_outgoing.empty()) return close();
    m_closeWhenSent = true;
}

void WireConnection::close() {
    shutDown("");
}

void WireConnection::shutDown(const std::string& reason) {
    if (!m_open) return;
    // Cleared before the socket closes and the service is told: a pending read or write then ends
    // with an error and calls back here, and must find the work done. It also turns away a send()
    // made from onClosed().
    m_open = false;
    if (!reason.empty()) logLine("{}: closing connection {}: {}", m_family, m_id, reason);
    boost::system::error_code ignored;
    m_socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_service.onClosed(*this);
}

}  // namespace devserver
