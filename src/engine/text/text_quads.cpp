/*
 * Glyph quads pass through here in stages: appendGlyphQuad() builds them in points beside a
 * parallel list of atlas pages, clipQuad() may trim them in place, quadsToWorld() writes
 * transformed and coloured copies, and drawGlyphQuads() submits those. The two lists match by
 * index, so a caller that drops or reorders a quad has to do the same to its page. Nothing is kept
 * here between calls.
 */
#include "engine/text/text_quads.h"

#include <cmath>

#include "engine/scene/director.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

namespace {

constexpr int kFullChannel = 255;

// Treats both values as fractions of 255; adding half the divisor rounds to nearest, so 200 by 128
// gives (25600 + 127) / 255 = 100.
std::uint8_t scaleChannel(int value, int by) {
    return static_cast<std::uint8_t>((value * by + kFullChannel / 2) / kFullChannel);
}

// Colour is multiplied by the final alpha because drawGlyphQuads() blends as premultiplied: opaque
// red 200 at opacity 128 becomes red 100, alpha 128.
Color4B displayed(Color4B c, Color3B tint, std::uint8_t opacity) {
    const std::uint8_t alpha = scaleChannel(c.a, opacity);
    return {scaleChannel(scaleChannel(c.r, tint.r), alpha), scaleChannel(scaleChannel(c.g, tint.g), alpha),
            scaleChannel(scaleChannel(c.b, tint.b), alpha), alpha};
}

}  // namespace

float textPixelScale() {
    const float scale = Director::instance().frameScale();
    // Before a surface is attached there is no frame to match; pictures' own scale is the best guess.
    return std::isfinite(scale) && scale > 0 ? scale : Director::kContentScale;
}

int textPixelSize(float points, float scale) {
    // 0.2 points at scale 2 would round to 0; the floor of 1 keeps the size positive.
    return std::max(1, static_cast<int>(std::lround(points * scale)));
}

void appendGlyphQuad(std::vector<Quad>& quads, std::vector<std::uint8_t>& pages, const AtlasGlyph& glyph, int penX,
                     int baseline, float scale, Color4B color) {
    // A glyph without a page adds to neither list, which keeps them the same length.
    if (glyph.page < 0) return;
    const float left = static_cast<float>(penX + glyph.left) / scale;
    const float top = static_cast<float>(baseline + glyph.top) / scale;
    const float right = left + static_cast<float>(glyph.width) / scale;
    // y grows upwards while v grows down the page, so the height is subtracted here but added for
    // v1.
    const float bottom = top - static_cast<float>(glyph.height) / scale;
    constexpr float page = GlyphAtlas::kPageSize;
    const float u0 = static_cast<float>(glyph.x) / page;
    const float v0 = static_cast<float>(glyph.y) / page;
    const float u1 = static_cast<float>(glyph.x + glyph.width) / page;
    const float v1 = static_cast<float>(glyph.y + glyph.height) / page;
    quads.push_back({{left, top, color, u0, v0},
                     {left, bottom, color, u0, v1},
                     {right, top, color, u1, v0},
                     {right, bottom, color, u1, v1}});
    pages.push_back(static_cast<std::uint8_t>(glyph.page));
}

bool clipQuad(Quad& q, const Rect& box) {
    const float left = q.tl.x, right = q.tr.x, top = q.tl.y, bottom = q.bl.y;
    // Mere contact with an edge counts as outside. The quad stays untouched when this or the next
    // check returns false.
    if (right <= box.minX() || left >= box.maxX() || top <= box.minY() || bottom >= box.maxY()) return false;
    const float width = right - left, height = top - bottom;
    if (width <= 0 || height <= 0) return false;
    const float du = q.tr.u - q.tl.u, dv = q.bl.v - q.tl.v;
    const float newLeft = std::max(left, box.minX()), newRight = std::min(right, box.maxX());
    const float newTop = std::min(top, box.maxY()), newBottom = std::max(bottom, box.minY());
    // Texture coordinates move by the same share as the edges: a quad from x 0 to 10 with u 0 to
    // 0.5, cut at x 4, starts at u 0.2.
    const float u0 = q.tl.u + du * (newLeft - left) / width;
    const float u1 = q.tl.u + du * (newRight - left) / width;
    const float v0 = q.tl.v + dv * (top - newTop) / height;
    const float v1 = q.tl.v + dv * (top - newBottom) / height;
    q.tl = {newLeft, newTop, q.tl.color, u0, v0};
    q.bl = {newLeft, newBottom, q.bl.color, u0, v1};
    q.tr = {newRight, newTop, q.tr.color, u1, v0};
    q.br = {newRight, newBottom, q.br.color, u1, v1};
    return true;
}

void quadsToWorld(std::span<const Quad> local, std::vector<Quad>& world, const Affine& transform, Color3B tint,
                  std::uint8_t opacity) {
    world.resize(local.size());
    auto place = [&](const Vertex& from, Vertex& to) {
        const Vec2 p = transform.apply({from.x, from.y});
        to = {p.x, p.y, displayed(from.color, tint, opacity), from.u, from.v};
    };
    for (std::size_t i = 0; i < local.size(); ++i) {
        place(local[i].tl, world[i].tl);
        place(local[i].bl, world[i].bl);
        place(local[i].tr, world[i].tr);
        place(local[i].br, world[i].br);
    }
}

// Merges neighbours only, so the drawing order survives: pages 0, 0, 1, 0 make three calls.
// `pages` needs an entry for each quad.
void drawGlyphQuads(Renderer& renderer, std::span<const Quad> world, std::span<const std::uint8_t> pages) {
    GlyphAtlas& atlas = GlyphAtlas::instance();
    ProgramState* state = atlas.programState();
    std::size_t start = 0;
    while (start < world.size()) {
        std::size_t end = start + 1;
        while (end < world.size() && pages[end] == pages[start])
            ++end;
        if (Texture* texture = atlas.texture(pages[start])) {
            renderer.drawQuads(texture, state, BlendFunc::kAlphaPremultiplied, world.subspan(start, end - start));
        }
        start = end;
    }
}

}  // namespace engine
