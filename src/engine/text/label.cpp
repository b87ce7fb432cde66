/*
 * Turns text into textured quads in two steps: a layout in the node's own points, then a copy in
 * world space that is refreshed only when the look or the transform changes. Label's setters store
 * their value and lay out at once through the shared glyph atlas and line breaker, so size and
 * line count are current before any drawing. Drawing lays out again when the refresh counter or
 * the pixel scale has moved since. AtlasLabel follows the same two steps with cells of one
 * picture, but does not watch the counter.
 */
#include "engine/text/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/line_breaking.h"
#include "engine/text/text_quads.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Labels and the atlas keep the value they last saw and test only for inequality, so wrapping
// round does no harm.
unsigned refreshGeneration = 0;

constexpr char32_t kNewline = U'\n';
constexpr char32_t kTab = U'\t';
constexpr int kSpacesPerTab = 4;

// Takes the free width in pixels and rounds, so that the pen starts on a whole pixel: 101 pixels
// of room, centred, give 51. Room is negative for a line wider than its box, which then overflows
// on both sides when centred and on the left when right-aligned.
int alignedOffset(HAlign align, float room) {
    switch (align) {
        case HAlign::Left: return 0;
        case HAlign::Center: return static_cast<int>(std::lround(room / 2));
        case HAlign::Right: return static_cast<int>(std::lround(room));
    }
    return 0;
}

// Works in points and leaves rounding to the caller. When the text is taller than the box the room
// is negative: 60 points of text in a box of 40, aligned to the bottom, start 20 points above the
// box.
float topGap(VAlign align, float room) {
    switch (align) {
        case VAlign::Top: return 0;
        case VAlign::Center: return room / 2;
        case VAlign::Bottom: return room;
    }
    return 0;
}

}  // namespace

// Label --------------------------------------------------------------------------------------------------------

/// A glyph placed in pixels: the pen on the baseline.
struct Label::Layout {
    char32_t codePoint;
    int penX;
    int baseline;
};

Label* Label::create(std::string_view utf8, const FontStyle& font, Size dimensions, HAlign h, VAlign v) {
    Label* label = make<Label>();
    label->text_ = utf8;
    label->font_ = font;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    // The fields are set directly rather than through the setters, so that creation costs one
    // layout instead of several.
    label->relayout();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}
Label::~Label() = default;

void Label::setString(std::string_view utf8) {
    // `layoutDirty_` starts out true, so setting an empty string on a fresh label still runs its
    // first layout.
    if (utf8 == text_ && !layoutDirty_) return;
    text_ = utf8;
    relayout();
}

void Label::setFont(const FontStyle& font) {
    font_ = font;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void Label::setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    relayout();
}

void Label::setTextColor(Color4B color) {
    // The colour is written into the quads' corners, so a new one needs the quads rebuilt.
    if (color == textColor_) return;
    textColor_ = color;
    relayout();
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    relayout();
}

void Label::enableShadow(Color4B color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    relayout();
}

int Label::lineCount() const {
    return lines_;
}

std::string Label::inspectText() const {
    return shown_;
}

