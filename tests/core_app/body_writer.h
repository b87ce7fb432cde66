/// Message bodies written out by hand, field by field, in the widths the servers use, and a packet around them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/pack.h"

namespace body {

class Writer {
public:
    Writer& u8(std::uint8_t v) { return raw(&v, 1); }
    Writer& i8(std::int8_t v) { return u8(static_cast<std::uint8_t>(v)); }
    Writer& u16(std::uint16_t v) { return le(v, 2); }
    Writer& i16(std::int16_t v) { return le(static_cast<std::uint16_t>(v), 2); }
    Writer& u32(std::uint32_t v) { return le(v, 4); }
    Writer& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
    Writer& i64(std::int64_t v) { return le(static_cast<std::uint64_t>(v), 8); }
    Writer& str(std::string_view text) {
        u16(static_cast<std::uint16_t>(text.size()));
        return raw(text.data(), text.size());
    }
    Writer& raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return *this;
    }

    /// The packet that the network thread would make of this body.
    Pack pack(std::uint32_t id) const {
        Pack p(id);
        p.buffer.AddToBuf(bytes.data(), static_cast<int>(bytes.size()));
        return p;
    }

    std::vector<std::uint8_t> bytes;

private:
    Writer& le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
};

/// A room or table user: the user part, then the game part.
struct User {
    std::uint32_t id = 0;
    std::uint8_t table = 0;
    std::uint8_t chair = 0;
    std::uint32_t status = 0;
    std::string nickname;  // GBK
};

inline Writer& user(Writer& w, const User& u) {
    w.u32(u.id).u32(0).u32(0).u16(3).u8(1);     // id, two parameters, head, sex
    w.u32(0).u32(0).u32(0).u8(0).u32(0).u8(0);  // VIP block, parameter, flag byte
    w.i64(1000).str(u.nickname);                // game money, nickname
    w.u32(u.status).u8(u.table).u8(u.chair);    // status, table, chair
    w.u32(0).u32(0).u32(0).u32(0).u32(0);       // score, wins, losses, draws, parameter
    return w;
}

inline Writer users(std::initializer_list<User> list) {
    Writer w;
    w.i16(static_cast<std::int16_t>(list.size()));
    for (const User& u : list)
        user(w, u);
    return w;
}

}  // namespace body
