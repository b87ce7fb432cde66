// The byte stream from a server, as the socket delivers it: cut into chunks of varying size, with a reconnect
// now and then, and unpacked between chunks. Every message handed on must lie inside the decode room, and
// nothing may crash or read outside what arrived.
#include <cstdint>
#include <cstdlib>

#include "net/wire/encryption.h"
#include "net/wire/game_net_unpacker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte sets the chunk sizes, the second when a new connection starts.
    const std::uint32_t chunkSeed = data[0];
    const std::uint8_t reconnects = data[1];
    data += 2;
    size -= 2;

    CGameNetUnPacker unpacker;
    std::uint32_t delivered = 0;
    const auto check = [&delivered](const std::uint8_t* message, std::uint32_t length) {
        if (length > static_cast<std::uint32_t>(CEncryption::kWorkBufferSize)) std::abort();
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < length; ++i)
            sum += message[i];
        delivered += sum & 1U;
    };
    std::size_t offset = 0;
    for (int chunk = 0; offset < size; ++chunk) {
        std::uint32_t room = 0;
        std::uint8_t* target = unpacker.AllocRecvBuff(&room);
        const std::uint32_t wanted = 1 + (chunkSeed * 31U + static_cast<std::uint32_t>(chunk) * 17U) % 700U;
        std::uint32_t length = wanted;
        if (length > room) length = room;
        if (length > size - offset) length = static_cast<std::uint32_t>(size - offset);
        for (std::uint32_t i = 0; i < length; ++i)
            target[i] = data[offset + i];
        unpacker.AddDataAndAutoRecyle(target, length);
        offset += length;
        if ((reconnects >> (chunk % 8)) & 1U && chunk % 3 == 2) unpacker.StartNewStream();
        unpacker.UnPack(check);
    }
    unpacker.UnPack(check);
    return delivered > size ? 1 : 0;
}
