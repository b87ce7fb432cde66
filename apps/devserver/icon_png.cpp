/*
 * Paints antialiased shapes on a square canvas of doubles and packs the result as a PNG held in a
 * string. A caller hands fill a distance function, usually built from the static shape helpers,
 * and each fill blends over what earlier ones left, so the order of fills decides what lies on
 * top. encodePng then reads the canvas through pixel, where the values are first rounded to bytes.
 */
#include "icon_png.h"

#include <algorithm>
#include <cmath>

#include <zlib.h>

namespace devserver {

namespace {

constexpr int kChannels = 4;

// PNG numbers are big-endian, so the high byte goes first: 128 becomes 00 00 00 80.
void putWord(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum below covers the type and the data.
    putWord(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putWord(out, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

std::uint8_t byteOf(double unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

}  // namespace

IconCanvas::IconCanvas(int side)
    : m_side(std::max(side, 1)), m_rgba(static_cast<std::size_t>(m_side) * m_side * kChannels, 0.0) {}

IconColour IconCanvas::pixel(int x, int y) const {
    // Outside the canvas reads as fully transparent, so callers need no bounds check.
    if (x < 0 || y < 0 || x >= m_side || y >= m_side) return {0, 0, 0, 0};
    const double* p = &m_rgba[(static_cast<std::size_t>(y) * m_side + x) * kChannels];
    return {byteOf(p[0]), byteOf(p[1]), byteOf(p[2]), byteOf(p[3])};
}

void IconCanvas::fill(const std::function<double(double, double)>& distance, IconColour colour) {
    const double source[] = {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
    const double opacity = colour.alpha / 255.0;
    for (int y = 0; y < m_side; ++y) {
        for (int x = 0; x < m_side; ++x) {
            // Half a pixel of distance either way of the edge is the ramp that smooths it.
            const double cover = std::clamp(distance(x + 0.5, y + 0.5) + 0.5, 0.0, 1.0) * opacity;
            // Skipping uncovered pixels also keeps the division below from meeting an alpha of 0.
            if (cover <= 0) continue;
            double* p = &m_rgba[(static_cast<std::size_t>(y) * m_side + x) * kChannels];
            const double alpha = cover + p[3] * (1 - cover);
            // Colours are not premultiplied, so the blend is divided by the new alpha. Half cover
            // on an empty pixel gives alpha 0.5 and the full source colour, not a darkened one.
            // p[3] is replaced only after the loop, which still needs the old alpha.
            for (int c = 0; c < 3; ++c)
                p[c] = (source[c] * cover + p[c] * p[3] * (1 - cover)) / alpha;
            p[3] = alpha;
        }
    }
}

double IconCanvas::roundedRect(double x, double y, double left, double top, double width, double height,
                               double radius) {
    // The nearest point of the rectangle inset by the radius; the radius must not exceed half the
    // width or height, or the clamp bounds cross. For a 100 by 100 square at the origin with
    // radius 10, (50, 5) gives 10 - 5 = 5 and the corner (0, 0) gives about -4.1.
    const double cx = std::clamp(x, left + radius, left + width - radius);
    const double cy = std::clamp(y, top + radius, top + height - radius);
    const bool inCore = x > left + radius && x < left + width - radius && y > top + radius && y < top + height - radius;
    // In the core the clamped point is the point itself, which would give the radius everywhere,
    // so the nearest side is measured instead.
    if (inCore) return std::min({x - left, left + width - x, y - top, top + height - y});
    return radius - std::hypot(x - cx, y - cy);
}

double IconCanvas::circle(double x, double y, double cx, double cy, double radius) {
    return radius - std::hypot(x - cx, y - cy);
}

double IconCanvas::stroke(double x, double y, double x0, double y0, double x1, double y1, double width) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length = dx * dx + dy * dy;
    // `length` is the squared length, which makes t a fraction of the segment. Clamping t rounds
    // the ends, and a segment of no length becomes a dot.
    const double t = length == 0 ? 0 : std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0, 1.0);
    return width / 2 - std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

std::string encodePng(const IconCanvas& canvas) {
    const int side = canvas.side();
    std::vector<std::uint8_t> rows;
    // Each row is a filter byte and four bytes a pixel: 513 bytes at side 128.
    rows.reserve(static_cast<std::size_t>(side) * (side * kChannels + 1));
    for (int y = 0; y < side; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < side; ++x) {
            const IconColour p = canvas.pixel(x, y);
            rows.insert(rows.end(), {p.red, p.green, p.blue, p.alpha});
        }
    }
    uLongf packedLength = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedLength, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength, rows.data(), static_cast<uLong>(rows.size()),
              Z_BEST_COMPRESSION);
    // compress2 has put the real size in packedLength, so the unused tail is cut off.
    packed.resize(packedLength);

    std::string header;
    putWord(header, static_cast<std::uint32_t>(side));
    putWord(header, static_cast<std::uint32_t>(side));
    // The explicit length keeps the zero bytes, at which the literal would otherwise end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace devserver
