/// The glyph atlas shared by every label: glyphs rasterised once per face, pixel size and outline width, packed
/// in rows onto alpha-only pages. Pages are kept on the CPU side as well and reach their textures just before
/// drawing, so a label can be laid out before any GL context exists; once a glyph is on a page, drawing it
/// again costs no allocation. When a page is full a new one is opened; pages are never repacked.
///
/// Raising the label-refresh signal empties the atlas: the next glyph asked for starts a new generation of
/// pages, and labels lay themselves out again before they draw. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/object.h"

namespace engine {

class Font;
class ProgramState;
class Texture;

/// Where a glyph lies on its page (pixels, top row first) and how it sits on the baseline.
struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space, or a glyph that did not fit)
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    static GlyphAtlas& instance();
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph, rasterised on first use. The reference stays valid until the atlas is emptied.
    const AtlasGlyph& glyph(Font& font, char32_t codePoint, int pixelSize, int outline);
    /// The page's texture with every glyph packed so far; needs the GL context.
    Texture* texture(int page);
    /// The shared state of the alpha-mask program: one for all labels, so that their quads batch.
    ProgramState* programState();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// The generation of the label-refresh signal whose glyphs the pages hold.
    unsigned generation() const { return generation_; }
    /// Empties the atlas now if the label-refresh signal was raised since it was filled.
    void followRefresh();
    /// Drops every page, texture and glyph; for shutting down while the GL context is still current.
    void clear();

private:
    struct Page;
    std::uint8_t* reserve(int width, int height, AtlasGlyph& glyph);

    std::vector<std::unique_ptr<Page>> pages_;
    // Textures of emptied pages, kept to the next emptying: quads already handed to the renderer may use them.
    std::vector<Ref<Texture>> retired_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    Ref<ProgramState> state_;
    unsigned generation_ = 0;
};

}  // namespace engine
