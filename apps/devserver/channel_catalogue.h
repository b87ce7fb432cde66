/// The game servers the lobby lists: one channel each, with its rooms. Every channel is served by the one game
/// server port, so room ids are unique across channels and a game login names its room alone.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace devserver {

struct RoomSpec {
    std::int8_t roomId;
    std::string_view name;  // UTF-8; sent in GBK
};

struct ChannelSpec {
    std::uint32_t serverId;
    std::string_view name;  // holds the client's word for its kind of channel
    std::int16_t sortOrder;
    std::int64_t baseScore;
    std::uint16_t tableCount;
    std::span<const RoomSpec> rooms;
    /// Runs the weekly match.
    bool weeklyMatch = false;
};

std::span<const ChannelSpec> channelCatalogue();
/// The channel that holds the room, or nothing.
const ChannelSpec* findChannelOfRoom(std::int8_t roomId);

}  // namespace devserver
