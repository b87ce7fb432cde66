/*
 * Holds the stateless rectangle, colour and transform maths that the header only declares.
 */
#include "engine/base/geometry.h"

#include <cstdio>
#include <cstring>

namespace engine {

Rect Rect::intersection(const Rect& o) const {
    float x0 = std::max(minX(), o.minX());
    float y0 = std::max(minY(), o.minY());
    float x1 = std::min(maxX(), o.maxX());
    float y1 = std::min(maxY(), o.maxY());
    // Rectangles that merely touch give a zero size, though intersects counts them as meeting:
    // spans 0 to 10 and 10 to 20 make x0 and x1 both 10.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool parseColor(const char* text, Color4B& out) {
    if (text == nullptr || text[0] != '#') return false;
    std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque; "#ff800040" gives 255, 128, 0, 64. The
    // result is written only after every digit has parsed, so a failure leaves it as it was.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
            if (digit < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        v[i] = byte;
    }
    out = Color4B(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
                  static_cast<std::uint8_t>(v[3]));
    return true;
}

Affine Affine::rotation(float degrees) {
    // Clockwise with y up: a point on +x moves towards -y.
    float r = -degrees * 3.14159265358979f / 180.0f;
    // For 90 degrees cs is about 0 and sn is -1, so (1, 0) goes to (0, -1).
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A scale of zero on either axis ends here; the identity avoids the division but does not undo
    // the transform.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Affine::applyToRect(const Rect& r) const {
    // A turn can make any corner the outermost, so all four are measured: 10 by 20 turned by 90
    // degrees gives a box 20 by 10.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
