#include "net/wire/buffer.h"

#include <algorithm>

int CBuffer::AddToBuf(const void* source, int n) {
    // The write position is checked as well as the unread length, so that a buffer read from and then appended
    // to still stays inside its block.
    if (n < 0 || n >= kCapacity - m_unread || n >= kCapacity - m_write) return 0;
    if (n > 0) std::memcpy(m_data + m_write, source, static_cast<std::size_t>(n));
    m_write += n;
    m_unread += n;
    return m_unread;
}

void CBuffer::Read(void* destination, std::int16_t n) {
    if (n < 1 || n > m_unread) return;
    std::memcpy(destination, m_data + m_read, static_cast<std::size_t>(n));
    m_read += n;
    m_unread -= n;
}

void CBuffer::ReSet() {
    std::fill(std::begin(m_data), std::end(m_data), std::uint8_t{0});
    m_write = 0;
    m_read = 0;
    m_unread = 0;
}

CBuffer& CBuffer::operator<<(const std::string& text) {
    AddValue(static_cast<std::uint16_t>(text.size()));
    // A size beyond int's range cannot fit either; clamping keeps the refusal.
    AddToBuf(text.data(), static_cast<int>(std::min<std::size_t>(text.size(), kCapacity)));
    return *this;
}

CBuffer& CBuffer::operator>>(std::int16_t& value) {
    Read(&value, sizeof value);
    return *this;
}

CBuffer& CBuffer::operator>>(std::string& text) {
    std::uint16_t length = 0;
    ReadValue(length);
    if (length > m_unread) {
        text.clear();
        return *this;
    }
    text.assign(reinterpret_cast<const char*>(m_data + m_read), length);
    m_read += length;
    m_unread -= length;
    return *this;
}
