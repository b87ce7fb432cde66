/*
 * Holds the channels and their rooms as constant tables, and finds a room's channel by scanning
 * them in order. The spans and pointers given out point into these tables, so they stay valid for
 * the whole run.
 */
#include "channel_catalogue.h"

namespace devserver {

namespace {

constexpr RoomSpec kFreeRooms[] = {{1, "新手一号房"}, {2, "新手二号房"}, {3, "新手三号房"}};
constexpr RoomSpec kHighScoreRooms[] = {{11, "高分一号房"}, {12, "高分二号房"}};
constexpr RoomSpec kMasterRooms[] = {{21, "大师房"}};
constexpr RoomSpec kScoreRooms[] = {{31, "积分一号房"}, {32, "积分二号房"}};
constexpr RoomSpec kWeekMatchRooms[] = {{41, "周赛场"}};

constexpr ChannelSpec kChannels[] = {
    {101, "免费场", 1, 100, 30, kFreeRooms},          {102, "高分场", 2, 1000, 24, kHighScoreRooms},
    {103, "大师场", 3, 5000, 12, kMasterRooms},       {104, "积分场", 4, 200, 18, kScoreRooms},
    {105, "周赛", 5, 500, 12, kWeekMatchRooms, true},
};

}  // namespace

std::span<const ChannelSpec> channelCatalogue() {
    return kChannels;
}

// Room 12 is in none of the free rooms and is found second among the high-score rooms, which gives
// the channel with server id 102.
const ChannelSpec* findChannelOfRoom(std::int8_t roomId) {
    for (const ChannelSpec& channel : kChannels) {
        for (const RoomSpec& room : channel.rooms) {
            if (room.roomId == roomId) return &channel;
        }
    }
    return nullptr;
}

}  // namespace devserver
