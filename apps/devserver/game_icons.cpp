/*
 * Draws the game icons in code, as layers of simple shapes painted from back to front. A shape is
 * a function that tells how far a point lies inside it, negative outside, which lets shapes be
 * joined and turned by wrapping one function in another. Painter carries them from the 128-unit
 * grid to the canvas, and the finished canvas is encoded as PNG.
 */
#include "game_icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// The pictures are drawn on a grid of 128 units a side and scaled to the asked size.
constexpr double kGrid = 128;

constexpr IconColour kIvory{251, 245, 228};
constexpr IconColour kInk{34, 48, 58};
constexpr IconColour kRed{184, 38, 43};
constexpr IconColour kDarkRed{110, 26, 22};
constexpr IconColour kFelt{31, 133, 99};
constexpr IconColour kDeepFelt{10, 58, 46};
constexpr IconColour kTileBack{20, 107, 79};
constexpr IconColour kGold{233, 196, 106};
constexpr IconColour kDots{31, 92, 158};
constexpr IconColour kWood{201, 149, 50};
constexpr IconColour kDarkWood{122, 82, 20};
constexpr IconColour kBoard{243, 226, 179};
constexpr IconColour kShadow{0, 0, 0, 70};

using Shape = std::function<double(double, double)>;

/// Draws in grid units on a canvas of any side.
class Painter {
public:
    // Keeps a reference to the canvas, which has to outlive the painter. A side of 64 gives a
    // scale of 0.5.
    explicit Painter(IconCanvas& canvas) : m_canvas(canvas), m_scale(canvas.side() / kGrid) {}

    void fill(const Shape& shape, IconColour colour) {
        // The point goes from pixels to grid units and the distance comes back in pixels. At a
        // side of 256 the pixel (100, 60) is looked up at (50, 30), and 3 units inside become 6
        // pixels.
        m_canvas.fill([&](double x, double y) { return shape(x / m_scale, y / m_scale) * m_scale; }, colour);
    }

    /// The icon's ground: a rounded square with a darker rim.
    void ground(IconColour rim, IconColour face) {
        fill([](double x, double y) { return IconCanvas::roundedRect(x, y, 0, 0, kGrid, kGrid, 26); }, rim);
        // Set in by 4 units with the radius 4 smaller as well, so the rim is equally wide round
        // the corners.
        fill([](double x, double y) { return IconCanvas::roundedRect(x, y, 4, 4, kGrid - 8, kGrid - 8, 22); }, face);
    }

private:
    IconCanvas& m_canvas;
    double m_scale;
};

Shape rect(double left, double top, double width, double height, double radius) {
    // Captured by value, since the shape is used after this function has returned.
    return [=](double x, double y) { return IconCanvas::roundedRect(x, y, left, top, width, height, radius); };
}

Shape disc(double cx, double cy, double radius) {
    return [=](double x, double y) { return IconCanvas::circle(x, y, cx, cy, radius); };
}

Shape line(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) { return IconCanvas::stroke(x, y, x0, y0, x1, y1, width); };
}

/// A convex polygon, corners in either turning order.
Shape polygon(std::vector<std::pair<double, double>> corners) {
    return [corners = std::move(corners)](double x, double y) {
        double area = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& [ax, ay] = corners[i];
            const auto& [bx, by] = corners[(i + 1) % corners.size()];
            // Sums up to twice the signed area, whose sign tells the turning order. The corners
            // (0,0), (10,0), (0,10) give 100, so turn is 1; listed the other way round they give
            // -100 and turn is -1.
            area += ax * by - bx * ay;
        }
        const double turn = area > 0 ? 1 : -1;
        double inside = 1e9;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& [ax, ay] = corners[i];
            const auto& [bx, by] = corners[(i + 1) % corners.size()];
            const double length = std::hypot(bx - ax, by - ay);
            // The distance to each edge's line, positive on the inner side; the smallest one
            // counts, which is why the polygon must be convex. In the triangle above, the point
            // (2, 3) is 3, about 3.5 and 2 away from the edges, giving 2. Neighbouring corners
            // must differ, or the length is zero.
            inside = std::min(inside, turn * ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / length);
        }
        return inside;
    };
}

