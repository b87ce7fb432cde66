/// Small pictures drawn in code and encoded as PNG: a canvas that fills shapes with smooth edges over what is
/// already there, and the encoder. Serves the game list's icons, which have no files of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace devserver {

struct IconColour {
    std::uint8_t red, green, blue;
    std::uint8_t alpha = 255;
};

/// A square RGBA picture, y downwards, one pixel a unit.
class IconCanvas {
public:
    explicit IconCanvas(int side);

    int side() const { return m_side; }
    IconColour pixel(int x, int y) const;

    /// Covers every pixel by `colour` as far as the shape's signed distance (positive inside, in pixels) says.
    void fill(const std::function<double(double x, double y)>& distance, IconColour colour);

    // Signed distances of the shapes the icons are made of.
    static double roundedRect(double x, double y, double left, double top, double width, double height, double radius);
    static double circle(double x, double y, double cx, double cy, double radius);
    /// A segment with round ends, `width` across.
    static double stroke(double x, double y, double x0, double y0, double x1, double y1, double width);

private:
    int m_side;
    std::vector<double> m_rgba;  // 0 to 1, not premultiplied
};

std::string encodePng(const IconCanvas& canvas);

}  // namespace devserver
