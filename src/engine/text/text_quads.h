/// What labels and rich texts share once glyphs are placed: quads cut from the glyph atlas, clipped to a box,
/// carried to world space with the displayed colour, and handed to the renderer in runs of one page each.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

struct AtlasGlyph;

/// Frame pixels per point, the scale glyphs are rasterised at.
float textPixelScale();

/// The pixel size a font size in points is rasterised at.
int textPixelSize(float points, float scale);

/// Appends the glyph with its pen at (penX, baseline) in pixels; positions become points. `color` is straight
/// (not premultiplied), the display colour is applied when the quad goes to world space.
void appendGlyphQuad(std::vector<Quad>& quads, std::vector<std::uint8_t>& pages, const AtlasGlyph& glyph, int penX,
                     int baseline, float scale, Color4B color);

/// Cuts an axis-aligned quad to a rectangle, moving texture coordinates along; false when nothing is left.
bool clipQuad(Quad& quad, const Rect& box);

/// Local quads to world space, with the node's displayed colour and opacity, premultiplied.
void quadsToWorld(std::span<const Quad> local, std::vector<Quad>& world, const Affine& transform, Color3B tint,
                  std::uint8_t opacity);

/// Draws quads in order, one call per run of quads that lie on the same atlas page.
void drawGlyphQuads(Renderer& renderer, std::span<const Quad> world, std::span<const std::uint8_t> pages);

}  // namespace engine
