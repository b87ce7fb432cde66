#include "icon_png.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <zlib.h>

namespace devserver {

namespace {

void putWord(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putWord(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putWord(out, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

/// How far inside a rounded square of that side and corner radius the point lies, in pixels (negative: outside).
double insideRoundedSquare(double x, double y, double side, double radius) {
    const double cx = std::clamp(x, radius, side - radius);
    const double cy = std::clamp(y, radius, side - radius);
    return radius - std::hypot(x - cx, y - cy);
}

}  // namespace

std::string drawIcon(IconColour colour, int side) {
    constexpr int kChannels = 4;
    const double radius = side * 0.2;
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(side) * (side * kChannels + 1));
    for (int y = 0; y < side; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < side; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double edge = std::clamp(insideRoundedSquare(px, py, side, radius), 0.0, 1.0);
            const double disc = std::clamp(side * 0.28 - std::hypot(px - side / 2.0, py - side / 2.0), 0.0, 1.0);
            const double shade = 1.0 - 0.35 * py / side;
            auto mix = [&](std::uint8_t base) {
                const double tile = base * shade;
                return static_cast<std::uint8_t>(tile + (251.0 - tile) * disc);
            };
            rows.push_back(mix(colour.red));
            rows.push_back(mix(colour.green));
            rows.push_back(mix(colour.blue));
            rows.push_back(static_cast<std::uint8_t>(255.0 * edge));
        }
    }
    uLongf packedLength = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedLength, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength, rows.data(), static_cast<uLong>(rows.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedLength);

    std::string header;
    putWord(header, static_cast<std::uint32_t>(side));
    putWord(header, static_cast<std::uint32_t>(side));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace devserver
