/*
 * Network callbacks fill a message queue, a connect result and a closed flag, and the test thread
 * waits for them to change. All three are guarded by m_lock, and each change wakes the waiters
 * through m_changed.
 */
#include "wire_test_client.h"

#include <cstring>

namespace devserver_test {

WireTestClient::WireTestClient() : m_client(m_creator) {}

WireTestClient::~WireTestClient() {
    m_client.Shutdown();
}

bool WireTestClient::connect(std::uint16_t port) {
    const auto error = m_client.Connect(
        "127.0.0.1", port,
        [this](std::string_view, int code) {
            const std::lock_guard guard(m_lock);
            m_connectResult = code;
            m_changed.notify_all();
        },
        [this](const std::uint8_t* bytes, std::uint32_t length) {
            // A message too short to hold a header is dropped, since the copy below reads
            // kHeaderSize bytes.
            if (length < static_cast<std::uint32_t>(Pack::kHeaderSize)) return;
            Pack message;
            std::memcpy(message.header, bytes, Pack::kHeaderSize);
            message.buffer.AddToBuf(bytes + Pack::kHeaderSize, static_cast<int>(length) - Pack::kHeaderSize);
            const std::lock_guard guard(m_lock);
            m_received.push_back(message);
            m_changed.notify_all();
        },
        [this](std::string_view, int) {
            const std::lock_guard guard(m_lock);
            m_closed = true;
            m_changed.notify_all();
        });
    if (error) return false;
    std::unique_lock guard(m_lock);
    m_changed.wait_for(guard, kPatience, [this] { return m_connectResult.has_value(); });
    // After a timeout the result is still empty, and an empty optional does not equal 0, so this
    // gives false.
    return m_connectResult == 0;
}

void WireTestClient::send(const Pack& message) {
    Pack stamped = message;
    stamped.SetUserId(userId);
    m_client.SendData(stamped.Bytes(), static_cast<std::uint32_t>(stamped.Size()));
}

std::optional<Pack> WireTestClient::waitFor(protocol::MsgId id, std::chrono::milliseconds patience) {
    std::unique_lock guard(m_lock);
    std::optional<Pack> found;
    // The predicate also takes the message out, under the lock. It must return right after the
    // erase, which invalidates the iterator.
    m_changed.wait_for(guard, patience, [&] {
        for (auto it = m_received.begin(); it != m_received.end(); ++it) {
            if (it->MessageId() == protocol::ToWire(id)) {
                found = *it;
                m_received.erase(it);
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<std::uint16_t> WireTestClient::idsReceived(std::size_t atLeast, std::chrono::milliseconds patience) {
    std::unique_lock guard(m_lock);
    // On a timeout the shorter list is returned. The messages stay queued for waitFor.
    m_changed.wait_for(guard, patience, [&] { return m_received.size() >= atLeast; });
    std::vector<std::uint16_t> ids;
    for (const Pack& message : m_received)
        ids.push_back(message.MessageId());
    return ids;
}

bool WireTestClient::waitClosed(std::chrono::milliseconds patience) {
    std::unique_lock guard(m_lock);
    return m_changed.wait_for(guard, patience, [this] { return m_closed; });
}

}  // namespace devserver_test
