/*
 * Flows text, pictures and line breaks from a list of elements into lines whose heights follow
 * their contents. Each change to the list or the width limit formats everything at once: elements
 * become a flat run of pieces in pixels, the line breaker shared with labels splits the run, and
 * the pieces are set on a common baseline per line. Glyph quads are collected with their atlas
 * pages, while each picture keeps its own texture and quad. Drawing formats again if the refresh
 * counter or pixel scale has changed, updates world quads if needed, then draws the glyphs and
 * after them the pictures.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/label.h"
#include "engine/text/line_breaking.h"
#include "engine/text/text_quads.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

constexpr char32_t kNewline = U'\n';
// The line breaker knows a picture by code point 0 and allows a break on either side of it, unless
// a space or punctuation next to it forbids that.
constexpr char32_t kPictureItem = 0;

/// One thing to place, in pixels.
struct Piece {
    char32_t codePoint = 0;
    // Null for pictures and line breaks. A plain pointer is enough, as faces are kept for the
    // whole process.
    Font* font = nullptr;
    int pixelSize = 0;
    int advance = 0;
    int ascent = 0;
    int descent = 0;  // positive, below the baseline
    Color4B color;
    // Pictures only.
    Texture* texture = nullptr;
    // The picture's area as fractions of its texture, from 0 to 1.
    Rect uv;
    bool rotated = false;
};

// Holds the element's own colour and opacity only; the node's are applied when the quads are
// turned into world quads.
Color4B straightColor(const RichElement& element) {
    return {element.color(), element.opacity()};
}

/// The picture of an image element: a sprite frame, else a file; null (logged by the texture cache) when neither.
bool findPicture(const RichElementImage& image, float scale, Piece& piece) {
    Director& director = Director::instance();
    Size shown;
    // A sprite frame wins over a file of the same name; a frame without a texture falls through to
    // the file.
    if (SpriteFrame* frame = director.spriteFrames().find(image.picture()); frame && frame->texture()) {
        const Size sheet = frame->texture()->size();
        const Rect& r = frame->rect();
        piece.texture = frame->texture();
        piece.rotated = frame->rotated();
        piece.uv = {r.minX() / sheet.width, r.minY() / sheet.height, r.size.width / sheet.width,
                    r.size.height / sheet.height};
        // The frame's rectangle is its area as it lies in the sheet, so a rotated one of 40 x 100
        // is shown as 100 x 40.
        shown = piece.rotated ? Size{r.size.height, r.size.width} : r.size;
    } else if (Texture* texture = director.textures().get(image.picture())) {
        piece.texture = texture;
        piece.uv = {0, 0, 1, 1};
        shown = texture->size();
    } else {
        return false;
    }
    // A size set on the element replaces the picture's own in both directions; proportions are not
    // kept.
    if (!image.size().empty()) shown = image.size();
    piece.advance = static_cast<int>(std::lround(shown.width * scale));
    // The whole height counts as ascent and the descent stays 0, so a picture stands on the
    // baseline.
    piece.ascent = static_cast<int>(std::lround(shown.height * scale));
    return true;
}

// Goes back from whole pixels to points, the unit of the node's quads; dividing the already
// rounded sizes keeps the edges on the pixels the layout chose.
Quad pictureQuad(const Piece& piece, int penX, int baseline, float scale) {
    const float left = static_cast<float>(penX) / scale;
    const float bottom = static_cast<float>(baseline) / scale;
    const float right = left + static_cast<float>(piece.advance) / scale;
    const float top = bottom + static_cast<float>(piece.ascent) / scale;
    const float u0 = piece.uv.minX(), u1 = piece.uv.maxX(), v0 = piece.uv.minY(), v1 = piece.uv.maxY();
    const Color4B c = piece.color;
    if (piece.rotated) {
        // Stored turned clockwise: the picture's top edge runs down the right side of its area in the sheet.
        return {{left, top, c, u1, v0}, {left, bottom, c, u0, v0}, {right, top, c, u1, v1}, {right, bottom, c, u0, v1}};
    }
    return {{left, top, c, u0, v0}, {left, bottom, c, u0, v1}, {right, top, c, u1, v0}, {right, bottom, c, u1, v1}};
}

}  // namespace

RichElementText* RichElementText::create(int tag, Color3B color, std::uint8_t opacity, std::string_view utf8,
                                         std::string_view fontFile, float fontSize) {
    return make<RichElementText>(tag, color, opacity, utf8, fontFile, fontSize);
}

RichElementImage* RichElementImage::create(int tag, Color3B color, std::uint8_t opacity, std::string_view picture) {
    return make<RichElementImage>(tag, color, opacity, picture);
}

RichElementNewLine* RichElementNewLine::create(int tag, Color3B color, std::uint8_t opacity) {
    return make<RichElementNewLine>(tag, color, opacity);
}

RichText* RichText::create() {
    return make<RichText>();
}

RichText::RichText() {
    setAnchorPoint({0.5f, 0.5f});
}
RichText::~RichText() = default;

void RichText::pushBackElement(RichElement* element) {
    insertElement(element, static_cast<int>(elements_.size()));
}

// Null is ignored and the index is clamped: -1 inserts at the front, 99 in a list of three at the
// end. The list holds a reference to the element. Every insertion formats the whole text again, so
// the cost of adding many elements grows with those already there.
void RichText::insertElement(RichElement* element, int index) {
    if (!element) return;
    const int at = std::clamp(index, 0, static_cast<int>(elements_.size()));
    elements_.insert(elements_.begin() + at, Ref<RichElement>(element));
    formatText();
}

void RichText::removeElement(int index) {
    if (index < 0 || index >= static_cast<int>(elements_.size())) return;
    elements_.erase(elements_.begin() + index);
    formatText();
}

// Drops the first match only; an element inserted twice stays in the list once.
void RichText::removeElement(RichElement* element) {
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [element](const Ref<RichElement>& e) { return e.get() == element; });
    if (it == elements_.end()) return;
    elements_.erase(it);
    formatText();
}

RichElement* RichText::elementByTag(int tag) const {
    for (const Ref<RichElement>& e : elements_) {
        if (e->tag() == tag) return e.get();
    }
    return nullptr;
}

void RichText::setWidthLimit(float width) {
    // A negative limit becomes 0, which means no wrapping.
    widthLimit_ = std::max(0.0f, width);
    formatText();
}

std::string RichText::inspectText() const {
    std::string out;
    for (const Ref<RichElement>& e : elements_) {
        if (e->kind() == RichElement::Kind::Text) {
            // Decoding and encoding again shows invalid bytes the way the layout reads them.
            // Pictures leave no trace in this text.
            out += encodeUtf8(decodeUtf8(static_cast<const RichElementText&>(*e).text()));
        } else if (e->kind() == RichElement::Kind::NewLine) {
            out += '\n';
        }
    }
    return out;
}

// Rebuilds quads, pictures, line count and content size from the element list. It works in pixels
// and returns to points only for line breaking, the content size and the finished quads.
void RichText::formatText() {
    worldDirty_ = true;
    generation_ = LabelRefresh::generation();
    pixelScale_ = textPixelScale();
    const float scale = pixelScale_;
    local_.clear();
    pageOfQuad_.clear();
    pictures_.clear();
    GlyphAtlas& atlas = GlyphAtlas::instance();

    std::vector<Piece> pieces;
    int lastAscent = 0, lastDescent = 0;  // an empty line is as tall as the text before it
    for (const Ref<RichElement>& element : elements_) {
        Piece piece;
        piece.color = straightColor(*element);
        switch (element->kind()) {
            case RichElement::Kind::Text: {
                const auto& text = static_cast<const RichElementText&>(*element);
                piece.font = Font::find(text.fontFile());
                // Leaves the switch, so text whose font cannot be loaded adds no pieces and does
                // not change the height that empty lines take over.
                if (!piece.font) break;
                piece.pixelSize = textPixelSize(text.fontSize(), scale);
                const FontMetrics metrics = piece.font->metrics(piece.pixelSize);
                piece.ascent = lastAscent = metrics.ascender;
                // Taken from the line height rather than the descender, so the font's line gap is
                // included: ascender 20 and line height 28 give 8, even if the descender is only
                // -5. Lines of one font are thus a line height apart, as in a label.
                piece.descent = lastDescent = metrics.lineHeight - metrics.ascender;
                // Each character becomes a copy of the same piece, with only code point and
                // advance changed. A newline inside the text keeps the font's height.
                for (char32_t c : decodeUtf8(text.text())) {
                    piece.codePoint = c;
                    piece.advance = c == kNewline ? 0 : atlas.glyph(*piece.font, c, piece.pixelSize, 0).advance;
                    pieces.push_back(piece);
                }
                break;
            }
            case RichElement::Kind::Picture:
                piece.codePoint = kPictureItem;
                if (findPicture(static_cast<const RichElementImage&>(*element), scale, piece)) pieces.push_back(piece);
                break;
            case RichElement::Kind::NewLine:
                piece.codePoint = kNewline;
                // Before any text has been seen both are 0, so a leading line break makes a line
                // without height.
                piece.ascent = lastAscent;
                piece.descent = lastDescent;
                pieces.push_back(piece);
                break;
        }
    }

    std::vector<LineItem> items(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        items[i] = {pieces[i].codePoint, static_cast<float>(pieces[i].advance) / scale};
    }
    // The breaker returns one empty line for no items; the test keeps an empty rich text at zero
    // lines.
    std::vector<LineSpan> lines = pieces.empty() ? std::vector<LineSpan>{} : breakLines(items, widthLimit_);
    lines_ = static_cast<int>(lines.size());

    // Heights of the lines: the tallest thing on each, or the break that makes an empty one.
    struct Extent {
        int ascent = 0;
        int descent = 0;
    };
    std::vector<Extent> extents(lines.size());
    const int gap = static_cast<int>(std::lround(verticalSpace_ * scale));
    int height = 0;
    float widest = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const LineSpan& line = lines[n];
        Extent& e = extents[n];
        // An empty line has no shown items, so it is measured by the one at its start, usually the
        // line break itself. After a final newline the start equals the number of pieces, and the
        // minimum keeps the loop from reading past the end.
        const int last = line.begin == line.end ? std::min(line.begin + 1, static_cast<int>(pieces.size())) : line.end;
        for (int i = line.begin; i < last; ++i) {
            // Ascent and descent are maximised separately because everything shares a baseline:
            // text of 20 over 8 beside a picture 40 high makes a line of 40 over 8, 48 pixels in
            // all.
            e.ascent = std::max(e.ascent, pieces[i].ascent);
            e.descent = std::max(e.descent, pieces[i].descent);
        }
        height += e.ascent + e.descent + (n > 0 ? gap : 0);
        widest = std::max(widest, line.width);
    }
    // With a limit the node is as wide as the limit, even when the text is narrower.
    const float width = widthLimit_ > 0 ? widthLimit_ : std::ceil(widest);
    setContentSize({width, std::ceil(static_cast<float>(height) / scale)});

    // Starts from the rounded content height, so the text touches the top edge and any spare pixel
    // falls to the bottom: 45 pixels at scale 2 become 23 points, and the first line starts at 46.
    int top = static_cast<int>(std::lround(contentSize().height * scale));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int baseline = top - extents[n].ascent;
        int pen = 0;
        for (int i = lines[n].begin; i < lines[n].end; ++i) {
            const Piece& p = pieces[i];
            if (p.texture) {
                // The reference keeps the texture alive as long as this layout may draw it. The
                // world quad stays blank until `draw` fills it in, which `worldDirty_` ensures.
                pictures_.push_back({Ref<Texture>(p.texture), pictureQuad(p, pen, baseline, scale), {}});
            } else if (p.font) {
                appendGlyphQuad(local_, pageOfQuad_, atlas.glyph(*p.font, p.codePoint, p.pixelSize, 0), pen, baseline,
                                scale, p.color);
            }
            pen += p.advance;
        }
        top = baseline - extents[n].descent - gap;
    }
}

void RichText::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)flags;
    // Emptying the atlas makes the stored pages and coordinates stale. Formatting again also looks
    // the pictures up anew, so reloaded textures are picked up.
    if (generation_ != LabelRefresh::generation() || pixelScale_ != textPixelScale()) formatText();
    if (worldDirty_ || !(transform == lastTransform_) || displayedOpacity() != lastOpacity_ ||
        displayedColor() != lastTint_) {
        quadsToWorld(local_, world_, transform, displayedColor(), displayedOpacity());
        for (Picture& picture : pictures_) {
            std::vector<Quad> one;  // only when the look changed
            // The conversion works on runs of quads, so each picture is passed as a run of one and
            // its single result copied out.
            quadsToWorld({&picture.local, 1}, one, transform, displayedColor(), displayedOpacity());
            picture.world = one.front();
        }
        lastTransform_ = transform;
        lastOpacity_ = displayedOpacity();
        lastTint_ = displayedColor();
        worldDirty_ = false;
    }
    drawGlyphQuads(renderer, world_, pageOfQuad_);
    // Each picture may have a different texture, so they are drawn one by one, over any glyphs
    // they overlap.
    for (const Picture& picture : pictures_) {
        renderer.drawQuad(picture.texture.get(), nullptr, BlendFunc::kAlphaPremultiplied, picture.world);
    }
}

}  // namespace engine
