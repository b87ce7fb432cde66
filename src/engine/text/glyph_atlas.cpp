#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/program.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/label.h"

namespace engine {

namespace {

constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in

// Face id, pixel size, outline width and code point packed into one key.
std::uint64_t glyphKey(const Font& font, char32_t codePoint, int pixelSize, int outline) {
    return (static_cast<std::uint64_t>(font.id() & 0xFFFF) << 48) |
           (static_cast<std::uint64_t>(pixelSize & 0x3FFF) << 34) | (static_cast<std::uint64_t>(outline & 0xFF) << 26) |
           (static_cast<std::uint64_t>(codePoint) & 0x3FFFFFF);
}

}  // namespace

struct GlyphAtlas::Page {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t{kPageSize} * kPageSize, 0);
    Ref<Texture> texture;
    // Rows are filled left to right; a glyph too tall for the current row opens the next one.
    int rowTop = 0;
    int rowHeight = 0;
    int cursor = 0;
    // Rows of pixels written since the last upload.
    int dirtyTop = kPageSize;
    int dirtyBottom = 0;
};

GlyphAtlas& GlyphAtlas::instance() {
    // Never destroyed: at process exit the GL context and the program registry may already be gone, and
    // deleting textures then would reach into them. `clear` is the orderly way out.
    static auto* atlas = new GlyphAtlas();
    return *atlas;
}

void GlyphAtlas::clear() {
    pages_.clear();
    retired_.clear();
    glyphs_.clear();
    state_.reset();
}

GlyphAtlas::GlyphAtlas() : generation_(LabelRefresh::generation()) {}
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::followRefresh() {
    if (generation_ == LabelRefresh::generation()) return;
    generation_ = LabelRefresh::generation();
    retired_.clear();
    for (auto& page : pages_) {
        if (page->texture) retired_.push_back(page->texture);
    }
    pages_.clear();
    glyphs_.clear();
}

const AtlasGlyph& GlyphAtlas::glyph(Font& font, char32_t codePoint, int pixelSize, int outline) {
    followRefresh();
    const std::uint64_t key = glyphKey(font, codePoint, pixelSize, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    AtlasGlyph& entry = glyphs_[key];
    GlyphBitmap bitmap;
    if (!font.rasterise(codePoint, pixelSize, outline, bitmap)) return entry;
    entry.advance = bitmap.advance;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    if (bitmap.width == 0 || bitmap.height == 0) return entry;
    std::uint8_t* target = reserve(bitmap.width, bitmap.height, entry);
    if (!target) return entry;
    for (int row = 0; row < bitmap.height; ++row) {
        std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                    target + static_cast<std::ptrdiff_t>(row) * kPageSize);
    }
    return entry;
}

std::uint8_t* GlyphAtlas::reserve(int width, int height, AtlasGlyph& glyph) {
    const int paddedWidth = width + kPadding;
    const int paddedHeight = height + kPadding;
    if (paddedWidth > kPageSize || paddedHeight > kPageSize) {
        logWarning("A glyph of {} x {} pixels is larger than a glyph page and is left out", width, height);
        return nullptr;
    }
    Page* page = pages_.empty() ? nullptr : pages_.back().get();
    if (page && page->cursor + paddedWidth > kPageSize) {
        page->rowTop += page->rowHeight;
        page->rowHeight = 0;
        page->cursor = 0;
    }
    if (!page || page->rowTop + paddedHeight > kPageSize) {
        pages_.push_back(std::make_unique<Page>());
        page = pages_.back().get();
    }
    glyph.page = static_cast<int>(pages_.size()) - 1;
    glyph.x = page->cursor;
    glyph.y = page->rowTop;
    page->cursor += paddedWidth;
    page->rowHeight = std::max(page->rowHeight, paddedHeight);
    page->dirtyTop = std::min(page->dirtyTop, glyph.y);
    page->dirtyBottom = std::max(page->dirtyBottom, glyph.y + height);
    return page->pixels.data() + static_cast<std::ptrdiff_t>(glyph.y) * kPageSize + glyph.x;
}

Texture* GlyphAtlas::texture(int index) {
    if (index < 0 || index >= pageCount()) return nullptr;
    Page& page = *pages_[index];
    if (!page.texture) {
        page.texture = Texture::blank(kPageSize, kPageSize, Texture::Format::Alpha8);
        if (!page.texture) return nullptr;
        page.texture->setLinearFilter(true);
        page.dirtyTop = 0;
        page.dirtyBottom = kPageSize;
    }
    if (page.dirtyTop < page.dirtyBottom) {
        // Whole rows, so that the band is one contiguous run of the page's pixels.
        page.texture->upload(0, page.dirtyTop, kPageSize, page.dirtyBottom - page.dirtyTop,
                             page.pixels.data() + static_cast<std::ptrdiff_t>(page.dirtyTop) * kPageSize);
        page.dirtyTop = kPageSize;
        page.dirtyBottom = 0;
    }
    return page.texture.get();
}

ProgramState* GlyphAtlas::programState() {
    if (!state_) {
        if (Program* program = Program::alphaMask()) state_ = ProgramState::create(program);
    }
    return state_.get();
}

}  // namespace engine
