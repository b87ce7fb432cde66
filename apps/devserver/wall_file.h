/// Prepared walls for the hands to come, read from a text file: one wall a line, its tiles as numbers apart by
/// spaces or commas, drawn from the first. Lines that are empty or start with '#' are skipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace devserver {

/// The walls of the file, in order; a line holding anything but tile numbers is left out with a log line, and a
/// file that cannot be read gives none.
std::vector<std::vector<std::int8_t>> readWalls(const std::filesystem::path& file);

}  // namespace devserver