Shape united(Shape a, Shape b) {
    // A point is in the union if it is in either shape, so the larger value wins: -3 and 2 give 2.
    return [a = std::move(a), b = std::move(b)](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

/// A shape turned by `degrees` about a point.
Shape turned(Shape shape, double cx, double cy, double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return [=, shape = std::move(shape)](double x, double y) {
        const double dx = x - cx;
        const double dy = y - cy;
        // Turns the point back instead of the shape forward. At 90 degrees a point 10 below the
        // centre is looked up 10 to its right, so a positive angle turns the picture clockwise.
        // Turning keeps distances, so the result needs no correction.
        return shape(cx + c * dx + s * dy, cy - s * dx + c * dy);
    };
}

/// A heart of the given half width about its centre; upside down it is the body of a spade.
Shape heart(double cx, double cy, double half, bool upsideDown) {
    const double lobe = half * 0.52;
    const double flip = upsideDown ? -1 : 1;
    // Two discs make the lobes and a triangle the tip. With half 14 about (64, 62) the discs have
    // radius 7.28 at x 57.28 and 70.72, y 59.2, and the tip is at y 76.7. The flip mirrors the
    // heights and with them the corners' turning order, which polygon accepts.
    Shape lobes = united(disc(cx - half * 0.48, cy - flip * half * 0.2, lobe),
                         disc(cx + half * 0.48, cy - flip * half * 0.2, lobe));
    Shape point = polygon({{cx - half * 0.97, cy - flip * half * 0.02},
                           {cx + half * 0.97, cy - flip * half * 0.02},
                           {cx, cy + flip * half * 1.05}});
    return united(std::move(lobes), std::move(point));
}

void drawMahjong(Painter& paint) {
    paint.ground(kDeepFelt, kFelt);
    // The tile gets its depth from the order: shadow, then the back 6 units right of and below the
    // front, then a gold edge 2 units wide round the ivory face.
    paint.fill(rect(36, 22, 62, 88, 11), kShadow);
    paint.fill(rect(33, 19, 62, 88, 11), kTileBack);
    paint.fill(rect(27, 13, 62, 88, 11), kGold);
    paint.fill(rect(29, 15, 58, 84, 9), kIvory);
    // The face of five dots: four rings at the corners, a red one in the middle.
    const auto ringDot = [&](double cx, double cy, double radius, IconColour colour) {
        // Each disc covers the middle of the one before: radius 10 leaves a ring from 6.2 to 10
        // and a core of 3.4.
        paint.fill(disc(cx, cy, radius), colour);
        paint.fill(disc(cx, cy, radius * 0.62), kIvory);
        paint.fill(disc(cx, cy, radius * 0.34), colour);
    };
    for (const double cx : {44.0, 72.0})
        for (const double cy : {33.0, 81.0})
            ringDot(cx, cy, 10, kDots);
    ringDot(58, 57, 12, kRed);
}

void drawLandlord(Painter& paint) {
    paint.ground(kDarkRed, kRed);
    const Shape card = rect(38, 22, 52, 76, 8);
    const Shape rim = rect(36, 20, 56, 80, 10);
    // A shadow is the card's rim turned by the same angle about a shifted point, which moves it a
    // little to the side. Rim, face and mark of one card share both point and angle, or they would
    // slide apart.
    paint.fill(turned(rim, 64, 60, -16), kShadow);
    paint.fill(turned(rim, 58, 64, -16), kInk);
    paint.fill(turned(card, 58, 64, -16), kIvory);
    // The spade is an upside-down heart with a small triangle as its stem, joined before turning
    // so that both move as one.
    paint.fill(turned(united(heart(64, 58, 11, true), polygon({{64, 62}, {57, 74}, {71, 74}})), 58, 64, -16), kInk);
    paint.fill(turned(rim, 74, 66, 12), kShadow);
    paint.fill(turned(rim, 70, 64, 12), kGold);
    paint.fill(turned(card, 70, 64, 12), kIvory);
    paint.fill(turned(heart(64, 62, 14, false), 70, 64, 12), kRed);
}

void drawChess(Painter& paint) {
    paint.ground(kDarkWood, kWood);
    paint.fill(rect(18, 18, 80, 80, 6), kDarkWood);
    paint.fill(rect(20, 20, 76, 76, 5), kBoard);
    // A corner of the board: three cells each way with the palace's diagonals.
    constexpr double kFirst = 28;
    constexpr double kCell = 20;
    // Three cells need four lines each way, at 28, 48, 68 and 88.
    for (int i = 0; i < 4; ++i) {
        const double at = kFirst + i * kCell;
        paint.fill(line(kFirst, at, kFirst + 3 * kCell, at, 2.2), kDarkWood);
        paint.fill(line(at, kFirst, at, kFirst + 3 * kCell, 2.2), kDarkWood);
    }
    // The diagonals span two cells, from 28 to 68, and cross on the grid point at 48.
    paint.fill(line(kFirst, kFirst, kFirst + 2 * kCell, kFirst + 2 * kCell, 2), kDarkWood);
    paint.fill(line(kFirst + 2 * kCell, kFirst, kFirst, kFirst + 2 * kCell, 2), kDarkWood);
    // A red piece standing on a crossing, with the cross of its mark.
    paint.fill(disc(89, 91, 25), kShadow);
    // The dark disc sits 2 units lower and shows as the piece's edge. The red disc of 19 under the
    // ivory one of 16.5 leaves a ring 2.5 units wide.
    paint.fill(disc(86, 88, 25), kDarkWood);
    paint.fill(disc(86, 86, 24), kIvory);
    paint.fill(disc(86, 86, 19), kRed);
    paint.fill(disc(86, 86, 16.5), kIvory);
    paint.fill(line(76, 86, 96, 86, 4), kRed);
    paint.fill(line(86, 76, 86, 96, 4), kRed);
    paint.fill(line(79, 79, 93, 79, 3), kRed);
}

}  // namespace

IconCanvas drawGameIcon(GameIcon icon, int side) {
    IconCanvas canvas(side);
    Painter paint(canvas);
    // A value that is none of the three leaves the canvas as it was constructed.
    switch (icon) {
        case GameIcon::Mahjong: drawMahjong(paint); break;
        case GameIcon::Landlord: drawLandlord(paint); break;
        case GameIcon::Chess: drawChess(paint); break;
    }
    return canvas;
}

// The string holds binary PNG data, which may contain zero bytes, so go by its size and not by a
// terminator.
std::string gameIconPng(GameIcon icon, int side) {
    return encodePng(drawGameIcon(icon, side));
}

}  // namespace devserver
