/// Builds a message the way the client reads it: fields appended in wire order with the records' own writers.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "net/wire/pack.h"
#include "protocol/msg_catalogue.h"
#include "protocol/record_io.h"

namespace devserver {

class Outgoing {
public:
    explicit Outgoing(protocol::MsgId id, std::uint32_t userId = 0) : m_pack(protocol::ToWire(id)) {
        m_pack.SetUserId(userId);
    }

    template <class T>
    requires std::is_arithmetic_v<T> Outgoing& add(T value) {
        m_pack.buffer.AddValue(value);
        return *this;
    }
    Outgoing& add(const std::string& text) {
        m_pack.buffer << text;
        return *this;
    }
    template <Varnesk::Record R>
    Outgoing& add(const R& record) {
        Varnesk::WriteField(m_pack.buffer, record);
        return *this;
    }
    template <class T>
    Outgoing& add(const std::vector<T>& items) {
        Varnesk::WriteField(m_pack.buffer, items);
        return *this;
    }

    const Pack& pack() const { return m_pack; }
    operator const Pack&() const { return m_pack; }  // NOLINT(google-explicit-constructor): handed to send as is

private:
    Pack m_pack;
};

/// Reads the next field of a received message; a short body leaves the value as it was.
template <class T>
void readField(Pack& message, T& value) {
    Varnesk::ReadField(message.buffer, value);
}

}  // namespace devserver