// Rebuilds quads, line count and content size from nothing. Generation and scale are stamped
// before anything can return early, so a label without text or font also counts as laid out and
// `draw` does not retry it each frame.
void Label::relayout() {
    layoutDirty_ = false;
    worldDirty_ = true;
    generation_ = LabelRefresh::generation();
    pixelScale_ = textPixelScale();
    // These two run in parallel: entry i of one gives the atlas page of quad i in the other, so
    // they must be cleared, filled and compacted together.
    local_.clear();
    pageOfQuad_.clear();
    lines_ = 0;

    const std::u32string codePoints = decodeUtf8(text_);
    shown_ = encodeUtf8(codePoints);
    // Empty text and a font that cannot be loaded end alike: no lines, no quads, and the requested
    // dimensions as content size, which is zero for a label that sizes itself.
    Font* font = codePoints.empty() ? nullptr : Font::find(font_.file);
    if (!font) {
        setContentSize(dimensions_);
        return;
    }
    const float scale = pixelScale_;
    const int pixelSize = textPixelSize(font_.size, scale);
    const FontMetrics metrics = font->metrics(pixelSize);
    GlyphAtlas& atlas = GlyphAtlas::instance();

    // Widths are kept twice: in points for the breaker, which compares them with the label's
    // width, and in whole pixels for the pen, so that no rounding error builds up along a line.
    std::vector<LineItem> items(codePoints.size());
    const int spaceAdvance = atlas.glyph(*font, U' ', pixelSize, 0).advance;
    std::vector<int> advances(codePoints.size());
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        const char32_t c = codePoints[i];
        // A newline never reaches the atlas and takes no width; with a space of 6 pixels a tab
        // takes 24.
        advances[i] = c == kNewline ? 0
                      : c == kTab   ? spaceAdvance * kSpacesPerTab
                                    : atlas.glyph(*font, c, pixelSize, 0).advance;
        items[i] = {c, static_cast<float>(advances[i]) / scale};
    }
    const std::vector<LineSpan> lines = breakLines(items, dimensions_.width);
    lines_ = static_cast<int>(lines.size());

    float widest = 0;
    for (const LineSpan& line : lines)
        widest = std::max(widest, line.width);
    const float lineHeight = static_cast<float>(metrics.lineHeight) / scale;
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    // Without a fixed width the widest line sets the box, rounded up to whole points (50.3 becomes
    // 51), and shorter lines are aligned within it.
    const float boxWidth = dimensions_.width > 0 ? dimensions_.width : std::ceil(widest);
    const float boxHeight = dimensions_.height > 0 ? dimensions_.height : std::ceil(textHeight);
    setContentSize({boxWidth, boxHeight});

    // Glyphs placed in whole pixels, lines from the top down.
    std::vector<Layout> placed;
    placed.reserve(codePoints.size());
    // Measured up from the bottom of the box. With a box of 40 points, 30 points of centred text,
    // scale 2 and an ascender of 20 pixels, the gap is 5, the text starts at 35 points or 70
    // pixels, and the first baseline is at 50.
    const int firstBaseline =
        static_cast<int>(std::lround((boxHeight - topGap(vAlign_, boxHeight - textHeight)) * scale)) - metrics.ascender;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const LineSpan& line = lines[n];
        // The line's width leaves out trailing spaces, so right-aligned text ends at its last
        // visible character.
        int pen = alignedOffset(hAlign_, (boxWidth - line.width) * scale);
        const int baseline = firstBaseline - static_cast<int>(n) * metrics.lineHeight;
        for (int i = line.begin; i < line.end; ++i) {
            placed.push_back({codePoints[i], pen, baseline});
            pen += advances[i];
        }
    }

    const int outlinePixels = outlineWidth_ > 0 ? textPixelSize(static_cast<float>(outlineWidth_), scale) : 0;
    // A fully transparent outline counts as none, for the shadow's shape as well.
    const bool outlined = outlinePixels > 0 && outlineColor_.a > 0;
    // Adds one full layer of glyphs. Layers go in from back to front: shadow, outline, fill.
    auto emit = [&](int outline, Color4B color, int dx, int dy) {
        for (const Layout& glyph : placed) {
            appendGlyphQuad(local_, pageOfQuad_, atlas.glyph(*font, glyph.codePoint, pixelSize, outline),
                            glyph.penX + dx, glyph.baseline + dy, scale, color);
        }
    };
    if (shadowColor_.a > 0) {
        emit(outlined ? outlinePixels : 0, shadowColor_, static_cast<int>(std::lround(shadowOffset_.x * scale)),
             static_cast<int>(std::lround(shadowOffset_.y * scale)));
    }
    if (outlined) emit(outlinePixels, outlineColor_, 0, 0);
    emit(0, textColor_, 0, 0);

    // Only a fixed height clips. Survivors are moved down within the same vectors, which is safe
    // because `kept` never passes `i`; the page numbers must move along with their quads.
    if (dimensions_.height > 0) {
        const Rect box(0, 0, boxWidth, boxHeight);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < local_.size(); ++i) {
            if (!clipQuad(local_[i], box)) continue;
            local_[kept] = local_[i];
            pageOfQuad_[kept] = pageOfQuad_[i];
            ++kept;
        }
        local_.resize(kept);
        pageOfQuad_.resize(kept);
    }
}

