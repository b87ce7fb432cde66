/// Reading and writing of the protocol records. A record names its fields once, in wire order, in a static
/// FieldsOf; that one list drives both its reader and its writer. Numbers are little-endian of their declared
/// width, strings a u16 length and the bytes, vectors an i16 count and the elements, fixed byte blocks raw. A read
/// that runs short leaves the fields it does not reach as they were.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/wire/buffer.h"

namespace Varnesk {

template <class T>
concept Record = requires(T& record) {
    T::FieldsOf(record);
};

/// The base part of a record as the same constness as the record, for records made of two parts.
template <class Base, class Self>
auto& AsPart(Self& self) {
    if constexpr (std::is_const_v<Self>) {
        return static_cast<const Base&>(self);
    } else {
        return static_cast<Base&>(self);
    }
}

template <class T>
requires std::is_arithmetic_v<T>
void ReadField(CBuffer& buffer, T& value) {
    buffer.ReadValue(value);
}
inline void ReadField(CBuffer& buffer, std::string& text) {
    buffer >> text;
}
/// A fixed block is read byte by byte, so a short body still fills its first bytes.
template <std::size_t N>
void ReadField(CBuffer& buffer, std::array<char, N>& block) {
    for (char& byte : block)
        buffer.Read(&byte, 1);
}
template <Record R>
void ReadField(CBuffer& buffer, R& record);
/// Each element goes through its own field reader, so lists of bytes and lists of lists read too.
template <class T>
void ReadField(CBuffer& buffer, std::vector<T>& items) {
    std::int16_t count = 0;
    buffer >> count;
    for (std::int16_t i = 0; i < count; ++i) {
        T item{};
        ReadField(buffer, item);
        items.push_back(std::move(item));
    }
}

template <class T>
requires std::is_arithmetic_v<T>
void WriteField(CBuffer& buffer, const T& value) {
    buffer.AddValue(value);
}
inline void WriteField(CBuffer& buffer, const std::string& text) {
    buffer << text;
}
template <std::size_t N>
void WriteField(CBuffer& buffer, const std::array<char, N>& block) {
    buffer.AddToBuf(block.data(), static_cast<int>(N));
}
template <Record R>
void WriteField(CBuffer& buffer, const R& record);
template <class T>
void WriteField(CBuffer& buffer, const std::vector<T>& items) {
    buffer.AddValue(static_cast<std::int16_t>(items.size()));
    for (const T& item : items)
        WriteField(buffer, item);
}

template <Record R>
CBuffer& operator>>(CBuffer& buffer, R& record) {
    std::apply([&buffer](auto&... fields) { (ReadField(buffer, fields), ...); }, R::FieldsOf(record));
    return buffer;
}

template <Record R>
CBuffer& operator<<(CBuffer& buffer, const R& record) {
    std::apply([&buffer](const auto&... fields) { (WriteField(buffer, fields), ...); }, R::FieldsOf(record));
    return buffer;
}

template <Record R>
void ReadField(CBuffer& buffer, R& record) {
    buffer >> record;
}
template <Record R>
void WriteField(CBuffer& buffer, const R& record) {
    buffer << record;
}

}  // namespace Varnesk
