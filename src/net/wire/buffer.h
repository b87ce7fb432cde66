/// The payload of one message: a fixed block that is appended to by a sender or read once by a handler.
/// A value that does not fit is left out whole, a read that runs short changes nothing, and no input can reach
/// outside the block.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

class CBuffer {
public:
    static constexpr int kCapacity = 8152;

    CBuffer() { ReSet(); }

    /// Appends n bytes; 0 when they do not fit (nothing changes), else the new unread length.
    int AddToBuf(const void* source, int n);
    /// Copies n bytes out and consumes them; does nothing when n < 1 or fewer bytes are unread.
    void Read(void* destination, std::int16_t n);
    void ReSet();

    CBuffer& operator<<(const std::string& text);
    CBuffer& operator>>(std::int16_t& value);
    CBuffer& operator>>(std::string& text);

    /// A vector: an i16 count, then each element with its own reader; appends to what the vector holds.
    template <class T>
    CBuffer& operator>>(std::vector<T>& items) {
        std::int16_t count = 0;
        *this >> count;
        for (std::int16_t i = 0; i < count; ++i) {
            T item{};
            if constexpr (std::is_same_v<T, char>) {
                Read(&item, 1);
            } else {
                *this >> item;
            }
            items.push_back(std::move(item));
        }
        return *this;
    }

    /// Appends a number as its little-endian bytes.
    template <class T>
    requires std::is_arithmetic_v<T>
    void AddValue(T value) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        AddToBuf(bytes, sizeof(T));
    }
    /// Reads a number of the field's width; leaves it unchanged when too few bytes are unread.
    template <class T>
    requires std::is_arithmetic_v<T>
    void ReadValue(T& value) {
        if (m_unread < static_cast<int>(sizeof(T))) return;
        std::memcpy(&value, m_data + m_read, sizeof(T));
        m_read += sizeof(T);
        m_unread -= sizeof(T);
    }

    const std::uint8_t* Data() const { return m_data; }
    int UnreadLength() const { return m_unread; }

private:
    // The data comes first: a packet's header sits right before it, and the two go out as one run of bytes.
    std::uint8_t m_data[kCapacity];
    int m_write;
    int m_read;
    int m_unread;
};

// Numbers travel little-endian; ReadValue and AddValue copy the host's bytes as they are.
static_assert(std::endian::native == std::endian::little);