bool Label::worldIsCurrent(const Affine& transform) const {
    return !worldDirty_ && transform == lastTransform_ && displayedOpacity() == lastOpacity_ &&
           displayedColor() == lastTint_;
}

void Label::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)flags;
    // Raising the signal empties the atlas, so the pages and texture coordinates in `local_` no
    // longer hold; a new scale needs glyphs of another size. This comes before the test for
    // emptiness because the layout decides whether there are quads.
    if (layoutDirty_ || generation_ != LabelRefresh::generation() || pixelScale_ != textPixelScale()) relayout();
    if (local_.empty()) return;
    if (!worldIsCurrent(transform)) {
        quadsToWorld(local_, world_, transform, displayedColor(), displayedOpacity());
        lastTransform_ = transform;
        lastOpacity_ = displayedOpacity();
        lastTint_ = displayedColor();
        worldDirty_ = false;
    }
    drawGlyphQuads(renderer, world_, pageOfQuad_);
}

// AtlasLabel ---------------------------------------------------------------------------------------------------

AtlasLabel* AtlasLabel::create(std::string_view text, std::string_view picture, int cellWidth, int cellHeight,
                               char first) {
    AtlasLabel* label = make<AtlasLabel>();
    label->picture_ = picture;
    label->texture_ = Director::instance().textures().get(picture);
    label->cellWidth_ = cellWidth;
    label->cellHeight_ = cellHeight;
    label->first_ = first;
    label->text_ = text;
    label->rebuild();
    return label;
}

AtlasLabel::AtlasLabel() {
    setAnchorPoint({0.5f, 0.5f});
}

void AtlasLabel::setString(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void AtlasLabel::rebuild() {
    local_.clear();
    dirty_ = true;
    // Also keeps the divisions below from dividing by zero.
    if (!texture_ || cellWidth_ <= 0 || cellHeight_ <= 0) {
        setContentSize({});
        return;
    }
    const Size picture = texture_->size();
    // Whole cells only: a picture 130 points wide with cells of 32 has 4 columns, and the strip
    // left over is ignored.
    const int columns = static_cast<int>(picture.width) / cellWidth_;
    const int rows = static_cast<int>(picture.height) / cellHeight_;
    const auto width = static_cast<float>(cellWidth_);
    const auto height = static_cast<float>(cellHeight_);
    const Color4B white{255, 255, 255, 255};
    float x = 0;
    for (char c : text_) {
        // Through unsigned char, so that bytes above 127 do not turn negative. With '0' first and
        // 4 columns, '7' is cell 7: column 3 of the second row.
        const int cell = static_cast<unsigned char>(c) - static_cast<unsigned char>(first_);
        // A picture smaller than one cell has no cells at all, so this also skips every character
        // before `cell % columns` could divide by zero.
        if (cell < 0 || cell >= columns * rows) continue;  // not in the picture
        const float u0 = static_cast<float>(cell % columns) * width / picture.width;
        const float v0 = static_cast<float>(cell / columns) * height / picture.height;
        const float u1 = u0 + width / picture.width;
        const float v1 = v0 + height / picture.height;
        local_.push_back({{x, height, white, u0, v0},
                          {x, 0, white, u0, v1},
                          {x + width, height, white, u1, v0},
                          {x + width, 0, white, u1, v1}});
        x += width;
    }
    // Characters that were left out take up no width either.
    setContentSize({x, local_.empty() ? 0 : height});
}

void AtlasLabel::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)flags;
    if (local_.empty()) return;
    if (dirty_ || !(transform == lastTransform_) || displayedOpacity() != lastOpacity_ ||
        displayedColor() != lastTint_) {
        quadsToWorld(local_, world_, transform, displayedColor(), displayedOpacity());
        lastTransform_ = transform;
        lastOpacity_ = displayedOpacity();
        lastTint_ = displayedColor();
        dirty_ = false;
    }
    renderer.drawQuads(texture_.get(), nullptr, BlendFunc::kAlphaPremultiplied, world_);
}

// LabelRefresh -------------------------------------------------------------------------------------------------

void LabelRefresh::raise() {
    // Nothing is rebuilt here: each label notices at its next draw, and the atlas when it is next
    // asked for a glyph or told to follow.
    ++refreshGeneration;
}

unsigned LabelRefresh::generation() {
    return refreshGeneration;
}

}  // namespace engine
