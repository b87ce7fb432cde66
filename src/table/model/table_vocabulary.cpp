/*
 * Converts server chairs to client seats and searches tile lists with the standard algorithms.
 */
#include "table/model/table_vocabulary.h"

#include <algorithm>

std::int8_t S2CChair(std::int8_t serverChair, std::int8_t ownServerChair) {
    // Own chair 3 and server chair 0 give -3, the right seat; the default covers 3, -1 and
    // out-of-range differences.
    switch (static_cast<int>(serverChair) - static_cast<int>(ownServerChair)) {
        case 0: return Chair_Self;
        case 1:
        case -3: return Chair_Right;
        case 2:
        case -2: return Chair_Opposite;
        default: return Chair_Left;
    }
}

bool FindTile(std::int8_t tile, const MjTiles& tiles) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

int CountTile(std::int8_t tile, const MjTiles& tiles) {
    return static_cast<int>(std::count(tiles.begin(), tiles.end(), tile));
}
