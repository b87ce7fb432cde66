/// Text: TrueType labels (Chinese included) with wrapping and alignment, drawn from a shared glyph atlas, and
/// labels whose characters are cells of a picture. Labels rebuild their glyphs when the label-refresh signal
/// is raised (after textures were reloaded).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct FontStyle {
    /// A font file through the search path; empty means the default text font.
    std::string file;
    float size = 24;  // points
};

class Label : public Node {
public:
    /// `dimensions` of 0 x 0 sizes the label to its text; a width wraps lines at it (between any two Chinese
    /// characters, at spaces otherwise), a height clips what does not fit.
    static Label* create(std::string_view utf8, const FontStyle& font, Size dimensions = {}, HAlign h = HAlign::Left,
                         VAlign v = VAlign::Top);
    Label();
    ~Label() override;

    void setString(std::string_view utf8);
    const std::string& string() const { return text_; }
    void setFont(const FontStyle& font);
    const FontStyle& font() const { return font_; }
    void setDimensions(Size dimensions);
    void setAlignment(HAlign h, VAlign v);
    void setTextColor(Color4B color);
    Color4B textColor() const { return textColor_; }
    /// A ring of `width` points around each glyph, under the fill.
    void enableOutline(Color4B color, int width);
    /// A copy of the glyphs (with their outline) moved by `offset` points, under everything else.
    void enableShadow(Color4B color, Vec2 offset);
    /// Number of lines after wrapping.
    int lineCount() const;

    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
    /// The text as shown: invalid UTF-8 appears as replacement characters.
    std::string inspectText() const override;

protected:
    void onDisplayedColorChanged() override { worldDirty_ = true; }

private:
    struct Layout;
    void relayout();
    bool worldIsCurrent(const Affine& transform) const;

    std::string text_;
    FontStyle font_;
    Size dimensions_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 0};
    int outlineWidth_ = 0;
    Color4B shadowColor_{0, 0, 0, 0};
    Vec2 shadowOffset_;
    std::vector<Quad> local_;
    std::vector<Quad> world_;
    std::vector<std::uint8_t> pageOfQuad_;
    int lines_ = 0;
    bool layoutDirty_ = true;
    bool worldDirty_ = true;
    unsigned generation_ = 0;
    std::string shown_;
    float pixelScale_ = 0;  // frame pixels per point the glyphs were made for
    Affine lastTransform_;
    std::uint8_t lastOpacity_ = 255;
    Color3B lastTint_;
};

/// Characters as cells of a picture: `first` is the character of the first cell, cells run left to right (then
/// down, for a picture of several rows). Cell sizes are in points, like the picture's own size; characters
/// without a cell are left out.
class AtlasLabel : public Node {
public:
    static AtlasLabel* create(std::string_view text, std::string_view picture, int cellWidth, int cellHeight,
                              char first);
    AtlasLabel();
    void setString(std::string_view text);
    const std::string& string() const { return text_; }
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
    std::string inspectText() const override { return text_; }
    std::string inspectPicture() const override { return picture_; }

protected:
    void onDisplayedColorChanged() override { dirty_ = true; }

private:
    void rebuild();
    Ref<Texture> texture_;
    std::string picture_;
    std::string text_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    char first_ = '0';
    std::vector<Quad> local_;
    std::vector<Quad> world_;
    bool dirty_ = true;
    Affine lastTransform_;
    std::uint8_t lastOpacity_ = 255;
    Color3B lastTint_;
};

/// The process-wide label-refresh signal: raising it makes every label rebuild its glyphs.
class LabelRefresh {
public:
    static void raise();
    static unsigned generation();
};

}  // namespace engine
