/// The icons of the game list's games, drawn in code: a mahjong tile for this game, two playing cards for the
/// card game, a board and a piece for the chess game. Each fills a rounded square of its own colour.
#pragma once

#include <string>

#include "icon_png.h"

namespace devserver {

enum class GameIcon { Mahjong, Landlord, Chess };

IconCanvas drawGameIcon(GameIcon icon, int side);
/// The same as a PNG file.
std::string gameIconPng(GameIcon icon, int side);

}  // namespace devserver
