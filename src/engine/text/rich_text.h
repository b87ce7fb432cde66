/// Rich text: a line of runs that each have their own colour, opacity, font and size, with pictures and line
/// breaks among them. Without a width limit everything stands on one line (apart from explicit breaks); with
/// one, lines wrap as a label's do, across the borders of runs. The content size is known as soon as elements
/// are added or changed, so that callers can place and move the text by its width at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

class RichElement : public Object {
public:
    enum class Kind { Text, Picture, NewLine };
    RichElement(Kind kind, int tag, Color3B color, std::uint8_t opacity)
        : kind_(kind), tag_(tag), color_(color), opacity_(opacity) {}
    Kind kind() const { return kind_; }
    int tag() const { return tag_; }
    Color3B color() const { return color_; }
    std::uint8_t opacity() const { return opacity_; }

private:
    Kind kind_;
    int tag_;
    Color3B color_;
    std::uint8_t opacity_;
};

class RichElementText : public RichElement {
public:
    /// `fontFile` empty means the default text font; `fontSize` in points.
    static RichElementText* create(int tag, Color3B color, std::uint8_t opacity, std::string_view utf8,
                                   std::string_view fontFile, float fontSize);
    RichElementText(int tag, Color3B color, std::uint8_t opacity, std::string_view utf8, std::string_view fontFile,
                    float fontSize)
        : RichElement(Kind::Text, tag, color, opacity), text_(utf8), fontFile_(fontFile), fontSize_(fontSize) {}
    const std::string& text() const { return text_; }
    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return fontSize_; }

private:
    std::string text_;
    std::string fontFile_;
    float fontSize_;
};

/// A picture standing on the baseline: a sprite frame by name, else a picture file.
class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, Color3B color, std::uint8_t opacity, std::string_view picture);
    RichElementImage(int tag, Color3B color, std::uint8_t opacity, std::string_view picture)
        : RichElement(Kind::Picture, tag, color, opacity), picture_(picture) {}
    const std::string& picture() const { return picture_; }
    /// Shows the picture at this size in points instead of its own.
    void setSize(Size size) { size_ = size; }
    Size size() const { return size_; }

private:
    std::string picture_;
    Size size_;
};

class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, Color3B color = {}, std::uint8_t opacity = 255);
    RichElementNewLine(int tag, Color3B color, std::uint8_t opacity)
        : RichElement(Kind::NewLine, tag, color, opacity) {}
};

class RichText : public Node {
public:
    static RichText* create();
    RichText();
    ~RichText() override;

    void pushBackElement(RichElement* element);
    /// At `index` in the element order; past the end appends.
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    /// The first element with that tag, or null.
    RichElement* elementByTag(int tag) const;
    const std::vector<Ref<RichElement>>& elements() const { return elements_; }

    /// 0 (the default): one line, as wide as its contents.
    void setWidthLimit(float width);
    float widthLimit() const { return widthLimit_; }
    /// Lays the elements out now; every change does it, so callers rarely need to.
    void formatText();
    int lineCount() const { return lines_; }

    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
    /// The texts of the elements joined, with "\n" for line breaks.
    std::string inspectText() const override;

protected:
    void onDisplayedColorChanged() override { worldDirty_ = true; }

private:
    struct Picture {
        Ref<Texture> texture;
        Quad local;
        Quad world;
    };

    std::vector<Ref<RichElement>> elements_;
    float widthLimit_ = 0;
    float verticalSpace_ = 0;
    int lines_ = 0;
    std::vector<Quad> local_;
    std::vector<Quad> world_;
    std::vector<std::uint8_t> pageOfQuad_;
    std::vector<Picture> pictures_;
    bool worldDirty_ = true;
    unsigned generation_ = 0;
    float pixelScale_ = 0;
    Affine lastTransform_;
    std::uint8_t lastOpacity_ = 255;
    Color3B lastTint_;
};

}  // namespace engine
