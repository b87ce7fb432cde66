/*
 * Reads a wall from each line by turning commas into spaces and taking numbers until the stream
 * stops. A line is kept or dropped whole.
 */
#include "wall_file.h"

#include <fstream>
#include <sstream>
#include <string>

#include "hand_rules.h"
#include "server_log.h"

namespace devserver {

std::vector<std::vector<std::int8_t>> readWalls(const std::filesystem::path& file) {
    std::vector<std::vector<std::int8_t>> walls;
    std::ifstream in(file);
    if (!in) {
        logLine("walls: cannot read {}", file.string());
        return walls;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        for (char& c : line) {
            if (c == ',') c = ' ';
        }
        std::istringstream words(line);
        std::vector<std::int8_t> wall;
        bool valid = true;
        for (int tile = 0; words >> tile;) {
            valid = valid && isTile(tile);
            wall.push_back(static_cast<std::int8_t>(tile));
        }
        // At the end of the line the failed read sets eof; at a word that is no number it does
        // not, so "1 2 x" is refused.
        if (!words.eof()) valid = false;
        if (!valid || wall.empty()) {
            logLine("walls: line {} of {} is not a list of tiles", number, file.string());
            continue;
        }
        walls.push_back(std::move(wall));
    }
    return walls;
}

}  // namespace devserver
