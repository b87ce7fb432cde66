/// A label as a widget: text with a font, size, colour and alignment, either sized to its text or laid out
/// in a fixed area (wrapping at its width).
#pragma once

#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(std::string_view utf8, const FontStyle& font);
    Text();

    void setString(std::string_view utf8);
    const std::string& string() const { return label_->string(); }
    void setFont(const FontStyle& font);
    const FontStyle& font() const { return label_->font(); }
    void setFontSize(float size);
    void setTextColor(Color4B color);
    Color4B textColor() const { return label_->textColor(); }
    void setAlignment(HAlign h, VAlign v);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    /// A fixed area; an empty size sizes the widget to its text again.
    void setArea(Size area);
    Size area() const { return area_; }
    Label* label() const { return label_; }

    void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) override;
    std::string inspectText() const override { return label_->string(); }

protected:
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;

private:
    void fit();

    Label* label_ = nullptr;
    Size area_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
};

}  // namespace engine
